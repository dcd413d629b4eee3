/*
 * Keeps the one process-wide presenter pointer; whoever installs it must uninstall it before
 * destroying it.
 */
#include "domain/services/screen_presenter.h"

namespace
{
ScreenPresenter *g_presenter = nullptr;
}

void ScreenPresenter::install(ScreenPresenter *presenter)
{
    g_presenter = presenter;
}
ScreenPresenter *ScreenPresenter::installed()
{
    return g_presenter;
}

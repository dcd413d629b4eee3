#include "provider/utility_provider.h"

#include "core/overlay_host.h"
#include "widgets/loading_overlay.h"

quint64 UtilityProvider::startLoading()
{
    stopLoading();
    if (QWidget *host = OverlayHost::widget()) m_overlay = new LoadingOverlay(host);
    return ++m_wait;
}

void UtilityProvider::stopLoading()
{
    if (m_overlay) m_overlay->dismiss();
    m_overlay.clear();
}

void UtilityProvider::stopLoading(quint64 wait)
{
    if (wait == m_wait) stopLoading();
}

bool UtilityProvider::isLoading() const
{
    return m_overlay && m_overlay->isVisible();
}

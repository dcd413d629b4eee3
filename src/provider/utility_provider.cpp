#include "provider/utility_provider.h"

#include "core/overlay_host.h"
#include "widgets/loading_overlay.h"

void UtilityProvider::startLoading()
{
    stopLoading();
    if (QWidget *host = OverlayHost::widget()) m_overlay = new LoadingOverlay(host);
}

void UtilityProvider::stopLoading()
{
    if (m_overlay) m_overlay->dismiss();
    m_overlay.clear();
}

bool UtilityProvider::isLoading() const
{
    return m_overlay && m_overlay->isVisible();
}

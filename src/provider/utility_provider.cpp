/*
 * Raises and dismisses the loading overlay and puts the kept status text and cancel action on it.
 */
#include "provider/utility_provider.h"

#include "core/overlay_host.h"
#include "widgets/loading_overlay.h"

quint64 UtilityProvider::startLoading()
{
    stopLoading();
    // Without a host no overlay appears, yet the wait still gets its number.
    if (QWidget *host = OverlayHost::widget()) m_overlay = new LoadingOverlay(host);
    dress();
    return ++m_wait;
}

void UtilityProvider::setStatus(const QString &text)
{
    m_status = text;
    dress();
}

void UtilityProvider::offerCancel(std::function<void()> cancel)
{
    m_cancel = std::move(cancel);
    dress();
}

void UtilityProvider::clearStatus()
{
    m_status.clear();
    m_cancel = nullptr;
    dress();
}

void UtilityProvider::dress()
{
    if (!m_overlay) return;
    m_overlay->setStatus(m_status);
    m_overlay->offerCancel(m_cancel);
}

void UtilityProvider::stopLoading()
{
    if (m_overlay) m_overlay->dismiss();
    m_overlay.clear();
}

// After starts 1 and 2, ending wait 1 does nothing and ending wait 2 dismisses the overlay.
void UtilityProvider::stopLoading(quint64 wait)
{
    if (wait == m_wait) stopLoading();
}

bool UtilityProvider::isLoading() const
{
    return m_overlay && m_overlay->isVisible();
}

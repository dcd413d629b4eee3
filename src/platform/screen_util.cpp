#include "platform/screen_util.h"

#include <algorithm>
#include <atomic>

namespace
{
// Written by the window, read as well by reports laid out on workers.
std::atomic<QSize> g_windowSize{QSize(1366, 720)};
} // namespace

void ScreenUtil::setWindowSize(QSize size)
{
    g_windowSize = size;
}
QSize ScreenUtil::windowSize()
{
    return g_windowSize;
}
double ScreenUtil::scaleWidth()
{
    return g_windowSize.load().width() / designWidth;
}
double ScreenUtil::scaleHeight()
{
    return std::max(g_windowSize.load().height(), 700) / designHeight;
}
double ScreenUtil::scaleText()
{
    return scaleWidth();
}
double ScreenUtil::scaleRadius()
{
    return std::min(scaleWidth(), scaleHeight());
}

#include "platform/screen_util.h"

#include <algorithm>

namespace
{
QSize g_windowSize(1366, 720);
}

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
    return g_windowSize.width() / designWidth;
}
double ScreenUtil::scaleHeight()
{
    return std::max(g_windowSize.height(), 700) / designHeight;
}
double ScreenUtil::scaleText()
{
    return scaleWidth();
}
double ScreenUtil::scaleRadius()
{
    return std::min(scaleWidth(), scaleHeight());
}

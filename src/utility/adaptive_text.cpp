/*
 * Converts text units through ScreenUtil; a reference of exactly 250 still keeps the full size.
 */
#include "utility/adaptive_text.h"

#include "platform/screen_util.h"

double adaptiveText(double size, double reference)
{
    return reference > 250 ? size - ScreenUtil::sp(2) : size;
}

double adaptedTextSize(double textUnits)
{
    return adaptiveText(ScreenUtil::sp(textUnits), ScreenUtil::r(100));
}

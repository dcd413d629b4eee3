#pragma once

// Shrinks a text size by 2 text units on large screens: when `reference` (callers pass 100 radius
// units) is greater than 250 the result is `size` minus 2 text units, else `size` unchanged.
double adaptiveText(double size, double reference);

// `textUnits` text units, adapted with the usual reference of 100 radius units, in pixels.
double adaptedTextSize(double textUnits);

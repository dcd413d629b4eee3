#pragma once

#include <QString>

// Registers the typefaces shipped in the resources: Poppins and PT Sans for the screens, and the
// regular + bold pair that documents use. Safe to call more than once.
class Fonts
{
public:
    static void registerAll();
    // The family name of the document font pair ("assets/tahoma-*.ttf").
    static QString documentFamily();
};

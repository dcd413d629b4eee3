#pragma once

#include <QString>

// A field's text with its (collapsed) caret position, as input rules see and return it.
struct TextEditValue {
    QString text;
    int cursor = 0;

    bool operator==(const TextEditValue &) const = default;
};

#pragma once

#include "utility/text_input_formatter.h"

// Writes the edited text as a whole number grouped by thousands with "," (1234 -> 1,234), keeping
// the caret at the same distance from the end. An empty text stays empty; a text that is not a
// whole number that fits a signed 64-bit integer is refused.
class NumericTextFormatter : public TextInputFormatter
{
public:
    std::optional<TextEditValue> format(const TextEditValue &edited) const override;
};

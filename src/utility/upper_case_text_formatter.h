#pragma once

#include "utility/text_input_formatter.h"

// Turns the edited text into upper case; the caret stays where it was.
class UpperCaseTextFormatter : public TextInputFormatter
{
public:
    std::optional<TextEditValue> format(const TextEditValue &edited) const override;
};

#pragma once

#include "utility/text_edit_value.h"

#include <optional>

// One input rule: turns the value an edit produced into the value the field keeps, or refuses
// the edit (nothing), in which case the field keeps its previous text.
class TextInputFormatter
{
public:
    virtual ~TextInputFormatter() = default;
    virtual std::optional<TextEditValue> format(const TextEditValue &edited) const = 0;
};

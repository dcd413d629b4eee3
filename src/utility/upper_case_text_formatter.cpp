#include "utility/upper_case_text_formatter.h"

#include <algorithm>

std::optional<TextEditValue> UpperCaseTextFormatter::format(const TextEditValue &edited) const
{
    TextEditValue result{edited.text.toUpper(), edited.cursor};
    // A few letters grow when upper-cased (ß -> SS); keep the caret inside the text.
    result.cursor = std::clamp(result.cursor, 0, int(result.text.size()));
    return result;
}

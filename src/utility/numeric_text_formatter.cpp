/*
 * Strips the commas, parses the rest and writes the number anew, so commas the user typed or broke
 * do not matter.
 */
#include "utility/numeric_text_formatter.h"

#include "utility/helper.h"

#include <algorithm>

std::optional<TextEditValue> NumericTextFormatter::format(const TextEditValue &edited) const
{
    // Without this, clearing the field would fail to parse and be refused.
    if (edited.text.isEmpty()) return TextEditValue{};
    // Caret after "12" in "1234" is 2 from the end; "1,234" then puts it at 5 - 2 = 3.
    const int distanceFromEnd = std::max(0, int(edited.text.size()) - edited.cursor);
    QString digits = edited.text;
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 number = digits.toLongLong(&ok);
    if (!ok) return std::nullopt;
    const QString written = formatNumber(number);
    return TextEditValue{written, std::max(0, int(written.size()) - distanceFromEnd)};
}

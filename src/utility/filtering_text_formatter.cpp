/*
 * Tests an edited text one character at a time and rebuilds it from those that match.
 */
#include "utility/filtering_text_formatter.h"

FilteringTextFormatter::FilteringTextFormatter(const QString &allowed)
    : m_allowed(QRegularExpression::anchoredPattern(allowed))
{
}

std::optional<TextEditValue> FilteringTextFormatter::format(const TextEditValue &edited) const
{
    TextEditValue result;
    for (qsizetype i = 0; i < edited.text.size(); ++i) {
        const QString character = edited.text.mid(i, 1);
        if (m_allowed.match(character).hasMatch()) result.text += character;
        // With digits allowed, "ab12" and the caret at 3 gives "12" and the caret at 1.
        if (i + 1 == edited.cursor) result.cursor = int(result.text.size());
    }
    return result;
}

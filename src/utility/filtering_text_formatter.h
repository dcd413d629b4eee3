#pragma once

#include "utility/text_input_formatter.h"

#include <QRegularExpression>

// Keeps only the characters that match `allowed` (a pattern for one character, such as
// "[0-9]"); the caret keeps its place among the characters that stay.
class FilteringTextFormatter : public TextInputFormatter
{
public:
    explicit FilteringTextFormatter(const QString &allowed);

    std::optional<TextEditValue> format(const TextEditValue &edited) const override;

private:
    QRegularExpression m_allowed;
};

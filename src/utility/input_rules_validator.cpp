/*
 * Hands an edit through the rules in list order, each rule seeing what the previous one returned,
 * and writes the final text and caret back into the line edit. An empty rule list accepts the edit
 * unchanged.
 */
#include "utility/input_rules_validator.h"

InputRulesValidator::InputRulesValidator(std::vector<std::shared_ptr<const TextInputFormatter>> rules,
                                         QObject *parent)
    : QValidator(parent), m_rules(std::move(rules))
{
}

std::optional<TextEditValue> InputRulesValidator::apply(TextEditValue edited) const
{
    for (const auto &rule : m_rules) {
        std::optional<TextEditValue> next = rule->format(edited);
        if (!next) return std::nullopt;
        edited = std::move(*next);
    }
    return edited;
}

QValidator::State InputRulesValidator::validate(QString &input, int &pos) const
{
    const std::optional<TextEditValue> result = apply({input, pos});
    // Returning before the two assignments leaves `input` and `pos` untouched on a refusal.
    if (!result) return Invalid;
    input = result->text;
    pos = result->cursor;
    return Acceptable;
}

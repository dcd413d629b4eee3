#pragma once

#include "utility/text_input_formatter.h"

#include <QValidator>
#include <memory>
#include <vector>

// Applies a chain of input rules to every edit of a QLineEdit (typing, pasting, setText). When a
// rule refuses the edit the line edit keeps its previous text.
class InputRulesValidator : public QValidator
{
    Q_OBJECT
public:
    explicit InputRulesValidator(std::vector<std::shared_ptr<const TextInputFormatter>> rules,
                                 QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;

    // The value the rules make of `edited`, or nothing when they refuse it.
    std::optional<TextEditValue> apply(TextEditValue edited) const;

private:
    std::vector<std::shared_ptr<const TextInputFormatter>> m_rules;
};

/*
 * Checks the text rules for input fields as plain functions from an edited text and caret to the
 * corrected pair, and then the validator that chains such rules for a line edit. No widget is
 * needed, since text and caret are passed in directly.
 */
#include "utility/filtering_text_formatter.h"
#include "utility/input_rules_validator.h"
#include "utility/numeric_text_formatter.h"
#include "utility/upper_case_text_formatter.h"

#include <gtest/gtest.h>

namespace
{

struct Case {
    TextEditValue edited;
    // Refusing an edit is different from correcting it to an empty text, which is a value like any
    // other.
    std::optional<TextEditValue> kept; // nothing: the edit is refused
};

// The caret keeps its distance from the end, because separators added or dropped further left
// shift the positions counted from the start. In "1,2934" with the caret at 3, three characters
// follow, and "12,934" has three after position 3.
TEST(NumericTextFormatter, GroupsByThousandsAndKeepsTheCaretFromTheEnd)
{
    const std::vector<Case> cases{
        {{"1234", 4}, TextEditValue{"1,234", 5}},
        {{"1,2347", 6}, TextEditValue{"12,347", 6}}, // a 7 typed after 1,234
        {{"1,2934", 3}, TextEditValue{"12,934", 3}}, // typed in the middle: 3 from the end
        {{"", 0}, TextEditValue{"", 0}},             // every digit deleted
        {{"1,34", 1}, TextEditValue{"134", 0}},      // caret never before the start
        {{"0", 1}, TextEditValue{"0", 1}},
        {{"9223372036854775807", 19}, TextEditValue{"9,223,372,036,854,775,807", 25}},
        {{"9223372036854775808", 19}, std::nullopt}, // too big for 64 bits
        {{"12345678901234567890", 20}, std::nullopt},
        {{"12a", 3}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumericTextFormatter().format(c.edited), c.kept) << c.edited.text.toStdString();
}

// Upper-casing keeps the length and so the position. Filtering moves the caret back by the
// characters dropped before it: in "0a8b1" at 4, a and b go, which leaves 2.
TEST(TextFormatters, UpperCaseAndFilteringKeepTheCaretInPlace)
{
    EXPECT_EQ(UpperCaseTextFormatter().format({"kopi", 2}), (TextEditValue{"KOPI", 2}));
    EXPECT_EQ(FilteringTextFormatter("[0-9]").format({"0a8b1", 4}), (TextEditValue{"081", 2}));
    EXPECT_EQ(FilteringTextFormatter("[0-9.]").format({"1.5x", 4}), (TextEditValue{"1.5", 3}));
    EXPECT_EQ(FilteringTextFormatter("[0-9]").format({"abc", 3}), (TextEditValue{"", 0}));
}

TEST(InputRulesValidator, RunsTheRulesInOrderAndRefusesWhatOneRefuses)
{
    // The order matters: the numeric rule refuses letters, so the filter has to strip them first.
    InputRulesValidator numbers(
        {std::make_shared<FilteringTextFormatter>("[0-9]"), std::make_shared<NumericTextFormatter>()});
    QString text = "Rp 12.500";
    int cursor = 9;
    // Text and caret are changed in place: the filter leaves 12500, the grouping makes 12,500, and
    // the caret stays at the end, from 9 to 6.
    EXPECT_EQ(numbers.validate(text, cursor), QValidator::Acceptable);
    EXPECT_EQ(text, "12,500");
    EXPECT_EQ(cursor, 6);
    // 21 digits pass the filter but do not fit into 64 bits, so the second rule refuses the whole
    // input.
    text = "123456789012345678901";
    EXPECT_EQ(numbers.validate(text, cursor), QValidator::Invalid);
}

} // namespace

/*
 * Types, pastes and sets text in form fields and checks how the input rules rewrite it, where the
 * caret ends up and which callbacks fire. The luminance and contrast helpers serve the test of
 * disabled controls, which measures text against its box both from the palette and from painted
 * pixels, and they have a test of their own. The last test checks how text sizes shrink with the
 * window size, which is state shared through ScreenUtil and has to be put back afterwards.
 */
#include "kit_fixture.h"

#include "utility/adaptive_text.h"
#include "utility/constant.h"
#include "widgets/custom_dropdown.h"
#include "widgets/custom_form_field.h"
#include "widgets/field_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <cmath>
#include <tuple>

namespace
{

// WCAG 2 relative luminance of an opaque colour.
double relativeLuminance(const QColor &colour)
{
    // Takes a channel from 0 to 1 and undoes the sRGB encoding: linear near black, a power curve
    // above that. The weights below add up to 1, so white gives a luminance of 1 and black 0.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// WCAG 2 contrast ratio, from 1 (same colour) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // Taking the larger value as the numerator makes the argument order irrelevant and keeps the
    // result at 1 or more. The 0.05 also keeps the divisor above zero for black: 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

class FormFieldTest : public KitFixture
{
protected:
    CustomFormField *field(CustomFormField::Options options = {})
    {
        return place(new CustomFormField(QStringLiteral("Harga Jual"), std::move(options)));
    }
};

struct TypingCase {
    const char *name;
    CustomFormField::Options options;
    // Sent one key at a time, so the rules run on each intermediate text and not only on the whole
    // string.
    QString typed;
    QString shown;
};

TEST_F(FormFieldTest, InputRulesFollowTheOptionsInTheirOrder)
{
    const CustomFormField::Options number{.number = true};
    const CustomFormField::Options telp{.allCaps = false, .telp = true};
    // allCaps is on unless switched off, and it takes precedence over decimal. This option set
    // therefore never reaches digit grouping, while the next one does.
    const CustomFormField::Options decimalKeepsCaps{.decimal = true};
    const CustomFormField::Options decimal{.allCaps = false, .decimal = true};
    const CustomFormField::Options plain{.allCaps = false};
    // The rows pin the precedence as well as each rule. In the 20-digit row the first 19 digits
    // fit a signed 64-bit integer, whose maximum is 9223372036854775807. The full
    // 12345678901234567890 would fit only an unsigned one, so the last key is refused and the text
    // before it stays.
    const std::vector<TypingCase> cases{
        {"number groups", number, "1234", "1,234"},
        {"number drops letters", number, "1a2b3c4", "1,234"},
        {"number reads leading zeros", number, "0042", "42"},
        {"number refuses a 20th digit", number, "12345678901234567890", "1,234,567,890,123,456,789"},
        {"telp keeps digits, never groups", telp, "0812-345 6789x", "08123456789"},
        {"number wins over telp", {.number = true, .telp = true}, "12345", "12,345"},
        {"upper case by default", {}, "kopi susu 1", "KOPI SUSU 1"},
        {"decimal with allCaps left on only upper-cases", decimalKeepsCaps, "ab1.5", "AB1.5"},
        {"decimal groups digits", decimal, "12x345", "12,345"},
        {"no rule", plain, "Kopi, Susu", "Kopi, Susu"},
    };
    for (const TypingCase &c : cases) {
        auto *f = field(c.options);
        QTest::keyClicks(f->lineEdit(), c.typed);
        EXPECT_EQ(f->text(), c.shown) << c.name;
        delete f;
    }
}

TEST_F(FormFieldTest, NumberFieldKeepsTheCaretAtItsDistanceFromTheEnd)
{
    auto *f = field({.number = true});
    QLineEdit *edit = f->lineEdit();
    QTest::keyClicks(edit, "1234");
    QTest::keyClick(edit, Qt::Key_7);
    EXPECT_EQ(edit->text(), "12,347");
    EXPECT_EQ(edit->cursorPosition(), 6);

    // Typing 9 here gives 129347, regrouped as "129,347". Three digits remain to the right of the
    // caret both before and after the comma, at 3 and at 4; the expected place is 4, after the
    // comma.
    edit->setCursorPosition(2); // after "12"
    QTest::keyClick(edit, Qt::Key_9);
    EXPECT_EQ(edit->text(), "129,347");
    EXPECT_EQ(edit->cursorPosition(), 4) << "three digits from the end, before 347";

    // Deleting everything must leave the field empty, not showing "0".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "");
}

TEST_F(FormFieldTest, PastedTextPassesTheSameRules)
{
    auto *f = field({.number = true});
    // insert() delivers the whole string in one edit, as a paste does. The dots, the comma and the
    // minus are dropped like letters, so 1.250.000 is read as 1250000 and not as a decimal number.
    f->lineEdit()->insert("Rp 1.250.000,-abc");
    EXPECT_EQ(f->text(), "1,250,000");
    // The nines join the digits already there, and the result is refused as a whole: the field
    // returns to its previous text and does not keep a part of the paste.
    f->lineEdit()->insert("99999999999999999999");
    EXPECT_EQ(f->text(), "1,250,000") << "a number too big for 64 bits is refused";
    f->setText("5000");
    EXPECT_EQ(f->text(), "5,000");
}

TEST_F(FormFieldTest, SetTextShowsTheValueAsItCameAndTypingAppliesTheRules)
{
    // The first edit after setText() puts the whole text through the rules, not just the new
    // character: "(022) 555-01" plus "1" becomes "022555011", and the loaded brackets, space and
    // dash are gone.
    const std::vector<std::tuple<CustomFormField::Options, QString, QString>> cases = {
        {{}, "toko@maju.id", "TOKO@MAJU.IDX"},
        {{.telp = true}, "(022) 555-01", "022555011"},
        {{.allCaps = false}, "Toko", "Tokox"},
    };
    for (const auto &[options, loaded, afterTyping] : cases) {
        SCOPED_TRACE(loaded.toStdString());
        auto *f = field(options);
        f->setText(loaded);
        EXPECT_EQ(f->text(), loaded);
        // Puts the caret at the end without selecting, so the typed character is appended and
        // cannot replace a selection.
        f->lineEdit()->end(false);
        QTest::keyClicks(f->lineEdit(), options.telp ? "1" : "x");
        EXPECT_EQ(f->text(), afterTyping);
    }
}

TEST_F(FormFieldTest, SignalsReportUserEditsAndEnter)
{
    QStringList changes;
    QStringList order;
    auto *f = field({.number = true,
                     .onChange = [&](const QString &text) { changes << text; },
                     .onEditingComplete = [&] { order << "complete"; },
                     .onSubmit = [&](const QString &text) { order << "submit " + text; }});
    QSignalSpy submitted(f, &CustomFormField::submitted);
    f->setText("77");
    EXPECT_TRUE(changes.isEmpty()) << "setText is not a user edit";
    // Clears the 77, so the typed digits start from an empty field and the recorded changes hold
    // nothing else.
    f->setText("");
    QTest::keyClicks(f->lineEdit(), "1x234");
    // Five keys give four reports, because the rejected "x" leaves the text as it was. Each report
    // carries the text after grouping, as "1,234" shows.
    EXPECT_EQ(changes, (QStringList{"1", "12", "123", "1,234"}));
    QTest::keyClick(f->lineEdit(), Qt::Key_Return);
    // Both callbacks write to the same list, which is what makes their order visible: editing
    // complete comes before submit.
    EXPECT_EQ(order, (QStringList{"complete", "submit 1,234"}));
    ASSERT_EQ(submitted.count(), 1);
    EXPECT_EQ(submitted.at(0).at(0).toString(), "1,234");
}

TEST_F(FormFieldTest, LabelHintLookAndDisabledState)
{
    bool iconClicked = false;
    auto *f = field({.isEnabled = false,
                     .isObsecure = true,
                     .width = 300,
                     .icon = QIcon(QPixmap(8, 8)),
                     .handleIcon = [&] { iconClicked = true; }});
    EXPECT_EQ(f->findChild<QLabel *>("fieldLabel")->text(), "Harga Jual");
    EXPECT_EQ(f->findChild<QLabel *>("fieldLabel")->textFormat(), Qt::PlainText);
    EXPECT_EQ(f->lineEdit()->placeholderText(), "Harga Jual");
    EXPECT_EQ(f->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->width(), 300);
    EXPECT_EQ(f->height(), qRound(adaptedTextSize(33)));
    EXPECT_FALSE(f->box()->isEnabled());
    QTest::keyClicks(f->lineEdit(), "abc");
    EXPECT_EQ(f->text(), "");

    // The icon is clicked only after enabling, since a disabled widget gets no mouse clicks in Qt.
    f->setEnabled(true);
    ASSERT_NE(f->iconButton(), nullptr);
    QTest::mouseClick(f->iconButton(), Qt::LeftButton);
    EXPECT_TRUE(iconClicked);
}

TEST_F(FormFieldTest, FirstEnabledFieldShownTakesTheFocusAndCanSelectAllOnFocus)
{
    // The disabled field comes first in the layout on purpose: the initial focus has to skip it
    // and land on the next one. All three are added before the window is shown, because the focus
    // is given on showing.
    auto *disabled = new CustomFormField("Kode", {.isEnabled = false});
    auto *first = new CustomFormField("Nama");
    auto *second = new CustomFormField("Alamat");
    second->setSelectAllOnFocus(true);
    column->addWidget(disabled);
    column->addWidget(first);
    column->addWidget(second);
    showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->lineEdit()->hasFocus(); }, 2000));

    second->setText("JALAN MERDEKA");
    second->lineEdit()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->lineEdit()->selectedText() == "JALAN MERDEKA"; }, 2000));
}

TEST(ContrastRatio, FollowsTheWcagFormula)
{
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    // Worked through: 0x76 is 118, 118 / 255 = 0.463, which linearises to about 0.181, and 1.05 /
    // 0.231 = 4.54. That is just above the 4.5 that the disabled text has to reach.
    EXPECT_NEAR(contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
}

// A control that cannot be edited, with the widget that shows its text inside the box.
struct DisabledCase {
    const char *name;
    std::function<LabelledBox *()> make;
    std::function<QWidget *(LabelledBox *)> textWidget;
    // The palette role has to match the way the widget draws its text: Text for the line edits,
    // WindowText for the drop-down's text widget.
    QPalette::ColorRole textRole;
    QColor background;
};

TEST_F(FormFieldTest, DisabledTextIsReadableOnItsBoxAndLooksDisabled)
{
    // The cast is unchecked, so this finder may be used only in rows whose make() returns a
    // CustomFormField.
    const auto edit = [](LabelledBox *box) -> QWidget * {
        return static_cast<CustomFormField *>(box)->lineEdit();
    };
    // The two field rows reach the disabled state in different ways: one is created disabled and
    // then filled, the other is filled and then disabled. Both must end with the same box colour.
    const std::vector<DisabledCase> cases{
        {"number field (Qty, Harga Stlh Diskon)",
         [] {
             auto *f = new CustomFormField("Qty", {.number = true, .isEnabled = false});
             f->setText("1111");
             return f;
         },
         edit, QPalette::Text, Constant::fieldBackgroundDisabled()},
        {"default field (Kode barcode)",
         [] {
             auto *f = new CustomFormField("Kode barcode");
             f->setText("HIJ 1111");
             f->setEnabled(false);
             return f;
         },
         edit, QPalette::Text, Constant::fieldBackgroundDisabled()},
        {"drop-down (keeps the enabled box)",
         [] {
             auto *d = new CustomDropdown<QString>("Supplier", QString("PT HIJ 1111"));
             d->setEnabled(false);
             return d;
         },
         [](LabelledBox *box) -> QWidget * { return box->findChild<QWidget *>("dropdownText"); },
         QPalette::WindowText, Constant::fieldBackground()},
    };
    for (const DisabledCase &c : cases) {
        SCOPED_TRACE(c.name);
        LabelledBox *control = place(c.make());
        QWidget *text = c.textWidget(control);
        ASSERT_NE(text, nullptr);
        ASSERT_FALSE(text->isEnabled());

        // The colours as styled: the palette the text is drawn with, the box's own background.
        const QColor styled = text->palette().color(QPalette::Disabled, c.textRole);
        // 4.5 is the WCAG AA minimum for text of normal size.
        EXPECT_GE(contrastRatio(styled, c.background), 4.5);
        EXPECT_NE(styled, text->palette().color(QPalette::Active, c.textRole))
            << "disabled text stays distinct from editable text";

        // The colours as painted: the box behind the text, and the glyph pixel that stands out most.
        const QImage image = control->box()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor background = image.pixelColor(3, image.height() / 2);
        EXPECT_EQ(background, c.background) << "the box keeps its look";
        // 1.0 is the lowest possible contrast ratio, so any pixel that differs in luminance from
        // the background replaces it.
        double strongest = 1.0;
        // geometry() is relative to the parent, so it matches the grabbed image only while the
        // text widget sits directly in the box. The intersection keeps the pixel reads inside the
        // image.
        const QRect area = text->geometry() & image.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), background));
        // Smoothed glyph edges blend into the background, so only the strongest pixel shows the
        // real text colour. It has to be readable, yet stay below what pure black would reach.
        EXPECT_GE(strongest, 4.5);
        EXPECT_LT(strongest, contrastRatio(Qt::black, background)) << "not painted as editable black text";
        delete control;
    }
}

TEST(AdaptiveText, ShrinksByTwoTextUnitsOnlyAboveReference250)
{
    // The size is shared through static calls, so the last line of the test sets it back for later
    // tests. EXPECT, unlike ASSERT, does not return on failure, so that line is still reached.
    ScreenUtil::setWindowSize(QSize(1366, 720));
    EXPECT_DOUBLE_EQ(adaptiveText(20, 250), 20);
    EXPECT_DOUBLE_EQ(adaptiveText(20, 251), 20 - ScreenUtil::sp(2));
    EXPECT_DOUBLE_EQ(adaptedTextSize(7), ScreenUtil::sp(7)) << "100 radius units are 198 at 1366 x 720";
    ScreenUtil::setWindowSize(QSize(2760, 1440));
    // Both sides of the window are about doubled, so the reference of 198 grows to roughly 396.
    // That is above 250, and two text units come off: 7 - 2 = 5.
    EXPECT_DOUBLE_EQ(adaptedTextSize(7), ScreenUtil::sp(5));
    ScreenUtil::setWindowSize(QSize(1366, 720));
}

} // namespace

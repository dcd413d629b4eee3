/*
 * Wraps a QLineEdit in a labelled box, where the chosen options become a validator that filters
 * typed text. An edit by the user passes the validator, is compared with the text before it, and
 * goes out as textChanged only if something changed. setText() takes another path and bypasses the
 * rules unless they merely group digits. Focus on first show is shared by the fields through one
 * file-wide list: showEvent() fills it, and a single zero-delay timer call empties it and picks
 * one field.
 */
#include "widgets/custom_form_field.h"

#include "core/theme.h"
#include "utility/adaptive_text.h"
#include "utility/constant.h"
#include "utility/filtering_text_formatter.h"
#include "utility/input_rules_validator.h"
#include "utility/numeric_text_formatter.h"
#include "utility/upper_case_text_formatter.h"
#include "widgets/field_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace
{

// Fields shown since the last focus claim, in the order they were shown.
QList<QPointer<CustomFormField>> g_newlyShown;

// The order of the tests is the priority. allCaps is true by default, so number and telp must be
// tested before it or they would never act. The digit filter is listed ahead of the grouping
// formatter, because it lets only digits through and would strip the commas that grouping inserts.
std::vector<std::shared_ptr<const TextInputFormatter>> rulesFor(const CustomFormField::Options &options)
{
    const auto digits = std::make_shared<FilteringTextFormatter>(QStringLiteral("[0-9]"));
    if (options.number) return {digits, std::make_shared<NumericTextFormatter>()};
    if (options.telp) return {digits, std::make_shared<UpperCaseTextFormatter>()};
    if (options.allCaps) return {std::make_shared<UpperCaseTextFormatter>()};
    if (options.decimal)
        return {std::make_shared<FilteringTextFormatter>(QStringLiteral("[0-9.]")),
                std::make_shared<NumericTextFormatter>()};
    // Reached only with allCaps switched off and no other rule chosen; the empty list means the
    // field gets no validator.
    return {};
}

} // namespace

CustomFormField::CustomFormField(const QString &label, QWidget *parent)
    : CustomFormField(label, Options{}, parent)
{
}

CustomFormField::CustomFormField(const QString &label, Options options, QWidget *parent)
    : LabelledBox(label, adaptedTextSize(33), parent)
{
    setObjectName(QStringLiteral("customFormField"));
    m_edit = new QLineEdit(box());
    m_edit->setObjectName(QStringLiteral("customFormFieldEdit"));
    m_edit->setFrame(false);
    m_edit->setStyleSheet(FieldBox::lineEditStyleSheet());
    m_edit->setFont(Constant::fieldLabel());
    m_edit->setPlaceholderText(label);
    m_edit->setEchoMode(options.isObsecure ? QLineEdit::Password : QLineEdit::Normal);
    m_edit->setInputMethodHints(options.numberKeyboard ? Qt::ImhDigitsOnly : Qt::ImhPreferUppercase);
    // The keyboard focus lands on the inner edit and not on this widget, so its FocusIn can only
    // be seen through a filter.
    m_edit->installEventFilter(this);
    box()->contentLayout()->setContentsMargins(10, 0, 10, 0);
    box()->contentLayout()->addWidget(m_edit, 1);

    if (!options.icon.isNull()) {
        m_iconButton = new QToolButton(box());
        m_iconButton->setObjectName(QStringLiteral("customFormFieldIcon"));
        m_iconButton->setIcon(options.icon);
        m_iconButton->setAutoRaise(true);
        m_iconButton->setCursor(Qt::PointingHandCursor);
        m_iconButton->setStyleSheet(
            QStringLiteral("QToolButton { border: none; border-radius: 12px; padding: 2px; }"
                           "QToolButton:pressed { background: %1; }")
                .arg(Theme::primary(100).name()));
        box()->contentLayout()->addWidget(m_iconButton);
        // An empty std::function throws when it is called, so this action and the callbacks below
        // are connected only when given.
        if (options.handleIcon) connect(m_iconButton, &QToolButton::clicked, this, options.handleIcon);
    }

    applyInputRules(options);
    // Grouping digits shows the same number; every other rule would change the value.
    m_rulesApplyToSetText = options.number || (options.decimal && !options.telp && !options.allCaps);
    setFieldWidth(options.width);
    setEnabled(options.isEnabled);
    m_selectAllOnFocus = options.selectAllOnFocus;

    // A dropped character leaves the text as it was; that is no change.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        // QLineEdit emits textEdited before textChanged, so m_previousText still holds the text
        // from before this edit. With "12" in a number field, typing "x" leaves "12", the two are
        // equal and nothing is emitted.
        if (text != m_previousText) emit textChanged(text);
    });
    // Follows textChanged and not textEdited, so a value set by setText() also becomes the base
    // for the next comparison.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) { m_previousText = text; });
    // With a validator set, Qt emits returnPressed only if the text is acceptable to it.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        emit editingCompleted();
        emit submitted(m_edit->text());
    });
    if (options.onChange) connect(this, &CustomFormField::textChanged, this, options.onChange);
    if (options.onEditingComplete)
        connect(this, &CustomFormField::editingCompleted, this, options.onEditingComplete);
    if (options.onSubmit) connect(this, &CustomFormField::submitted, this, options.onSubmit);
}

void CustomFormField::applyInputRules(const Options &options)
{
    auto rules = rulesFor(options);
    // setValidator() does not take ownership; the edit as parent is what frees the validator.
    if (!rules.empty()) m_edit->setValidator(new InputRulesValidator(std::move(rules), m_edit));
}

QString CustomFormField::text() const
{
    return m_edit->text();
}

void CustomFormField::setText(const QString &text)
{
    // The validator stays on here, so a loaded "1234" is shown as "1,234".
    if (m_rulesApplyToSetText) {
        m_edit->setText(text);
        return;
    }
    // The value as it came: upper-casing or dropping characters here would change a value the
    // user never touched once it is sent back.
    QValidator *rules = const_cast<QValidator *>(m_edit->validator());
    // Only detaches the validator, which lives on as a child of the edit. For a field without
    // rules the pointer is null and both calls change nothing.
    m_edit->setValidator(nullptr);
    m_edit->setText(text);
    // Has to follow setText(): a loaded "abc" then stays "abc" in an upper-casing field, and the
    // rules act again on later edits.
    m_edit->setValidator(rules);
}

void CustomFormField::setSelectAllOnFocus(bool on)
{
    m_selectAllOnFocus = on;
}

void CustomFormField::showEvent(QShowEvent *event)
{
    LabelledBox::showEvent(event);
    // Only the first show counts, so a field that is hidden and shown again does not pull the
    // focus away from where the user is.
    if (m_shownBefore) return;
    m_shownBefore = true;
    // Must be tested before the append below: the first field of a batch starts the timer and the
    // others find the list filled, so three fields shown together lead to one claim. The zero
    // delay lets the code that shows them finish first.
    if (g_newlyShown.isEmpty()) QTimer::singleShot(0, &CustomFormField::claimFocusOfFirstShown);
    g_newlyShown << this;
}

void CustomFormField::claimFocusOfFirstShown()
{
    // Emptied before any focus moves, so a field shown as a result starts a new batch with its own
    // timer. The QPointers turn null for fields deleted in the meantime.
    const QList<QPointer<CustomFormField>> shown = std::exchange(g_newlyShown, {});
    // The page put the focus into one of them after showing them: its choice stands.
    if (std::ranges::any_of(shown, [](const QPointer<CustomFormField> &field) {
            // Asks the field's window and not the application, since focusWidget() also remembers
            // a choice made while the window is inactive.
            return field && field->window()->focusWidget() == field->m_edit;
        }))
        return;
    for (const QPointer<CustomFormField> &field : shown) {
        // A deleted, hidden or disabled field is passed over and the next one in show order gets
        // its chance; if none fits, the focus stays where it is.
        if (field && field->isVisible() && field->isEnabled()) {
            field->m_edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool CustomFormField::eventFilter(QObject *watched, QEvent *event)
{
    // Selecting at once would be undone by the mouse press that gave the focus.
    if (watched == m_edit && event->type() == QEvent::FocusIn && m_selectAllOnFocus)
        QTimer::singleShot(0, m_edit, &QLineEdit::selectAll);
    // The FocusIn event is not consumed, as the edit still has to handle it itself.
    return LabelledBox::eventFilter(watched, event);
}

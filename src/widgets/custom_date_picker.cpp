/*
 * Puts a line edit and a calendar button into a labelled box and reports the day chosen in a
 * picker through a callback. openPicker() returns at once; the answer comes later, when the dialog
 * finishes. Editing the text and picking a day are separate paths that share no value here.
 */
#include "widgets/custom_date_picker.h"

#include "platform/platform.h"
#include "utility/adaptive_text.h"
#include "utility/constant.h"
#include "widgets/date_picker_dialog.h"
#include "widgets/field_box.h"
#include "widgets/kit_icon.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace
{
const QColor blueGrey700(0x45, 0x5A, 0x64);
const QString caption = QStringLiteral("Batas Promo");
} // namespace

CustomDatePicker::CustomDatePicker(double width, std::function<void(std::optional<QDate>)> onChosen,
                                   QWidget *parent)
    : LabelledBox(caption, adaptedTextSize(33), parent), m_onChosen(std::move(onChosen))
{
    setObjectName(QStringLiteral("customDatePicker"));
    m_edit = new QLineEdit(box());
    m_edit->setObjectName(QStringLiteral("datePickerEdit"));
    m_edit->setFrame(false);
    m_edit->setStyleSheet(FieldBox::lineEditStyleSheet());
    m_edit->setFont(Constant::fieldLabel());
    m_edit->setPlaceholderText(caption);
    m_edit->setInputMethodHints(Qt::ImhDigitsOnly);

    m_button = new QToolButton(box());
    m_button->setObjectName(QStringLiteral("datePickerButton"));
    m_button->setIcon(KitIcon::calendar(blueGrey700));
    m_button->setAutoRaise(true);
    m_button->setCursor(Qt::PointingHandCursor);

    box()->contentLayout()->setContentsMargins(10, 0, 4, 0);
    box()->contentLayout()->addWidget(m_edit, 1);
    box()->contentLayout()->addWidget(m_button);
    setFieldWidth(width);
    // Needs m_edit to exist, as it sets its read-only state.
    setFieldEnabled(true);

    connect(m_button, &QToolButton::clicked, this, &CustomDatePicker::openPicker);
}

void CustomDatePicker::setFieldEnabled(bool enabled)
{
    m_fieldEnabled = enabled;
    // Read-only, not disabled, so the text can still be selected and copied.
    m_edit->setReadOnly(!enabled);
    box()->setLookEnabled(enabled);
}

void CustomDatePicker::openPicker()
{
    // Stops a second click from opening another picker; the QPointer clears itself once the dialog
    // is destroyed.
    if (m_picker) return;
    const QDate today = Platform::clock().now().date();
    auto *picker = new DatePickerDialog(this, today, lastDay, m_initial.value_or(today));
    m_picker = picker;
    // The finished signal comes for both accepting and cancelling, so the callback runs either
    // way. With `this` as context the connection ends if the field is destroyed first.
    connect(picker, &QDialog::finished, this, [this, picker] {
        if (m_onChosen) m_onChosen(picker->chosenDate());
    });
    picker->open();
}

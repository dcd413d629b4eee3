#pragma once

#include "widgets/date_picker_dialog.h"
#include "widgets/labelled_box.h"

#include <QDate>
#include <QPointer>
#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

// The labelled date field of the promotion pages ("Batas Promo"). The calendar button opens a
// picker from today (Platform::clock()) to 1 January 2100, starting on the initial day or today,
// even when the field itself is not editable. When the picker closes, the action gets the chosen
// day, or nothing when it was cancelled. The field never writes the date itself: the caller puts
// the text it wants into lineEdit().
//
//   auto *until = new CustomDatePicker(ScreenUtil::w(120), [this](std::optional<QDate> day) {
//       if (day) m_until->lineEdit()->setText(Helper::convertDateOnlyIndo(*day));
//   });
class CustomDatePicker : public LabelledBox
{
    Q_OBJECT
public:
    static inline const QDate lastDay = QDate(2100, 1, 1);

    CustomDatePicker(double width, std::function<void(std::optional<QDate>)> onChosen,
                     QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *calendarButton() const { return m_button; }
    void setInitial(std::optional<QDate> initial) { m_initial = initial; }
    // Editable text and the box colour; the calendar button works either way.
    void setFieldEnabled(bool enabled);
    bool isFieldEnabled() const { return m_fieldEnabled; }

    void openPicker();
    DatePickerDialog *openedPicker() const { return m_picker; }

private:
    QLineEdit *m_edit = nullptr;
    QToolButton *m_button = nullptr;
    std::function<void(std::optional<QDate>)> m_onChosen;
    std::optional<QDate> m_initial;
    bool m_fieldEnabled = true;
    QPointer<DatePickerDialog> m_picker;
};

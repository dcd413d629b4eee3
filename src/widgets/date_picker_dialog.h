#pragma once

#include "widgets/overlay_dialog.h"

#include <QDate>
#include <optional>

class QCalendarWidget;
class QPushButton;

// A calendar to pick one day between `first` and `last`. Accepted with "OK" (or a double click
// on a day); "Batal", Escape or a click outside cancel it. Open it with open().
class DatePickerDialog : public OverlayDialog
{
    Q_OBJECT
public:
    DatePickerDialog(QWidget *context, QDate first, QDate last, QDate initial);

    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The chosen day once accepted, else nothing.
    std::optional<QDate> chosenDate() const;

private:
    QCalendarWidget *m_calendar = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

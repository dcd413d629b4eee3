/*
 * Puts a calendar and two buttons on the overlay card and lets the dialog's result say whether a
 * day was chosen. The buttons and the calendar's activation only end the dialog; the day itself
 * stays in the calendar until chosenDate() reads it.
 */
#include "widgets/date_picker_dialog.h"

#include "core/theme.h"
#include "utility/constant.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

DatePickerDialog::DatePickerDialog(QWidget *context, QDate first, QDate last, QDate initial)
    : OverlayDialog(context)
{
    setObjectName(QStringLiteral("datePickerDialog"));
    m_calendar = new QCalendarWidget(card());
    m_calendar->setMinimumDate(first);
    m_calendar->setMaximumDate(last);
    // A day outside the range moves to the nearest end: with 1 to 31 May, an initial 3 June
    // selects 31 May. std::clamp requires that first is not after last.
    m_calendar->setSelectedDate(std::clamp(initial, first, last));
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setFont(Constant::sansNormal());
    m_calendar->setMinimumSize(340, 260);

    m_cancel = new QPushButton(QStringLiteral("Batal"), card());
    m_ok = new QPushButton(QStringLiteral("OK"), card());
    for (QPushButton *button : {m_cancel, m_ok}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(Constant::subtitle());
        button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 6px 14px; }")
                                  .arg(Theme::primary(700).name()));
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    cardLayout()->addWidget(m_calendar);
    cardLayout()->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Qt emits activated for Enter on the calendar as well as for a double click.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
}

std::optional<QDate> DatePickerDialog::chosenDate() const
{
    // The result is also Rejected before the dialog has finished, so an open dialog yields nothing
    // whatever day is marked.
    if (result() != QDialog::Accepted) return std::nullopt;
    return m_calendar->selectedDate();
}

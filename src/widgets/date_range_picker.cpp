/*
 * Turns clicks, keys and quick ranges into one selection on a month calendar. pick(), stretch(),
 * choose() and the double click all end in take(), which stores the range, repaints it and emits
 * rangeChanged. Two states steer what comes next: whether the selection already has a last day,
 * and whether a Shift stretch has an anchor.
 */
#include "widgets/date_range_picker.h"

#include "core/theme.h"
#include "platform/platform.h"

#include <QKeyEvent>
#include <QTableView>
#include <QTextCharFormat>

// For 15 March 2024, month is 1 March and lastMonth 1 February. The day before month ends the
// previous month at 29 February, so no month length is needed. "7 Hari" goes back six days to 9
// March, because today counts as the seventh.
std::vector<QuickRange> QuickRange::asOf(QDate today)
{
    const QDate month(today.year(), today.month(), 1);
    const QDate lastMonth = month.addMonths(-1);
    return {
        {QStringLiteral("Hari Ini"), today, today},
        {QStringLiteral("Kemarin"), today.addDays(-1), today.addDays(-1)},
        {QStringLiteral("7 Hari"), today.addDays(-6), today},
        {QStringLiteral("Bulan Ini"), month, today},
        {QStringLiteral("Bulan Lalu"), lastMonth, month.addDays(-1)},
        {QStringLiteral("Tahun Ini"), QDate(today.year(), 1, 1), today},
    };
}

DateRangePicker::DateRangePicker(QWidget *parent) : QCalendarWidget(parent)
{
    setLocale(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    setFirstDayOfWeek(Qt::Monday);
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate today = Platform::clock().now().date();
    setSelectedDate(today);
    // Calls highlight() and not take(), so selection() stays absent and no signal is emitted.
    highlight(today.addDays(-6), today);
    connect(this, &QCalendarWidget::clicked, this, &DateRangePicker::pick);
    // Enter is taken by the filter below, so `activated` comes from a double click alone, after
    // its first click has already been picked.
    connect(this, &QCalendarWidget::activated, this, [this](QDate day) { take({day, day}); });
    // Key presses go to the calendar's inner table, found by the object name Qt gives it. If it is
    // not found, the mouse still works but Enter and Shift with arrows lose the handling below.
    if (auto *view = findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview")))
        view->installEventFilter(this);
}

bool DateRangePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress) return QCalendarWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        pick(selectedDate());
        // Consumed, since the calendar would otherwise emit activated and replace the range with
        // this single day.
        return true;
    }
    if (key->modifiers() & Qt::ShiftModifier) {
        switch (key->key()) {
        case Qt::Key_Left:
            stretch(-1);
            return true;
        case Qt::Key_Right:
            stretch(1);
            return true;
        case Qt::Key_Up:
            stretch(-7);
            return true;
        case Qt::Key_Down:
            stretch(7);
            return true;
        default:
            break;
        }
    }
    // Any other key ends the stretch. Shift itself is exempt, so it can be released and pressed
    // again to go on from the same anchor.
    if (key->key() != Qt::Key_Shift) m_anchor = QDate();
    return QCalendarWidget::eventFilter(watched, event);
}

// The anchor stays while the selected day moves, and the two are sorted each time. From the 10th,
// Shift+Right twice gives 10 to 12; Shift+Up then moves the day to the 5th and gives 5 to 10.
void DateRangePicker::stretch(int days)
{
    if (!m_anchor.isValid()) m_anchor = selectedDate();
    const QDate day = selectedDate().addDays(days);
    setSelectedDate(day);
    take({std::min(m_anchor, day), std::max(m_anchor, day)});
}

// A missing selection or a complete one starts a new range; an open one is completed. Clicks on 12
// and then 8 give 8 to 12, and a click on 20 starts again with 20 alone. Clicking the same day
// twice gives a one-day range.
void DateRangePicker::pick(QDate day)
{
    m_anchor = QDate();
    if (!m_selection || m_selection->last)
        take({day, std::nullopt});
    else if (day < m_selection->first)
        take({day, m_selection->first});
    else
        take({m_selection->first, day});
}

void DateRangePicker::choose(QDate first, QDate last)
{
    m_anchor = QDate();
    setSelectedDate(last);
    take({first, last});
}

void DateRangePicker::take(DateRangeSelection selection)
{
    m_selection = selection;
    // While the last day is still open, the first day is highlighted alone.
    highlight(selection.first, selection.last.value_or(selection.first));
    emit rangeChanged(selection);
}

void DateRangePicker::highlight(QDate first, QDate last)
{
    // The old highlight is cleared first, or its days would stay coloured beside the new ones. On
    // the first call the stored dates are invalid and the loop does not run.
    for (QDate day = m_highlightedFirst; day.isValid() && day <= m_highlightedLast; day = day.addDays(1))
        setDateTextFormat(day, QTextCharFormat());
    QTextCharFormat inRange;
    inRange.setBackground(Theme::primary(100));
    QTextCharFormat edge;
    edge.setBackground(Theme::primary());
    edge.setForeground(Qt::white);
    // Both ends get the strong colour and the days between the light one; a one-day range is just
    // an edge.
    for (QDate day = first; day <= last; day = day.addDays(1))
        setDateTextFormat(day, day == first || day == last ? edge : inRange);
    m_highlightedFirst = first;
    m_highlightedLast = last;
}

#include "widgets/date_range_picker.h"

#include "core/theme.h"
#include "platform/platform.h"

#include <QTextCharFormat>

DateRangePicker::DateRangePicker(QWidget *parent) : QCalendarWidget(parent)
{
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate today = Platform::clock().now().date();
    highlight(today.addDays(-6), today);
    // Clicks only: a double click also reports `activated`, which would count as a third pick.
    connect(this, &QCalendarWidget::clicked, this, &DateRangePicker::pick);
}

void DateRangePicker::pick(QDate day)
{
    if (!m_selection || m_selection->last)
        m_selection = DateRangeSelection{day, std::nullopt};
    else if (day < m_selection->first)
        m_selection = DateRangeSelection{day, m_selection->first};
    else
        m_selection->last = day;
    highlight(m_selection->first, m_selection->last.value_or(m_selection->first));
    emit rangeChanged(*m_selection);
}

void DateRangePicker::highlight(QDate first, QDate last)
{
    for (QDate day = m_highlightedFirst; day.isValid() && day <= m_highlightedLast; day = day.addDays(1))
        setDateTextFormat(day, QTextCharFormat());
    QTextCharFormat inRange;
    inRange.setBackground(Theme::primary(100));
    QTextCharFormat edge;
    edge.setBackground(Theme::primary());
    edge.setForeground(Qt::white);
    for (QDate day = first; day <= last; day = day.addDays(1))
        setDateTextFormat(day, day == first || day == last ? edge : inRange);
    m_highlightedFirst = first;
    m_highlightedLast = last;
}

#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <optional>

// The days a user picked in a DateRangePicker: the first day, and the last once it is picked.
struct DateRangeSelection {
    QDate first;
    std::optional<QDate> last;

    bool operator==(const DateRangeSelection &other) const = default;
};

// A month calendar in range mode. The first click picks the first day, the second the last day
// (the two are put in order), a third click starts a new range. It opens with the last seven days
// highlighted; that highlight is only a hint and is not a selection.
class DateRangePicker : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit DateRangePicker(QWidget *parent = nullptr);

    // Absent until the user picks a day.
    const std::optional<DateRangeSelection> &selection() const { return m_selection; }
    // What a click on `day` does.
    void pick(QDate day);

signals:
    void rangeChanged(const DateRangeSelection &selection);

private:
    void highlight(QDate first, QDate last);

    std::optional<DateRangeSelection> m_selection;
    QDate m_highlightedFirst;
    QDate m_highlightedLast;
};

#pragma once

#include <QCalendarWidget>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The days a user picked in a DateRangePicker: the first day, and the last once it is picked.
struct DateRangeSelection {
    QDate first;
    std::optional<QDate> last;

    bool operator==(const DateRangeSelection &other) const = default;
};

// A range offered under its name, as of a given day.
struct QuickRange {
    QString name;
    QDate first;
    QDate last;

    // "Hari Ini", "Kemarin", "7 Hari", "Bulan Ini", "Bulan Lalu" and "Tahun Ini", as of `today`.
    static std::vector<QuickRange> asOf(QDate today);
};

// A month calendar in range mode, in Indonesian, weeks from Monday. The first click picks the first
// day, the second the last day (the two are put in order), a third click starts a new range; a
// double click chooses its day alone. By keyboard, arrows move the day, Enter picks it as a click
// does, and Shift with arrows stretches a range from the day the stretch began. It opens with the
// last seven days highlighted; that highlight is only a hint and is not a selection.
class DateRangePicker : public QCalendarWidget
{
    Q_OBJECT
public:
    explicit DateRangePicker(QWidget *parent = nullptr);

    // Absent until the user picks a day.
    const std::optional<DateRangeSelection> &selection() const { return m_selection; }
    // What a click on `day` does.
    void pick(QDate day);
    // Chooses a whole range at once (a quick range), showing its last day.
    void choose(QDate first, QDate last);

signals:
    void rangeChanged(const DateRangeSelection &selection);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shift with an arrow: moves the day and stretches the range from the anchor to it.
    void stretch(int days);
    void take(DateRangeSelection selection);
    void highlight(QDate first, QDate last);

    std::optional<DateRangeSelection> m_selection;
    QDate m_anchor; // where a Shift stretch began; invalid when none runs
    QDate m_highlightedFirst;
    QDate m_highlightedLast;
};

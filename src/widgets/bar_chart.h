#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

// One bar: its label on the axis, its value and the text its tooltip shows.
struct ChartBar {
    QString label;
    qint64 value = 0;
    QString tooltip;

    bool operator==(const ChartBar &other) const = default;
};

// A bar chart painted by hand: a title, bars of values at or above zero (upright with their
// labels under them, or lying with their labels at their left), a value axis with four steps and,
// when asked, the dashed line of the average. Pointing at a bar shows its tooltip; a click, or
// Enter on the bar chosen with the arrow keys, activates it. Until bars are set the chart shows
// that it is loading, or the failure it was given.
class BarChart : public QWidget
{
    Q_OBJECT
public:
    enum class Orientation { upright, lying };

    BarChart(const QString &title, Orientation orientation, QWidget *parent = nullptr);

    // How the value axis and the average write a value (default: the plain number).
    void setValueText(std::function<QString(qint64)> text);
    void setAverageShown(bool shown);
    // Shown when there are no bars to draw.
    void setEmptyText(const QString &text);

    void showLoading();
    void showFailure(const QString &text);
    void setBars(std::vector<ChartBar> bars);

    const std::vector<ChartBar> &bars() const { return m_bars; }
    // What the chart says instead of bars: loading, its failure or that there are none; empty
    // while bars are shown.
    QString stateText() const;
    // The area of the bars (between the axes).
    QRect plotRect() const;
    QRect barRect(int index) const;
    // The bar under `point`, or -1.
    int barAt(QPoint point) const;
    int currentBar() const { return m_current; }
    // The value the axis ends at: a round number at or above the largest bar.
    qint64 axisTop() const;
    qint64 average() const;

signals:
    void barActivated(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class State { loading, failed, shown };

    int titleHeight() const;
    int labelExtent() const; // height of the labels under upright bars, width beside lying ones
    int valueExtent() const; // width of the axis texts beside upright bars, height under lying ones
    void paintState(QPainter &painter, const QRect &area);
    void paintValueAxis(QPainter &painter, const QRect &plot);
    void paintBars(QPainter &painter);
    void paintLabels(QPainter &painter, const QRect &plot);
    void paintAverage(QPainter &painter, const QRect &plot);
    // The point along the value axis where `value` lies.
    int valuePosition(const QRect &plot, qint64 value) const;

    QString m_title;
    Orientation m_orientation;
    std::function<QString(qint64)> m_valueText;
    bool m_averageShown = false;
    QString m_emptyText;
    State m_state = State::loading;
    QString m_failure;
    std::vector<ChartBar> m_bars;
    int m_hovered = -1;
    int m_current = -1;
};

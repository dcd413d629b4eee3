/*
 * Draws the chart and answers mouse and keyboard from one set of geometry methods. The setters
 * replace the state, the bars and the two indices, then ask for a repaint. Nothing about the
 * layout is stored: plotRect() is worked out from the widget size, the fonts and the bars, and
 * barRect(), barAt() and the paint methods build on it, so what is painted and what is pointed at
 * agree. m_current is -1 while there are no bars and a valid index otherwise, which the key
 * handling relies on.
 */
#include "widgets/bar_chart.h"

#include "core/theme.h"
#include "utility/constant.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace
{

constexpr int margin = 6;
constexpr int gap = 4;
// Counts the intervals, so the axis has five lines and texts, zero included.
constexpr int axisSteps = 4;
const QColor axisColor(0xE0, 0xE0, 0xE0);
const QColor textColor(0x61, 0x61, 0x61);

QFont titleFont()
{
    return Constant::adaptedFont(Constant::poppins, 7, QFont::DemiBold);
}

QFont axisFont()
{
    return Constant::adaptedFont(Constant::ptSans, 5.5);
}

// The smallest of 1, 2, 2.5 and 5 times a power of ten at or above `value`.
qint64 roundStep(double value)
{
    if (value <= 1) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (const double factor : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (factor * power >= value) return std::max<qint64>(1, qint64(std::ceil(factor * power)));
    return qint64(std::ceil(value));
}

} // namespace

BarChart::BarChart(const QString &title, Orientation orientation, QWidget *parent)
    : QWidget(parent), m_title(title), m_orientation(orientation),
      m_valueText([](qint64 value) { return QString::number(value); })
{
    // Without tracking, move events arrive only while a button is held, and hovering would mark
    // nothing.
    setMouseTracking(true);
    // Takes focus by Tab and by click, which the arrow keys and Enter need.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// The function must be callable: layout and painting both call it without a check. Its texts also
// set the width kept for the axis, so a new function can move the plot.
void BarChart::setValueText(std::function<QString(qint64)> text)
{
    m_valueText = std::move(text);
    update();
}

void BarChart::setAverageShown(bool shown)
{
    m_averageShown = shown;
    update();
}

void BarChart::setEmptyText(const QString &text)
{
    m_emptyText = text;
    update();
}

void BarChart::showLoading()
{
    m_state = State::loading;
    m_bars.clear();
    // Both indices go with the bars, so neither can point into the emptied list.
    m_hovered = m_current = -1;
    update();
}

void BarChart::showFailure(const QString &text)
{
    m_state = State::failed;
    m_failure = text;
    m_bars.clear();
    m_hovered = m_current = -1;
    update();
}

void BarChart::setBars(std::vector<ChartBar> bars)
{
    m_state = State::shown;
    m_bars = std::move(bars);
    // The old index may not exist in the new list; the next mouse move finds the hovered bar
    // again.
    m_hovered = -1;
    // The keyboard choice starts at the first bar, so Enter works before an arrow key is pressed.
    m_current = m_bars.empty() ? -1 : 0;
    update();
}

QString BarChart::stateText() const
{
    switch (m_state) {
    case State::loading:
        return QStringLiteral("Memuat…");
    case State::failed:
        return m_failure;
    case State::shown:
        break;
    }
    // With no bars and no empty text set this is empty too, and paintEvent() then draws bare axes.
    return m_bars.empty() ? m_emptyText : QString();
}

// Rounds one step and multiplies it, so every axis text is a whole number: a largest value of 90
// gives 22.5, a step of 25 and a top of 100. With no bars, or only zeros, the step is 1 and the
// top 4, so dividing by the top is never a division by zero.
qint64 BarChart::axisTop() const
{
    qint64 largest = 0;
    for (const ChartBar &bar : m_bars)
        largest = std::max(largest, bar.value);
    return roundStep(double(largest) / axisSteps) * axisSteps;
}

qint64 BarChart::average() const
{
    if (m_bars.empty()) return 0;
    const qint64 sum = std::accumulate(m_bars.begin(), m_bars.end(), qint64(0),
                                       [](qint64 total, const ChartBar &bar) { return total + bar.value; });
    // Rounded to the nearest whole number, halves away from zero: values 1 and 2 give 2.
    return qint64(std::llround(double(sum) / double(m_bars.size())));
}

int BarChart::titleHeight() const
{
    return QFontMetrics(titleFont()).height() + gap;
}

int BarChart::labelExtent() const
{
    const QFontMetrics metrics(axisFont());
    if (m_orientation == Orientation::upright) return metrics.height() + gap;
    int widest = 0;
    for (const ChartBar &bar : m_bars)
        widest = std::max(widest, metrics.horizontalAdvance(bar.label));
    // Long labels may take at most 40% of the width, so room is left for the bars; paintLabels()
    // shortens what does not fit.
    return std::min(widest + gap, int(width() * 0.4));
}

int BarChart::valueExtent() const
{
    const QFontMetrics metrics(axisFont());
    if (m_orientation == Orientation::lying) return metrics.height() + gap;
    int widest = 0;
    // Measures every step, since a custom value text need not be widest at the top value.
    for (int step = 0; step <= axisSteps; ++step)
        widest = std::max(widest, metrics.horizontalAdvance(m_valueText(axisTop() / axisSteps * step)));
    return widest + gap;
}

// Takes the margins and title off first, then the labels and axis texts on the sides the
// orientation puts them. It must not call barRect() or valuePosition(), which themselves start
// from this rectangle.
QRect BarChart::plotRect() const
{
    const QRect area = rect().adjusted(margin, margin + titleHeight(), -margin, -margin);
    if (m_orientation == Orientation::upright) return area.adjusted(valueExtent(), 0, 0, -labelExtent());
    // The last axis text is centred on the right end of the axis.
    const int overhang = QFontMetrics(axisFont()).horizontalAdvance(m_valueText(axisTop())) / 2;
    return area.adjusted(labelExtent(), 0, -overhang, -valueExtent());
}

// Scales linearly from zero to axisTop(). Upright values are subtracted from the bottom, as y
// grows downwards. In a plot 200 high with a top of 100, the value 25 lies 50 above the bottom. A
// negative value is placed at zero.
int BarChart::valuePosition(const QRect &plot, qint64 value) const
{
    const double share = double(std::max<qint64>(0, value)) / double(axisTop());
    if (m_orientation == Orientation::upright) return plot.bottom() - int(std::lround(share * plot.height()));
    return plot.left() + int(std::lround(share * plot.width()));
}

QRect BarChart::barRect(int index) const
{
    // An index out of range, such as the -1 of barAt(), gives a null rectangle.
    if (index < 0 || index >= int(m_bars.size())) return {};
    const QRect plot = plotRect();
    const qint64 value = m_bars[size_t(index)].value;
    if (m_orientation == Orientation::upright) {
        // Each bar gets an equal slot and leaves 15% free at both sides. With 4 bars in a width of
        // 400, bar 1 has the slot 100 to 200 and runs from 115 to 184, as the right corner of a
        // QRect is inclusive. The slot stays a double so rounding does not add up across the bars.
        const double slot = double(plot.width()) / double(m_bars.size());
        const int left = plot.left() + int(std::lround(slot * index + slot * 0.15));
        const int right = plot.left() + int(std::lround(slot * (index + 1) - slot * 0.15));
        const int top = valuePosition(plot, value);
        // The max keeps a very narrow bar at least one pixel wide.
        return QRect(QPoint(left, top), QPoint(std::max(left, right - 1), plot.bottom()));
    }
    const double slot = double(plot.height()) / double(m_bars.size());
    // Lying bars stop growing at 24 pixels, so a few bars in a tall plot do not become blocks; the
    // rest of the slot is split evenly above and below.
    const double thickness = std::min(slot * 0.7, 24.0);
    const int top = plot.top() + int(std::lround(slot * index + (slot - thickness) / 2));
    const int right = valuePosition(plot, value);
    return QRect(QPoint(plot.left(), top), QPoint(std::max(plot.left(), right), top + int(thickness) - 1));
}

int BarChart::barAt(QPoint point) const
{
    const QRect plot = plotRect();
    // Besides rejecting points outside, this rules out an empty plot, so the divisions below have
    // a width and height above zero.
    if (!plot.contains(point) || m_bars.empty()) return -1;
    // The whole slot of a bar answers, so a short bar is easy to point at.
    const double along = m_orientation == Orientation::upright
                             ? double(point.x() - plot.left()) / plot.width()
                             : double(point.y() - plot.top()) / plot.height();
    // The share of the plot times the bar count gives the slot: 90 of 200 pixels with 5 bars is
    // 2.25, so bar 2.
    return std::clamp(int(along * double(m_bars.size())), 0, int(m_bars.size()) - 1);
}

bool BarChart::event(QEvent *event)
{
    // Tooltips are handled here because the text depends on the bar under the pointer, where
    // QWidget has one text for the whole widget.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = barAt(help->pos());
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The bar's rectangle is passed along so the tooltip hides once the pointer leaves it.
            QToolTip::showText(help->globalPos(), m_bars[size_t(index)].tooltip, this, barRect(index));
        }
        return true;
    }
    return QWidget::event(event);
}

void BarChart::mouseMoveEvent(QMouseEvent *event)
{
    const int index = barAt(event->position().toPoint());
    // Repaints only when the pointer enters another slot, not on every move.
    if (index != m_hovered) {
        m_hovered = index;
        setCursor(index < 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void BarChart::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = barAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index >= 0) {
        // Set before the signal, so a receiver that asks currentBar() gets the bar just clicked.
        m_current = index;
        emit barActivated(index);
    }
    QWidget::mouseReleaseEvent(event);
}

void BarChart::leaveEvent(QEvent *event)
{
    m_hovered = -1;
    update();
    QWidget::leaveEvent(event);
}

void BarChart::keyPressEvent(QKeyEvent *event)
{
    // Unhandled keys go to QWidget, which lets the parent have them.
    if (m_bars.empty()) return QWidget::keyPressEvent(event);
    const int last = int(m_bars.size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        // The choice stops at either end and does not wrap round.
        m_current = std::max(0, m_current - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        m_current = std::min(last, m_current + 1);
        break;
    // Enter only, as on the tiles: the release of a Space would click a button of the opened page.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // m_current is valid here, since the empty chart has already returned.
        emit barActivated(m_current);
        return;
    default:
        return QWidget::keyPressEvent(event);
    }
    // The chosen bar says what it holds, as pointing at it does.
    QToolTip::showText(mapToGlobal(barRect(m_current).center()), m_bars[size_t(m_current)].tooltip, this,
                       barRect(m_current));
    update();
}

void BarChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(titleFont());
    painter.setPen(Qt::black);
    const QRect titleArea(margin, margin, width() - 2 * margin, titleHeight());
    painter.drawText(titleArea, Qt::AlignLeft | Qt::AlignTop,
                     QFontMetrics(titleFont()).elidedText(m_title, Qt::ElideRight, titleArea.width()));
    const QRect plot = plotRect();
    // The text decides, not the state: any message replaces axes and bars, while the title above
    // stays.
    if (!stateText().isEmpty())
        return paintState(painter, rect().adjusted(margin, titleArea.bottom(), -margin, -margin));
    painter.setFont(axisFont());
    paintValueAxis(painter, plot);
    paintBars(painter);
    paintLabels(painter, plot);
    // Painted last so the line lies over the bars.
    if (m_averageShown) paintAverage(painter, plot);
}

void BarChart::paintState(QPainter &painter, const QRect &area)
{
    painter.setFont(Constant::adaptedFont(Constant::ptSans, 6.5));
    painter.setPen(m_state == State::failed ? Constant::red() : textColor);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, stateText());
}

void BarChart::paintValueAxis(QPainter &painter, const QRect &plot)
{
    const QFontMetrics metrics(axisFont());
    for (int step = 0; step <= axisSteps; ++step) {
        // Exact division, as axisTop() is a multiple of axisSteps.
        const qint64 value = axisTop() / axisSteps * step;
        const int at = valuePosition(plot, value);
        painter.setPen(axisColor);
        const QString text = m_valueText(value);
        if (m_orientation == Orientation::upright) {
            painter.drawLine(plot.left(), at, plot.right(), at);
            painter.setPen(textColor);
            painter.drawText(
                QRect(margin, at - metrics.height() / 2, plot.left() - margin - gap, metrics.height()),
                Qt::AlignRight | Qt::AlignVCenter, text);
        } else {
            painter.drawLine(at, plot.top(), at, plot.bottom());
            painter.setPen(textColor);
            const int textWidth = metrics.horizontalAdvance(text);
            painter.drawText(QRect(at - textWidth / 2, plot.bottom() + gap, textWidth, metrics.height()),
                             Qt::AlignCenter, text);
        }
    }
}

void BarChart::paintBars(QPainter &painter)
{
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < int(m_bars.size()); ++i) {
        // The keyboard choice is marked only while the chart has focus, whereas the hovered bar is
        // marked regardless, so two bars can be marked at once.
        const bool marked = i == m_hovered || (hasFocus() && i == m_current);
        painter.setBrush(marked ? Theme::primary(900).darker(120) : Theme::primary());
        painter.drawRect(barRect(i));
    }
}

void BarChart::paintLabels(QPainter &painter, const QRect &plot)
{
    const QFontMetrics metrics(axisFont());
    painter.setPen(textColor);
    // The lowest int lets the first label pass the overlap test; adding the positive gap to it
    // cannot overflow.
    int lastRight = std::numeric_limits<int>::min();
    for (int i = 0; i < int(m_bars.size()); ++i) {
        const QRect bar = barRect(i);
        const QString &label = m_bars[size_t(i)].label;
        if (m_orientation == Orientation::lying) {
            const QRect area(margin, bar.top(), plot.left() - margin - gap, bar.height());
            painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                             metrics.elidedText(label, Qt::ElideRight, area.width()));
            continue;
        }
        // Under upright bars a label is left out where it would run into the one before.
        const int textWidth = metrics.horizontalAdvance(label);
        const QRect area(bar.center().x() - textWidth / 2, plot.bottom() + gap, textWidth, metrics.height());
        // Also leaves out a label that would run past the right margin. Only drawn labels move
        // lastRight: if one ends at 100, the next one drawn starts at 104 or later, however many
        // are skipped between.
        if (area.left() < lastRight + gap || area.right() > width() - margin) continue;
        painter.drawText(area, Qt::AlignCenter, label);
        lastRight = area.right();
    }
}

void BarChart::paintAverage(QPainter &painter, const QRect &plot)
{
    const qint64 mean = average();
    // The mean cannot exceed the largest bar, so the line falls within the axis.
    const int at = valuePosition(plot, mean);
    QPen dashed(Constant::red(), 1.5, Qt::DashLine);
    painter.setPen(dashed);
    const QString text = QStringLiteral("Rata-rata ") + m_valueText(mean);
    const QFontMetrics metrics(axisFont());
    const int textWidth = metrics.horizontalAdvance(text) + gap;
    QRect label;
    if (m_orientation == Orientation::upright) {
        painter.drawLine(plot.left(), at, plot.right(), at);
        // Sits just above the line at the right end of the plot; for lying bars it stands right of
        // the line at the top.
        label = QRect(plot.right() - textWidth, at - metrics.height() - 1, textWidth, metrics.height());
    } else {
        painter.drawLine(at, plot.top(), at, plot.bottom());
        label = QRect(at + gap, plot.top(), textWidth, metrics.height());
    }
    // On a light ground of its own, so a bar behind it does not cross it out.
    painter.fillRect(label, QColor(255, 255, 255, 220));
    painter.drawText(label, Qt::AlignCenter, text);
}

/*
 * Shows one of three states, loading, failed or a figure, and reports activation by mouse or
 * Enter. The three show methods set both flags together with the labels, so the flags are never
 * both true. The detail line passes through setDetail(), which keeps the full text in
 * m_detailText, and showDetail(), which cuts it again after each resize.
 */
#include "widgets/summary_tile.h"

#include "core/theme.h"
#include "utility/constant.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace
{

const QColor greyText(0x75, 0x75, 0x75);

QLabel *tileLabel(const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    // The tiles share the row: a long text must not widen its tile past the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

} // namespace

SummaryTile::SummaryTile(const QString &title, QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("summaryTile"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The id selectors keep the border off the labels, which are QFrames as well; %1 is the theme
    // colour in both places.
    setStyleSheet(QStringLiteral("#summaryTile { background: white; border: 1px solid #e0e0e0; "
                                 "border-left: 4px solid %1; border-radius: 6px; }"
                                 "#summaryTile:focus { border-color: %1; }")
                      .arg(Theme::primary().name()));
    m_title = tileLabel(Constant::adaptedFont(Constant::poppins, 6), this);
    m_figure = tileLabel(Constant::adaptedFont(Constant::poppins, 10, QFont::Bold), this);
    m_detail = tileLabel(Constant::adaptedFont(Constant::ptSans, 6), this);
    m_title->setText(title);
    QPalette grey = m_title->palette();
    grey.setColor(QPalette::WindowText, greyText);
    m_title->setPalette(grey);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 8, 6);
    column->setSpacing(1);
    column->addWidget(m_title);
    column->addWidget(m_figure);
    column->addWidget(m_detail);
    column->addStretch();
    // Last, since it writes to the labels made above.
    showLoading();
}

void SummaryTile::showLoading()
{
    m_loading = true;
    m_failed = false;
    m_figure->setText(QStringLiteral("Memuat…"));
    setDetail(QString(), greyText);
}

void SummaryTile::showFailure(const QString &text)
{
    m_loading = false;
    m_failed = true;
    m_figure->setText(QStringLiteral("Gagal dimuat"));
    setDetail(text, Constant::red());
}

// Ends a loading or failed state. The detail is grey unless a trend is given, so a later call
// without one also removes an earlier green or red.
void SummaryTile::showFigure(const QString &figure, const QString &detail, Trend trend)
{
    m_loading = false;
    m_failed = false;
    m_figure->setText(figure);
    setDetail(detail, trend == Trend::up     ? Constant::green()
                      : trend == Trend::down ? Constant::red()
                                             : greyText);
}

QString SummaryTile::title() const
{
    return m_title->text();
}

QString SummaryTile::figure() const
{
    return m_figure->text();
}

void SummaryTile::setDetail(const QString &text, const QColor &colour)
{
    // The full text is kept because the label may hold only the cut one, from which a wider tile
    // could not restore it.
    m_detailText = text;
    QPalette palette = m_detail->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_detail->setPalette(palette);
    showDetail();
}

void SummaryTile::showDetail()
{
    // Cut to the tile's width, the whole text in its tooltip (a failure's message may be long).
    const QString shown = m_detail->fontMetrics().elidedText(m_detailText, Qt::ElideRight, m_detail->width());
    m_detail->setText(shown);
    // The shown text differs from the full one only when it was cut, so a tile wide enough has no
    // tooltip and an old one is cleared.
    m_detail->setToolTip(shown == m_detailText ? QString() : m_detailText);
}

void SummaryTile::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    showDetail();
}

void SummaryTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the tile cancels the click, as with a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit activated();
    QFrame::mouseReleaseEvent(event);
}

void SummaryTile::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Enter only: the release of a Space would land on the page the tile opened, where a focused
    // button takes it as a click.
    case Qt::Key_Return:
    // Key_Return is the main key, Key_Enter the one on the keypad.
    case Qt::Key_Enter:
        emit activated();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

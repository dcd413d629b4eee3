/*
 * Draws the barrier, slides the panel in over it and ends the sheet through finish(), which a
 * barrier click, Escape and SideSheet::close share. m_closing is set there once, and the
 * destructor delivers an empty text only while it is unset, so the result is not delivered twice.
 * The filter on the whole application brings in both the Escape presses and the host's resizes.
 */
#include "widgets/side_sheet_overlay.h"

#include "widgets/side_sheet_result.h"
#include "widgets/window_layers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace
{
// Alpha 0x66 is 102 of 255, which gives the 40 %; fromRgba keeps it, where the plain QRgb
// constructor would drop it.
const QColor barrierColour = QColor::fromRgba(0x66000000);
constexpr int shadowWidth = 15; // the panel is raised with elevation 15
} // namespace

SideSheetOverlay::SideSheetOverlay(QWidget *host, QWidget *page, double width, SideSheetResult *result)
    : QWidget(host), m_page(page), m_result(result), m_width(qRound(width))
{
    setObjectName(QStringLiteral("sideSheet"));
    setAccessibleName(QStringLiteral("Side Sheet"));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(host->rect());
    // The whole application: Escape counts wherever the focus is in the window.
    qApp->installEventFilter(this);
    // Read before setFocus() below moves the focus here.
    m_previousFocus = QApplication::focusWidget();

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("sideSheetPanel"));
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(palette);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);

    // Starts just outside the right edge; in a host 1280 wide a 600 panel slides from x 1280 to
    // 680.
    m_panel->setGeometry(this->width(), 0, m_width, height());
    m_slide = new QPropertyAnimation(m_panel, "pos", this);
    m_slide->setDuration(slideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    m_slide->setStartValue(QPoint(this->width(), 0));
    m_slide->setEndValue(QPoint(this->width() - m_width, 0));
    connect(m_slide, &QPropertyAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_slide->start();

    show();
    raise();
    setFocus();
}

SideSheetOverlay::~SideSheetOverlay()
{
    qApp->removeEventFilter(this);
    // Closed with the window: the awaiting coroutine still gets its answer.
    if (!m_closing && m_result) m_result->deliver(QString());
}

void SideSheetOverlay::finish(const QString &text)
{
    if (m_closing) return;
    m_closing = true;
    qApp->removeEventFilter(this);
    // Hidden before the focus is returned: while visible, this sheet would count as the top layer
    // and the earlier widget behind it as inactive.
    hide();
    WindowLayers::returnFocus(m_previousFocus);
    if (m_result) m_result->deliver(text);
    // finish() runs from this widget's own event handlers, so the deletion has to wait.
    deleteLater();
}

void SideSheetOverlay::placePanel()
{
    setGeometry(parentWidget()->rect());
    // A slide still running gets the new end and goes on; a finished one no longer moves the
    // panel, so it is placed directly.
    m_slide->setEndValue(QPoint(width() - m_width, 0));
    if (m_slide->state() != QAbstractAnimation::Running) m_panel->move(width() - m_width, 0);
    m_panel->resize(m_width, height());
}

void SideSheetOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), barrierColour);
    const int left = m_panel->x();
    QLinearGradient shadow(left - shadowWidth, 0, left, 0);
    shadow.setColorAt(0, QColor(0, 0, 0, 0));
    shadow.setColorAt(1, QColor(0, 0, 0, 70));
    painter.fillRect(QRect(left - shadowWidth, 0, shadowWidth, height()), shadow);
}

void SideSheetOverlay::mousePressEvent(QMouseEvent *event)
{
    // Presses the page ignores arrive here too, so the position decides.
    if (!m_panel->geometry().contains(event->position().toPoint())) finish(QString());
}

bool SideSheetOverlay::focusNextPrevChild(bool next)
{
    // Hiding moves the focus out of the sheet the ordinary way.
    if (!isVisible()) return QWidget::focusNextPrevChild(next);
    WindowLayers::moveFocusWithin(m_panel, next);
    return true;
}

bool SideSheetOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (WindowLayers::isEscapeFor(this, watched, event)) {
        finish(QString());
        return true;
    }
    if (watched == parent() && event->type() == QEvent::Resize) placePanel();
    return false;
}

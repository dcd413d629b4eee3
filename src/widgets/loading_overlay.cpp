#include "widgets/loading_overlay.h"

#include "core/theme.h"
#include "widgets/window_layers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>

LoadingOverlay::LoadingOverlay(QWidget *host) : QWidget(host)
{
    setObjectName(QStringLiteral("loadingOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(host->rect());
    m_previousFocus = QApplication::focusWidget();
    // An overlay just gone may not have typed its keys again yet; they were typed before any key
    // this one keeps, so they go first (typed by that one, they would come after).
    for (LoadingOverlay *earlier : host->findChildren<LoadingOverlay *>(Qt::FindDirectChildrenOnly))
        if (earlier != this) m_kept += std::exchange(earlier->m_kept, {});
    host->installEventFilter(this);
    qApp->installEventFilter(this);

    m_fade = new QVariantAnimation(this);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(fadeInMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_fade->start();

    m_spin = new QVariantAnimation(this);
    m_spin->setStartValue(0);
    m_spin->setEndValue(360);
    m_spin->setDuration(900);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    m_spin->start();

    m_cancelButton = new QPushButton(QStringLiteral("Batal"), this);
    m_cancelButton->setFocusPolicy(Qt::NoFocus); // the overlay keeps the keys; Escape cancels
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        if (m_cancel) m_cancel();
    });

    show();
    raise();
    setFocus();
}

void LoadingOverlay::setStatus(const QString &text)
{
    m_status = text;
    update();
}

void LoadingOverlay::offerCancel(std::function<void()> cancel)
{
    m_cancel = std::move(cancel);
    m_cancelButton->setVisible(bool(m_cancel));
}

void LoadingOverlay::resizeEvent(QResizeEvent *)
{
    m_cancelButton->adjustSize();
    m_cancelButton->move(width() / 2 - m_cancelButton->width() / 2, height() / 2 + 60);
}

LoadingOverlay::~LoadingOverlay()
{
    qApp->removeEventFilter(this);
}

void LoadingOverlay::dismiss()
{
    // A page that put the focus somewhere meanwhile (a new page's first field) keeps it there.
    const bool focusMoved = QApplication::focusWidget() && QApplication::focusWidget() != this;
    hide();
    // A sheet may have opened over the field that had the focus; typing must not go behind it.
    if (!focusMoved) WindowLayers::returnFocus(m_previousFocus);
    if (m_kept.isEmpty()) {
        stopWatching();
        deleteLater();
        return;
    }
    // Typed again once the caller has finished with the answer that ended the wait (a page shown,
    // a field filled). Keys arriving until then still queue behind the kept ones, so a scan
    // keeps its order.
    QTimer::singleShot(0, this, &LoadingOverlay::typeKeptKeys);
}

void LoadingOverlay::stopWatching()
{
    qApp->removeEventFilter(this);
    if (parentWidget()) parentWidget()->removeEventFilter(this);
}

void LoadingOverlay::typeKeptKeys()
{
    stopWatching();
    deleteLater();
    // A key that starts another wait is kept by the next overlay.
    for (const KeptKey &kept : std::exchange(m_kept, {})) {
        QWidget *target = QApplication::focusWidget();
        if (!target) return;
        QKeyEvent press(QEvent::KeyPress, kept.key, kept.modifiers, kept.text);
        QKeyEvent release(QEvent::KeyRelease, kept.key, kept.modifiers, kept.text);
        QApplication::sendEvent(target, &press);
        if (QWidget *now = QApplication::focusWidget()) QApplication::sendEvent(now, &release);
    }
}

void LoadingOverlay::keep(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers shortcut = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event.modifiers() & shortcut) return;
    m_kept << KeptKey{event.key(), event.modifiers(), event.text()};
}

void LoadingOverlay::paintEvent(QPaintEvent *)
{
    const double opacity = m_fade->currentValue().toDouble();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    painter.fillRect(rect(), QColor(0, 0, 0, int(0.38 * 255)));

    const int size = 44;
    const QRect ring(width() / 2 - size / 2, height() / 2 - size / 2, size, size);
    painter.setPen(QPen(Theme::primary(), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(ring, -m_spin->currentValue().toInt() * 16, 270 * 16);
    if (!m_status.isEmpty()) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, ring.bottom() + 8, width(), 30), Qt::AlignHCenter | Qt::AlignTop, m_status);
    }
}

bool LoadingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        return false;
    }
    // Keys typed (or scanned) while the overlay is up must not reach the page below it yet.
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget->window() != window()) return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (m_cancel && key->key() == Qt::Key_Escape) {
            m_cancel();
            return true;
        }
        // A new key goes to the focused widget first. One that reaches another widget was passed
        // on to it by the widget that had it before the overlay came up: it has been handled
        // there (the Enter that starts a login, say) and must not be typed again.
        QWidget *focus = QApplication::focusWidget();
        if (focus && widget != focus) return true;
        keep(*key);
        return true;
    }
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut: {
        auto *widget = qobject_cast<QWidget *>(watched);
        return widget && widget->window() == window();
    }
    default:
        return false;
    }
}

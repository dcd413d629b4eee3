/*
 * Loads a Lottie animation once and replays it by timer: each tick advances a frame index and asks
 * for a repaint, and painting renders that frame afresh at the widget's current size. Showing
 * starts the timer and hiding stops it, so the index keeps its place meanwhile. Without a loaded
 * animation the timer never starts and painting draws a transparent image.
 */
#include "widgets/lottie_widget.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <rlottie.h>

LottieWidget::LottieWidget(const QString &resourcePath, QWidget *parent) : QWidget(parent)
{
    QFile file(resourcePath);
    if (file.open(QIODevice::ReadOnly))
        m_animation =
            rlottie::Animation::loadFromData(file.readAll().toStdString(), resourcePath.toStdString());
    if (!m_animation) {
        QTextStream(stderr) << "animation not loaded: " << resourcePath << Qt::endl;
        return;
    }
    const double rate = m_animation->frameRate();
    // Cut to whole milliseconds: 60 frames a second gives 16 ms.
    m_timer.setInterval(rate > 0 ? int(1000 / rate) : 33);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // At least 1, as a modulo by zero frames is undefined.
        m_frame = (m_frame + 1) % std::max<size_t>(1, frameCount());
        update();
    });
}

// Defined here because deleting through the unique_ptr needs the complete rlottie::Animation.
LottieWidget::~LottieWidget() = default;

size_t LottieWidget::frameCount() const
{
    return m_animation ? m_animation->totalFrame() : 0;
}

QImage LottieWidget::renderFrame(size_t frame, QSize size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (m_animation && !size.isEmpty()) {
        rlottie::Surface surface(reinterpret_cast<uint32_t *>(image.bits()), size_t(size.width()),
                                 size_t(size.height()), size_t(image.bytesPerLine()));
        m_animation->renderSync(frame, surface);
    }
    return image;
}

void LottieWidget::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // Rendered in device pixels: 100 x 100 at ratio 2 becomes 200 x 200, drawn back at 100 x 100.
    QImage image = renderFrame(m_frame, size() * ratio);
    image.setDevicePixelRatio(ratio);
    QPainter(this).drawImage(0, 0, image);
}

void LottieWidget::showEvent(QShowEvent *event)
{
    if (m_animation) m_timer.start();
    QWidget::showEvent(event);
}

void LottieWidget::hideEvent(QHideEvent *event)
{
    m_timer.stop();
    QWidget::hideEvent(event);
}

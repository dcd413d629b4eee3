#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace rlottie
{
class Animation;
}

// Plays a Lottie JSON animation from the resources in a loop, scaled to the widget's size with
// its aspect ratio kept. Plays only while shown.
class LottieWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LottieWidget(const QString &resourcePath, QWidget *parent = nullptr);
    ~LottieWidget() override;

    bool isLoaded() const { return m_animation != nullptr; }
    size_t frameCount() const;
    // Renders frame `frame` into an image of `size` (transparent where nothing is drawn).
    QImage renderFrame(size_t frame, QSize size) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    std::unique_ptr<rlottie::Animation> m_animation;
    QTimer m_timer;
    size_t m_frame = 0;
};

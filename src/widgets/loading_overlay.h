#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// Dims the whole window with black at 38 %, shows a centred busy indicator and keeps clicks and
// keys from the pages below while it is open.
class LoadingOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int fadeInMs = 300;

    explicit LoadingOverlay(QWidget *host);
    ~LoadingOverlay() override;

    // Hides the overlay at once, gives the keyboard back to the field that had it when that field
    // is still where the user works (WindowLayers::returnFocus), and deletes it later.
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariantAnimation *m_fade = nullptr;
    QVariantAnimation *m_spin = nullptr;
    QPointer<QWidget> m_previousFocus;
};

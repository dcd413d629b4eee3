#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QKeyEvent;
class QPushButton;
class QVariantAnimation;

// Dims the whole window with black at 38 %, shows a centred busy indicator and keeps clicks and
// keys from the pages below while it is open. What is typed meanwhile (a scan, the first keys
// after opening a page) is kept and typed again, in order, where the focus is once it is gone;
// shortcuts (Ctrl, Alt) are dropped, never repeated. An overlay raised before the previous one has
// typed its keys again takes them over, ahead of its own, so a scan across two waits keeps its order.
class LoadingOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int fadeInMs = 300;

    explicit LoadingOverlay(QWidget *host);
    ~LoadingOverlay() override;

    // Hides the overlay at once, gives the keyboard back to the field that had it when that field
    // is still where the user works (WindowLayers::returnFocus), types the kept keys where the
    // focus is once the event loop turns, and deletes it then.
    void dismiss();

    // A line under the indicator telling what is being done; empty for none.
    void setStatus(const QString &text);
    const QString &status() const { return m_status; }
    // Offers "Batal" under it, and Escape, to run `cancel`; an empty function offers nothing.
    void offerCancel(std::function<void()> cancel);
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct KeptKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    void keep(const QKeyEvent &event);
    void stopWatching();
    void typeKeptKeys();

    QList<KeptKey> m_kept;
    QVariantAnimation *m_fade = nullptr;
    QVariantAnimation *m_spin = nullptr;
    QPointer<QWidget> m_previousFocus;
    QString m_status;
    std::function<void()> m_cancel;
    QPushButton *m_cancelButton = nullptr;
};

#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;
class SideSheetResult;

// One open side sheet: the barrier (black at 40 %) over the whole host window and the white
// panel at its right edge that holds the page. A click on the barrier, or Escape anywhere in the
// window while it is the top layer, closes it with "". Tab and Shift+Tab cycle inside the panel.
class SideSheetOverlay : public QWidget
{
    Q_OBJECT
public:
    static constexpr int slideMs = 300;

    SideSheetOverlay(QWidget *host, QWidget *page, double width, SideSheetResult *result);
    ~SideSheetOverlay() override;

    QWidget *page() const { return m_page; }
    QWidget *panel() const { return m_panel; }
    bool isClosing() const { return m_closing; }
    // Closes the sheet once; later calls do nothing.
    void finish(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePanel();

    QWidget *m_panel = nullptr;
    QPointer<QWidget> m_page;
    QPointer<SideSheetResult> m_result;
    QPointer<QWidget> m_previousFocus;
    QPropertyAnimation *m_slide = nullptr;
    int m_width = 0;
    bool m_closing = false;
};

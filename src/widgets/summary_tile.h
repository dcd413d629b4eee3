#pragma once

#include <QFrame>

class QLabel;

// A figure on a card: its title, the figure in large type and a line under it (how it compares
// with the period before, green when up, red when down). It shows its own loading and failure.
// A click, or Enter while it has the focus, activates it.
class SummaryTile : public QFrame
{
    Q_OBJECT
public:
    // How the line under the figure is coloured.
    enum class Trend { none, up, down };

    explicit SummaryTile(const QString &title, QWidget *parent = nullptr);

    void showLoading();
    void showFailure(const QString &text);
    void showFigure(const QString &figure, const QString &detail, Trend trend = Trend::none);

    QString title() const;
    QString figure() const;
    // The line under the figure as set; the tile shows it cut to its width.
    QString detail() const { return m_detailText; }
    QLabel *detailLabel() const { return m_detail; }
    bool failed() const { return m_failed; }
    bool loading() const { return m_loading; }

signals:
    void activated();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setDetail(const QString &text, const QColor &colour);
    void showDetail();

    QLabel *m_title;
    QLabel *m_figure;
    QLabel *m_detail;
    QString m_detailText;
    bool m_failed = false;
    bool m_loading = true;
};

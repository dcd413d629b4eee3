#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// One clickable row of the sidebar menu: a title, optionally a subtitle, an expand arrow and the
// hint of the key that chooses it.
// Highlighted rows are orange with white text. A row never takes the keyboard focus, so the focus
// stays in the page's fields (scanners type into them).
class MenuEntryRow : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { entry, group, subEntry };

    MenuEntryRow(Kind kind, const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // Turns the arrow of a group row.
    void setExpanded(bool expanded);
    // The key that chooses the row, shown small at its right ("Ctrl+3").
    void setShortcutHint(const QString &hint);
    QString shortcutHint() const;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyColours();

    Kind m_kind;
    QString m_title;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_subtitleLabel = nullptr;
    QLabel *m_arrow = nullptr;
    QLabel *m_hint = nullptr;
    bool m_highlighted = false;
    bool m_pressed = false;
};

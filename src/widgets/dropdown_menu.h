#pragma once

#include <QFrame>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QStackedWidget;

// The searchable menu of a drop-down: a search box that takes the focus, the item texts that
// contain the typed text (ignoring case), "Data Kosong" with the empty animation when none
// does, and a busy bar while items are still loading. At most 350 pixels high.
class DropdownMenu : public QFrame
{
    Q_OBJECT
public:
    static constexpr int maxHeight = 350;

    explicit DropdownMenu(QWidget *parent);

    // Replaces the items; the typed filter stays.
    void setItems(const QStringList &texts, bool loading);
    // Shows the menu under `anchor`, as wide as it.
    void popupUnder(QWidget *anchor);

    QLineEdit *searchBox() const { return m_search; }
    QListWidget *list() const { return m_list; }
    QStringList visibleTexts() const;
    bool showsEmptyState() const;
    bool showsLoading() const;

signals:
    // The index of the chosen item among the texts given to setItems().
    void chosen(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFilter();
    void chooseCurrent();
    void fitHeight();

    QStringList m_texts;
    bool m_loading = false;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QProgressBar *m_busy = nullptr;
    QStackedWidget *m_pages = nullptr;
};

#pragma once

#include "widgets/dropdown_list_model.h"

#include <QFrame>
#include <QStringList>
#include <memory>

class QLineEdit;
class QListView;
class QProgressBar;
class QStackedWidget;

// The searchable menu of a drop-down: a search box that takes the focus, the item texts that
// contain the typed text (ignoring case), "Data Kosong" with the empty animation when none
// does, and a busy bar while items are still loading. At most 350 pixels high.
//
// Keys in the search box: typing filters, Up and Down move the current row (the first shown row
// after each keystroke), Enter chooses the current row, Escape closes. So a scanned barcode
// (typed fast, then Enter) that leaves one row chooses that item.
class DropdownMenu : public QFrame
{
    Q_OBJECT
public:
    static constexpr int maxHeight = 350;

    explicit DropdownMenu(QWidget *parent);

    // Replaces the items; the typed filter stays.
    void setItems(std::shared_ptr<const DropdownEntries> entries, bool loading);
    // Shows the menu under `anchor`, as wide as it.
    void popupUnder(QWidget *anchor);

    QLineEdit *searchBox() const { return m_search; }
    QListView *list() const { return m_list; }
    QStringList visibleTexts() const;
    bool showsEmptyState() const;
    bool showsLoading() const;

signals:
    // The index of the chosen item among the entries given to setItems().
    void chosen(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFilter();
    void showRows();
    void chooseRow(int row);
    void fitHeight();

    bool m_loading = false;
    DropdownListModel *m_model = nullptr;
    QLineEdit *m_search = nullptr;
    QListView *m_list = nullptr;
    QWidget *m_empty = nullptr;
    QProgressBar *m_busy = nullptr;
    QStackedWidget *m_pages = nullptr;
};

#pragma once

#include "provider/master_data_provider.h"
#include "widgets/record_table_model.h"

#include <QWidget>

class CustomButton;
class EmptyStateWidget;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class RecordTableView;
class SearchField;

// The list page of a master-data entity, top to bottom:
//   - the title at the left and the "Tambah Data" button at the right;
//   - the search field (every change filters the table, any case, inside the values);
//   - the table over the model, or the empty-state picture once the holder's list has arrived
//     empty (a query matching nothing still shows the table with its heading row; a list still on
//     its way shows the table without rows).
// The page opens with the focus in the search field. Enter there opens the current row (the
// first one when none is current) and selects the search text, so a second scan replaces it.
// A page class derives from it, builds its RecordTableModel, and reacts to the two signals
// (a page whose list is not a table, such as the category tree, passes its own view instead):
//
//   SatuanScreen::SatuanScreen() : MasterListPage("Data Satuan Barang", makeModel())
//   {
//       UnitProvider &units = Providers::get<UnitProvider>();
//       showList(units, m_model);
//       startDetached(units.getAllData());
//       connect(this, &MasterListPage::addRequested, this, [] { ... });
//       connect(this, &MasterListPage::editRequested, this, [this](int row) { ...
//           m_model->recordAt(row) ... });
//   }
class MasterListPage : public QWidget
{
    Q_OBJECT
public:
    MasterListPage(const QString &title, RecordTableBase *model, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    CustomButton *addButton() const { return m_addButton; }
    SearchField *searchField() const { return m_search; }
    // The table; nullptr on a page built around its own view.
    RecordTableView *table() const { return m_table; }
    // The table or the page's own view.
    QWidget *content() const { return m_content; }
    EmptyStateWidget *emptyState() const { return m_emptyState; }
    // True while the table or view (not the empty-state picture) is shown.
    bool showsTable() const;

    // Shows `sheet` (taking ownership) in the right-hand side sheet, `width` pixels wide, without
    // waiting for it to close.
    static void openSheet(QWidget *sheet, double width);
    // `share` of the window width, e.g. 0.34 for the add sheets.
    static double widthShare(double share);

signals:
    // "Tambah Data" was clicked.
    void addRequested();
    // A row was long-pressed, double-clicked or Enter was pressed on it (row after the filter).
    void editRequested(int row);

protected:
    // For a list shown by another view than the table: `content` takes the table's place. The
    // page filters it from searchField() itself and names its holder with followEmptiness().
    MasterListPage(const QString &title, QWidget *content, QWidget *parent = nullptr);
    // Shows the empty-state picture instead of the content while `holder`'s list is empty and no
    // load of it is on its way.
    void followEmptiness(MasterDataNotifier &holder);

    // Puts `button` into the heading, left of "Tambah Data".
    void addHeadingButton(QWidget *button);

    // Shows `provider`'s list in `model` now and again on every notification of it (shared, not
    // copied; a long one is swapped in once its search texts are written on a worker).
    template <class Model> void showList(MasterDataProvider<Model> &provider, RecordTableModel<Model> *model)
    {
        startDetached(model->showShared(provider.sharedList()));
        connect(&provider, &MasterDataNotifier::changed, model,
                [&provider, model] { startDetached(model->showShared(provider.sharedList())); });
        followEmptiness(provider);
    }

    void showEvent(QShowEvent *event) override;

private:
    void showEmptyState(bool empty);

    bool m_shownOnce = false;
    RecordTableBase *m_model = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_title = nullptr;
    QHBoxLayout *m_heading = nullptr;
    CustomButton *m_addButton = nullptr;
    SearchField *m_search = nullptr;
    QStackedWidget *m_stack = nullptr;
    RecordTableView *m_table = nullptr;
    EmptyStateWidget *m_emptyState = nullptr;
};

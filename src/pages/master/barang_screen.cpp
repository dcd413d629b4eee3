/*
 * Shows the items in a table with small pictures and offers a sheet, a picture preview and label
 * printing on the chosen rows. The constructor sizes rows and pictures from one scaled height,
 * ties the item provider to the model and starts four independent loads. Row numbers coming from
 * the table are used directly as record numbers in the model, for editing, previewing and printing
 * alike.
 */
#include "pages/master/barang_screen.h"

#include "domain/services/toast.h"
#include "pages/master/add_barang_screen.h"
#include "pages/master/barang_table_model.h"
#include "pages/master/item_picture.h"
#include "pages/master/label_print_dialog.h"
#include "platform/screen_util.h"
#include "provider/category_provider.h"
#include "provider/item_provider.h"
#include "provider/providers.h"
#include "provider/supplier_provider.h"
#include "provider/unit_provider.h"
#include "utility/constant.h"
#include "widgets/custom_button.h"
#include "widgets/record_table_view.h"

#include <QHeaderView>
#include <QShortcut>
#include <algorithm>

namespace
{
constexpr double sheetShare = 0.44;
constexpr double pictureShare = 0.8;

int rowHeight()
{
    return qRound(ScreenUtil::h(30));
}

// Six pixels less than the row, so a picture never touches its neighbours: a row height of 30
// gives 24 by 24.
QSize pictureSize()
{
    const int side = rowHeight() - 6;
    return {side, side};
}
} // namespace

BarangScreen::BarangScreen(QWidget *parent)
    : MasterListPage(QStringLiteral("Data Barang"), new BarangTableModel(pictureSize()), parent),
      m_model(static_cast<BarangTableModel *>(table()->model())),
      m_printLabels(new CustomButton(QStringLiteral("Cetak Label"), Constant::grey()))
{
    addHeadingButton(m_printLabels);
    table()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *printKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    // Ctrl+P acts only while the focus is on this page or a widget inside it, so other pages can
    // use the same keys.
    printKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(printKey, &QShortcut::activated, this, &BarangScreen::printLabels);
    connect(m_printLabels, &QPushButton::clicked, this, &BarangScreen::printLabels);

    // Fixed rows keep their height whatever the cells hold; the icon size below must match the
    // size given to the model, so both come from pictureSize().
    table()->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table()->verticalHeader()->setDefaultSectionSize(rowHeight());
    table()->setIconSize(pictureSize());

    ItemProvider &items = Providers::get<ItemProvider>();
    showList(items, static_cast<RecordTableModel<BarangModel> *>(m_model));
    // Each load runs on its own; the last three feed the pre-selection of the edit sheet.
    startDetached(items.getAllData());
    startDetached(Providers::get<CategoryProvider>().getAllSubData());
    startDetached(Providers::get<SupplierProvider>().getAllData());
    startDetached(Providers::get<UnitProvider>().getAllData());

    connect(this, &MasterListPage::addRequested, this,
            [] { openSheet(new AddBarangScreen(std::nullopt), widthShare(sheetShare)); });
    connect(this, &MasterListPage::editRequested, this, [this](int row) {
        openSheet(new AddBarangScreen(m_model->recordAt(row)), widthShare(sheetShare));
    });
    connect(table(), &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == BarangTableModel::pictureColumn) showPicture(index.row());
    });
}

// The area is a share of the current window, taken at each click: a window of 1000 by 700 gives at
// most 800 by 560.
void BarangScreen::showPicture(int row)
{
    const QSize window = ScreenUtil::windowSize();
    // The missing-picture icon opens nothing.
    ItemPicture::openPreview(
        m_model->recordAt(row).gambar,
        QSize(qRound(window.width() * pictureShare), qRound(window.height() * pictureShare)), this);
}

// Turns rows into label items and hands the list to the dialog. An empty table ends in an error
// message and no dialog.
void BarangScreen::printLabels()
{
    QList<int> rows;
    for (const QModelIndex &index : table()->selectionModel()->selectedRows())
        rows << index.row();
    // Selected rows need not come in table order; sorting makes the labels follow the table.
    std::sort(rows.begin(), rows.end());
    // With nothing selected, each row now in the model is taken, so this list stays empty only
    // when the model has no rows.
    if (rows.isEmpty())
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows << row;
    if (rows.isEmpty()) {
        Toast::error(QStringLiteral("Tidak ada barang untuk dicetak label"));
        return;
    }
    std::vector<LabelItem> items;
    items.reserve(size_t(rows.size()));
    for (const int row : rows)
        items.push_back(LabelItem::of(m_model->recordAt(row)));
    LabelPrintDialog::ask(this, std::move(items));
}

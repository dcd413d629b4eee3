/*
 * Describes the item table's columns as a list of small functions that the base model calls with a
 * record. Two helpers cover plain text and currency amounts through pointers to members; the
 * quantity, discount and picture columns are written out. Pictures are fetched when a cell asks
 * for its decoration, and the column is redrawn when one becomes ready.
 */
#include "pages/master/barang_table_model.h"

#include "pages/master/item_picture.h"
#include "utility/helper.h"

namespace
{

using Column = RecordTableModel<BarangModel>::Column;

Column amount(const char *heading, qint64 BarangModel::*member)
{
    return {.heading = QString::fromUtf8(heading),
            .text = [member](const BarangModel &item) { return Helper::formatCurrencyIDR(item.*member); },
            .numeric = true};
}

Column text(const char *heading, QString BarangModel::*member)
{
    return {QString::fromUtf8(heading), [member](const BarangModel &item) { return item.*member; }};
}

// The order matters: BarangTableModel::pictureColumn is 10, the zero-based place of "Gambar". A
// column added or removed before it means changing that constant too.
std::vector<Column> columns(QSize pictureSize)
{
    return {
        text("Kode Barang", &BarangModel::kodeBarang),
        text("Barcode", &BarangModel::barcode),
        text("Nama Barang", &BarangModel::namaBarang),
        amount("Harga Beli", &BarangModel::hargaBeli),
        amount("Harga Jual", &BarangModel::hargaJual),
        {.heading = QStringLiteral("Qty"),
         .text = [](const BarangModel &item) { return QString::number(item.qty); },
         .numeric = true},
        {.heading = QStringLiteral("Diskon Jual %"),
         .text = [](const BarangModel &item) { return item.discJualText(); },
         .numeric = true},
        amount("Diskon Rp", &BarangModel::discRp),
        amount("Harga Stlh Diskon", &BarangModel::hargaDisc),
        text("Kode Satuan", &BarangModel::kodeSatuan),
        {QStringLiteral("Gambar"), [](const BarangModel &) { return QString(); },
         [pictureSize](const BarangModel &item) {
             // The first call for a picture starts its reading and gives an empty pixmap; the
             // redraw after `ready` calls this again and gets the result.
             return QVariant(ItemPicture::shared().thumbnail(item.gambar, pictureSize));
         },
         pictureSize},
    };
}

} // namespace

BarangTableModel::BarangTableModel(QSize pictureSize, QObject *parent)
    : RecordTableModel<BarangModel>(columns(pictureSize), RunningNumber::hidden,
                                    &BarangModel::comparisonValues, parent)
{
    // Pictures arrive from a worker after the rows: redraw the column as each is read.
    connect(&ItemPicture::shared(), &ItemPicture::ready, this, [this] {
        // An empty table has no last row to build an index from. The whole column is redrawn
        // because several rows can name the same picture.
        if (rowCount() > 0)
            emit dataChanged(index(0, pictureColumn), index(rowCount() - 1, pictureColumn),
                             {Qt::DecorationRole});
    });
}

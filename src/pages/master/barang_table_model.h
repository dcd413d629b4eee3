#pragma once

#include "domain/models/barang_model.h"
#include "widgets/record_table_model.h"

// The item table: eleven columns, amounts in the currency format and right-aligned with the
// quantity and the discount, the picture last.
class BarangTableModel : public RecordTableModel<BarangModel>
{
    Q_OBJECT
public:
    static constexpr int pictureColumn = 10;

    // `pictureSize` is the size of the pictures in the "Gambar" column.
    explicit BarangTableModel(QSize pictureSize, QObject *parent = nullptr);
};

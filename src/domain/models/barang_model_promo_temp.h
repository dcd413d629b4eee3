#pragma once

#include "domain/models/barang_model.h"

// One line of the promotion reference cart while a promotion is entered: an item and its quantity.
class BarangModelPromoTemp
{
public:
    BarangModel barangModel;
    qint64 qty = 0;

    bool operator==(const BarangModelPromoTemp &other) const = default;
};

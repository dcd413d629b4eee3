#pragma once
// Booking of stock movements, shared by the routes and the demo seed.
#include "http_util.h"

#include <optional>
#include <vector>

namespace bo
{

struct MovementLine {
    std::string barcode;
    std::int64_t qty = 0;
    std::int64_t hargaJual = 0;
    std::string kodeSatuan = "-";
    std::string kondisi = "-";
    std::int64_t jumlah = 0;
    std::string noExt;
    std::optional<std::string> alasan, kodeSupplier, typeTindakan;
};

// Books one movement of kind ADD, RETUR, TAKE or WASTE in one transaction and answers its
// number; a line that would make a stock negative refuses the whole movement (400).
std::string bookMovement(Store &db, const std::string &kind, const std::vector<MovementLine> &lines,
                         const std::string &user, std::int64_t now);
std::string nextInvoice(Store &db, const std::string &kind, const std::string &date);

} // namespace bo

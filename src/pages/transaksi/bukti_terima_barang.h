#pragma once

#include "domain/models/transaksi_model.h"
#include "domain/services/pdf/content_blocks.h"

#include <QString>
#include <vector>

// The receipt of a booked stock transaction: the title, its number and date, the lines, the
// grand total, who printed it and when, and for every kind but adding stock the receiver's
// signature line. Reads the session's user id, the clock and the screen units as they are now,
// so call it while printing.
PdfContent BuktiTerimaBarang(const std::vector<TransaksiModel> &lines, const QString &number,
                             const QString &title, bool signature);

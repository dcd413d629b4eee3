#pragma once

#include "domain/models/detail_barang.h"

#include <QString>
#include <optional>
#include <vector>

// The counted lines of a running stock count, kept on disk so that a crash or a power cut in the
// middle of a count loses nothing. One file per count number in the program's data folder,
// readable by its owner only, always replaced as a whole (never left half-written).
class CountedLinesFile
{
public:
    // Answers whether the lines are safely on disk.
    static bool save(const QString &noStockOpname, const std::vector<DetailBarang> &lines);
    // The lines saved for this count; nothing when there is no file or it cannot be read.
    static std::optional<std::vector<DetailBarang>> load(const QString &noStockOpname);
    static void remove(const QString &noStockOpname);

    // The file of a count. The number comes from the server, so it only ever appears hex-encoded
    // in the name and cannot lead the path anywhere else.
    static QString pathOf(const QString &noStockOpname);
};

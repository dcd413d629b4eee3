#pragma once

#include "domain/models/kategori_model.h"

#include <QSet>
#include <QString>
#include <vector>

// `code` and the codes of every node below the node of that code anywhere in `tree`: what a
// report filter on a category of any level covers, since items hang under the lowest level.
QSet<QString> categoryCodesUnder(const std::vector<KategoriModel> &tree, const QString &code);

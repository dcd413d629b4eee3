/*
 * Gathers the codes of a category and its descendants by finding the node depth first and then
 * walking its whole subtree. If a code occurs twice in the forest, the first node found counts.
 */
#include "domain/models/category_codes.h"

namespace
{

void collectCodes(const KategoriModel &node, QSet<QString> &codes)
{
    codes.insert(node.kodeKategori);
    for (const KategoriModel &child : node.subKategori)
        collectCodes(child, codes);
}

// The node of `code` in the forest, searched depth first.
const KategoriModel *find(const std::vector<KategoriModel> &tree, const QString &code)
{
    for (const KategoriModel &node : tree) {
        if (node.kodeKategori == code) return &node;
        if (const KategoriModel *found = find(node.subKategori, code)) return found;
    }
    return nullptr;
}

} // namespace

QSet<QString> categoryCodesUnder(const std::vector<KategoriModel> &tree, const QString &code)
{
    // Starting with the code itself means that one unknown to the tree still yields a set of one,
    // not an empty set.
    QSet<QString> codes{code};
    if (const KategoriModel *node = find(tree, code)) collectCodes(*node, codes);
    return codes;
}

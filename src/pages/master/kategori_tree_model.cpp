/*
 * Presents nested category records as an item model by building a parallel tree of small items.
 * Each item points into m_roots and knows its parent and row, which the records do not offer. A
 * new list or query rebuilds all items inside a model reset, so old indexes and item pointers end
 * there. Model indexes carry the item's address, and an invalid index stands for the invisible top
 * item.
 */
#include "pages/master/kategori_tree_model.h"

// Borrows its record from m_roots, so it must not outlive that vector's contents. The top item has
// no record and depth -1, which gives top-level nodes depth 0.
struct KategoriTreeModel::Item {
    const KategoriModel *node = nullptr;
    Item *parent = nullptr;
    int row = 0;
    int depth = -1;
    std::vector<std::unique_ptr<Item>> children;

    void add(const KategoriModel &child)
    {
        if (!child.status) return;
        auto item = std::make_unique<Item>();
        item->node = &child;
        item->parent = this;
        // Counts only kept children: after an active and an inactive one, the next active child
        // gets row 1.
        item->row = int(children.size());
        item->depth = depth + 1;
        children.push_back(std::move(item));
    }
};

KategoriTreeModel::KategoriTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_top(std::make_unique<Item>())
{
}

// Defined here because deleting m_top needs the complete Item type, which the header only
// declares.
KategoriTreeModel::~KategoriTreeModel() = default;

void KategoriTreeModel::setRoots(std::vector<KategoriModel> roots)
{
    beginResetModel();
    // From here until rebuild() the old items point to replaced records, so nothing may read the
    // model in between.
    m_roots = std::move(roots);
    rebuild();
    endResetModel();
}

void KategoriTreeModel::setQuery(const QString &query)
{
    beginResetModel();
    // Only the query is lowered here; the match relies on searchText() being in lower case.
    m_query = query.toLower();
    rebuild();
    endResetModel();
}

void KategoriTreeModel::rebuild()
{
    m_top = std::make_unique<Item>();
    for (const auto &root : m_roots)
        if (m_query.isEmpty() || root.searchText().contains(m_query)) m_top->add(root);
    for (const auto &item : m_top->children)
        addChildren(*item);
}

// Descends through the kept items, not the records, so everything below an inactive node is left
// out.
void KategoriTreeModel::addChildren(Item &item)
{
    for (const auto &child : item.node->subKategori)
        item.add(child);
    for (const auto &child : item.children)
        addChildren(*child);
}

KategoriTreeModel::Item *KategoriTreeModel::itemOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Item *>(index.internalPointer()) : m_top.get();
}

// Needs a valid index: the top item, which an invalid one leads to, has no record.
const KategoriModel &KategoriTreeModel::node(const QModelIndex &index) const
{
    return *itemOf(index)->node;
}

QModelIndex KategoriTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Item *parentItem = itemOf(parent);
    if (column != 0 || row < 0 || row >= int(parentItem->children.size())) return {};
    return createIndex(row, 0, parentItem->children[size_t(row)].get());
}

QModelIndex KategoriTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid()) return {};
    const Item *parentItem = itemOf(child)->parent;
    // Top-level nodes report no parent, which keeps the top item out of the views' sight.
    if (parentItem == m_top.get()) return {};
    return createIndex(parentItem->row, 0, const_cast<Item *>(parentItem));
}

int KategoriTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0) return 0;
    return int(itemOf(parent)->children.size());
}

int KategoriTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant KategoriTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const Item *item = itemOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return item->node->kodeKategori;
    case NameRole:
        return item->node->namaKategori;
    case DepthRole:
        return item->depth;
    default:
        return {};
    }
}

#pragma once

#include "domain/models/kategori_model.h"

#include <QAbstractItemModel>
#include <memory>
#include <vector>

// The category trees shown on the category page: one tree per top-level node that passes the
// query, inactive nodes left out together with everything below them. The query is searched in
// the codes and names of the whole tree, so a match deep down shows its top-level tree.
class KategoriTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role { NameRole = Qt::UserRole + 1, DepthRole };

    explicit KategoriTreeModel(QObject *parent = nullptr);
    ~KategoriTreeModel() override;

    // Replaces the trees; DisplayRole gives a node's code, NameRole its name, DepthRole its depth.
    void setRoots(std::vector<KategoriModel> roots);
    // Keeps the trees whose search text contains `query` (any case); "" keeps all.
    void setQuery(const QString &query);
    // The number of top-level nodes before the query.
    int rootCount() const { return int(m_roots.size()); }
    // The node an index stands for.
    const KategoriModel &node(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Item;
    void rebuild();
    static void addChildren(Item &item);
    Item *itemOf(const QModelIndex &index) const;

    std::vector<KategoriModel> m_roots;
    QString m_query;
    std::unique_ptr<Item> m_top; // invisible item above the top-level nodes
};

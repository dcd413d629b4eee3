#pragma once

#include "pages/master/master_list_page.h"

#include <QSet>

class KategoriTreeModel;
class QTreeView;

// The category page (menu "Data Kategori"): one collapsible tree per active top-level category,
// searched over whole trees. "Tambah Data" adds a top-level category, a node's pencil button edits
// it, and a long press (or double-click, or Enter) on a node adds a sub-category under it.
class KategoriScreen : public MasterListPage
{
    Q_OBJECT
public:
    explicit KategoriScreen(QWidget *parent = nullptr);

    QTreeView *tree() const { return m_tree; }
    KategoriTreeModel *treeModel() const { return m_model; }

private:
    void showCategories();
    void restoreExpanded(const QModelIndex &parent);

    KategoriTreeModel *m_model;
    QTreeView *m_tree;
    // Codes of the expanded nodes, so a reload or a new query keeps them open.
    QSet<QString> m_expanded;
};

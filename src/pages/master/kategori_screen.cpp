/*
 * Shows the categories as a tree and remembers by code which nodes are open. Each provider change
 * puts the whole list into the model again, and each search rebuilds the rows; both reset the
 * model, after which the open nodes are expanded anew. The add button, the pencil and the
 * activation of a node open the same sheet with different arguments.
 */
#include "pages/master/kategori_screen.h"

#include "pages/master/add_kategori_screen.h"
#include "pages/master/kategori_tree_delegate.h"
#include "pages/master/kategori_tree_model.h"
#include "provider/category_provider.h"
#include "provider/providers.h"
#include "utility/constant.h"
#include "widgets/item_view_activation.h"
#include "widgets/kit_icon.h"
#include "widgets/search_field.h"

#include <QHeaderView>
#include <QTreeView>

namespace
{
constexpr double nodeSheetWidth = 600.0;

QTreeView *categoryTree()
{
    auto *tree = new QTreeView;
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click opens a sheet on this page, so it must not also fold or unfold the node.
    tree->setExpandsOnDoubleClick(false);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The column is as wide as its contents and is not stretched, so deep or long nodes get a
    // horizontal scroll bar.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);
    return tree;
}
} // namespace

KategoriScreen::KategoriScreen(QWidget *parent)
    : MasterListPage(QStringLiteral("Data Kategori Barang"), categoryTree(), parent),
      m_model(new KategoriTreeModel(this)), m_tree(static_cast<QTreeView *>(content()))
{
    m_tree->setModel(m_model);
    // The view does not take ownership of its delegate; the tree as parent deletes it.
    auto *delegate = new KategoriTreeDelegate(KitIcon::edit(Constant::grey()), m_tree);
    m_tree->setItemDelegate(delegate);

    CategoryProvider &categories = Providers::get<CategoryProvider>();
    showCategories();
    connect(&categories, &MasterDataNotifier::changed, this, &KategoriScreen::showCategories);
    followEmptiness(categories);
    startDetached(categories.getAllData());

    connect(searchField(), &SearchField::changed, m_model, &KategoriTreeModel::setQuery);
    // A reset closes the nodes in the view. This connection is made after setModel(), so the view
    // has handled the reset before nodes are expanded again.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { restoreExpanded({}); });
    connect(m_tree, &QTreeView::expanded, this,
            [this](const QModelIndex &index) { m_expanded.insert(m_model->node(index).kodeKategori); });
    connect(m_tree, &QTreeView::collapsed, this,
            [this](const QModelIndex &index) { m_expanded.remove(m_model->node(index).kodeKategori); });

    connect(this, &MasterListPage::addRequested, this,
            [] { openSheet(new AddKategoriScreen(std::nullopt, false), widthShare(0.34)); });
    // The flag tells the two uses of a node apart: true edits it, false adds a sub-category under
    // it.
    connect(delegate, &KategoriTreeDelegate::editClicked, this, [this](const QModelIndex &index) {
        openSheet(new AddKategoriScreen(m_model->node(index), true), nodeSheetWidth);
    });
    connect(new ItemViewActivation(m_tree), &ItemViewActivation::activated, this,
            [this](const QModelIndex &index) {
                openSheet(new AddKategoriScreen(m_model->node(index), false), nodeSheetWidth);
            });
}

void KategoriScreen::showCategories()
{
    m_model->setRoots(Providers::get<CategoryProvider>().list());
}

// Walks down only through nodes that are open, so a closed node's descendants are skipped even if
// their codes are in the set. Codes hidden by a query stay in the set, and clearing the query
// opens those nodes again.
void KategoriScreen::restoreExpanded(const QModelIndex &parent)
{
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        const QModelIndex index = m_model->index(row, 0, parent);
        if (m_expanded.contains(m_model->node(index).kodeKategori)) {
            m_tree->expand(index);
            restoreExpanded(index);
        }
    }
}

/*
 * Keeps the rows of a drop-down's menu as indices into a shared, read-only set of entries, and
 * narrows them as the filter changes. setEntries() and setFilter() both end in refilter(), which
 * rebuilds the index list inside a model reset, and the reading methods then look texts up through
 * that list. The indices fit only the entries they were computed from, so new entries need a full
 * pass.
 */
#include "widgets/dropdown_list_model.h"

std::shared_ptr<const DropdownEntries> DropdownEntries::from(QStringList texts)
{
    auto entries = std::make_shared<DropdownEntries>();
    entries->lowered.reserve(texts.size());
    for (const QString &text : std::as_const(texts))
        entries->lowered << text.toLower();
    // Moved last, because the loop above still reads the parameter.
    entries->texts = std::move(texts);
    return entries;
}

DropdownListModel::DropdownListModel(QObject *parent)
    : QAbstractListModel(parent), m_entries(DropdownEntries::from({}))
{
}

void DropdownListModel::setEntries(std::shared_ptr<const DropdownEntries> entries)
{
    // Null becomes an empty set, so m_entries can be used without a check everywhere else.
    m_entries = entries ? std::move(entries) : DropdownEntries::from({});
    refilter(false);
}

void DropdownListModel::setFilter(const QString &typed)
{
    const QString lowered = typed.toLower();
    if (lowered == m_filter) return;
    // Every entry that contains the new filter contains the old one when the old is part of it.
    const bool withinShown = lowered.contains(m_filter);
    // An empty filter is part of every string, so the first keystroke also narrows the full list;
    // going from "ab" back to "a" tests all entries again.
    m_filter = lowered;
    refilter(withinShown);
}

void DropdownListModel::refilter(bool withinShown)
{
    const QStringList &lowered = m_entries->lowered;
    std::vector<int> rows;
    if (withinShown) {
        rows.reserve(m_rows.size());
        for (int entry : m_rows)
            if (lowered[entry].contains(m_filter)) rows.push_back(entry);
    } else {
        rows.reserve(size_t(lowered.size()));
        for (int entry = 0; entry < lowered.size(); ++entry)
            if (lowered[entry].contains(m_filter)) rows.push_back(entry);
    }
    // m_rows changes only between these two calls, so views drop their old indexes, the current
    // one included.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int DropdownListModel::entryAt(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : -1;
}

QStringList DropdownListModel::shownTexts() const
{
    QStringList texts;
    texts.reserve(qsizetype(m_rows.size()));
    for (int entry : m_rows)
        texts << m_entries->texts[entry];
    return texts;
}

int DropdownListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant DropdownListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(m_rows.size())) return {};
    return m_entries->texts[m_rows[size_t(index.row())]];
}

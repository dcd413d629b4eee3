/*
 * Turns a changed query into one model reset, on which RecordTableView refits its columns.
 */
#include "pages/master/record_table_base.h"

void RecordTableBase::setQuery(const QString &query)
{
    if (query == m_query) return;
    m_query = query;
    refilter();
}

void RecordTableBase::refilter()
{
    beginResetModel();
    filter();
    endResetModel();
}

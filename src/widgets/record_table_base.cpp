/*
 * Stores the query and rebuilds the shown rows inside a model reset, signalling afterwards.
 */
#include "widgets/record_table_base.h"

void RecordTableBase::setQuery(const QString &query)
{
    if (query == m_query) return;
    m_query = query;
    refilter();
    emit queryApplied();
}

void RecordTableBase::refilter()
{
    beginResetModel();
    filter();
    endResetModel();
}

#pragma once

#include <QAbstractTableModel>
#include <QString>

// What a list page needs of its table model without knowing the record type: the query and the
// size of the unfiltered list (an empty list shows the empty-state picture instead of the table).
// The concrete models are RecordTableModel<Model>.
class RecordTableBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps the records whose search text contains `query` (any case); "" keeps all.
    void setQuery(const QString &query);
    const QString &query() const { return m_query; }

    // The number of records before the search filter.
    virtual int recordCount() const = 0;

protected:
    // Rebuilds the displayed rows from the records and the query (inside a model reset).
    virtual void filter() = 0;
    void refilter();

private:
    QString m_query;
};

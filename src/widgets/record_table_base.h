#pragma once

#include <QAbstractTableModel>
#include <QString>

// What a page and the table view need of a RecordTableModel without knowing the record type: the
// query, and which of the two kinds of reset just happened.
class RecordTableBase : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps the records whose search text contains `query` (any case); "" keeps all. A model
    // without a search ignores the query.
    void setQuery(const QString &query);
    const QString &query() const { return m_query; }

signals:
    // A new list was set (after the model reset): the view fits its columns to it.
    void recordsReplaced();
    // The query changed the shown rows (after the model reset); the columns keep their widths.
    void queryApplied();

protected:
    // Rebuilds the displayed rows from the records and the query (inside a model reset).
    virtual void filter() = 0;
    void refilter();

private:
    QString m_query;
};

#pragma once

#include "pages/master/record_table_base.h"
#include "utility/search_text.h"

#include <QSize>
#include <QVariant>
#include <functional>
#include <vector>

// The rows of a master-data list table: the records in list order, filtered by the query over
// each record's search text (its comparisonValues() as "[kg, kilogram]", lower case). `Model`
// needs comparisonValues() and operator==.
//
//   auto *model = new RecordTableModel<SatuanModel>({
//       {"Kode Satuan", [](const SatuanModel &u) { return u.kodeSatuan; }},
//       {"Nama Satuan", [](const SatuanModel &u) { return u.namaSatuan; }},
//   }, RunningNumber::shown, this);
//   model->setRecords(provider.list());
//
// With RunningNumber::shown a first column "No" holds the position (from 1) of the last displayed
// row equal to the row, so equal records share a number.
enum class RunningNumber { hidden, shown };

template <class Model> class RecordTableModel : public RecordTableBase
{
public:
    struct Column {
        QString heading;
        std::function<QString(const Model &)> text;
        // Optional picture for the cell (Qt::DecorationRole), for example an item's photo.
        std::function<QVariant(const Model &)> decoration;
        // Optional fixed cell size (Qt::SizeHintRole): the view then sizes the column without
        // reading its cells, which matters when they hold pictures read from files.
        QSize cellSize;
    };

    RecordTableModel(std::vector<Column> columns, RunningNumber number = RunningNumber::hidden,
                     QObject *parent = nullptr)
        : RecordTableBase(parent), m_columns(std::move(columns))
    {
        if (number == RunningNumber::shown)
            m_columns.insert(m_columns.begin(), Column{QStringLiteral("No"), {}});
        m_numbered = number == RunningNumber::shown;
    }

    void setRecords(std::vector<Model> records)
    {
        m_records = std::move(records);
        // Each record's search text is written once here, so a keystroke only compares texts.
        m_searchTexts.clear();
        m_searchTexts.reserve(m_records.size());
        for (const Model &record : m_records)
            m_searchTexts.push_back(searchtext::of(record.comparisonValues()));
        refilter();
    }

    // The record shown in `row` (0-based, after the filter).
    const Model &recordAt(int row) const { return m_records[m_shown[row]]; }
    int recordCount() const override { return int(m_records.size()); }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_shown.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const Column &column = m_columns[index.column()];
        const bool numberColumn = m_numbered && index.column() == 0;
        if (role == Qt::DisplayRole)
            return numberColumn ? QVariant(QString::number(m_numbers[index.row()]))
                                : QVariant(column.text(recordAt(index.row())));
        if (role == Qt::DecorationRole && column.decoration) return column.decoration(recordAt(index.row()));
        if (role == Qt::SizeHintRole && column.cellSize.isValid()) return column.cellSize;
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount())
            return m_columns[section].heading;
        return {};
    }

protected:
    void filter() override
    {
        m_shown.clear();
        const QString needle = query().toLower();
        for (size_t i = 0; i < m_records.size(); ++i)
            if (needle.isEmpty() || m_searchTexts[i].contains(needle)) m_shown.push_back(i);
        m_numbers.assign(m_shown.size(), 0);
        if (!m_numbered) return;
        for (size_t row = 0; row < m_shown.size(); ++row) {
            size_t last = m_shown.size() - 1;
            while (!(m_records[m_shown[last]] == m_records[m_shown[row]]))
                --last;
            m_numbers[row] = int(last) + 1;
        }
    }

private:
    std::vector<Column> m_columns;
    bool m_numbered = false;
    std::vector<Model> m_records;
    std::vector<QString> m_searchTexts;
    std::vector<size_t> m_shown;
    std::vector<int> m_numbers;
};

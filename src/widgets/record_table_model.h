#pragma once

#include "utility/search_text.h"
#include "utility/worker_result.h"
#include "widgets/record_table_base.h"

#include <QCoroFuture>
#include <QCoroTask>
#include <QPointer>
#include <QSize>
#include <QVariant>
#include <QtConcurrentRun>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The rows of a table of records (a master-data list, a cart, a report preview): the records in
// list order, filtered by the query when the table has a search.
//
//   auto *model = new RecordTableModel<SatuanModel>({
//       {"Kode Satuan", [](const SatuanModel &u) { return u.kodeSatuan; }},
//       {"Nama Satuan", [](const SatuanModel &u) { return u.namaSatuan; }},
//   }, RunningNumber::hidden, &SatuanModel::comparisonValues, this);
//   model->setRecords(provider.list());
//
// The search text of a record is its search values written as "[kg, kilogram]", lower case; it
// is built only for a table given such values. A table without them shows every record whatever
// the query (a cart, a report preview).
//
// A first column "No" numbers the rows as displayed, from 1:
//   - RunningNumber::position: by position;
//   - RunningNumber::lastEqualRow: the position of the last displayed row equal to the row
//     (Model::operator==), so equal records share a number, as the master-data lists count.
enum class RunningNumber { hidden, position, lastEqualRow };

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
        // Amounts and quantities: cells and heading right-aligned, so digits line up.
        bool numeric = false;
    };
    using SearchValues = QStringList (Model::*)() const;

    RecordTableModel(std::vector<Column> columns, RunningNumber number = RunningNumber::hidden,
                     SearchValues search = nullptr, QObject *parent = nullptr)
        : RecordTableBase(parent), m_columns(std::move(columns)), m_number(number), m_search(search)
    {
        if (number != RunningNumber::hidden)
            m_columns.insert(m_columns.begin(), Column{.heading = QStringLiteral("No"), .numeric = true});
    }

    using Records = std::shared_ptr<const std::vector<Model>>;
    // Lists up to this long get their search texts on the window's thread at once; longer ones
    // on a worker (see showShared).
    static constexpr size_t preparedAtOnce = 2000;

    void setRecords(std::vector<Model> records)
    {
        ++m_generation;
        adopt(prepare(std::make_shared<const std::vector<Model>>(std::move(records)), m_search));
    }

    // Shows `records` without a copy. A long list has its search texts written on a worker and
    // is swapped in whole when they are ready, so the window never waits for it; until then the
    // rows shown stay. A list given later wins over one still being prepared.
    QCoro::Task<void> showShared(Records records)
    {
        const quint64 generation = ++m_generation;
        if (records->size() <= preparedAtOnce) {
            adopt(prepare(std::move(records), m_search));
            co_return;
        }
        QPointer<RecordTableBase> self(this);
        Prepared prepared = co_await onWorker(&RecordTableModel::prepare, std::move(records), m_search);
        if (!self || generation != m_generation) co_return;
        adopt(std::move(prepared));
    }

    // The record shown in `row` (0-based, after the filter).
    const Model &recordAt(int row) const { return (*m_records)[m_shown[size_t(row)]]; }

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
        const Column &column = m_columns[size_t(index.column())];
        switch (role) {
        case Qt::DisplayRole:
            return isNumberColumn(index.column()) ? QVariant(QString::number(m_numbers[size_t(index.row())]))
                                                  : QVariant(column.text(recordAt(index.row())));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(alignment(column));
        case Qt::DecorationRole:
            return column.decoration ? column.decoration(recordAt(index.row())) : QVariant();
        case Qt::SizeHintRole:
            return column.cellSize.isValid() ? QVariant(column.cellSize) : QVariant();
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
        if (role == Qt::DisplayRole) return m_columns[size_t(section)].heading;
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignment(m_columns[size_t(section)]));
        return {};
    }

protected:
    void filter() override
    {
        m_shown.clear();
        m_shown.reserve(m_records->size());
        const QString needle = query().toLower();
        for (size_t i = 0; i < m_records->size(); ++i)
            if (!m_search || needle.isEmpty() || m_searchTexts[i].contains(needle)) m_shown.push_back(i);
        m_numbers.clear();
        if (m_number == RunningNumber::hidden) return;
        m_numbers.resize(m_shown.size());
        for (size_t row = 0; row < m_shown.size(); ++row)
            m_numbers[row] = int(m_number == RunningNumber::lastEqualRow ? lastEqualRow(row) : row) + 1;
    }

private:
    // A list with the search text of each record, written once so a keystroke only compares.
    struct Prepared {
        Records records;
        std::vector<QString> searchTexts;
    };
    static Prepared prepare(Records records, SearchValues search)
    {
        Prepared prepared{std::move(records), {}};
        if (!search) return prepared;
        prepared.searchTexts.reserve(prepared.records->size());
        for (const Model &record : *prepared.records)
            prepared.searchTexts.push_back(searchtext::of((record.*search)()));
        return prepared;
    }
    void adopt(Prepared prepared)
    {
        // What is replaced is let go on a worker: freeing a long list takes a while.
        Prepared replaced{std::exchange(m_records, std::move(prepared.records)),
                          std::exchange(m_searchTexts, std::move(prepared.searchTexts))};
        (void)QtConcurrent::run(&RecordTableModel::letGo, std::move(replaced));
        refilter();
        emit recordsReplaced();
    }
    static void letGo(Prepared) {}

    static Qt::Alignment alignment(const Column &column)
    {
        return (column.numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    bool isNumberColumn(int column) const { return m_number != RunningNumber::hidden && column == 0; }
    size_t lastEqualRow(size_t row) const
    {
        size_t last = m_shown.size() - 1;
        while (!((*m_records)[m_shown[last]] == (*m_records)[m_shown[row]]))
            --last;
        return last;
    }

    std::vector<Column> m_columns;
    RunningNumber m_number;
    SearchValues m_search;
    Records m_records = std::make_shared<const std::vector<Model>>();
    std::vector<QString> m_searchTexts;
    quint64 m_generation = 0;
    std::vector<size_t> m_shown;
    std::vector<int> m_numbers;
};

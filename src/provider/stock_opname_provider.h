#pragma once

#include "domain/client/user_action.h"
#include "domain/models/counted_line.h"
#include "domain/models/stock_opname_detail_item.h"
#include "domain/models/stock_opname_model.h"
#include "domain/services/transaction/counted_lines_file.h"
#include "provider/utility_provider.h"
#include "utility/request_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>
#include <vector>

// The stock count of the whole program: whether one runs, the count being filled and its counted
// lines (one per barcode), the item looked up last and the last report.
//
// Only this holder has the lines until the count is finished; every change of them is also
// journalled to disk (behind the window, see CountedLinesFile), so continuing a count after a
// restart brings them back. Lines always belong to one count number and never go into another
// count.
class StockOpnameProvider : public QObject
{
    Q_OBJECT
public:
    explicit StockOpnameProvider(QObject *parent = nullptr);

    static inline const QString internalError = QStringLiteral("[998] Internal Server Error");

    void initUtility(UtilityProvider *utility);

    // Asks the server whether a count runs. Running: it becomes the current count, with the lines
    // counted for it so far (in memory, else on disk, else those the server holds). None running:
    // the green "Stock Opname Masih Kosong, Bisa Digunakan". A failure is an error and changes
    // nothing but statusKnown().
    QCoro::Task<void> checkStockOpname();
    // A newly started count becomes the current one, with no line (or its saved lines).
    void initModel(StockOpnameModel count);
    // Looks the barcode up without the loading overlay, so a scanner can keep typing; afterwards
    // lookedUpItem() holds the item, or nothing when the look-up failed (shown already).
    QCoro::Task<void> getDetailStockOpnameItem(QString barcode);
    // Counts a line: a new barcode is appended, a known one adds its quantity to its line. The
    // line must carry the current count's number. A sum above QuantityLimit::max is refused with
    // its message. Answers whether the line was counted; it is journalled at once.
    bool addItemsAutomatic(DetailBarang line);
    // Sets the counted quantity of a line (a lower one included); refused with the limit's message
    // when not allowed. Answers whether the line changed.
    bool correctLine(const QString &barcode, qint64 quantity);
    void removeLine(const QString &barcode);
    // The lines, units and total difference "Simpan" asks to confirm.
    CountSummary summary() const { return CountSummary::of(m_lines); }
    // Delivers the lines (unless these very lines reached the server already) and closes the
    // count. requestState() tells the outcome; a failure keeps the count and its lines.
    QCoro::Task<void> finishStockOpname(QString noStockOpname);
    QCoro::Task<bool> requestReport(QString noStockOpname, QString sort, QString filter);
    // The numbers of the finished counts between two "yyyy-MM-dd" days; empty on a failure.
    QCoro::Task<std::vector<QString>> getDropdown(QString startDate, QString endDate);

    const std::optional<StockOpnameDetailItem> &lookedUpItem() const { return m_item; }
    bool isRunning() const { return m_running; }
    // The last status check succeeded, so isRunning() is the server's word.
    bool statusKnown() const { return m_statusKnown; }
    const std::optional<StockOpnameModel> &currentCount() const { return m_current; }
    const std::vector<StockOpnameModel> &report() const { return m_report; }
    RequestState requestState() const { return m_requestState; }
    const std::vector<DetailBarang> &countedLines() const { return m_lines; }
    // Blocks until every change of the lines is on disk.
    void waitForBackup() { m_file.waitWritten(); }

signals:
    void changed();
    // A count was finished: its items' stock has changed.
    void countFinished();

private:
    // Makes `count` the current count with the lines held for its number.
    void adopt(StockOpnameModel count);
    // Puts a changed line in place, journals it and tells the pages.
    void store(std::vector<DetailBarang>::iterator at, const CountedLine &line);
    // Whether lines may change now; an error is shown when not.
    bool linesOpen(const QString &noStockOpname);

    std::optional<StockOpnameDetailItem> m_item;
    bool m_running = false;
    std::optional<StockOpnameModel> m_current;
    std::vector<StockOpnameModel> m_report;
    QPointer<UtilityProvider> m_utility;
    RequestState m_requestState = RequestState::empty;
    std::vector<DetailBarang> m_lines;

    bool m_statusKnown = false;
    bool m_finishing = false; // no line may be added while the count is being closed
    QString m_linesNumber;    // the count the lines belong to
    // Every change of the lines counts up; the server holds the lines of m_deliveredNumber as
    // they were at m_deliveredVersion.
    quint64 m_linesVersion = 0;
    std::optional<QString> m_deliveredNumber;
    quint64 m_deliveredVersion = 0;
    CountedLinesFile m_file;
    // The finish of a count: finishing it again after a lost answer sends the same keys.
    UserAction m_finish;
};

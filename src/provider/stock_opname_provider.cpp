/*
 * Keeps the lines of a stock count in memory and on disk until the server has them. A count enters
 * through checkStockOpname or initModel, and adopt picks its lines; adding, correcting and
 * removing then change them once linesOpen agrees. Each such change raises m_linesVersion,
 * refreshes the copy inside m_current, goes to the journal and emits changed(). finishStockOpname
 * sends that copy and closes the count, using the version to tell whether a retry must send the
 * lines again.
 */
#include "provider/stock_opname_provider.h"

#include "domain/services/transaction/stock_opname_service.h"
#include "provider/service_call.h"
#include "utility/quantity_limit.h"

#include <QDebug>
#include <algorithm>

namespace
{

// Replaces the message of a plain failure; failed HTTP exchanges do not pass through here.
void showInternalError(const QString &)
{
    Toast::error(StockOpnameProvider::internalError);
}

} // namespace

StockOpnameProvider::StockOpnameProvider(QObject *parent) : QObject(parent)
{
    // With this as context the toast runs in the holder's thread, even if the signal comes from
    // another one, and the connection ends with the holder.
    connect(&m_file, &CountedLinesFile::failed, this,
            [] { Toast::error(QStringLiteral("Gagal Menyimpan Cadangan Stock Opname")); });
}

void StockOpnameProvider::initUtility(UtilityProvider *utility)
{
    m_utility = utility;
    emit changed();
}

QCoro::Task<void> StockOpnameProvider::checkStockOpname()
{
    QPointer<StockOpnameProvider> self(this);
    ServiceAnswer<StockOpnameModel> answer =
        co_await callService(m_utility, &StockOpnameService::checkStatus);
    if (!self) co_return;
    // After a failure only this flag changes and m_running keeps its last value. An answer without
    // data is no failure: it means that no count runs.
    m_statusKnown = answer.answered();
    if (answer) {
        m_running = true;
        adopt(*answer.take());
    } else if (answer.answered()) {
        m_running = false;
        Toast::success(StockOpnameService::noCountRunning);
    }
    answer.endLoading();
    emit changed();
}

void StockOpnameProvider::initModel(StockOpnameModel count)
{
    qDebug() << "INI DI INIT" << count.noStockOpname << count.location;
    m_running = true;
    adopt(std::move(count));
    emit changed();
}

void StockOpnameProvider::adopt(StockOpnameModel count)
{
    const QString number = count.noStockOpname;
    // For the number already held, lines in memory win over disk and server, so a status check in
    // the middle of a count does not undo what was counted.
    if (m_linesNumber != number || m_lines.empty()) {
        // Pending writes must reach the disk first, or load() could miss the latest changes.
        m_file.waitWritten();
        std::optional<std::vector<DetailBarang>> saved = CountedLinesFile::load(number);
        m_lines = saved ? std::move(*saved) : count.detailBarang;
        std::erase_if(m_lines, [&number](const DetailBarang &line) { return line.noStockOpname != number; });
        m_linesNumber = number;
        ++m_linesVersion;
        // The journal starts compacted; from here each change appends to it.
        m_file.begin(number, m_lines);
    }
    count.detailBarang = m_lines;
    m_current = std::move(count);
}

QCoro::Task<void> StockOpnameProvider::getDetailStockOpnameItem(QString barcode)
{
    QPointer<StockOpnameProvider> self(this);
    // Cleared before the wait, so a failed look-up leaves no earlier item to be taken for this
    // barcode.
    m_item.reset();
    const CallOptions options{.overlay = Overlay::none, .showFailure = showInternalError};
    ServiceAnswer<StockOpnameDetailItem> answer =
        co_await callService(options, m_utility, &StockOpnameService::getDetailItem, std::move(barcode));
    if (!self) co_return;
    m_item = answer.take();
}

bool StockOpnameProvider::linesOpen(const QString &noStockOpname)
{
    if (m_current && !m_finishing && noStockOpname == m_current->noStockOpname) return true;
    Toast::error(internalError);
    emit changed();
    return false;
}

bool StockOpnameProvider::addItemsAutomatic(DetailBarang line)
{
    if (!linesOpen(line.noStockOpname)) return false;
    // A barcode held with 5 and counted with 3 more becomes 8 in its old place. found is passed on
    // to store(), so m_lines must not change in between.
    const auto found = std::ranges::find(m_lines, line.barcode, &DetailBarang::barcode);
    // A new barcode's own quantity must be allowed; a known one's sum.
    const std::optional<CountedLine> counted = found == m_lines.end()
                                                   ? CountedLine::fromRecord(std::move(line)).plus(0)
                                                   : CountedLine::fromRecord(*found).plus(line.quantity);
    if (!counted) {
        Toast::error(QuantityLimit::exceededMessage);
        return false;
    }
    store(found, *counted);
    return true;
}

bool StockOpnameProvider::correctLine(const QString &barcode, qint64 quantity)
{
    // Passing the lines' own number checks that they belong to the current count.
    if (!linesOpen(m_linesNumber)) return false;
    const auto found = std::ranges::find(m_lines, barcode, &DetailBarang::barcode);
    if (found == m_lines.end()) return false;
    const std::optional<CountedLine> corrected = CountedLine::fromRecord(*found).correctedTo(quantity);
    if (!corrected) {
        Toast::error(QuantityLimit::exceededMessage);
        return false;
    }
    store(found, *corrected);
    return true;
}

void StockOpnameProvider::removeLine(const QString &barcode)
{
    if (!linesOpen(m_linesNumber)) return;
    // Without a match there is no version step, no journal entry and no signal.
    if (std::erase_if(m_lines, [&barcode](const DetailBarang &line) { return line.barcode == barcode; }) == 0)
        return;
    ++m_linesVersion;
    m_current->detailBarang = m_lines;
    m_file.forget(barcode);
    emit changed();
}

// Callers must have passed linesOpen, since m_current is used unchecked. An end iterator means
// append, after which it is no longer valid.
void StockOpnameProvider::store(std::vector<DetailBarang>::iterator at, const CountedLine &line)
{
    if (at == m_lines.end())
        m_lines.push_back(line.record());
    else
        *at = line.record();
    ++m_linesVersion;
    m_current->detailBarang = m_lines;
    m_file.record(line.record());
    emit changed();
}

QCoro::Task<void> StockOpnameProvider::finishStockOpname(QString noStockOpname)
{
    QPointer<StockOpnameProvider> self(this);
    m_requestState = RequestState::loading;
    // Spans both calls below, which therefore use Overlay::none; leaving early because the holder
    // is gone ends it too.
    LoadingGuard overlay;
    if (m_utility) overlay = LoadingGuard(m_utility);
    const auto fail = [&] {
        m_finishing = false;
        m_requestState = RequestState::error;
        overlay.end();
        emit changed();
    };
    if (!m_current || m_current->noStockOpname != noStockOpname) {
        Toast::error(internalError);
        fail();
        co_return;
    }
    // From here linesOpen refuses changes until a failure or the end of the count clears the flag.
    m_finishing = true;
    m_file.begin(noStockOpname, m_lines); // compacted: the journal holds the lines just as sent
    const CallOptions quiet{.overlay = Overlay::none, .showFailure = showInternalError, .action = m_finish};

    // These lines may have reached the server on an earlier try whose closing step failed; then
    // only the closing step is repeated.
    while (m_deliveredNumber != noStockOpname || m_deliveredVersion != m_linesVersion) {
        // Read before the wait, so a version raised meanwhile makes the loop send again. If
        // version 7 was delivered and closing failed, a retry still at 7 skips the sending, while
        // a correction makes it 8 and the lines go out once more.
        const quint64 version = m_linesVersion;
        ServiceAnswer<QString> sent =
            co_await callService(quiet, m_utility, &StockOpnameService::sendBarang, *m_current);
        if (!self) co_return;
        if (!sent.answered()) co_return fail();
        m_deliveredNumber = noStockOpname;
        m_deliveredVersion = version;
    }
    ServiceAnswer<QString> closed =
        co_await callService(quiet, m_utility, &StockOpnameService::finishStockOpname, noStockOpname);
    if (!self) co_return;
    if (!closed.answered()) co_return fail();

    // Reached only once the server has closed the count; until then journal and lines stay for a
    // retry.
    m_file.discard(noStockOpname);
    m_finishing = false;
    m_running = false;
    m_current.reset();
    m_lines = {};
    m_linesNumber.clear();
    ++m_linesVersion;
    m_deliveredNumber.reset();
    m_requestState = RequestState::loaded;
    overlay.end();
    emit changed();
    emit countFinished();
}

QCoro::Task<bool> StockOpnameProvider::requestReport(QString noStockOpname, QString sort, QString filter)
{
    QPointer<StockOpnameProvider> self(this);
    m_requestState = RequestState::loading;
    const CallOptions options{.showFailure = showInternalError};
    ServiceAnswer<std::vector<StockOpnameModel>> answer =
        co_await callService(options, m_utility, &StockOpnameService::reportStockOpname,
                             std::move(noStockOpname), std::move(sort), std::move(filter));
    if (!self) co_return false;
    // The previous report stays in m_report.
    if (!answer) {
        m_requestState = RequestState::error;
        emit changed();
        co_return false;
    }
    m_report = *answer.take();
    m_requestState = RequestState::loaded;
    answer.endLoading();
    emit changed();
    co_return true;
}

// Only plain failures are silent; a failed HTTP exchange still shows its toast.
QCoro::Task<std::vector<QString>> StockOpnameProvider::getDropdown(QString startDate, QString endDate)
{
    // A plain failure has been written to the debug output by the service; the list stays empty.
    const CallOptions options{.showFailure = [](const QString &) {}};
    ServiceAnswer<std::vector<QString>> answer =
        co_await callService(options, m_utility, &StockOpnameService::getStockOpnameNumber,
                             std::move(startDate), std::move(endDate));
    co_return answer.take().value_or(std::vector<QString>{});
}

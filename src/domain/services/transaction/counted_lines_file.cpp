/*
 * Keeps the lines of a stock count on disk as a journal: the first line of the file is a full
 * snapshot, each later line one change. The public calls only build a job and queue it; a single
 * writer thread performs the jobs in order, so a change never overtakes the snapshot before it.
 * begin() must come before record() and forget(), which append to the path it sets. load() reads
 * the file directly and does not see jobs still queued; waitWritten() waits for those.
 */
#include "domain/services/transaction/counted_lines_file.h"

#include "domain/models/json_fields.h"
#include "platform/app_paths.h"
#include "utility/owner_only.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace
{

QString folder()
{
    const QString path = AppPaths::dataFolder() + QStringLiteral("/stock-opname");
    QDir().mkpath(path);
    // A folder needs the execute right to be entered, so owner read and write alone would not do.
    QFile::setPermissions(path, ownerOnly | QFileDevice::ExeOwner);
    return path;
}

// dump() without an indent escapes line breaks inside texts, so an entry is exactly one line,
// which load() relies on when it reads line by line.
QByteArray entry(const nlohmann::ordered_json &json)
{
    return QByteArray::fromStdString(json.dump()) + '\n';
}

// Appends one entry and waits until it is on the disk.
bool append(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Unbuffered, so the bytes have reached the system before fdatasync() is asked to put them on
    // the disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
    file.setPermissions(ownerOnly);
    if (file.write(bytes) != bytes.size()) return false;
#ifdef Q_OS_UNIX
    return ::fdatasync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

// The replacement is written beside the file with owner-only rights, then renamed over it.
bool replace(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(ownerOnly);
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // Until the commit succeeds the old file stays as it was, so an interrupted replacement does
    // not lose the earlier snapshot.
    return file.commit();
}

// Applies one journal entry after the first to the lines; false when it cannot be read.
bool replay(const QByteArray &text, const QString &noStockOpname, std::vector<DetailBarang> &lines)
{
    const auto json = nlohmann::json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (!json.is_object()) return false;
    try {
        if (const auto removed = json.find("remove"); removed != json.end()) {
            const QString barcode = QString::fromStdString(removed->get<std::string>());
            std::erase_if(lines, [&barcode](const DetailBarang &line) { return line.barcode == barcode; });
            return true;
        }
        DetailBarang changed = DetailBarang::fromJson(json.at("line"));
        if (changed.noStockOpname != noStockOpname) return false;
        const auto found = std::ranges::find(lines, changed.barcode, &DetailBarang::barcode);
        if (found == lines.end())
            lines.push_back(std::move(changed));
        else
            *found = std::move(changed);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

// The thread starts right here and uses the mutex, the queue and the flags at once, so those
// members must be declared before m_writer.
CountedLinesFile::CountedLinesFile() : m_writer([this] { writeQueued(); })
{
}

// Blocks until the writer has performed every queued job, as it returns only on an empty queue.
CountedLinesFile::~CountedLinesFile()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

QString CountedLinesFile::pathOf(const QString &noStockOpname)
{
    // Hex keeps characters such as a slash out of the file name: "A/1" becomes count-412f31.json.
    return folder() + QStringLiteral("/count-") + QString::fromLatin1(noStockOpname.toUtf8().toHex()) +
           QStringLiteral(".json");
}

void CountedLinesFile::begin(const QString &noStockOpname, const std::vector<DetailBarang> &lines)
{
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const DetailBarang &line : lines)
        array.push_back(line.toJson());
    m_path = pathOf(noStockOpname);
    // The job carries its own copy of the path, so the writer never reads m_path and a later
    // begin() does not redirect queued entries.
    enqueue({Step::replace, m_path,
             entry({{"no_stock_opname", noStockOpname.toStdString()}, {"detail_barang", std::move(array)}})});
}

void CountedLinesFile::record(const DetailBarang &line)
{
    enqueue({Step::append, m_path, entry({{"line", line.toJson()}})});
}

void CountedLinesFile::forget(const QString &barcode)
{
    enqueue({Step::append, m_path, entry({{"remove", barcode.toStdString()}})});
}

// Queued like the rest, so it removes the file after the entries recorded before it.
void CountedLinesFile::discard(const QString &noStockOpname)
{
    enqueue({Step::remove, pathOf(noStockOpname), {}});
}

void CountedLinesFile::waitWritten()
{
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough, since a job leaves it before it is performed; m_writing covers
    // that gap.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_writing; });
}

void CountedLinesFile::enqueue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void CountedLinesFile::writeQueued()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) return; // stopping, and everything is written
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_writing = true;
        // The lock is released during the disk work, so callers can queue meanwhile. failed() is
        // emitted on this thread with m_writing still set: a directly connected slot that called
        // waitWritten() would wait forever.
        lock.unlock();
        const bool written = perform(job);
        if (!written) emit failed();
        lock.lock();
        m_writing = false;
        if (m_jobs.empty()) m_idle.notify_all();
    }
}

bool CountedLinesFile::perform(const Job &job)
{
    switch (job.step) {
    case Step::replace:
        return replace(job.path, job.bytes);
    case Step::append:
        return append(job.path, job.bytes);
    case Step::remove:
        // A file that is already gone counts as removed.
        return !QFile::exists(job.path) || QFile::remove(job.path);
    }
    return false;
}

// Nothing when the file is missing, or when its first line cannot be read or names another count.
// Otherwise the snapshot with its later changes applied, up to the first entry that cannot be
// replayed.
std::optional<std::vector<DetailBarang>> CountedLinesFile::load(const QString &noStockOpname)
{
    QFile file(pathOf(noStockOpname));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::vector<DetailBarang> lines;
    try {
        const QByteArray first = file.readLine();
        const auto json = nlohmann::json::parse(first.constData(), first.constData() + first.size());
        if (QString::fromStdString(json.at("no_stock_opname").get<std::string>()) != noStockOpname)
            return std::nullopt;
        lines = jsonfields::requiredList<DetailBarang>(json, "detail_barang");
    } catch (const std::exception &) {
        return std::nullopt;
    }
    // Only a torn last entry can be unreadable; nothing after it was ever written.
    while (!file.atEnd())
        if (!replay(file.readLine(), noStockOpname, lines)) break;
    return lines;
}

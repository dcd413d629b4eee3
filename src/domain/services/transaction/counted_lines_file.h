#pragma once

#include "domain/models/detail_barang.h"

#include <QObject>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The counted lines of a running stock count, kept on disk so that a crash or a power cut in the
// middle of a count loses nothing. One file per count number in the program's data folder,
// readable by its owner only.
//
// The file is a journal: its first line holds every line of the count as it was when the journal
// was begun (compacted), and each change after it appends one more line, the changed counted line
// or the barcode of a removed one. So a scan costs one short append, whatever the size of the
// count. The writing is done in order by a thread of its own, never on the window's; each append
// reaches the disk before the next is written. A torn last entry (power cut while writing) is
// ignored on reading.
class CountedLinesFile : public QObject
{
    Q_OBJECT
public:
    CountedLinesFile();
    // Writes what is still queued first.
    ~CountedLinesFile() override;

    // Starts the journal of this count afresh with these lines, replacing the file as a whole.
    void begin(const QString &noStockOpname, const std::vector<DetailBarang> &lines);
    // A line of the begun count as it now is: new, or with a changed quantity.
    void record(const DetailBarang &line);
    // A removed line of the begun count.
    void forget(const QString &barcode);
    // Deletes the count's file (once everything queued before is written).
    void discard(const QString &noStockOpname);
    // Blocks until everything queued is written.
    void waitWritten();

    // The lines saved for this count; nothing when there is no file or it cannot be read.
    static std::optional<std::vector<DetailBarang>> load(const QString &noStockOpname);

    // The file of a count. The number comes from the server, so it only ever appears hex-encoded
    // in the name and cannot lead the path anywhere else.
    static QString pathOf(const QString &noStockOpname);

signals:
    // A write failed: the lines on disk are behind those in memory. Emitted from the writer.
    void failed();

private:
    enum class Step { replace, append, remove };
    struct Job {
        Step step;
        QString path;
        QByteArray bytes;
    };

    void enqueue(Job job);
    void writeQueued();
    static bool perform(const Job &job);

    QString m_path; // the begun count's file
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_writer;
};

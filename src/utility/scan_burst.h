#pragma once

#include <QString>
#include <QtGlobal>

// Tells a barcode scanner from a person typing into the same text field. A scanner types a whole
// code within a few milliseconds a key and ends it with Enter; a person needs far longer between
// keys, and nobody types four characters and Enter that fast. Fed with the arrival time of each
// key in milliseconds.
class ScanBurst
{
public:
    static constexpr qint64 maxGapMs = 35;
    static constexpr qsizetype minLength = 4;

    // A character key; true when it starts a new burst (the gap since the previous key was long).
    bool key(QChar character, qint64 atMs)
    {
        const bool starts = m_text.isEmpty() || atMs - m_last > maxGapMs;
        if (starts) m_text.clear();
        m_text += character;
        m_last = atMs;
        return starts;
    }

    // Enter: the scanned code when Enter ends a burst, else empty. The burst is over either way.
    QString enter(qint64 atMs)
    {
        const bool scanned = m_text.size() >= minLength && atMs - m_last <= maxGapMs;
        QString text = std::exchange(m_text, QString());
        return scanned ? text : QString();
    }

    // Any other key (an arrow, Backspace) breaks the burst.
    void reset() { m_text.clear(); }

private:
    QString m_text;
    qint64 m_last = 0;
};

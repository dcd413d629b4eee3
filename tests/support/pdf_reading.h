#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <poppler/cpp/poppler-document.h>
#include <vector>

// A produced PDF file read back the way a viewer reads it.
class PdfReading
{
public:
    struct Word {
        QString text;
        double left, top, right, bottom; // points from the page's top-left corner
    };

    explicit PdfReading(const QByteArray &file);

    bool isValid() const { return m_document != nullptr; }
    int pageCount() const;
    QSizeF pageSize(int page) const;
    std::vector<Word> words(int page) const;
    // The words of a page grouped into lines by their vertical position, top to bottom, each line's
    // words left to right and joined by single spaces.
    QStringList lines(int page) const;
    // Every page's lines, in order.
    QStringList allLines() const;
    // Names of the fonts the file uses, and whether each is embedded.
    std::vector<std::pair<QString, bool>> fonts() const;

private:
    QByteArray m_file; // poppler reads from this memory
    std::unique_ptr<poppler::document> m_document;
};

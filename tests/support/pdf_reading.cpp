/*
 * Opens a PDF from memory with poppler and gives its pages, words and fonts as Qt types. words()
 * is the base: lines() groups its result into rows and allLines() joins the rows of all pages.
 * Pages count from 0. Apart from pageCount() and allLines(), the methods here need a document that
 * loaded, so check isValid() first.
 */
#include "support/pdf_reading.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <poppler/cpp/poppler-font.h>
#include <poppler/cpp/poppler-page.h>

namespace
{
QString toQString(const poppler::ustring &text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text.data()), qsizetype(text.size()));
}
} // namespace

// Poppler does not copy the bytes, so m_file must be initialised before m_document and outlive it;
// the order of the members ensures both.
PdfReading::PdfReading(const QByteArray &file)
    : m_file(file), m_document(poppler::document::load_from_raw_data(m_file.constData(), int(m_file.size())))
{
}

int PdfReading::pageCount() const
{
    return m_document ? m_document->pages() : 0;
}

QSizeF PdfReading::pageSize(int page) const
{
    const std::unique_ptr<poppler::page> p(m_document->create_page(page));
    const poppler::rectf box = p->page_rect(poppler::media_box);
    return {box.width(), box.height()};
}

std::vector<PdfReading::Word> PdfReading::words(int page) const
{
    const std::unique_ptr<poppler::page> p(m_document->create_page(page));
    std::vector<Word> result;
    for (const poppler::text_box &box : p->text_list()) {
        const poppler::rectf r = box.bbox();
        result.push_back({toQString(box.text()), r.left(), r.top(), r.right(), r.bottom()});
    }
    return result;
}

QStringList PdfReading::lines(int page) const
{
    std::map<long, std::vector<Word>> rows; // by the word's bottom edge, to a tenth of a point
    // Bottom edges of 100.02 and 100.04 both round to 1000 and share a line, while 100.06 gives
    // 1001 and starts another. The map's ascending keys put the lines top to bottom.
    for (Word &word : words(page))
        rows[std::lround(word.bottom * 10)].push_back(std::move(word));
    QStringList result;
    for (auto &[bottom, row] : rows) {
        std::sort(row.begin(), row.end(), [](const Word &a, const Word &b) { return a.left < b.left; });
        QStringList texts;
        for (const Word &word : row)
            texts << word.text;
        result << texts.join(QLatin1Char(' '));
    }
    return result;
}

QStringList PdfReading::allLines() const
{
    QStringList result;
    // A file that did not load has 0 pages and gives an empty list.
    for (int page = 0; page < pageCount(); ++page)
        result << lines(page);
    return result;
}

std::vector<std::pair<QString, bool>> PdfReading::fonts() const
{
    std::vector<std::pair<QString, bool>> result;
    for (const poppler::font_info &font : m_document->fonts())
        result.emplace_back(QString::fromStdString(font.name()), font.is_embedded());
    return result;
}

/*
 * Wraps a report body into the full list of content blocks, in the order they are placed on paper.
 * build() puts the store lines and the title side by side, moves the body blocks in after a gap,
 * and closes with the signature lines. Nothing is kept between calls.
 */
#include "domain/services/pdf/report_frame.h"

#include "domain/services/shared_preferences_service.h"
#include "utility/helper.h"

namespace
{

constexpr double lineGap = 2;      // points between the lines of the store header
constexpr double sectionUnits = 5; // vertical design units around the body

TextLine line(QString text, FontFace face, double size = 8, TextAlign align = TextAlign::left)
{
    return TextLine{std::move(text), TextStyle{face, size}, align};
}

} // namespace

QString ReportFrame::period(QDate first, QDate last)
{
    return Helper::convertDateOnlyIndo(first) + QStringLiteral(" s/d ") + Helper::convertDateOnlyIndo(last);
}

QStringList ReportFrame::storeLines()
{
    return {QStringLiteral("KARSELA 4"), QStringLiteral("PASAR KELOWARNA"), QStringLiteral("TIRAMBANG")};
}

PdfContent ReportFrame::build(const ReportHeading &heading, PdfContent body, double verticalUnit)
{
    TwoHalves header;
    const QStringList store = storeLines();
    header.left = {line(store[0], FontFace::bold), Gap{lineGap},
                   line(store[1], FontFace::regular, heading.secondStoreLineSize), Gap{lineGap},
                   line(store[2], FontFace::regular)};
    // The right half has one line fewer than the left; heading.period is used as given, so callers
    // format it first, for instance with period().
    header.right = {
        line(heading.title, FontFace::bold, heading.titleSize, TextAlign::right), Gap{lineGap},
        line(QStringLiteral("Tanggal : ") + heading.period, FontFace::regular, 8, TextAlign::right)};

    PdfContent content;
    // Six blocks surround the body: the header, two gaps and three footer lines.
    content.reserve(body.size() + 6);
    content.emplace_back(std::move(header));
    // The gap follows the caller's unit: a verticalUnit of 1.5 gives 7.5 points.
    content.emplace_back(Gap{sectionUnits * verticalUnit});
    for (ContentBlock &block : body)
        content.push_back(std::move(block));
    content.emplace_back(Gap{sectionUnits * verticalUnit});
    content.emplace_back(line(QStringLiteral("Dibuat Oleh,"), FontFace::regular));
    content.emplace_back(line(SharedPreferencesService().getUserID(), FontFace::regular));
    content.emplace_back(line(Helper::getTodayDetail(), FontFace::regular));
    return content;
}

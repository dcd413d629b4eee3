#include "domain/services/pdf/generate_pdf.h"

#include "domain/services/pdf/page_flow.h"

#include <thread>

GeneratePDF::GeneratePDF(QString name, PdfContent content, bool landscape, DocumentFonts fonts)
    : m_name(std::move(name)), m_content(std::move(content)), m_landscape(landscape),
      m_fonts(std::move(fonts))
{
}

QByteArray GeneratePDF::generatePDF(LayoutProgress *progress) const
{
    TableGrids grids(m_content, m_fonts);
    const bool landscape = m_landscape || !grids.fit(a4Short - 2 * PageFlow::sideMargin);
    const double width = landscape ? a4Long : a4Short;
    grids.layOut(width - 2 * PageFlow::sideMargin);
    const double height = landscape ? a4Short : a4Long;
    // A dry run on a second thread tells how many pages there will be while they are written;
    // measuring is cheap next to writing, so the total is known early on.
    std::jthread counting;
    if (progress)
        counting = std::jthread([&, progress] {
            try {
                PageFlow count(m_fonts, width, height, grids, progress, PageFlow::Mode::count);
                for (const ContentBlock &block : m_content)
                    count.place(block);
                progress->total = count.pageCount();
            } catch (...) {
                // Cancelled, or out of memory: the pages are then told without their total, and
                // the writing pass meets the same end.
            }
        });
    PageFlow flow(m_fonts, width, height, grids, progress, PageFlow::Mode::write);
    for (const ContentBlock &block : m_content)
        flow.place(block);
    return flow.finish();
}

#include "domain/services/pdf/generate_pdf.h"

#include "domain/services/pdf/page_flow.h"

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
    if (progress) {
        // A dry run tells how many pages there will be: measuring is cheap next to writing.
        PageFlow count(m_fonts, width, height, grids, progress, PageFlow::Mode::count);
        for (const ContentBlock &block : m_content)
            count.place(block);
        progress->total = count.pageCount();
    }
    PageFlow flow(m_fonts, width, height, grids, progress, PageFlow::Mode::write);
    for (const ContentBlock &block : m_content)
        flow.place(block);
    return flow.finish();
}

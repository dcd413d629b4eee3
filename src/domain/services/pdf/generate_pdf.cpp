#include "domain/services/pdf/generate_pdf.h"

#include "domain/services/pdf/page_flow.h"

GeneratePDF::GeneratePDF(QString name, PdfContent content, bool landscape, DocumentFonts fonts)
    : m_name(std::move(name)), m_content(std::move(content)), m_landscape(landscape),
      m_fonts(std::move(fonts))
{
}

QByteArray GeneratePDF::generatePDF() const
{
    PageFlow flow(m_fonts, pageWidth(), pageHeight());
    for (const ContentBlock &block : m_content)
        flow.place(block);
    return flow.finish();
}

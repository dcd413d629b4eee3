#include "domain/services/pdf/document_fonts.h"

#include <QFile>
#include <stdexcept>

namespace
{

std::shared_ptr<const TrueTypeFont> readAsset(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("missing font asset " + path.toStdString());
    return std::make_shared<const TrueTypeFont>(file.readAll());
}

} // namespace

DocumentFonts::DocumentFonts(std::shared_ptr<const TrueTypeFont> regular,
                             std::shared_ptr<const TrueTypeFont> bold)
    : m_regular(std::move(regular)), m_bold(std::move(bold))
{
}

DocumentFonts DocumentFonts::shipped()
{
    // Parsed on first use and kept: the fonts never change while the program runs, and the parsed
    // form is immutable, so layouts on worker threads may read it.
    static const DocumentFonts fonts(readAsset(QStringLiteral(":/assets/tahoma-reguler.ttf")),
                                     readAsset(QStringLiteral(":/assets/tahoma-bold.ttf")));
    return fonts;
}

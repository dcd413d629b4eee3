#pragma once

#include "domain/services/pdf/content_blocks.h"
#include "domain/services/pdf/true_type_font.h"

#include <memory>

// The regular and the bold face every document is written in.
class DocumentFonts
{
public:
    DocumentFonts(std::shared_ptr<const TrueTypeFont> regular, std::shared_ptr<const TrueTypeFont> bold);

    // The two document fonts shipped with the program, read once. Throws when an asset is missing
    // or unreadable.
    static DocumentFonts shipped();

    const TrueTypeFont &face(FontFace face) const { return face == FontFace::bold ? *m_bold : *m_regular; }

private:
    std::shared_ptr<const TrueTypeFont> m_regular;
    std::shared_ptr<const TrueTypeFont> m_bold;
};

#include "editor/FontFaceList.h"

#include "platform/gdi/FontFamilies.h"

namespace {

int collectFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD fontType, LPARAM lParam)
{
    reinterpret_cast<std::vector<FontFamilyEntry>*>(lParam)->push_back({ font->lfFaceName, fontType });
    return 1;
}

} // namespace

std::vector<FontFamilyEntry> systemFontFamilies()
{
    std::vector<FontFamilyEntry> families;
    HDC screen = GetDC(nullptr);
    LOGFONTA all {};
    all.lfCharSet = static_cast<BYTE>(DEFAULT_CHARSET);
    EnumFontFamiliesExA(screen, &all, &collectFamily, reinterpret_cast<LPARAM>(&families), 0);
    ReleaseDC(nullptr, screen);
    return families;
}

std::vector<std::string> listedFaces(const std::vector<FontFamilyEntry>& families)
{
    std::vector<std::string> faces;
    std::string previous;
    for (const FontFamilyEntry& family : families) {
        if (family.face == previous)
            continue;
        previous = family.face;
        if ((family.fontType & TRUETYPE_FONTTYPE) && !family.face.empty() && family.face[0] != '@')
            faces.push_back(family.face);
    }
    return faces;
}

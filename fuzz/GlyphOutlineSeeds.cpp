// Writes the seeds of the glyph outline fuzz target into a folder: a control
// block, then the native outline of a real glyph of an installed font.

#include "platform/base/Files.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiFont.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

// 40 x 40 top-down, no clip, opaque, through the identity at (2, 1), baseline 30.
const std::vector<std::uint8_t> kControl = { 39, 39, 0, 0, 0, 0, 0, 0, 255, 1, 16, 0, 0, 16, 0, 0, 2, 1, 30, 0 };

std::vector<std::uint8_t> glyph(const char* face, UINT code)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontA(-32, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    MAT2 m {};
    m.eM11 = { 0, 1 };
    m.eM22 = { 0, 1 };
    GLYPHMETRICS gm {};
    std::vector<std::uint8_t> bytes = kControl;
    const DWORD size = GetGlyphOutlineA(dc, code, GGO_NATIVE, &gm, 0, nullptr, &m);
    if (size != GDI_ERROR) {
        bytes.resize(kControl.size() + size);
        GetGlyphOutlineA(dc, code, GGO_NATIVE, &gm, size, bytes.data() + kControl.size(), &m);
    }
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string dir = argv[1];
    struct Seed {
        const char* name;
        const char* face;
        UINT code;
    } const seeds[] = { { "ga", "Dotum", 0xB0A1 }, { "ampersand", "Dotum", '&' }, { "g", "DejaVu Sans", 'g' } };
    bool ok = true;
    for (const Seed& s : seeds) {
        const std::vector<std::uint8_t> bytes = glyph(s.face, s.code);
        const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ok = writeFileAtomicallyUtf8(dir + "/" + s.name + ".bin", text) && ok;
    }
    return ok ? 0 : 1;
}

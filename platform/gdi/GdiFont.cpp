/*
 * Turns font requests and text queries on a DC into calls on a FontFace, which holds the metrics
 * and builds the glyph outlines. CreateFontA opens a face and hands it out as a GDI handle; the DC
 * queries reach it through fontOf, which falls back to one shared stock font. Glyph codes pass
 * through unicodeOf before the face sees them.
 */
#include "platform/gdi/GdiFont.h"

#include "platform/base/Cp949.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiObjects.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

GdiFont* fontOf(HDC dc)
{
    HDC__* d = liveDc(dc);
    if (!d)
        return nullptr;
    return d->state.font ? d->state.font : stockDefaultFont();
}

// The Unicode character of a code-page character code: a byte below 0x80
// stands for itself, a larger code is a CP949 lead and trail byte.
std::optional<char32_t> unicodeOf(UINT code)
{
    if (code < 0x80)
        return code;
    // Two bytes are the most a code can hold; anything above would lose its high bits in the split
    // below.
    if (code > 0xFFFF)
        return std::nullopt;
    // High byte first, as CP949 stores it: 0xB0A1 becomes B0 A1, which converts to U+AC00. A code
    // of 0x80 to 0xFF has no lead byte, so only bytes[1] is converted.
    const char bytes[2] = { static_cast<char>(code >> 8), static_cast<char>(code & 0xFF) };
    const int length = code > 0xFF ? 2 : 1;
    char16_t unit[2] = {};
    const int units = MultiByteToWideChar(CP_949, 0, length == 2 ? bytes : bytes + 1, length, unit, 2);
    if (units != 1 || unit[0] == u'\uFFFD')
        return std::nullopt;
    return unit[0];
}

} // namespace

GdiFont::GdiFont()
    : GdiObject(GdiKind::Font)
{
}

GdiFont::~GdiFont() = default;

GdiFont* stockDefaultFont()
{
    // Built once, under the language's guard for local statics, so threads may race to the first
    // call. A null result is kept as well.
    static const std::unique_ptr<GdiFont> font = [] {
        auto face = FontFace::open(FontFace::Request {});
        if (!face)
            return std::unique_ptr<GdiFont>();
        auto f = std::make_unique<GdiFont>();
        f->stock = true;
        f->face = std::move(face);
        registerGdiHandle(f.get(), GdiHandleKind::Object);
        return f;
    }();
    return font.get();
}

HFONT CreateFontA(int height, int, int, int, int weight, DWORD italic, DWORD underline, DWORD strikeOut, DWORD,
    DWORD, DWORD, DWORD, DWORD, LPCSTR faceName)
{
    FontFace::Request request;
    request.faceName = faceName ? faceName : "";
    request.height = height;
    request.weight = weight > 0 ? weight : FW_NORMAL;
    request.italic = italic != 0;
    request.underline = underline != 0;
    request.strikeOut = strikeOut != 0;
    auto face = FontFace::open(request);
    if (!face)
        return nullptr;
    auto font = std::unique_ptr<GdiFont>(new (std::nothrow) GdiFont);
    if (!font)
        return nullptr;
    font->face = std::move(face);
    return static_cast<HFONT>(adoptGdiObject(std::move(font)));
}

bool describeFont(HFONT font, FontDescription* description)
{
    // A live handle may also be a pen, brush or bitmap, so the kind is checked before the cast.
    GdiObject* object = font ? liveGdiObject(font) : stockDefaultFont();
    if (!object || object->kind != GdiKind::Font || !description)
        return false;
    const FontFace& face = *static_cast<GdiFont*>(object)->face;
    description->family = face.file().family;
    description->pixelSize = face.pixelSize();
    description->bold = face.metrics().tmWeight >= FW_BOLD;
    description->italic = face.metrics().tmItalic != 0;
    return true;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics)
{
    GdiFont* font = fontOf(dc);
    if (!font || !metrics)
        return FALSE;
    *metrics = font->face->metrics();
    return TRUE;
}

DWORD GetGlyphOutlineA(HDC dc, UINT code, UINT format, GLYPHMETRICS* metrics, DWORD bufferSize, void* buffer,
    const MAT2* matrix)
{
    GdiFont* font = fontOf(dc);
    if (!font || format != GGO_NATIVE || !matrix || !metrics)
        return GDI_ERROR;
    // Filled locally first, so a glyph that fails leaves *metrics as it was.
    std::vector<std::uint8_t> records;
    GLYPHMETRICS gm {};
    if (!font->face->glyphOutline(unicodeOf(code), *matrix, &gm, &records) || records.size() >= GDI_ERROR)
        return GDI_ERROR;
    *metrics = gm;
    const auto size = static_cast<DWORD>(records.size());
    if (!buffer || bufferSize == 0)
        return size;
    // *metrics is already written at this point; only the buffer stays untouched.
    if (bufferSize < size)
        return GDI_ERROR;
    if (size > 0)
        std::memcpy(buffer, records.data(), size);
    return size;
}

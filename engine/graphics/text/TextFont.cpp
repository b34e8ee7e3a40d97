/*
 * Makes GDI fonts, measures them and takes glyph outlines, all on the screen's DC. createGdiFont
 * has to run before getGlyphOutline for the font's own face to be used. Each call takes a DC for
 * itself and puts the previous font back before releasing it.
 */
#include "engine/graphics/text/TextFont.h"

#include "platform/base/CheckedMath.h"
#include "platform/base/Cp949.h"
#include "platform/gdi/Gdi.h"

#include <new>

namespace {

// The screen's DC: fonts are measured and outlined on it.
class ScreenDc {
public:
    ScreenDc()
        : m_dc(GetDC(nullptr))
    {
    }
    ~ScreenDc() { ReleaseDC(nullptr, m_dc); }
    ScreenDc(const ScreenDc&) = delete;
    ScreenDc& operator=(const ScreenDc&) = delete;
    HDC get() const { return m_dc; }

private:
    HDC m_dc;
};

// The 16.16 value v as the two halves of a FIXED.
FIXED fixedOf(std::int32_t v)
{
    // The low half is the fraction and the high half the signed whole part: 0x18000, or 1.5, gives
    // 0x8000 and 1.
    return { static_cast<WORD>(v & 0xFFFF), static_cast<short>(v >> 16) };
}

} // namespace

bool isEmoticonFace(std::string_view face) { return face.find("emoticon") != std::string_view::npos; }

UINT ansiGlyphCode(std::uint32_t code)
{
    if (code > 0xFFFF)
        return '?';
    const auto unit = static_cast<char16_t>(code);
    char bytes[3] = {};
    BOOL usedDefault = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, 0, &unit, 1, bytes, 3, nullptr, &usedDefault);
    // A character that the ANSI code page lacks becomes a question mark, as does a code above 16
    // bits.
    if (usedDefault || (length != 1 && length != 2))
        return '?';
    if (length == 1)
        return code;
    // The lead byte goes high: bytes 0xB5 and 0xB8 give 0xB5B8.
    return static_cast<UINT>(static_cast<std::uint8_t>(bytes[0])) * 256 + static_cast<std::uint8_t>(bytes[1]);
}

TextFont::TextFont(QV_TextManager* owner_, std::string_view face_, int size_, std::uint32_t style_)
    : owner(owner_)
    , face(face_)
    , size(size_)
    , style(style_)
    , gdi(!isEmoticonFace(face_))
{
}

TextFont::TextFont(QV_TextManager* owner_, std::string_view face_, int size_, std::uint32_t style_,
    const TEXTMETRICA& metrics_)
    : TextFont(owner_, face_, size_, style_)
{
    metrics = metrics_;
}

TextFont::~TextFont()
{
    if (fontHandle)
        DeleteObject(fontHandle);
}

bool TextFont::createGdiFont()
{
    if (fontHandle)
        DeleteObject(fontHandle);
    ScreenDc dc;
    // Points become pixels, 12 at 96 dpi giving 16. The minus sign makes GDI match the character
    // height rather than the cell height.
    const int height = -MulDiv(size, GetDeviceCaps(dc.get(), LOGPIXELSY), 72);
    fontHandle = CreateFontA(height, 0, 0, 0, (style & kBold) ? FW_BOLD : FW_NORMAL, (style & kItalic) ? 1 : 0,
        (style & kUnderline) ? 1 : 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
    HGDIOBJ previous = SelectObject(dc.get(), fontHandle);
    GetTextMetricsA(dc.get(), &metrics);
    if (previous)
        SelectObject(dc.get(), previous);
    return true;
}

// The outcome is in buffer and length, not in the return value: failure leaves a null buffer and
// -1.
int TextFont::getGlyphOutline(std::uint32_t code, int scale, std::unique_ptr<std::uint8_t[]>* buffer, int* length,
    GLYPHMETRICS* glyphMetrics) const
{
    ScreenDc dc;
    // A font that could not be made leaves the DC's default font in place.
    HGDIOBJ previous = fontHandle ? SelectObject(dc.get(), fontHandle) : nullptr;
    // The horizontal scale stretches the glyph horizontally only.
    MAT2 matrix {};
    // A scale of 50 gives 32768, which is 0.5 in 16.16.
    matrix.eM11 = fixedOf(saturatingToInt(scale * 0.01 * 65536));
    matrix.eM22 = fixedOf(65536);
    const UINT ansi = ansiGlyphCode(code);
    // The first call passes no buffer and only asks for the size; GDI_ERROR turns into -1 as an
    // int.
    buffer->reset();
    *length = static_cast<int>(GetGlyphOutlineA(dc.get(), ansi, GGO_NATIVE, glyphMetrics, 0, nullptr, &matrix));
    if (*length >= 0) {
        // An array of 0 bytes is still not null, so an empty outline passes as a success.
        buffer->reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(*length)]());
        const auto bytes = static_cast<DWORD>(*length);
        if (!*buffer
            || GetGlyphOutlineA(dc.get(), ansi, GGO_NATIVE, glyphMetrics, bytes, buffer->get(), &matrix) != bytes) {
            buffer->reset();
            *length = -1;
        }
    }
    if (previous)
        SelectObject(dc.get(), previous);
    return 0;
}

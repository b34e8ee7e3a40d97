/*
 * Makes the fonts of a play on demand and keeps them in a small cache keyed by logical font and
 * height, with their measures beside them. select finds or makes an entry and leaves its font in
 * the memory DC; glyph then reads outlines from that DC, so select has to come first.
 */
#include "platform/gdi/EmfFonts.h"

#include "platform/gdi/GdiObjects.h"

namespace {

constexpr MAT2 kIdentity { { 0, 1 }, { 0, 0 }, { 0, 0 }, { 0, 1 } };

// The face behind a font handle of this layer; the DC's default font for none.
const FontFace* faceOf(HFONT handle)
{
    const GdiObject* o = handle ? liveGdiObject(handle) : stockDefaultFont();
    if (!o || o->kind != GdiKind::Font)
        return nullptr;
    return static_cast<const GdiFont*>(o)->face.get();
}

} // namespace

EmfFonts::~EmfFonts() { release(); }

bool EmfFonts::openDc()
{
    if (!m_dc) {
        // select hands out pointers into this vector; the room reserved here keeps push_back from
        // moving the entries.
        m_entries.reserve(kMaxFonts);
        m_dc = CreateCompatibleDC(nullptr);
    }
    return m_dc != nullptr;
}

void EmfFonts::release()
{
    // A font must not be deleted while a DC has it selected, so the original goes back first.
    if (m_dc && m_original)
        SelectObject(m_dc, m_original);
    m_original = nullptr;
    for (const Entry& e : m_entries)
        if (e.handle)
            DeleteObject(e.handle);
    m_entries.clear();
    if (m_dc)
        DeleteDC(m_dc);
    m_dc = nullptr;
}

const EmfFonts::Measures* EmfFonts::select(const std::optional<EmfLogFont>& font, int deviceHeight)
{
    // The default font has one size, so all requests for it share one entry.
    if (!font)
        deviceHeight = 0;
    for (const Entry& e : m_entries)
        if (e.font == font && e.height == deviceHeight) {
            // Without m_original no made font was ever selected, and the DC still holds its
            // default.
            if (!e.handle && m_original)
                SelectObject(m_dc, m_original);
            else if (e.handle)
                SelectObject(m_dc, e.handle);
            return &e.measures;
        }
    if (m_entries.size() >= kMaxFonts)
        release();
    if (!openDc())
        return nullptr;
    Entry e;
    e.font = font;
    e.height = deviceHeight;
    if (font) {
        e.handle = CreateFontA(deviceHeight, 0, font->escapement, font->escapement, font->weight, font->italic,
            font->underline, font->strikeOut, DEFAULT_CHARSET, 0, 0, 0, 0, font->faceName.c_str());
        if (!e.handle)
            return nullptr;
        HGDIOBJ old = SelectObject(m_dc, e.handle);
        // Only the first selection displaces the DC's own font; later ones return fonts of this
        // cache.
        if (!m_original)
            m_original = old;
    } else if (m_original) {
        SelectObject(m_dc, m_original);
    }
    const FontFace* face = faceOf(e.handle);
    if (!face || !GetTextMetricsA(m_dc, &e.measures.metrics)) {
        if (e.handle) {
            SelectObject(m_dc, m_original);
            DeleteObject(e.handle);
        }
        return nullptr;
    }
    e.measures.strokes = face->lineStrokes();
    e.measures.em = face->pixelSize();
    m_entries.push_back(std::move(e));
    return &m_entries.back().measures;
}

bool EmfFonts::glyph(UINT code, GLYPHMETRICS& metrics, std::vector<std::uint8_t>& records)
{
    if (!m_dc)
        return false;
    // The first call asks for the size alone; a size of 0 succeeds with empty records.
    const DWORD size = GetGlyphOutlineA(m_dc, code, GGO_NATIVE, &metrics, 0, nullptr, &kIdentity);
    if (size == GDI_ERROR)
        return false;
    records.resize(size);
    return size == 0 || GetGlyphOutlineA(m_dc, code, GGO_NATIVE, &metrics, size, records.data(), &kIdentity) == size;
}

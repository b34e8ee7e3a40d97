#pragma once

// The fonts of one metafile play, each made with CreateFontA at the device
// size it is drawn at and selected into a memory DC of this object's own,
// and the native glyph outlines of the font last selected. Owns its DC and
// fonts; lives for one play, on its thread.

#include "platform/gdi/EmfTextRecords.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/GdiFont.h"

#include <cstdint>
#include <optional>
#include <vector>

class EmfFonts {
public:
    // What a selected font measures, in its own pixels.
    struct Measures {
        TEXTMETRICA metrics {};
        FontFace::LineStrokes strokes;
        int em = 0; // the em height the glyphs are made at
    };

    EmfFonts() = default;
    ~EmfFonts();
    EmfFonts(const EmfFonts&) = delete;
    EmfFonts& operator=(const EmfFonts&) = delete;

    // Selects the logical font at a height of deviceHeight pixels (taken as
    // CreateFontA takes it), or the DC's default font when there is none.
    // Null when no font can be had; the measures hold until the next call.
    const Measures* select(const std::optional<EmfLogFont>& font, int deviceHeight);

    // The outline of a character of the selected font as native records,
    // unscaled; false when the font has none to give.
    bool glyph(UINT code, GLYPHMETRICS& metrics, std::vector<std::uint8_t>& records);

private:
    struct Entry {
        std::optional<EmfLogFont> font;
        int height = 0;
        HFONT handle = nullptr; // null: the default font
        Measures measures;
    };
    // Fonts kept made at once; a play that asks for more starts over.
    static constexpr std::size_t kMaxFonts = 16;

    bool openDc();
    void release();

    HDC m_dc = nullptr;
    HGDIOBJ m_original = nullptr; // the DC's own font, put back before the DC goes
    std::vector<Entry> m_entries;
};

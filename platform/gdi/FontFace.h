#pragma once

// One font at one pixel size: the FreeType face of the file that its face
// name was matched to, its text metrics, and the bold and italic that the
// file lacks made from its outlines. Owned by its GDI font object; any
// thread, every FreeType call runs under the process-wide font lock.

#include "platform/gdi/FontMatch.h"
#include "platform/gdi/GdiFont.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FontFace {
public:
    struct Request {
        std::string faceName; // CP949
        int height = 0; // as CreateFontA takes it
        int weight = FW_NORMAL;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
    };

    // Where the underline and strike-out strokes run, in pixels: the centre
    // of each stroke above the baseline (below it: negative) and its thickness.
    struct LineStrokes {
        double underlinePosition = 0;
        double underlineThickness = 1;
        double strikeOutPosition = 0;
        double strikeOutThickness = 1;
    };

    // Pixel sizes are held to this, so that outlines stay well inside 16.16.
    static constexpr int kMaxPixelSize = 2048;

    // Null when no font file can be opened for the request.
    static std::unique_ptr<FontFace> open(const Request& request);
    // The font of one file; styles the file lacks are made.
    static std::unique_ptr<FontFace> open(const FontFile& file, const Request& request);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const TEXTMETRICA& metrics() const { return m_metrics; }
    const FontFile& file() const { return m_file; }
    // The em height in pixels that the glyphs are hinted at.
    int pixelSize() const { return m_pixelSize; }
    const LineStrokes& lineStrokes() const { return m_lineStrokes; }
    bool syntheticBold() const { return m_syntheticBold; }
    bool syntheticItalic() const { return m_syntheticItalic; }

    // The glyph of a Unicode character (none: the missing-glyph shape) as
    // native records, hinted, transformed by matrix; false when FreeType
    // cannot load it.
    bool glyphOutline(std::optional<char32_t> character, const MAT2& matrix, GLYPHMETRICS* metrics,
        std::vector<std::uint8_t>* records) const;

private:
    FontFace() = default;
    // Opens m_file at the request's size; false when FreeType cannot.
    bool load(const Request& request);
    struct Face;
    std::unique_ptr<Face> m_face;
    FontFile m_file;
    TEXTMETRICA m_metrics {};
    LineStrokes m_lineStrokes;
    int m_pixelSize = 0;
    bool m_syntheticBold = false;
    bool m_syntheticItalic = false;
};

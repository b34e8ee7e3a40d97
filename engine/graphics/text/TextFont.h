#pragma once

// One entry of a text manager's font table: a face name, a point size and
// style bits, with its GDI font and text metrics. Owned by its text manager,
// never copied, handed out by pointer until the manager is cleared. Made on
// the thread that edits or loads the album; drawing threads only read it.

#include "platform/gdi/GdiFont.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QV_TextManager;

// Faces whose name holds "emoticon" are pictures from an emoticon item's
// font file, not GDI faces.
bool isEmoticonFace(std::string_view face);

// The character code that GetGlyphOutlineA takes for a UTF-16 unit: the unit
// itself when its CP949 form is one byte, lead byte * 256 + trail byte when
// it is two, '?' when CP949 has no form for it.
UINT ansiGlyphCode(std::uint32_t code);

class TextFont {
public:
    // Style bits.
    static constexpr std::uint32_t kBold = 1;
    static constexpr std::uint32_t kItalic = 2;
    static constexpr std::uint32_t kUnderline = 4;

    TextFont(QV_TextManager* owner, std::string_view face, int size, std::uint32_t style);
    // With the metrics that a font file stored.
    TextFont(QV_TextManager* owner, std::string_view face, int size, std::uint32_t style, const TEXTMETRICA& metrics);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;

    // Creates the GDI font at the screen's resolution and reads its
    // metrics; a font that cannot be made leaves a null handle and the
    // metrics of the default font. Returns true.
    bool createGdiFont();
    // The native outline of a UTF-16 code at a horizontal scale in percent:
    // a buffer of *length bytes (a buffer also for 0 bytes); on failure a
    // null buffer and a negative length. Returns 0.
    int getGlyphOutline(std::uint32_t code, int scale, std::unique_ptr<std::uint8_t[]>* buffer, int* length,
        GLYPHMETRICS* metrics) const;

    QV_TextManager* owner; // the table that made it
    std::string face; // CP949, compared exactly
    std::int32_t size; // points
    std::uint32_t style; // kBold, kItalic, kUnderline; other bits kept and compared
    bool gdi; // false for an emoticon face
    std::string itemId; // the emoticon item that supplied the pictures; empty for GDI faces
    bool used = false; // set while an album is saved
    HFONT fontHandle = nullptr; // null for emoticon faces
    TEXTMETRICA metrics {};
};

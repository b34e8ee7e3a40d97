#pragma once

// The text and font records of an enhanced metafile, read from a reader
// over one whole record placed after its type and size. A string and a
// spacing array are read only where the record's offsets put them inside
// the record and past its fixed fields. Pure functions; any thread.

#include "platform/base/ByteReader.h"
#include "platform/base/WinTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Text record options.
constexpr std::uint32_t kEtoOpaque = 0x2;
constexpr std::uint32_t kEtoGlyphIndex = 0x10;
constexpr std::uint32_t kEtoNoRect = 0x100;
constexpr std::uint32_t kEtoPdy = 0x2000;

// A text record holds at most this many characters; a longer one is refused.
constexpr std::size_t kMaxTextChars = 8192;

struct EmfText {
    std::int32_t x = 0, y = 0; // the reference point, logical
    std::uint32_t options = 0;
    std::int32_t rect[4] = {}; // left, top, right, bottom, logical; zero without one
    // The characters as GetGlyphOutlineA takes them: a byte, or a CP949
    // lead byte * 256 + trail byte.
    std::vector<UINT> codes;
    // The advance after each character in logical units, one per code (a
    // double-byte character takes the sum of its bytes' two); empty: the
    // font's own advances. dy only with kEtoPdy.
    std::vector<std::int32_t> dx;
    std::vector<std::int32_t> dy;
};

// wide: the string is UTF-16 and each unit becomes its CP949 character, or
// "?" where it has none; otherwise it is CP949 bytes. Nothing for a record
// short of its fields, a string or spacing array that does not lie inside
// the record past its fixed fields, or more than kMaxTextChars characters.
std::optional<EmfText> readEmfText(ByteReader& record, bool wide);

struct EmfLogFont {
    std::int32_t height = 0; // as CreateFontA takes it, in logical units
    std::int32_t escapement = 0; // tenths of a degree, counter-clockwise
    std::int32_t weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string faceName; // CP949

    friend bool operator==(const EmfLogFont&, const EmfLogFont&) = default;
};

// The logical font of a font record, read after its object index; nothing
// when the record is short of it.
std::optional<EmfLogFont> readEmfLogFont(ByteReader& record);

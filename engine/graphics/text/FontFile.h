#pragma once

// The embedded font file ("font.kvf") of a package or an emoticon item:
// 32-bit little-endian fields throughout. A header (version, font count),
// the font records (face in 32 NUL-padded bytes, point size, style bits,
// the 56 bytes of TEXTMETRICA, and from version 101 on the item id's length
// with its NUL and its bytes), the glyph count and the glyph records (font
// index in this file, code, horizontal scale, then W, H, the offsets, the 20
// bytes of GLYPHMETRICS and, when W and H are both non-zero, the payload's
// type, length and bytes). The file is outside input: every count and size
// is held to the caps below, and a file that passes one is refused whole.

#include "platform/gdi/GdiFont.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

constexpr std::int32_t kFontFileVersion = 101;
// Font records carry an item id after this version.
constexpr std::int32_t kFontFileItemIdVersion = 100;

// Payload types of a glyph record.
constexpr std::uint32_t kGlyphPayloadSurface = 0; // alpha runs of an 8-bit coverage surface
constexpr std::uint32_t kGlyphPayloadOutline = 1; // native outline records
constexpr std::uint32_t kGlyphPayloadPicture = 2; // the bytes of an image file (a GIF)

// Sizes of the format.
constexpr std::size_t kFontFaceBytes = 32; // the name and at least one NUL
constexpr std::size_t kMaxItemIdBytes = 256; // with its NUL

// Caps of a file that is read. No album comes near them: a few faces and
// sizes, the characters of its text boxes, pictures of glyph size.
constexpr std::size_t kMaxFontFileBytes = std::size_t { 64 } << 20;
constexpr std::uint32_t kMaxFontFileFonts = 4096;
constexpr std::uint32_t kMaxFontFileGlyphs = 1u << 20;
constexpr std::uint32_t kMaxGlyphPayloadBytes = 16u << 20;
constexpr std::uint32_t kMaxGlyphSide = 4096; // W and H of a glyph record
constexpr std::int32_t kMinFontFileSize = -32768; // point sizes, as the album's XML holds them
constexpr std::int32_t kMaxFontFileSize = 32767;
// The pixels that the pictures of one file may hold together (surfaces and
// every frame of the animations).
constexpr std::uint64_t kMaxFontFilePixels = std::uint64_t { 1 } << 26;

struct FontFileFont {
    std::string face; // CP949, without NUL
    std::int32_t size = 0;
    std::uint32_t style = 0;
    TEXTMETRICA metrics {};
    std::string itemId;
};

// The part of a glyph record that its glyph data writes.
struct GlyphRecordBody {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
    GLYPHMETRICS metrics {};
};

struct FontFileGlyph {
    std::size_t offset = 0; // of the record in the file
    std::int32_t fontIndex = 0; // among this file's fonts, unchecked
    std::uint32_t code = 0;
    std::int32_t horzScale = 0;
    GlyphRecordBody body;
    bool hasPayload = false; // W and H were both non-zero
    std::uint32_t type = 0;
    std::span<const std::uint8_t> payload; // in the file's bytes
};

struct FontFileContents {
    std::int32_t version = 0;
    std::vector<FontFileFont> fonts;
    std::vector<FontFileGlyph> glyphs;
};

// What a read gives: the contents, or where and why it was refused.
struct FontFileRead {
    bool ok = false;
    std::size_t offset = 0;
    std::string what;
    FontFileContents contents;
};

// Reads the whole file; payloads point into bytes, which must outlive them.
// Refused: a truncated record anywhere, a face without its NUL, an item id
// longer than 256 bytes, a point size outside 16 bits, glyphs without any
// font, and every count or size past the caps.
FontFileRead parseFontFile(std::span<const std::uint8_t> bytes);

// The writer's pieces. A face or item id too long for its field is cut at
// the last whole CP949 character that fits.
void appendFontFileHeader(std::vector<std::uint8_t>& out, std::uint32_t fontCount);
void appendFontRecord(std::vector<std::uint8_t>& out, std::string_view face, std::int32_t size, std::uint32_t style,
    const TEXTMETRICA& metrics, std::string_view itemId);
void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value);
void appendGlyphHead(std::vector<std::uint8_t>& out, std::uint32_t fontIndex, std::uint32_t code, std::int32_t horzScale);
// The body; type, length and payload follow only when W and H are both non-zero.
void appendGlyphBody(std::vector<std::uint8_t>& out, const GlyphRecordBody& body, std::uint32_t type,
    std::span<const std::uint8_t> payload);

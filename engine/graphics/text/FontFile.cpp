/*
 * Reads and writes the font file format, in pieces that must mirror each other field by field.
 * Reading goes from parseFontFile through readContents to the record readers, and the first
 * Refusal travels back up and ends the read. Writing has no driver here: the caller appends the
 * header, the font records, the glyph count with appendU32, and then a head and a body for each
 * glyph. The records carry no markers, so one field too many or too few shifts everything after
 * it.
 */
#include "engine/graphics/text/FontFile.h"

#include "platform/base/ByteReader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr std::size_t kTextMetricsBytes = 56;
constexpr std::size_t kGlyphMetricsBytes = 20;
// The least a font record can take, 32 + 8 + 56 = 96 bytes; with the 48 of a glyph record below,
// it lets readCount judge a count before anything is allocated for it.
constexpr std::size_t kFontRecordBytes = kFontFaceBytes + 8 + kTextMetricsBytes; // without the item id
constexpr std::size_t kGlyphRecordBytes = 28 + kGlyphMetricsBytes; // without the payload

// A refusal at the reader's position.
struct Refusal {
    std::size_t offset;
    std::string what;
};

template<class T>
void appendLe(std::vector<std::uint8_t>& out, T value, std::size_t bytes)
{
    // Widening a negative value extends its sign, so the low bytes are its two's complement: -2 in
    // 4 bytes is written as FE FF FF FF.
    const auto v = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// The text when it fits; else its longest prefix of at most maxBytes that
// ends between CP949 characters (a byte from 0x81 on leads a double-byte
// character). What fits stays as it is, so that a name read from a file is
// written back unchanged.
std::string_view cutToCharacters(std::string_view text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = static_cast<std::uint8_t>(text[i]) >= 0x81 ? 2 : 1;
        // With maxBytes 31 and 16 double-byte characters, the sixteenth would end at byte 32, so
        // the cut falls at 30. A lead byte at the very end of the text, without its second byte,
        // is left out too.
        if (i + length > maxBytes || i + length > text.size())
            break;
        i += length;
        end = i;
    }
    return text.substr(0, end);
}

// The text up to its first NUL.
std::string untilNul(std::span<const std::uint8_t> bytes)
{
    // Without a NUL, find answers the end and the whole range is taken.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t { 0 });
    return std::string(bytes.begin(), end);
}

bool readTextMetrics(ByteReader& in, TEXTMETRICA* m)
{
    std::int32_t longs[11];
    if (!in.i32leArray(longs))
        return false;
    // The 11 longs take 44 of the 56 bytes. Of the 12 left, nine are the character fields and the
    // last three are padding, read only to move past them.
    auto bytes = in.bytes(kTextMetricsBytes - sizeof longs);
    if (!bytes)
        return false;
    LONG* fields[] = { &m->tmHeight, &m->tmAscent, &m->tmDescent, &m->tmInternalLeading, &m->tmExternalLeading,
        &m->tmAveCharWidth, &m->tmMaxCharWidth, &m->tmWeight, &m->tmOverhang, &m->tmDigitizedAspectX,
        &m->tmDigitizedAspectY };
    for (std::size_t i = 0; i < 11; ++i)
        *fields[i] = longs[i];
    BYTE* chars[] = { &m->tmFirstChar, &m->tmLastChar, &m->tmDefaultChar, &m->tmBreakChar, &m->tmItalic,
        &m->tmUnderlined, &m->tmStruckOut, &m->tmPitchAndFamily, &m->tmCharSet };
    for (std::size_t i = 0; i < 9; ++i)
        *chars[i] = (*bytes)[i];
    return true;
}

bool readGlyphMetrics(ByteReader& in, GLYPHMETRICS* m)
{
    auto boxX = in.u32le();
    auto boxY = in.u32le();
    auto originX = in.i32le();
    auto originY = in.i32le();
    auto incX = in.i16le();
    auto incY = in.i16le();
    if (!boxX || !boxY || !originX || !originY || !incX || !incY)
        return false;
    *m = { *boxX, *boxY, { *originX, *originY }, *incX, *incY };
    return true;
}

std::optional<Refusal> readFont(ByteReader& in, std::int32_t version, FontFileFont* font)
{
    // Taken before the first field, so that every refusal names the start of the record and not
    // the field that failed.
    const std::size_t at = in.position();
    auto face = in.bytes(kFontFaceBytes);
    auto size = in.i32le();
    auto style = in.u32le();
    if (!face || !size || !style || !readTextMetrics(in, &font->metrics))
        return Refusal { at, "font record cut short" };
    if (std::find(face->begin(), face->end(), std::uint8_t { 0 }) == face->end())
        return Refusal { at, "face name without its end" };
    if (*size < kMinFontFileSize || *size > kMaxFontFileSize)
        return Refusal { at, "point size out of range" };
    font->face = untilNul(*face);
    font->size = *size;
    font->style = *style;
    // Version 100 and below end the record here. From 101 on a length always follows, even when
    // the id is empty.
    if (version <= kFontFileItemIdVersion)
        return std::nullopt;
    auto length = in.u32le();
    if (!length)
        return Refusal { at, "font record cut short" };
    if (*length > kMaxItemIdBytes)
        return Refusal { at, "item id too long" };
    auto id = in.bytes(*length);
    if (!id)
        return Refusal { at, "item id cut short" };
    // The length counts the closing NUL, which is dropped here; a length of 0 gives an empty id.
    font->itemId = untilNul(*id);
    return std::nullopt;
}

std::optional<Refusal> readGlyph(ByteReader& in, FontFileGlyph* glyph)
{
    const std::size_t at = in.position();
    auto fontIndex = in.i32le();
    auto code = in.u32le();
    auto scale = in.i32le();
    auto width = in.u32le();
    auto height = in.u32le();
    auto offsetX = in.i32le();
    auto offsetY = in.i32le();
    GLYPHMETRICS metrics {};
    if (!fontIndex || !code || !scale || !width || !height || !offsetX || !offsetY || !readGlyphMetrics(in, &metrics))
        return Refusal { at, "glyph record cut short" };
    // Checked ahead of the empty-picture return below, so the cap also holds for a record with
    // only one side at zero.
    if (*width > kMaxGlyphSide || *height > kMaxGlyphSide)
        return Refusal { at, "glyph picture too large" };
    *glyph = FontFileGlyph { at, *fontIndex, *code, *scale, { *width, *height, *offsetX, *offsetY, metrics }, false,
        0, {} };
    // The record ends here when either side is zero: no type or length follows, and the next bytes
    // belong to the next glyph.
    if (*width == 0 || *height == 0)
        return std::nullopt;
    auto type = in.u32le();
    auto length = in.u32le();
    if (!type || !length)
        return Refusal { at, "glyph record cut short" };
    if (*length > kMaxGlyphPayloadBytes)
        return Refusal { at, "glyph payload too large" };
    auto payload = in.bytes(*length);
    if (!payload)
        return Refusal { at, "glyph payload cut short" };
    glyph->hasPayload = true;
    glyph->type = *type;
    // A view into the caller's bytes, not a copy.
    glyph->payload = *payload;
    return std::nullopt;
}

// A count that the file holds room for: at most cap, and at least
// recordBytes for each record in what is left.
std::optional<Refusal> readCount(ByteReader& in, std::uint32_t cap, std::size_t recordBytes, const char* what,
    std::uint32_t* count)
{
    const std::size_t at = in.position();
    auto n = in.u32le();
    if (!n)
        return Refusal { at, std::string(what) + " count cut short" };
    if (*n > cap)
        return Refusal { at, std::string("too many ") + what + "s" };
    // Dividing avoids the overflow that multiplying the count could bring. With 1000 bytes left
    // and 96 per record, 10 fonts pass and 11 are refused, so the resize that follows in
    // readContents stays in proportion to the file.
    if (*n > in.remaining() / recordBytes)
        return Refusal { at, std::string(what) + " records cut short" };
    *count = *n;
    return std::nullopt;
}

std::optional<Refusal> readContents(ByteReader& in, FontFileContents* contents)
{
    auto version = in.i32le();
    if (!version)
        return Refusal { 0, "header cut short" };
    contents->version = *version;
    std::uint32_t fonts = 0;
    if (auto refused = readCount(in, kMaxFontFileFonts, kFontRecordBytes, "font", &fonts))
        return refused;
    contents->fonts.resize(fonts);
    for (FontFileFont& font : contents->fonts)
        if (auto refused = readFont(in, contents->version, &font))
            return refused;
    std::uint32_t glyphs = 0;
    if (auto refused = readCount(in, kMaxFontFileGlyphs, kGlyphRecordBytes, "glyph", &glyphs))
        return refused;
    // With no fonts, no glyph's index could be valid. When there are fonts, the indexes are kept
    // as read and not compared with their number.
    if (glyphs > 0 && fonts == 0)
        return Refusal { in.position(), "glyphs without a font" };
    contents->glyphs.resize(glyphs);
    for (FontFileGlyph& glyph : contents->glyphs)
        if (auto refused = readGlyph(in, &glyph))
            return refused;
    return std::nullopt;
}

} // namespace

FontFileRead parseFontFile(std::span<const std::uint8_t> bytes)
{
    FontFileRead read;
    ByteReader in(bytes);
    if (auto refused = readContents(in, &read.contents)) {
        read.offset = refused->offset;
        read.what = std::move(refused->what);
        // Drops the records read before the refusal, so a failed read hands out no partial
        // contents.
        read.contents = {};
        return read;
    }
    read.ok = true;
    return read;
}

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) { appendLe(out, value, 4); }

void appendFontFileHeader(std::vector<std::uint8_t>& out, std::uint32_t fontCount)
{
    appendLe(out, kFontFileVersion, 4);
    appendU32(out, fontCount);
}

void appendFontRecord(std::vector<std::uint8_t>& out, std::string_view face, std::int32_t size, std::uint32_t style,
    const TEXTMETRICA& m, std::string_view itemId)
{
    // One byte less than the field, so that the fill below adds at least one NUL, which readFont
    // insists on.
    const std::string_view name = cutToCharacters(face, kFontFaceBytes - 1);
    out.insert(out.end(), name.begin(), name.end());
    out.insert(out.end(), kFontFaceBytes - name.size(), 0);
    appendLe(out, size, 4);
    appendU32(out, style);
    // These two lists must keep the order of the field tables in readTextMetrics.
    for (LONG v : { m.tmHeight, m.tmAscent, m.tmDescent, m.tmInternalLeading, m.tmExternalLeading, m.tmAveCharWidth,
             m.tmMaxCharWidth, m.tmWeight, m.tmOverhang, m.tmDigitizedAspectX, m.tmDigitizedAspectY })
        appendLe(out, v, 4);
    for (BYTE v : { m.tmFirstChar, m.tmLastChar, m.tmDefaultChar, m.tmBreakChar, m.tmItalic, m.tmUnderlined,
             m.tmStruckOut, m.tmPitchAndFamily, m.tmCharSet })
        out.push_back(v);
    out.insert(out.end(), 3, 0); // the structure's padding
    const std::string_view id = cutToCharacters(itemId, kMaxItemIdBytes - 1);
    // An empty id is written as length 0 alone, without a NUL.
    if (id.empty()) {
        appendU32(out, 0);
        return;
    }
    // "abc" is written as length 4, the three letters and a NUL. The longest id, 255 bytes, gives
    // 256, the most that readFont takes.
    appendU32(out, static_cast<std::uint32_t>(id.size() + 1));
    out.insert(out.end(), id.begin(), id.end());
    out.push_back(0);
}

void appendGlyphHead(std::vector<std::uint8_t>& out, std::uint32_t fontIndex, std::uint32_t code, std::int32_t horzScale)
{
    appendU32(out, fontIndex);
    appendU32(out, code);
    appendLe(out, horzScale, 4);
}

void appendGlyphBody(std::vector<std::uint8_t>& out, const GlyphRecordBody& body, std::uint32_t type,
    std::span<const std::uint8_t> payload)
{
    appendU32(out, body.width);
    appendU32(out, body.height);
    appendLe(out, body.offsetX, 4);
    appendLe(out, body.offsetY, 4);
    const GLYPHMETRICS& m = body.metrics;
    appendU32(out, m.gmBlackBoxX);
    appendU32(out, m.gmBlackBoxY);
    appendLe(out, m.gmptGlyphOrigin.x, 4);
    appendLe(out, m.gmptGlyphOrigin.y, 4);
    appendLe(out, m.gmCellIncX, 2);
    appendLe(out, m.gmCellIncY, 2);
    // The same test as in readGlyph: type and length written after an empty picture would be read
    // as the start of the next record.
    if (body.width == 0 || body.height == 0)
        return;
    appendU32(out, type);
    appendU32(out, static_cast<std::uint32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
}

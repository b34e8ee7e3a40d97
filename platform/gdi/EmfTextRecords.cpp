/*
 * Turns the body of a metafile text or font record into plain values, and gives nothing for a
 * record it can't read whole. For text, the fixed fields are read first, then the string and the
 * spacing array are cut out of the record by their offsets. Wide strings give one code per unit,
 * so spacing and codes line up at once. Byte strings can give fewer codes than bytes, so their
 * spacing is read per byte and then summed per character. Nothing is kept between calls.
 */
#include "platform/gdi/EmfTextRecords.h"

#include "platform/base/Cp949.h"

#include <algorithm>
#include <span>

namespace {

// Bytes of a text record before its variable part: the record frame,
// bounds, graphics mode and scales, then the text's reference point,
// count, string offset, options, rectangle (left out with kEtoNoRect) and
// spacing offset.
constexpr std::size_t kTextFixedBytes = 76;
// A record with kEtoNoRect therefore has 76 - 16 = 60 fixed bytes.
constexpr std::size_t kRectBytes = 16;

// Characters of a face name, its terminating zero included.
constexpr std::size_t kFaceNameUnits = 32;

bool cp949Lead(std::uint8_t b) { return b >= 0x81 && b <= 0xFE; }
bool cp949Trail(std::uint8_t b) { return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE); }

// One code per UTF-16 unit.
std::vector<UINT> codesOfUnits(ByteReader units, std::size_t count)
{
    // A unit without a CP949 form still yields one code, which keeps codes and spacing the same
    // length. Surrogate halves are converted separately, each as a unit of its own.
    std::vector<UINT> codes;
    codes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The read is not checked: the caller's slice holds exactly count * 2 bytes.
        const char16_t unit = *units.u16le();
        if (unit < 0x80) {
            codes.push_back(unit);
            continue;
        }
        const std::string bytes = utf16ToCp949(std::u16string_view(&unit, 1));
        if (bytes.size() == 2)
            codes.push_back(static_cast<UINT>(static_cast<std::uint8_t>(bytes[0]) << 8 | static_cast<std::uint8_t>(bytes[1])));
        else if (bytes.size() == 1)
            codes.push_back(static_cast<std::uint8_t>(bytes[0]));
        else
            codes.push_back('?');
    }
    return codes;
}

// One code per character, with the index of each character's first byte.
std::vector<UINT> codesOfBytes(std::span<const std::uint8_t> bytes, std::vector<std::size_t>& starts)
{
    std::vector<UINT> codes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        starts.push_back(i);
        // A lead byte at the end of the string, or before a byte that can't be a trail, stands as
        // a code of its own. The bytes B0 A1 41 give the codes 0xB0A1 and 0x41 with the starts 0
        // and 2.
        if (cp949Lead(bytes[i]) && i + 1 < bytes.size() && cp949Trail(bytes[i + 1])) {
            codes.push_back(static_cast<UINT>(bytes[i]) << 8 | bytes[i + 1]);
            ++i;
        } else {
            codes.push_back(bytes[i]);
        }
    }
    return codes;
}

struct TextFields {
    std::int32_t x, y;
    std::uint32_t count, offString, options, offDx;
    std::int32_t rect[4];
};

std::optional<TextFields> readTextFields(ByteReader& r)
{
    TextFields f {};
    std::int32_t point[2];
    if (!r.skip(16 + 12) || !r.i32leArray(point)) // bounds, graphics mode and scales
        return std::nullopt;
    auto count = r.u32le(), offString = r.u32le(), options = r.u32le();
    if (!options || (!(*options & kEtoNoRect) && !r.i32leArray(f.rect)))
        return std::nullopt;
    auto offDx = r.u32le();
    if (!offDx)
        return std::nullopt;
    f.x = point[0];
    f.y = point[1];
    f.count = *count;
    f.offString = *offString;
    f.options = *options;
    f.offDx = *offDx;
    return f;
}

// The spacing of the record: per byte or unit, a pair per character with kEtoPdy.
bool readSpacing(const ByteReader& record, const TextFields& f, std::size_t fixedBytes, EmfText& text)
{
    // dx and dy stay empty here, which means the font's own advances.
    if (f.offDx == 0 || f.count == 0)
        return true;
    const bool pairs = (f.options & kEtoPdy) != 0;
    // The caller has held count to kMaxTextChars, so this is at most 8192 * 2 values, or 65536
    // bytes, and can't overflow.
    const std::size_t values = f.count * (pairs ? 2u : 1u);
    auto spacing = record.slice(f.offDx, values * 4);
    // The offset counts from the start of the record, frame included, so one below fixedBytes
    // would read the fixed fields as spacing.
    if (f.offDx < fixedBytes || !spacing)
        return false;
    text.dx.resize(f.count);
    if (pairs)
        text.dy.resize(f.count);
    // With pairs the values alternate: 7, 0, 9, 1 gives dx 7, 9 and dy 0, 1. The slice was sized
    // for exactly these reads.
    for (std::size_t i = 0; i < f.count; ++i) {
        text.dx[i] = *spacing->i32le();
        if (pairs)
            text.dy[i] = *spacing->i32le();
    }
    return true;
}

// A double-byte character advances by the spacing of both its bytes.
void joinByteSpacing(const std::vector<std::size_t>& starts, std::size_t bytes, std::vector<std::int32_t>& spacing)
{
    // Empty means no spacing array, or for dy a record without kEtoPdy, and must stay empty.
    if (spacing.empty())
        return;
    std::vector<std::int32_t> joined(starts.size());
    for (std::size_t c = 0; c < starts.size(); ++c) {
        // A character ends where the next one starts, the last one at the end of the string.
        // Starts 0 and 2 over 3 bytes with spacing 6, 6, 7 give 12 and 7.
        const std::size_t end = c + 1 < starts.size() ? starts[c + 1] : bytes;
        long long sum = 0;
        for (std::size_t i = starts[c]; i < end; ++i)
            sum += spacing[i];
        // Two large advances can exceed 32 bits, so the sum is made in a wider type and held to
        // the range.
        joined[c] = static_cast<std::int32_t>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
    }
    spacing = std::move(joined);
}

} // namespace

std::optional<EmfText> readEmfText(ByteReader& record, bool wide)
{
    auto f = readTextFields(record);
    // The count is checked before any size is computed from it or memory reserved for it.
    if (!f || f->count > kMaxTextChars)
        return std::nullopt;
    const std::size_t fixedBytes = kTextFixedBytes - (f->options & kEtoNoRect ? kRectBytes : 0);
    const std::size_t stringBytes = f->count * (wide ? 2u : 1u);
    auto string = record.slice(f->offString, stringBytes);
    // An empty text is accepted whatever its string offset says.
    if (f->count > 0 && (f->offString < fixedBytes || !string))
        return std::nullopt;
    EmfText text;
    text.x = f->x;
    text.y = f->y;
    text.options = f->options;
    std::copy(std::begin(f->rect), std::end(f->rect), text.rect);
    if (!readSpacing(record, *f, fixedBytes, text))
        return std::nullopt;
    if (f->count == 0)
        return text;
    if (wide) {
        text.codes = codesOfUnits(*string, f->count);
        return text;
    }
    std::vector<std::size_t> starts;
    text.codes = codesOfBytes(string->rest(), starts);
    joinByteSpacing(starts, f->count, text.dx);
    joinByteSpacing(starts, f->count, text.dy);
    return text;
}

std::optional<EmfLogFont> readEmfLogFont(ByteReader& r)
{
    std::int32_t v[5]; // height, width, escapement, orientation, weight
    if (!r.i32leArray(v))
        return std::nullopt;
    // All eight bytes are taken although three are used, because the face name follows them.
    auto flags = r.bytes(8); // italic, underline, strike-out, character set, precisions, quality, pitch
    auto face = r.bytes(kFaceNameUnits * 2);
    if (!flags || !face)
        return std::nullopt;
    EmfLogFont font;
    font.height = v[0];
    font.escapement = v[2];
    font.weight = v[4];
    font.italic = (*flags)[0] != 0;
    font.underline = (*flags)[1] != 0;
    font.strikeOut = (*flags)[2] != 0;
    std::u16string name;
    ByteReader units(*face);
    // A name that fills all 32 units has no terminating zero and is taken whole; units after a
    // zero are ignored.
    for (std::size_t i = 0; i < kFaceNameUnits; ++i) {
        const char16_t unit = *units.u16le();
        if (unit == 0)
            break;
        name.push_back(unit);
    }
    font.faceName = utf16ToCp949(name);
    return font;
}

/*
 * Builds BMP files in memory from recipes, decodes them and compares the pixels with the picture
 * each recipe was made from. Pictures are kept as rows of indexes or colours, top row first,
 * whatever order the file stores. One formula feeds both the encoded data and the expected rows.
 * Further tests use hand-written run-length streams, random pictures, unusual masks, damaged
 * headers and data that ends early: a refused picture gives a null buffer, while pixels missing
 * from an accepted one are filled in.
 */
#include "engine/graphics/codec/BmpDecoder.h"

#include "tests/support/BmpWriter.h"
#include "tests/support/TempDir.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::uint32_t>>; // 0xAARRGGBB or indexes, top row first

// A refused picture leaves pixels null, and at and rows read through it without asking, so check
// it first.
struct Decoded {
    PixelBuffer pixels;
    int width = 0, height = 0, pitch = 0;
    std::uint32_t at(int x, int y) const
    {
        // Rows lie pitch bytes apart, which can be more than width * 4. The bytes of a pixel are
        // blue, green, red, alpha: 10, 11, 12, 255 reads as 0xFF0C0B0A.
        const std::uint8_t* p = pixels.get() + y * pitch + x * 4;
        return static_cast<std::uint32_t>(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
    Rows rows() const
    {
        Rows r(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                r[static_cast<std::size_t>(y)].push_back(at(x, y));
        return r;
    }
};

Decoded decode(const std::vector<std::uint8_t>& bmp, unsigned flags = 0)
{
    Decoded d;
    // An exactly sized heap copy, so that ASan sees any read past the end.
    auto copy = std::make_unique<std::uint8_t[]>(bmp.size());
    std::copy(bmp.begin(), bmp.end(), copy.get());
    d.pixels = decodeBmpMemory(copy.get(), bmp.size(), &d.width, &d.height, &d.pitch, flags, allocDecodedRows,
        convertDecodedRow);
    return d;
}

// Sixteen colours whose channels are multiples of 8, so that 5- and 6-bit
// fields hold them exactly.
const std::vector<std::uint32_t> kColours = { 0x000000, 0xF80000, 0x00F800, 0x0000F8, 0xF8F8F8, 0x808080, 0x102030,
    0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x18C048, 0xE87808, 0x20A8B0, 0x9838D8, 0x58F010 };

// A 5 by 3 picture: odd widths make every depth pad its rows.
constexpr int kW = 5;
constexpr int kH = 3;
// The index follows from the position alone, so a test can work out a single pixel without the
// whole picture. With 16 colours, x 4 and y 2 give 28 + 6 + 8 = 42, which is index 10.
std::uint32_t indexAt(int x, int y, int colours) { return static_cast<std::uint32_t>((x * 7 + y * 3 + x * y) % colours); }

Rows indexRows(int colours)
{
    Rows r(kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            r[static_cast<std::size_t>(y)].push_back(indexAt(x, y, colours));
    return r;
}

// Works on a copy, so one picture can be mapped to file values for the recipe and to opaque
// colours for the expectation.
template<typename F>
Rows mapRows(const Rows& in, F f)
{
    Rows out = in;
    for (auto& row : out)
        for (auto& v : row)
            v = f(v);
    return out;
}

std::uint32_t opaque(std::uint32_t rgb) { return 0xFF000000u | rgb; }

// Keeps the top five bits of each channel: 0xF80000 becomes 31 << 10, or 0x7C00. The three bits
// dropped are 0 throughout kColours, so decoding gives the same colour back.
std::uint32_t to555(std::uint32_t c) { return ((c >> 19) & 31) << 10 | ((c >> 11) & 31) << 5 | ((c >> 3) & 31); }
// Green keeps six bits here: 0x00F800 gives 62 << 5, or 0x07C0.
std::uint32_t to565(std::uint32_t c) { return ((c >> 19) & 31) << 11 | ((c >> 10) & 63) << 5 | ((c >> 3) & 31); }

struct DepthCase {
    const char* name;
    BmpRecipe recipe;
    Rows expected;
};

// A negative height marks a top-down file, and packBmpRows must be told the same order or header
// and data would disagree. colours may be at most 16, the length of kColours, and the indexes must
// fit in bits.
BmpRecipe indexed(int bits, int colours, bool topDown = false)
{
    BmpRecipe s;
    s.width = kW;
    s.height = topDown ? -kH : kH;
    s.bitsPerPixel = bits;
    s.palette.assign(kColours.begin(), kColours.begin() + colours);
    s.pixelData = packBmpRows(indexRows(colours), bits, topDown);
    return s;
}

// values are pixels already in the file's layout for this depth, so the caller converts colours
// first. For compression 3 the caller also sets the masks on the returned recipe.
BmpRecipe truecolour(int bits, std::uint32_t compression, const Rows& values, bool topDown = false)
{
    BmpRecipe s;
    s.width = kW;
    s.height = topDown ? -kH : kH;
    s.bitsPerPixel = bits;
    s.compression = compression;
    s.pixelData = packBmpRows(values, bits, topDown);
    return s;
}

// Takes header fields and palette from indexed, then replaces the packed pixels with a run-length
// stream. Compression 1 is RLE8 and 2 is RLE4, so the number must agree with the bit depth.
BmpRecipe runLength(bool nibbles, int colours)
{
    BmpRecipe s = indexed(nibbles ? 4 : 8, colours);
    std::vector<std::vector<std::uint8_t>> rows;
    for (const auto& r : indexRows(colours))
        rows.emplace_back(r.begin(), r.end());
    s.compression = nibbles ? 2 : 1;
    s.pixelData = encodeBmpRle(rows, nibbles);
    return s;
}

std::vector<DepthCase> depthCases()
{
    // All cases but the 1-bit ones expect the same opaque picture; only the way the file stores it
    // differs.
    auto colourOf = [](std::uint32_t i) { return opaque(kColours[i]); };
    const Rows rgb = mapRows(indexRows(16), [](std::uint32_t i) { return kColours[i]; });
    std::vector<DepthCase> cases;
    cases.push_back({ "1 bit", indexed(1, 2), mapRows(indexRows(2), colourOf) });
    cases.push_back({ "4 bits", indexed(4, 16), mapRows(indexRows(16), colourOf) });
    cases.push_back({ "8 bits", indexed(8, 16), mapRows(indexRows(16), colourOf) });
    cases.push_back({ "8 bits top-down", indexed(8, 16, true), mapRows(indexRows(16), colourOf) });
    cases.push_back({ "1 bit top-down", indexed(1, 2, true), mapRows(indexRows(2), colourOf) });
    cases.push_back({ "24 bits", truecolour(24, 0, rgb), mapRows(rgb, opaque) });
    cases.push_back({ "24 bits top-down", truecolour(24, 0, rgb, true), mapRows(rgb, opaque) });
    // The fourth byte of a 32-bit pixel is not alpha.
    cases.push_back({ "32 bits", truecolour(32, 0, mapRows(rgb, [](std::uint32_t c) { return c | 0x5A000000u; })),
        mapRows(rgb, opaque) });
    cases.push_back({ "16 bits 5-5-5", truecolour(16, 0, mapRows(rgb, to555)), mapRows(rgb, opaque) });
    // Compression 3 says that the file names its own channel masks; the plain 16-bit case above is
    // read as 5-5-5.
    BmpRecipe fields565 = truecolour(16, 3, mapRows(rgb, to565));
    fields565.masks = { 0xF800, 0x07E0, 0x001F };
    cases.push_back({ "16 bits bit fields 5-6-5", fields565, mapRows(rgb, opaque) });
    // 124 bytes is the length of the V5 info header, in which the masks are fields of the header
    // itself. The picture must not change.
    BmpRecipe fields565v5 = fields565;
    fields565v5.infoSize = 124;
    cases.push_back({ "16 bits bit fields in a long info header", fields565v5, mapRows(rgb, opaque) });
    // Shifting by 8 puts the channels in the top three bytes, so a decoder that ignored the masks
    // would give other colours.
    BmpRecipe fields32 = truecolour(32, 3, mapRows(rgb, [](std::uint32_t c) { return c << 8; }), true);
    fields32.masks = { 0xFF000000, 0x00FF0000, 0x0000FF00 };
    cases.push_back({ "32 bits bit fields top-down", fields32, mapRows(rgb, opaque) });
    cases.push_back({ "RLE8", runLength(false, 16), mapRows(indexRows(16), colourOf) });
    cases.push_back({ "RLE4", runLength(true, 16), mapRows(indexRows(16), colourOf) });
    return cases;
}

} // namespace

TEST(BmpDecode, EveryDepthAndCompression)
{
    for (const auto& c : depthCases()) {
        SCOPED_TRACE(c.name);
        Decoded d = decode(makeBmp(c.recipe));
        ASSERT_TRUE(d.pixels);
        EXPECT_EQ(d.width, kW);
        EXPECT_EQ(d.height, kH);
        EXPECT_EQ(d.pitch, kW * 4);
        EXPECT_EQ(d.rows(), c.expected);
    }
}

TEST(BmpDecode, RowsOfThreePixelsAreTwelveBytesAndComeOutTopFirst)
{
    BmpRecipe s;
    s.width = 3;
    s.height = 2;
    // Nine pixel bytes are padded to twelve, a multiple of 4. The 0xEE bytes would show up as
    // colour if padding were taken for pixels.
    s.pixelData = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xEE, 0xEE, 0xEE, // bottom row and its padding
        10, 11, 12, 13, 14, 15, 16, 17, 18, 0xEE, 0xEE, 0xEE };
    // Three pixels need 12 bytes, which this flag raises to the next power of two, 16.
    Decoded d = decode(makeBmp(s), kDecodePow2Pitch);
    ASSERT_TRUE(d.pixels);
    EXPECT_EQ(d.pitch, 16);
    // The top left pixel comes from the second stored row: its bytes 10, 11, 12 are blue, green
    // and red.
    EXPECT_EQ(d.at(0, 0), 0xFF0C0B0Au);
    EXPECT_EQ(d.at(2, 0), 0xFF121110u);
    EXPECT_EQ(d.at(0, 1), 0xFF030201u);
    EXPECT_EQ(d.at(2, 1), 0xFF090807u);
}

TEST(BmpDecode, RunLengthCommands)
{
    // A count above 0 repeats the byte after it. A 0 is followed by 0 for end of line, 1 for end
    // of bitmap, 2 for a delta in x and y, or a length of 3 or more for an absolute run, padded to
    // an even number of bytes. The first line of a stream is the bottom row. In the delta case
    // index 3 lands at x 0, the delta then moves from x 1 to x 3 and one row up, and 5 lands
    // there. Pixels that no command reaches have index 0.
    struct Case {
        const char* name;
        bool nibbles;
        int width, height;
        std::vector<std::uint8_t> stream;
        Rows expected; // indexes, top row first
    } cases[] = {
        { "runs and end of lines", false, 4, 2, { 4, 1, 0, 0, 2, 2, 2, 3, 0, 0, 0, 1 }, { { 2, 2, 3, 3 }, { 1, 1, 1, 1 } } },
        { "end of bitmap after the first row", false, 3, 3, { 3, 5, 0, 1, 3, 6, 3, 6 },
            { { 0, 0, 0 }, { 0, 0, 0 }, { 5, 5, 5 } } },
        { "absolute run padded to 16 bits", false, 4, 1, { 0, 3, 7, 8, 9, 0, 1, 4, 0, 1 }, { { 7, 8, 9, 4 } } },
        { "delta skips pixels and rows", false, 4, 3, { 1, 3, 0, 2, 2, 1, 1, 5, 0, 0, 1, 6, 0, 1 },
            { { 6, 0, 0, 0 }, { 0, 0, 0, 5 }, { 3, 0, 0, 0 } } },
        { "runs past the row's end are cut", false, 3, 2, { 9, 4, 0, 0, 2, 5, 0, 1 }, { { 5, 5, 0 }, { 4, 4, 4 } } },
        { "absolute run past the row's end", false, 2, 1, { 0, 4, 1, 2, 3, 4, 0, 1 }, { { 1, 2 } } },
        { "delta past the picture", false, 2, 2, { 1, 3, 0, 2, 200, 200, 1, 4 }, { { 0, 0 }, { 3, 0 } } },
        { "data ends inside an absolute run", false, 4, 2, { 2, 1, 0, 0, 0, 4, 7, 8 }, { { 7, 8, 0, 0 }, { 1, 1, 0, 0 } } },
        { "data ends inside a command", false, 2, 2, { 2, 1, 0 }, { { 0, 0 }, { 1, 1 } } },
        { "data ends after one byte", false, 2, 1, { 0 }, { { 0, 0 } } },
        { "RLE4 runs alternate nibbles", true, 5, 1, { 5, 0x12, 0, 1 }, { { 1, 2, 1, 2, 1 } } },
        { "RLE4 absolute run of odd length", true, 5, 1, { 0, 3, 0x34, 0x50, 2, 0x99, 0, 1 }, { { 3, 4, 5, 9, 9 } } },
        { "RLE4 absolute run padded to 16 bits", true, 7, 1, { 0, 5, 0x12, 0x34, 0x50, 0, 2, 0x66, 0, 1 },
            { { 1, 2, 3, 4, 5, 6, 6 } } },
    };
    // Sixteen different greys from 0 to 0xE1E1E1, so a wrong index shows as a wrong colour.
    std::vector<std::uint32_t> palette;
    for (std::uint32_t i = 0; i < 16; ++i)
        palette.push_back(i * 0x0F0F0F);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BmpRecipe s;
        s.width = c.width;
        s.height = c.height;
        s.bitsPerPixel = c.nibbles ? 4 : 8;
        s.compression = c.nibbles ? 2 : 1;
        s.palette = palette;
        s.pixelData = c.stream;
        Decoded d = decode(makeBmp(s));
        ASSERT_TRUE(d.pixels);
        EXPECT_EQ(d.rows(), mapRows(c.expected, [](std::uint32_t i) { return opaque(i * 0x0F0F0F); }));
    }
}

TEST(BmpDecode, RandomRunLengthPicturesDecodeToTheirIndexes)
{
    // The seed is fixed and printed, so a failing round can be repeated with the same pictures.
    const unsigned seed = 20261231;
    std::printf("seed %u\n", seed);
    std::mt19937 rng(seed);
    for (bool nibbles : { false, true }) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(testing::Message() << (nibbles ? "RLE4" : "RLE8") << " round " << round);
            const int w = 1 + static_cast<int>(rng() % 40);
            const int h = 1 + static_cast<int>(rng() % 10);
            const unsigned colours = nibbles ? 16 : 256;
            std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(h));
            for (auto& row : rows) {
                std::uint8_t v = 0;
                for (int x = 0; x < w; ++x) {
                    // A new value is drawn for about one pixel in three and the others repeat the
                    // last one, so rows mix long runs with single pixels.
                    if (rng() % 3 == 0)
                        v = static_cast<std::uint8_t>(rng() % colours);
                    row.push_back(v);
                }
            }
            BmpRecipe s;
            s.width = w;
            s.height = h;
            s.bitsPerPixel = nibbles ? 4 : 8;
            s.compression = nibbles ? 2 : 1;
            // Each index gets its own colour, and the xor makes the three channels unequal, so
            // swapped channels are noticed as well as wrong indexes.
            for (std::uint32_t i = 0; i < colours; ++i)
                s.palette.push_back(i * 0x010101u ^ 0x123456u);
            s.pixelData = encodeBmpRle(rows, nibbles);
            Decoded d = decode(makeBmp(s));
            ASSERT_TRUE(d.pixels);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(d.at(x, y), opaque(s.palette[rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]]))
                        << x << "," << y;
        }
    }
}

// The top bit of a field goes to bit 7 of its channel. A short field leaves zeros below it, so
// five set bits give 0xF8 and not 0xFF; a long one loses its lowest bits. In 0x3FF801FF the
// ten-bit fields are 0x3FF, 0x200 and 0x1FF, which give 0xFF, 0x80 and 0x7F.
TEST(BmpDecode, BitFieldMasks)
{
    struct Case {
        const char* name;
        int bits;
        std::array<std::uint32_t, 3> masks;
        std::uint32_t pixel;
        std::uint32_t expected;
    } cases[] = {
        { "5-5-5 white", 16, { 0x7C00, 0x03E0, 0x001F }, 0x7FFF, 0xFFF8F8F8 },
        { "5-6-5 green only", 16, { 0xF800, 0x07E0, 0x001F }, 0x07E0, 0xFF00FC00 },
        { "4-4-4 fields move up", 16, { 0x0F00, 0x00F0, 0x000F }, 0x0A5F, 0xFFA050F0 },
        { "8-8-8 in the low bytes", 32, { 0x00FF0000, 0x0000FF00, 0x000000FF }, 0x00123456, 0xFF123456 },
        { "10-10-10 keep their top bits", 32, { 0x3FF00000, 0x000FFC00, 0x000003FF }, 0x3FF801FF, 0xFFFF807F },
        { "a zero mask gives 0", 32, { 0, 0x0000FF00, 0x000000FF }, 0xFFFFFFFF, 0xFF00FFFF },
        { "all masks zero", 16, { 0, 0, 0 }, 0xFFFF, 0xFF000000 },
        { "one-bit fields", 16, { 0x4, 0x2, 0x1 }, 0x5, 0xFF800080 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BmpRecipe s;
        s.width = 1;
        s.height = 1;
        s.bitsPerPixel = c.bits;
        s.compression = 3;
        s.masks = c.masks;
        s.pixelData = packBmpRows({ { c.pixel } }, c.bits);
        Decoded d = decode(makeBmp(s));
        ASSERT_TRUE(d.pixels);
        EXPECT_EQ(d.at(0, 0), c.expected);
    }
}

// The size written in the file header may be 0, too small or huge without changing the picture.
// The same bytes are decoded from memory as well, and both ways must give equal rows.
TEST(BmpDecode, FilesUseTheirRealLength)
{
    TempDir dir;
    for (long long sizeField : { -1LL, 0LL, 14LL, 0x7FFFFFFFLL }) {
        SCOPED_TRACE(sizeField);
        BmpRecipe s = indexed(8, 16);
        s.fileSizeField = sizeField;
        const auto bytes = makeBmp(s);
        writeBytes(dir.file("a.bmp"), bytes);
        Decoded f;
        f.pixels = decodeBmpFile(dir.file("a.bmp").c_str(), &f.width, &f.height, &f.pitch, 0, allocDecodedRows,
            convertDecodedRow);
        ASSERT_TRUE(f.pixels);
        EXPECT_EQ(f.rows(), decode(bytes).rows());
    }
    int w = 0, h = 0, pitch = 0;
    // A file that cannot be opened and one that holds no bytes both give a null buffer.
    EXPECT_FALSE(decodeBmpFile(dir.file("missing.bmp").c_str(), &w, &h, &pitch, 0, allocDecodedRows, convertDecodedRow));
    writeBytes(dir.file("empty.bmp"), std::string());
    EXPECT_FALSE(decodeBmpFile(dir.file("empty.bmp").c_str(), &w, &h, &pitch, 0, allocDecodedRows, convertDecodedRow));
}

TEST(BmpDecode, DamagedHeadersAreRefused)
{
    // Starts from a recipe that decodes well, so the change made to it is what gets the file
    // refused.
    auto with = [](auto change) {
        BmpRecipe s = indexed(8, 16);
        change(s);
        return makeBmp(s);
    };
    // Shortens the finished file, whose headers still describe the full one. n must be below the
    // size, since resize would otherwise append zeros.
    auto cut = [](std::vector<std::uint8_t> b, std::size_t n) {
        b.resize(n);
        return b;
    };
    // The file header takes 14 bytes and the info header 40, so cuts at 12 and 40 fall inside
    // them; the masks follow from 54 to 66, and 58 cuts them. INT_MIN has no positive counterpart
    // in an int, so it cannot be negated like other top-down heights. In the case of too many
    // pixels each side is allowed by itself and only the product is too large.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bmp;
    } cases[] = {
        { "cut inside the file header", cut(makeBmp(indexed(8, 16)), 12) },
        { "cut inside the info header", cut(makeBmp(indexed(8, 16)), 40) },
        { "core info header of 12 bytes", with([](BmpRecipe& s) { s.infoSize = 12; }) },
        { "info header of 39 bytes", with([](BmpRecipe& s) { s.infoSize = 39; }) },
        { "jpeg compression", with([](BmpRecipe& s) { s.compression = 4; }) },
        { "png compression", with([](BmpRecipe& s) { s.compression = 5; }) },
        { "unknown compression", with([](BmpRecipe& s) { s.compression = 0x7FFF; }) },
        { "2 bits a pixel", with([](BmpRecipe& s) { s.bitsPerPixel = 2; }) },
        { "0 bits a pixel", with([](BmpRecipe& s) { s.bitsPerPixel = 0; }) },
        { "bit fields at 24 bits", with([](BmpRecipe& s) { s.bitsPerPixel = 24; s.compression = 3; }) },
        { "bit fields at 8 bits", with([](BmpRecipe& s) { s.compression = 3; }) },
        { "width 0", with([](BmpRecipe& s) { s.width = 0; }) },
        { "negative width", with([](BmpRecipe& s) { s.width = -5; }) },
        { "height 0", with([](BmpRecipe& s) { s.height = 0; }) },
        { "most negative height", with([](BmpRecipe& s) { s.height = INT_MIN; }) },
        { "too wide", with([](BmpRecipe& s) { s.width = kMaxImageSide + 1; }) },
        { "too many pixels", with([](BmpRecipe& s) { s.width = kMaxImageSide; s.height = kMaxImageSide; }) },
        { "pixel offset past the end", with([](BmpRecipe& s) { s.pixelOffsetField = 0x7FFFFFF0; }) },
        { "pixel offset at the end", with([](BmpRecipe& s) { s.pixelData.clear(); }) },
        { "bit field masks cut off", cut(makeBmp(truecolour(16, 3, { { 1 } })), 58) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Decoded d = decode(c.bmp);
        EXPECT_FALSE(d.pixels);
    }
}

TEST(BmpDecode, MissingDataDecodesAsZeros)
{
    const std::uint32_t first = opaque(kColours[0]);
    // expected is called with y 0 as the top row. A failed ASSERT leaves only this lambda, so the
    // blocks that follow still run.
    auto expectRows = [](const Decoded& d, auto expected) {
        ASSERT_TRUE(d.pixels);
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x)
                EXPECT_EQ(d.at(x, y), expected(x, y)) << x << "," << y;
    };
    {
        SCOPED_TRACE("pixel data ends inside the middle row");
        BmpRecipe s = indexed(8, 16);
        s.pixelData.resize(8 + 3); // the bottom row (8 bytes with padding) and part of the next
        // Eleven bytes hold the whole bottom row, y 2, and three pixels of y 1. The rest counts as
        // index 0 and takes the first palette colour.
        expectRows(decode(makeBmp(s)), [&](int x, int y) {
            if (y == 2 || (y == 1 && x < 3))
                return opaque(kColours[indexAt(x, y, 16)]);
            return first;
        });
    }
    {
        SCOPED_TRACE("24-bit data ends inside a pixel");
        BmpRecipe s = truecolour(24, 0, { { 0x112233, 0x445566 } });
        s.width = 2;
        s.height = 1;
        s.pixelData.resize(4);
        // The fourth byte is 0x66, the blue of the second pixel. Its green and red are missing and
        // count as 0.
        expectRows(decode(makeBmp(s)), [](int x, int) { return x == 0 ? 0xFF112233u : 0xFF000066u; });
    }
    {
        SCOPED_TRACE("palette larger than the file");
        BmpRecipe s = indexed(8, 2);
        s.colorsUsed = 1000;
        s.pixelData = { 1, 1, 1, 1 };
        s.width = 4;
        s.height = 1;
        // 256 entries are taken as far as the file holds them; the rest are black.
        expectRows(decode(makeBmp(s)), [](int, int) { return opaque(kColours[1]); });
        s.pixelData = { 255, 255, 255, 255 };
        expectRows(decode(makeBmp(s)), [](int, int) { return 0xFF000000u; });
    }
    {
        SCOPED_TRACE("indexes past the palette are black");
        BmpRecipe s = indexed(8, 2);
        s.width = 3;
        s.height = 1;
        // The fourth byte only pads the row; index 200 lies past the two palette entries.
        s.pixelData = { 0, 1, 200, 0 };
        expectRows(decode(makeBmp(s)), [](int x, int) {
            return x == 0 ? opaque(kColours[0]) : x == 1 ? opaque(kColours[1]) : 0xFF000000u;
        });
    }
}

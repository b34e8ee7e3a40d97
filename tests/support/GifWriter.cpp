/*
 * Writes GIF files from recipes and holds the pieces to build odd ones: LZW codes, sub-blocks,
 * interlacing and application extensions. For each frame makeGif puts the rows in file order, runs
 * them through lzwEncode and cuts the code stream with subBlocks, unless the recipe brings raw
 * image data. The extension functions return whole blocks, which a recipe can place before a frame
 * or before the trailer. Values are mostly written as given, so a recipe can contradict itself on
 * purpose.
 */
#include "tests/support/GifWriter.h"

#include <cstring>
#include <unordered_map>

namespace {

void put16(Bytes& b, int v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The size field n of a table of 2^(n+1) entries, and the entries padded to it.
int tableSizeField(std::size_t entries)
{
    // Five entries stop at n = 2, a table of 8. The cap of 7 means 256 entries, and putTable
    // writes none beyond them.
    int n = 0;
    while ((std::size_t { 2 } << n) < entries && n < 7)
        ++n;
    return n;
}

void putTable(Bytes& b, const std::vector<std::uint32_t>& table)
{
    const std::size_t entries = std::size_t { 2 } << tableSizeField(table.size());
    for (std::size_t i = 0; i < entries; ++i) {
        const std::uint32_t c = i < table.size() ? table[i] : 0;
        b.push_back(static_cast<std::uint8_t>(c >> 16));
        b.push_back(static_cast<std::uint8_t>(c >> 8));
        b.push_back(static_cast<std::uint8_t>(c));
    }
}

// Packs codes of varying width into bytes, lowest bit first, as GIF wants them. Fewer than 8 bits
// stay in m_acc between calls, so a 12-bit code always fits. The 3-bit codes 4, 1, 5 add up to
// 0x14C and come out as 4C 01.
class BitWriter {
public:
    void put(int code, int bits)
    {
        m_acc |= static_cast<std::uint32_t>(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_out.push_back(static_cast<std::uint8_t>(m_acc));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Fills the last byte up with zero bits. It leaves the pending bits in place, so it is to be
    // called once, after the last put.
    Bytes finish()
    {
        if (m_count > 0)
            m_out.push_back(static_cast<std::uint8_t>(m_acc));
        return m_out;
    }

private:
    Bytes m_out;
    std::uint32_t m_acc = 0;
    int m_count = 0;
};

} // namespace

// Keeps the longest string known so far as the code in current and writes it when the next index
// no longer extends it. Each index must be below the clear code, 1 << minCodeSize, or it would be
// read as a control code or a table entry.
Bytes lzwEncode(const Bytes& indexes, int minCodeSize)
{
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    BitWriter out;
    std::unordered_map<std::uint32_t, int> table;
    int size = minCodeSize + 1;
    int next = clear + 2;
    out.put(clear, size);
    if (indexes.empty()) {
        out.put(end, size);
        return out.finish();
    }
    int current = indexes[0];
    for (std::size_t i = 1; i < indexes.size(); ++i) {
        // The prefix code sits above the 8 bits of the index; codes stay below 4096, so no two
        // pairs share a key.
        const std::uint32_t key = static_cast<std::uint32_t>(current) << 8 | indexes[i];
        if (auto it = table.find(key); it != table.end()) {
            current = it->second;
            continue;
        }
        out.put(current, size);
        if (next < 4096) {
            // With a minimum code size of 2 the first free code is 6 at 3 bits; handing out 8
            // makes next 9, and the codes go to 4 bits.
            table[key] = next++;
            // The reader widens its codes once its table reaches 2^size entries,
            // one code behind this table.
            if (next > (1 << size) && size < 12)
                ++size;
        } else {
            // With all 4096 codes used, the clear code still goes out at the old width; only then
            // do both sides start over with an empty table. The pair at hand gets no entry.
            out.put(clear, size);
            table.clear();
            size = minCodeSize + 1;
            next = clear + 2;
        }
        current = indexes[i];
    }
    out.put(current, size);
    // The last code gives the reader one more entry but adds none here. If that fills its table to
    // 2^size, it expects the end code one bit wider.
    if (next == (1 << size) && size < 12)
        ++size;
    out.put(end, size);
    return out.finish();
}

Bytes subBlocks(const Bytes& bytes, std::size_t blockSize)
{
    Bytes b;
    // blockSize must be 1 to 255: the count is a single byte, and 0 would both end the data and
    // stop the loop from advancing. 300 bytes become blocks of 255 and 45; no bytes at all leave
    // just the terminator.
    for (std::size_t i = 0; i < bytes.size(); i += blockSize) {
        const std::size_t n = std::min(blockSize, bytes.size() - i);
        b.push_back(static_cast<std::uint8_t>(n));
        b.insert(b.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i),
            bytes.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    b.push_back(0);
    return b;
}

Bytes interlaceRows(const Bytes& indexes, int width, int height)
{
    static const int start[4] = { 0, 4, 2, 1 };
    static const int step[4] = { 8, 8, 4, 2 };
    Bytes out;
    const auto w = static_cast<std::size_t>(width);
    // Ten rows come out as 0 8, then 4, then 2 6, then 1 3 5 7 9. indexes must hold all width *
    // height bytes.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            out.insert(out.end(), indexes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * w),
                indexes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * w));
    return out;
}

Bytes makeGif(const GifRecipe& recipe)
{
    Bytes b = { 'G', 'I', 'F', '8', '9', 'a' };
    put16(b, recipe.width);
    put16(b, recipe.height);
    const bool global = !recipe.globalTable.empty();
    // The top bit announces a global table and the low three bits give its size: four colours make
    // 0xF1.
    b.push_back(static_cast<std::uint8_t>(global ? 0xF0 | tableSizeField(recipe.globalTable.size()) : 0x70));
    b.push_back(0); // background index
    b.push_back(0); // aspect ratio
    if (global)
        putTable(b, recipe.globalTable);
    for (const auto& f : recipe.frames) {
        for (const auto& block : f.blocksBefore)
            b.insert(b.end(), block.begin(), block.end());
        if (f.graphicControl) {
            const int transparent = f.transparentIndex >= 0 ? 1 : 0;
            // Disposal sits in bits 2 to 4 and the transparency flag in bit 0, so disposal 2 with
            // a transparent colour gives 9.
            b.insert(b.end(), { 0x21, 0xF9, 4, static_cast<std::uint8_t>((f.disposal & 7) << 2 | transparent) });
            put16(b, f.delay);
            b.push_back(static_cast<std::uint8_t>(transparent ? f.transparentIndex : 0));
            b.push_back(0);
        }
        b.push_back(0x2C);
        put16(b, f.left);
        put16(b, f.top);
        put16(b, f.width);
        put16(b, f.height);
        const bool local = !f.localTable.empty();
        b.push_back(static_cast<std::uint8_t>((local ? 0x80 | tableSizeField(f.localTable.size()) : 0)
            | (f.interlaced ? 0x40 : 0)));
        if (local)
            putTable(b, f.localTable);
        const auto& table = local ? f.localTable : recipe.globalTable;
        // GIF allows no minimum below 2, even for two colours; a table of 16 has size field 3 and
        // gives 4.
        const int minCodeSize = f.minCodeSize >= 0 ? f.minCodeSize : std::max(2, tableSizeField(table.size()) + 1);
        b.push_back(static_cast<std::uint8_t>(minCodeSize));
        // Raw data brings its own sub-block counts and terminator, as nothing is added to it here.
        if (f.rawImageData) {
            b.insert(b.end(), f.imageData.begin(), f.imageData.end());
            continue;
        }
        const Bytes order = f.interlaced ? interlaceRows(f.indexes, f.width, f.height) : f.indexes;
        const Bytes data = subBlocks(lzwEncode(order, minCodeSize), recipe.subBlockSize);
        b.insert(b.end(), data.begin(), data.end());
    }
    for (const auto& block : recipe.blocksAfter)
        b.insert(b.end(), block.begin(), block.end());
    if (recipe.trailer)
        b.push_back(0x3B);
    return b;
}

Bytes privateAlphaPayload(const std::vector<Bytes>& frameRuns, std::uint32_t storedFrameCount)
{
    Bytes b;
    auto put32 = [&](std::size_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // The count is written as passed, whatever the number of lengths that follow, so the two can
    // be made to disagree.
    put32(storedFrameCount);
    for (const auto& runs : frameRuns)
        put32(runs.size());
    for (const auto& runs : frameRuns)
        b.insert(b.end(), runs.begin(), runs.end());
    return b;
}

Bytes privateAlphaExtension(const PrivateAlphaBlock& block)
{
    Bytes b = { 0x21, 0xFF, 11 };
    const char* id = block.transparency ? "ZRQ7TR00" : "ZRQ7ALPA";
    b.insert(b.end(), id, id + 8);
    const auto length = static_cast<std::uint32_t>(
        block.declaredLength < 0 ? static_cast<long long>(block.payload.size()) : block.declaredLength);
    // The 3 bytes after the 8 of the id complete the announced 11. A length of 0x1234 is written
    // as 00 12 34 here, and as 34 12 plus the frame count byte in the other form, which keeps just
    // the low 16 bits.
    if (block.transparency) {
        b.push_back(static_cast<std::uint8_t>(length >> 16));
        b.push_back(static_cast<std::uint8_t>(length >> 8));
        b.push_back(static_cast<std::uint8_t>(length));
    } else {
        b.push_back(static_cast<std::uint8_t>(length));
        b.push_back(static_cast<std::uint8_t>(length >> 8));
        b.push_back(static_cast<std::uint8_t>(block.frameCountByte));
    }
    const Bytes data = subBlocks(block.payload, block.subBlockSize);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes loopExtension()
{
    Bytes b = { 0x21, 0xFF, 11 };
    const char* id = "NETSCAPE2.0";
    b.insert(b.end(), id, id + 11);
    // A sub-block of 3 bytes: the id 1 and a 16-bit loop count of 0, which means without end; the
    // last 0 is the terminator.
    b.insert(b.end(), { 3, 1, 0, 0, 0 });
    return b;
}

Bytes commentExtension(const char* text)
{
    Bytes b = { 0x21, 0xFE };
    const Bytes data = subBlocks(Bytes(text, text + std::strlen(text)));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

Bytes solidFrames(int width, int height, const std::vector<std::uint32_t>& colours, const std::vector<int>& delays)
{
    GifRecipe s;
    s.width = width;
    s.height = height;
    s.globalTable = colours;
    // Stops at the shorter list; colours without a delay stay in the table but get no frame. An
    // index is one byte, so at most 256 colours can be told apart.
    for (std::size_t i = 0; i < colours.size() && i < delays.size(); ++i) {
        GifFrameRecipe f;
        f.width = width;
        f.height = height;
        f.indexes.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), static_cast<std::uint8_t>(i));
        f.graphicControl = true;
        f.delay = delays[i];
        s.frames.push_back(f);
    }
    return makeGif(s);
}

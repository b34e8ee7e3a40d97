#pragma once

// What the slide background tests share: photos made in code, the item
// module's resources stood in for by a lookup of records made in code, and
// exact reading of the finished picture.

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ItemLookup.h"
#include "engine/scene/SlideBackground.h"
#include "tests/support/BmpWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using PixelFn = std::function<std::uint32_t(int x, int y)>;

// Opaque, and different in every pixel of a small photo.
inline std::uint32_t distinctPixel(int x, int y)
{
    return 0xFF000000u | static_cast<std::uint32_t>(x + 1) << 16 | static_cast<std::uint32_t>(y + 1) << 8 | 0x40u;
}

// A 24-bit bitmap file of width by height pixels of colour (0xRRGGBB).
inline std::vector<std::uint8_t> photoBmp(int width, int height, const PixelFn& colour = distinctPixel)
{
    std::vector<std::vector<std::uint32_t>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rows[static_cast<std::size_t>(y)].push_back(colour(x, y) & 0xFFFFFFu);
    BmpRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    recipe.pixelData = packBmpRows(rows, 24);
    return makeBmp(recipe);
}

inline void loadPhoto(SlideBackground& background, int width, int height, const PixelFn& colour = distinctPixel)
{
    const auto bytes = photoBmp(width, height, colour);
    ASSERT_TRUE(background.loadImageFromMemory(bytes.data(), bytes.size(), true));
}

inline std::uint32_t pixelAt(ImageSurface& s, int x, int y)
{
    std::uint32_t v = 0;
    const auto pitch = static_cast<std::size_t>(s.getDesc()->pitch);
    std::memcpy(&v, s.pixels() + static_cast<std::size_t>(y) * pitch + 4 * static_cast<std::size_t>(x), 4);
    return v;
}

// Every pixel of the finished picture against expected; names the first that differs.
inline void expectComposite(const SlideBackground& background, int width, int height, const PixelFn& expected)
{
    ImageSurface* s = background.composite();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getDesc()->width, width);
    ASSERT_EQ(s->getDesc()->height, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixelAt(*s, x, y) != expected(x, y)) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << pixelAt(*s, x, y)
                              << ", expected " << expected(x, y);
                return;
            }
}

inline std::vector<std::uint32_t> compositePixels(const SlideBackground& background)
{
    std::vector<std::uint32_t> out;
    if (ImageSurface* s = background.composite())
        for (int y = 0; y < s->getDesc()->height; ++y)
            for (int x = 0; x < s->getDesc()->width; ++x)
                out.push_back(pixelAt(*s, x, y));
    return out;
}

inline bool inside(const RECT& r, int x, int y)
{
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

inline bool operator==(const RECT& a, const RECT& b)
{
    return sameRect(a, b);
}

inline std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

// A mask record: width and height at offsets 4 and 8, the runs from 16.
inline std::vector<std::uint8_t> maskRecord(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& runs)
{
    std::vector<std::uint8_t> out(16, 0);
    for (int i = 0; i < 4; ++i) {
        out[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(width >> (8 * i));
        out[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    out.insert(out.end(), runs.begin(), runs.end());
    return out;
}

// A width by height mask of one grey level, as runs or literals (width up to 255).
inline std::vector<std::uint8_t> uniformMask(int width, int height, std::uint8_t level)
{
    std::vector<std::uint8_t> runs;
    for (int y = 0; y < height; ++y) {
        if (level == 0 || level == 255)
            runs.insert(runs.end(), { level, static_cast<std::uint8_t>(width) });
        else
            runs.insert(runs.end(), static_cast<std::size_t>(width), level);
    }
    return maskRecord(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), runs);
}

// A backdrop record: the file's byte count, then its bytes.
inline std::vector<std::uint8_t> backdropRecord(const std::vector<std::uint8_t>& file, std::uint32_t count)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
    out.insert(out.end(), file.begin(), file.end());
    return out;
}

inline std::vector<std::uint8_t> backdropRecord(const std::vector<std::uint8_t>& file)
{
    return backdropRecord(file, static_cast<std::uint32_t>(file.size()));
}

// Stands in for the item module while it lives: records by kind and exact name.
class FakeItems : public ItemLookup {
public:
    FakeItems() { setItemLookup(this); }
    ~FakeItems() override { setItemLookup(nullptr); }
    FakeItems(const FakeItems&) = delete;
    FakeItems& operator=(const FakeItems&) = delete;

    // A record carries no length: zeros after it give a mask record whose
    // runs end early the room that the longest run encoding of a small mask
    // may take, as the module's data around a record would.
    void add(int kind, const std::string& name, std::vector<std::uint8_t> record)
    {
        record.resize(record.size() + (std::size_t { 1 } << 16), 0);
        m_records[{ kind, name }] = std::move(record);
    }
    const std::uint8_t* findItem(int kind, const char* name) override
    {
        const auto found = m_records.find({ kind, name });
        return found == m_records.end() ? nullptr : found->second.data();
    }

private:
    std::map<std::pair<int, std::string>, std::vector<std::uint8_t>> m_records;
};

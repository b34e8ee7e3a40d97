#include "platform/gdi/EnhMetaFile.h"

#include "tests/support/EmfWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr std::uint32_t kRed = 0x0000FF; // COLORREF

struct Canvas {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap;
    HGDIOBJ old;
    std::uint32_t* bits = nullptr;
    int width;
    int height;

    Canvas(int w, int h)
        : width(w)
        , height(h)
    {
        BITMAPINFO info {};
        info.bmiHeader = { sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
        void* p = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &p, nullptr, 0);
        bits = static_cast<std::uint32_t*>(p);
        old = SelectObject(dc, bitmap);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    std::uint32_t at(int x, int y) const { return bits[y * width + x]; }
};

HENHMETAFILE load(const std::vector<std::uint8_t>& bytes)
{
    return SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
}

} // namespace

TEST(EnhMetaFile, FileHeaderIsRead)
{
    TempDir dir;
    EmfWriter w(40, 30, 5);
    w.solidBrush(1, kRed).select(1).rectangle(0, 0, 10, 10);
    writeBytes(dir.file("a.emf"), w.finish());
    writeBytes(dir.file("text.emf"), std::string(200, 'x'));
    HENHMETAFILE m = GetEnhMetaFileA(dir.file("a.emf").c_str());
    ASSERT_TRUE(m);
    EXPECT_EQ(GetEnhMetaFileHeader(m, 0, nullptr), sizeof(ENHMETAHEADER));
    ENHMETAHEADER h {};
    ASSERT_EQ(GetEnhMetaFileHeader(m, sizeof h, &h), sizeof h);
    EXPECT_EQ(h.rclBounds.right, 40);
    EXPECT_EQ(h.rclBounds.bottom, 30);
    EXPECT_EQ(h.rclFrame.right, 400);
    EXPECT_EQ(h.nHandles, 5);
    EXPECT_EQ(h.szlDevice.cx, 1000);
    EXPECT_EQ(h.szlMillimeters.cy, 100);
    EXPECT_TRUE(DeleteEnhMetaFile(m));
    EXPECT_FALSE(DeleteEnhMetaFile(m));
    EXPECT_EQ(GetEnhMetaFileA(dir.file("text.emf").c_str()), nullptr);
    EXPECT_EQ(GetEnhMetaFileA(dir.file("missing.emf").c_str()), nullptr);
    std::vector<std::uint8_t> cut = w.finish();
    cut.resize(60);
    EXPECT_EQ(load(cut), nullptr);
}

TEST(EnhMetaFile, FrameIsMappedOntoTheRectangle)
{
    EmfWriter w(20, 10);
    w.solidBrush(1, kRed).select(1).select(0x80000000u | 8); // null pen
    w.poly(kEmfPolygon, { { 0, 0 }, { 20, 0 }, { 20, 10 }, { 0, 10 } });
    HENHMETAFILE m = load(w.finish());
    ASSERT_TRUE(m);
    struct Case {
        const char* name;
        RECT rect;
    } cases[] = {
        { "natural size", { 0, 0, 20, 10 } },
        { "moved and doubled", { 5, 3, 45, 23 } },
        { "squeezed", { 10, 10, 14, 30 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(50, 40);
        ASSERT_TRUE(PlayEnhMetaFile(canvas.dc, m, &c.rect));
        int wrong = 0;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x) {
                bool inside = x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
                if (canvas.at(x, y) != (inside ? 0xFF0000u : 0u))
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0);
    }
    DeleteEnhMetaFile(m);
}

TEST(EnhMetaFile, BrokenRecordListsStopThePlay)
{
    EmfWriter good(10, 10);
    good.solidBrush(1, kRed).select(1);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        { "size below 8", EmfWriter(good).rawRecord(kEmfRectangle, 4, {}).finish() },
        { "size not in words", EmfWriter(good).rawRecord(kEmfRectangle, 10, { 0, 0, 5, 5 }).finish() },
        { "size past the end", EmfWriter(good).rawRecord(kEmfRectangle, 4000, { 0, 0, 5, 5 }).withoutEnd() },
        { "size zero", EmfWriter(good).rawRecord(kEmfRectangle, 0, { 0, 0, 5, 5 }).finish() },
        { "second header", EmfWriter(good).record(1, std::vector<std::uint32_t>(20, 0)).finish() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HENHMETAFILE m = load(c.bytes);
        ASSERT_TRUE(m);
        Canvas canvas(10, 10);
        RECT r { 0, 0, 10, 10 };
        EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, m, &r));
        DeleteEnhMetaFile(m);
    }
    HENHMETAFILE m = load(good.finish());
    Canvas canvas(10, 10);
    RECT r { 0, 0, 10, 10 };
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, m, &r));
    EXPECT_FALSE(PlayEnhMetaFile(canvas.dc, nullptr, &r));
    EXPECT_FALSE(PlayEnhMetaFile(nullptr, m, &r));
    DeleteEnhMetaFile(m);
}

TEST(EnhMetaFile, FieldsPastTheEndOfARecordAreNotRead)
{
    // Each record below is short of its fields or its bitmap; the records
    // after it hold what a read past its end would take: a box, points, a
    // pen colour, the end of a bitmap header, pixels. It must draw nothing.
    const std::uint32_t fixed = 8 + 4 * 18; // a StretchDIBits record up to its bitmap
    const std::vector<std::uint32_t> info = { 40, 2, static_cast<std::uint32_t>(-2), 1u | (32u << 16), 0, 0, 0, 0, 0, 0 };
    auto bitmapWords = [&](std::uint32_t offInfo, std::uint32_t offBits) {
        return std::vector<std::uint32_t> { 0, 0, 48, 40, 10, 10, 0, 0, 2, 2, offInfo, 40, offBits, 16, 0, 0x00CC0020, 10,
            10 };
    };
    std::vector<std::uint32_t> bitsAfterRecord = bitmapWords(fixed, fixed + 40);
    bitsAfterRecord.insert(bitsAfterRecord.end(), info.begin(), info.end());
    std::vector<std::uint32_t> infoAfterRecord = bitmapWords(fixed + 16, fixed);
    infoAfterRecord.insert(infoAfterRecord.end(), { 0xFF, 0xFF00, 0xFF0000, 0xFFFFFF });
    infoAfterRecord.insert(infoAfterRecord.end(), info.begin(), info.begin() + 5);
    struct Case {
        const char* name;
        std::uint32_t type;
        std::uint32_t size;
        std::vector<std::uint32_t> words;
    } cases[] = {
        { "rectangle without its right and bottom", kEmfRectangle, 16, { 0, 0 } },
        { "polygon of four points with two", kEmfPolygon, 44, { 0, 0, 48, 40, 4, 0, 0, 40, 0 } },
        { "pen without its colour", kEmfCreatePen, 24, { 3, 0, 5, 0 } },
        { "bitmap whose bits lie past the record", kEmfStretchDiBits, 8 + 4 * 28, bitsAfterRecord },
        { "bitmap whose header runs past the record", kEmfStretchDiBits, 8 + 4 * 27, infoAfterRecord },
    };
    auto play = [](const std::vector<std::uint8_t>& bytes) {
        HENHMETAFILE m = load(bytes);
        EXPECT_TRUE(m);
        Canvas canvas(48, 40);
        RECT r { 0, 0, 48, 40 };
        EXPECT_TRUE(PlayEnhMetaFile(canvas.dc, m, &r));
        DeleteEnhMetaFile(m);
        return std::vector<std::uint32_t>(canvas.bits, canvas.bits + 48 * 40);
    };
    auto after = [](EmfWriter& w) { w.select(3).rectangle(2, 2, 6, 6).poly(kEmfPolyline, { { 0, 20 }, { 47, 20 } }); };
    EmfWriter expected(48, 40);
    expected.solidBrush(1, kRed).select(1);
    after(expected);
    const std::vector<std::uint32_t> want = play(expected.finish());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfWriter w(48, 40);
        w.solidBrush(1, kRed).select(1).rawRecord(c.type, c.size, c.words);
        after(w);
        EXPECT_EQ(play(w.finish()), want);
    }
}

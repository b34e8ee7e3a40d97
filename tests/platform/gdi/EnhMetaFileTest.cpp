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

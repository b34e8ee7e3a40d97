/*
 * Builds small BMP files in memory, turns them into bitmaps and reads the pixels back through a
 * memory DC, then checks what GetObjectA reports, which damaged files are refused and what the
 * CMake script writes for a list of files. The files start from one 3 by 2 picture, kRows, and
 * kPixels is that picture as GetPixel returns it. The script test looks for pieces of text in the
 * generated source without compiling it.
 */
#include "platform/gdi/BitmapResource.h"

#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiPaint.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The pixels of a bitmap through a memory DC, top row first.
std::vector<COLORREF> pixelsOf(HBITMAP bitmap, int width, int height)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<COLORREF> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(GetPixel(dc, x, y));
    // The bitmap has to leave the DC before the caller deletes it, since GDI does not delete a
    // bitmap that is still selected.
    SelectObject(dc, old);
    DeleteDC(dc);
    return out;
}

// Given as 0xRRGGBB, while a COLORREF has red in its low byte: 0x123456 must come back as
// RGB(0x12, 0x34, 0x56), which is 0x563412. The uneven value shows up swapped channels.
const std::vector<std::vector<std::uint32_t>> kRows = { { 0xFF0000, 0x00FF00, 0x0000FF }, { 0x123456, 0xFFFFFF, 0 } };
const std::vector<COLORREF> kPixels = { RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0x12, 0x34, 0x56),
    RGB(255, 255, 255), RGB(0, 0, 0) };

std::vector<std::uint8_t> bmp(int bits, bool topDown)
{
    BmpRecipe r;
    r.width = 3;
    // A negative height marks rows stored from the top, so packBmpRows must be told the same order
    // or the picture would be upside down.
    r.height = topDown ? -2 : 2;
    r.bitsPerPixel = bits;
    if (bits == 32) {
        std::vector<std::vector<std::uint32_t>> rows = kRows;
        r.pixelData = packBmpRows(rows, 32, topDown);
    } else {
        r.pixelData = packBmpRows(kRows, 24, topDown);
    }
    return makeBmp(r);
}

} // namespace

TEST(BitmapResource, BitmapsReadFromBmpFilesAndMeasure)
{
    for (int bits : { 24, 32 })
        for (bool topDown : { false, true }) {
            SCOPED_TRACE(bits);
            SCOPED_TRACE(topDown);
            HBITMAP bitmap = bitmapFromBmp(bmp(bits, topDown));
            ASSERT_TRUE(bitmap);
            EXPECT_EQ(pixelsOf(bitmap, 3, 2), kPixels);
            BITMAP bm {};
            ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
            EXPECT_EQ(bm.bmWidth, 3);
            EXPECT_EQ(bm.bmHeight, 2);
            // Both depths end as 32 bits, so a row takes 3 * 4 = 12 bytes.
            EXPECT_EQ(bm.bmBitsPixel, 32);
            EXPECT_EQ(bm.bmWidthBytes, 12);
            EXPECT_EQ(bm.bmBits, nullptr);
            EXPECT_EQ(GetObjectA(bitmap, sizeof bm - 1, &bm), 0);
            EXPECT_TRUE(DeleteObject(bitmap));
        }
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 5;
    info.bmiHeader.biHeight = -4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    BITMAP bm {};
    ASSERT_TRUE(GetObjectA(section, sizeof bm, &bm));
    EXPECT_EQ(bm.bmBits, bits);
    // The section was made top-down with a height of -4, but is measured as 4.
    EXPECT_EQ(bm.bmHeight, 4);
    DeleteObject(section);
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    EXPECT_EQ(GetObjectA(pen, sizeof bm, &bm), 0);
    DeleteObject(pen);
}

TEST(BitmapResource, OtherFilesAreRefused)
{
    struct Broken {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // Starts from a valid recipe and applies one change, so a refusal can be put down to that
    // change.
    auto with = [](auto change) {
        BmpRecipe r;
        r.width = 3;
        r.height = 2;
        r.pixelData = packBmpRows(kRows, 24);
        change(r);
        return makeBmp(r);
    };
    std::vector<std::uint8_t> cut = bmp(24, false);
    cut.resize(cut.size() - 1);
    std::vector<std::uint8_t> notBmp = bmp(24, false);
    notBmp[0] = 'X';
    const Broken cases[] = {
        { "a palette", with([](BmpRecipe& r) {
             r.bitsPerPixel = 8;
             r.palette = { 0, 0xFFFFFF };
             // Three pixels of one byte are padded to 4, and 2 rows make 8, so the pixel data is
             // complete and it is the palette format that gets refused.
             r.pixelData = std::vector<std::uint8_t>(8, 1);
         }) },
        { "run lengths", with([](BmpRecipe& r) { r.compression = 1; }) },
        { "pixels cut short", cut },
        { "pixels past the end", with([](BmpRecipe& r) { r.pixelOffsetField = 1 << 20; }) },
        { "no width", with([](BmpRecipe& r) { r.width = 0; }) },
        { "another kind of file", notBmp },
        { "nothing", {} },
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bitmapFromBmp(c.bytes), nullptr);
    }
    EXPECT_EQ(LoadBitmapA(nullptr, "B_NO_SUCH_BITMAP"), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(65000)), nullptr);
    EXPECT_EQ(LoadBitmapA(nullptr, nullptr), nullptr);
}

TEST(BitmapResource, TheTableScriptKeepsEachFileUnderItsName)
{
    TempDir dir;
    const std::vector<std::uint8_t> file = bmp(24, false);
    writeBytes(dir.file("B_OK_BTN.bmp"), file);
    writeBytes(dir.file("209.bmp"), file);
    const std::string out = dir.file("table.cpp");
    auto run = [&](const std::string& files) {
        // The quotes keep the shell from reading the bar between file names as a pipe, and the -D
        // settings come before -P because CMake needs them defined before the script runs.
        const std::string command = std::string("'") + VUZO_CMAKE_COMMAND + "' '-DBITMAP_FILES=" + files
            + "' '-DOUTPUT=" + out + "' -P '" + VUZO_BITMAP_TABLE_SCRIPT + "' > /dev/null 2>&1";
        return std::system(command.c_str());
    };
    ASSERT_EQ(run(dir.file("B_OK_BTN.bmp") + "|" + dir.file("209.bmp")), 0);
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string source = text.str();
    // Names lose their extension, and the arrays are numbered in the order of the list.
    EXPECT_NE(source.find("{ \"B_OK_BTN\", kBitmap0 }"), std::string::npos) << source;
    EXPECT_NE(source.find("{ \"209\", kBitmap1 }"), std::string::npos);
    // The bytes as they stand, from the "BM" on.
    EXPECT_NE(source.find("kBitmap0[] = { 0x42,0x4d,"), std::string::npos);
    EXPECT_NE(source.find("std::array<BitmapResource, 2>"), std::string::npos);
    writeBytes(dir.file("not a name.bmp"), file);
    EXPECT_NE(run(dir.file("not a name.bmp")), 0);
    // An empty list is no error, unlike a file name with blanks.
    ASSERT_EQ(run(""), 0);
}

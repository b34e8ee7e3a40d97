/*
 * Checks how an image type is told from leading bytes, first on buffers in memory and then on
 * files on disk. Small builders make just the header a case needs, and a table pairs it with the
 * expected type name, subtype and error. An accepted head gives error 0, a rejected one a null
 * name and error 1.
 */
#include "engine/graphics/codec/ImageType.h"

#include "tests/support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> bmpHeader(std::uint32_t compression)
{
    std::vector<std::uint8_t> b(54, 0);
    b[0] = 'B';
    b[1] = 'M';
    // The compression field lies 16 bytes into the info header, which follows the 14-byte file
    // header: 14 + 16 = 30.
    std::memcpy(&b[30], &compression, 4);
    return b;
}

std::vector<std::uint8_t> emfHeader()
{
    std::vector<std::uint8_t> b(88, 0);
    b[0] = 1;
    std::memcpy(&b[40], " EMF", 4);
    return b;
}

std::vector<std::uint8_t> bytes(const std::string& s) { return { s.begin(), s.end() }; }

} // namespace

TEST(ImageType, Detection)
{
    // A refused BMP still reports its compression as the subtype, so 4 gives null, 4, 1. For GIF
    // the subtype tells 87a (0) from 89a (1).
    struct Case {
        const char* name;
        std::vector<std::uint8_t> head;
        const char* type;
        int subtype;
        int error;
    } cases[] = {
        { "jpeg", { 0xFF, 0xD8, 0xFF, 0xE0 }, "jpg", 0, 0 },
        { "bmp rgb", bmpHeader(0), "bmp", 0, 0 },
        { "bmp rle8", bmpHeader(1), "bmp", 0, 0 },
        { "bmp rle4", bmpHeader(2), "bmp", 0, 0 },
        { "bmp bit fields", bmpHeader(3), "bmp", 0, 0 },
        { "bmp jpeg", bmpHeader(4), nullptr, 4, 1 },
        { "bmp png", bmpHeader(5), nullptr, 5, 1 },
        { "gif87a", bytes("GIF87a"), "gif", 0, 0 },
        { "gif89a", bytes("GIF89a"), "gif", 1, 0 },
        { "gif88a", bytes("GIF88a"), nullptr, 0, 1 },
        { "emf", emfHeader(), "emf", 0, 0 },
        { "png", bytes("\x89PNG\r\n\x1a\n"), nullptr, 0, 1 },
        { "one byte", { 0xFF }, nullptr, 0, 1 },
        { "bmp cut before its compression", { 'B', 'M', 0, 0 }, nullptr, 0, 1 },
        { "empty", {}, nullptr, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so an output left unwritten fails the checks.
        int subtype = -1, error = -1;
        const char* type = detectImageType(c.head.data(), c.head.size(), &subtype, &error);
        if (c.type)
            EXPECT_STREQ(type, c.type);
        else
            EXPECT_EQ(type, nullptr);
        EXPECT_EQ(subtype, c.subtype);
        EXPECT_EQ(error, c.error);
    }
}

TEST(ImageType, FilesAreReadFromTheirFirstBytes)
{
    TempDir dir;
    writeBytes(dir.file("a.gif"), std::string("GIF89a"));
    int subtype = -1, error = -1;
    EXPECT_STREQ(detectImageTypeOfFile(dir.file("a.gif").c_str(), &subtype, &error), "gif");
    EXPECT_EQ(subtype, 1);
    writeBytes(dir.file("empty"), std::string());
    EXPECT_EQ(detectImageTypeOfFile(dir.file("empty").c_str(), &subtype, &error), nullptr);
    EXPECT_EQ(error, 1);
    EXPECT_EQ(detectImageTypeOfFile(dir.file("missing").c_str(), &subtype, &error), nullptr);
    // A missing file gives 2, while an empty one gives 1 like any unknown head.
    EXPECT_EQ(error, 2);
}

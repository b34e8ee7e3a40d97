/*
 * Asks matchFontFile for a font file by face name, bold and italic, and compares the name of the
 * file it finds with the one expected from the installed fonts.
 */
#include "platform/gdi/FontMatch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string fileName(const std::optional<FontFile>& f)
{
    // The directory is dropped, so the result does not depend on where the fonts are installed. No
    // match becomes a text that equals no expected name.
    return f ? std::filesystem::path(f->path).filename().string() : std::string("(none)");
}

} // namespace

// The installed fonts that scripts/install-deps brings: fonts-nanum and fonts-dejavu-core.
TEST(FontMatch, FacesMapToInstalledFiles)
{
    struct Case {
        const char* face;
        bool bold, italic;
        const char* file;
    } const cases[] = {
        { "돋움", false, false, "NanumGothic.ttf" },
        { "돋움", true, false, "NanumGothicBold.ttf" },
        { "굴림", false, false, "NanumGothic.ttf" },
        { "Gulim", false, false, "NanumGothic.ttf" },
        { "굴림체", false, false, "NanumGothicCoding.ttf" },
        { "굴림체", true, false, "NanumGothicCodingBold.ttf" },
        { "바탕", false, false, "NanumMyeongjo.ttf" },
        { "DejaVu Sans", false, false, "DejaVuSans.ttf" },
        { "dejavu sans", true, false, "DejaVuSans-Bold.ttf" },
        // Italic has no file of its own: the upright file is taken and slanted.
        { "돋움", false, true, "NanumGothic.ttf" },
        { "No Such Face Anywhere", false, false, "NanumGothic.ttf" },
        { "No Such Face Anywhere", true, false, "NanumGothicBold.ttf" },
        { "", false, false, "NanumGothic.ttf" },
        { "\xFF\xFE", false, false, "NanumGothic.ttf" },
    };
    // The last rows are names that match nothing, an empty one and one that is not valid UTF-8.
    // They still get the Korean default, and an unknown face keeps its request for bold.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        EXPECT_EQ(fileName(matchFontFile(c.face, c.bold, c.italic)), c.file);
    }
}

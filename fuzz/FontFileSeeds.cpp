// Writes the seed of the font file fuzz target into a folder: a file that
// the system's own writer makes of outlines of an installed font, a
// coverage mask and an animated picture.

#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "platform/base/Files.h"
#include "tests/support/GifWriter.h"

#include <memory>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    RenderInterface ri;
    QV_TextManager m;
    m.setRenderInterface(&ri);
    TextFont* dotum = m.findOrCreateFont("돋움", 12, 1);
    for (char16_t c : { u'a', u'가', u' ' })
        m.getGlyph(dotum, c, 100, 0xFFFFFFFFu);
    TEXTMETRICA none {};
    TextFont* emoticon = m.addFontFromFile("seed emoticon", 16, 0, none, "emo-1");
    const std::uint8_t runs[] = { 0, 3, 128, 255, 2, 9, 0, 2 }; // 4 x 2
    Surface* mask = nullptr;
    ri.createMaskSurface(&mask, 4, 2, runs, sizeof runs);
    m.addCharData(emoticon, 'm', 100, std::make_unique<QV_CharSurfaceData>(mask, 1, -1));
    auto picture = std::make_unique<QV_CharAnimatedImageData>();
    const Bytes gif = solidFrames(5, 3, { 0xFF0000, 0x0000FF }, { 10, 10 });
    picture->load(std::make_shared<const std::vector<std::uint8_t>>(gif), AnimationLimits {});
    m.addCharData(emoticon, 0xE001, 100, std::move(picture));
    const std::vector<std::uint8_t> bytes = m.fontFileBytes(false);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return writeFileAtomicallyUtf8(std::string(argv[1]) + "/written.kvf", text) ? 0 : 1;
}

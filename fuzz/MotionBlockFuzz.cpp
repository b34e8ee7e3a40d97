// The motion blocks of clip-art items and text boxes read from an album's
// elements: every "animater", "animationBlock" and "shaderBlock" element of
// the document is read into a block of its kind, and every "animVector"
// into an effect. A block that reads writes an element that reads back to
// itself; one that raises or refuses leaves the block as it was. A clip-art
// block that reads is played at a few times, over the installed motion
// module, and its matrices stay numbers.
//
// Input: an XML document as UTF-8 text.

#include "engine/animation/AnimVectorInst.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/QV_MotionBlock.h"
#include "engine/animation/QV_TBAnimBlock.h"
#include "engine/animation/QV_TBShaderBlock.h"
#include "engine/graphics/render/RenderInterface.h"
#include "fuzz/FuzzSupport.h"
#include "platform/xml/XmlDom.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace {

template<typename Block>
std::u16string written(const Block& block)
{
    XmlDocument doc;
    if constexpr (std::is_same_v<Block, QV_MotionBlock>)
        return block.writeXml(u"animater", doc).xml();
    else
        return block.writeXml(doc).xml();
}

// Reads element into block; on success what it writes reads back the same
// into a block that make makes.
template<typename Block, typename Make>
bool readChecked(Block& block, const XmlNode& element, Make make)
{
    const std::u16string before = written(block);
    bool read = false;
    try {
        read = block.readXml(element);
    } catch (const ComError&) {
    }
    if (!read) {
        if (written(block) != before)
            __builtin_trap();
        return false;
    }
    XmlDocument again;
    if (!again.loadXML(written(block)))
        __builtin_trap();
    std::unique_ptr<Block> back = make();
    if (!back->readXml(again.documentElement()) || written(*back) != written(block))
        __builtin_trap();
    return true;
}

void play(QV_MotionBlock& block)
{
    const int width = 16;
    const int height = 9;
    const MotionSizePlace place { &width, &height };
    block.bind({ &place, 1 });
    const MotionParameters parameters {};
    for (float seconds : { -1.0f, 0.0f, 0.4f, 2.5f, 1e6f }) {
        RenderInterface ri;
        block.evaluate(parameters, &ri, seconds, width, height);
        for (float v : ri.matrix.m) {
            if (!std::isfinite(v))
                __builtin_trap();
        }
    }
    block.unbind();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MotionRegistry::instance()->load(VUZO_INSTALLATION "/resource/motion.so");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlDocument doc;
    if (!loadXmlInput(doc, data, size))
        return 0;
    QV_TextBox owner(nullptr);
    auto component = [] { return std::make_unique<QV_MotionBlock>(AnimVectorInst::kAnimater); };
    auto animation = [&owner] { return std::make_unique<QV_TBAnimBlock>(owner); };
    auto charEffect = [&owner] { return std::make_unique<QV_TBShaderBlock>(owner); };
    QV_MotionBlock clipArt(AnimVectorInst::kAnimater);
    QV_TBAnimBlock text(owner);
    QV_TBShaderBlock shading(owner);
    for (const XmlNode& element : doc.selectNodes(u"//animater")) {
        if (readChecked(clipArt, element, component))
            play(clipArt);
    }
    for (const XmlNode& element : doc.selectNodes(u"//animationBlock|//shaderBlock")) {
        readChecked(text, element, animation);
        readChecked(shading, element, charEffect);
    }
    for (const XmlNode& element : doc.selectNodes(u"//animVector")) {
        AnimVectorInst effect;
        if (!effect.readXml(element))
            continue;
        XmlDocument out;
        const XmlNode once = effect.writeXml(out);
        AnimVectorInst back;
        if (!back.readXml(once) || back.writeXml(out).xml() != once.xml())
            __builtin_trap();
    }
    return 0;
}

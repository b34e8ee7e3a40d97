// A slide background read from an "image" element, with a mask record and a
// backdrop record that the item module would hand out, then edited, written
// and read back: whatever the element and the records say, the background
// stays inside its surfaces, and what it writes reads back the same.
//
// Input: the element as UTF-8 text; after a zero byte, a 16-bit length and
// the mask record ("m"), then the backdrop's file bytes ("rsc://b").

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ItemLookup.h"
#include "engine/scene/SlideBackground.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/ByteReader.h"
#include "platform/base/CheckedMath.h"
#include "platform/base/Cp949.h"
#include "platform/xml/XmlDom.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

// Held to a million pixels, so that a rectangle or a mask that promises
// huge surfaces does not slow every run down; the caps themselves are
// tested elsewhere.
constexpr long long kFuzzPixels = 1LL << 20;

// Serves the two records. A mask record is laid out exactly as long as the
// longest run encoding of its size, so that a read past that bound is seen.
class Records : public ItemLookup {
public:
    std::vector<std::uint8_t> mask;
    std::vector<std::uint8_t> backdrop;

    const std::uint8_t* findItem(int kind, const char* name) override
    {
        if (kind == kItemMask && std::strcmp(name, "m") == 0 && !mask.empty())
            return mask.data();
        if (kind == kItemBackdrop && std::strcmp(name, "b") == 0)
            return backdrop.data();
        return nullptr;
    }
};

Records g_records;

std::vector<std::uint8_t> maskFrom(std::span<const std::uint8_t> bytes)
{
    // The header is read from the padded record, as the lookup reads it, so
    // that the runs the record promises are all there.
    std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
    if (out.size() < 16)
        out.resize(16, 0);
    ByteReader header(out);
    header.skip(4);
    const unsigned long long w = header.u32le().value_or(0);
    const unsigned long long h = header.u32le().value_or(0);
    if (w * h > static_cast<unsigned long long>(kFuzzPixels))
        return {};
    out.resize(16 + 2 * w * h, 0);
    return out;
}

bool small(const RECT& r)
{
    return rectWidth(r) * rectHeight(r) <= kFuzzPixels;
}

void sameSettings(const SlideBackground& a, const SlideBackground& b)
{
    if (a.bgColor() != b.bgColor() || a.rotation() != b.rotation() || a.mask() != b.mask()
        || a.bgImage() != b.bgImage() || !sameRect(a.srcRect(), b.srcRect()) || !sameRect(a.destRect(), b.destRect()))
        __builtin_trap();
}

void edit(SlideBackground& background)
{
    background.rebuild();
    const RECT d = background.destRect();
    background.cut({ d.left + 1, d.top, d.right, d.bottom - 1 });
    background.rotate(true);
    background.zoom(2);
    background.setMask("m", false);
    background.setBgImage("rsc://b", false);
    background.undo();
    background.undo();
    background.redo();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    setItemLookup(&g_records);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const auto end = std::find(input.begin(), input.end(), std::uint8_t { 0 });
    const std::string text(input.begin(), end);
    ByteReader in(input.subspan(std::min(size, static_cast<std::size_t>(end - input.begin()) + 1)));
    const auto maskBytes = in.bytes(in.u16le().value_or(0));
    g_records.mask = maskBytes ? maskFrom(*maskBytes) : std::vector<std::uint8_t>();
    const auto backdropBytes = in.rest();
    g_records.backdrop.assign(4, 0);
    const auto count = static_cast<std::uint32_t>(backdropBytes.size());
    std::memcpy(g_records.backdrop.data(), &count, 4);
    g_records.backdrop.insert(g_records.backdrop.end(), backdropBytes.begin(), backdropBytes.end());

    XmlDocument document;
    if (!document.loadXML(utf8ToUtf16(text)) || !document.documentElement())
        return 0;
    const XmlNode image = document.documentElement();
    SlideBackground background(16, 12);
    if (!background.loadImage("color://6 4 10 20 30", false))
        __builtin_trap();
    try {
        background.update(image, false);
    } catch (const ComError&) {
        return 0;
    }
    if (small(background.destRect()))
        edit(background);

    background.writeXml(document, image);
    SlideBackground read(16, 12);
    read.loadImage("color://6 4 10 20 30", false);
    read.update(image, false);
    sameSettings(background, read);
    SlideBackground::stripXml(image);
    return 0;
}

/*
 * Feeds each input, bare and behind the colour scheme, to two readers of colour sources and traps
 * when one accepts what the other refuses.
 */
#include "engine/graphics/surface/ColorSource.h"
#include "engine/scene/Session.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

namespace {

// The scene's spec reader takes exactly the sources that the surfaces take.
void readAlike(const std::string& source)
{
    COLORREF colour = 0;
    int width = 0;
    int height = 0;
    ColorSource color;
    // Only the accept or refuse answers are compared, not the colour or size read.
    if (readColorSpec(source.c_str(), &colour, &width, &height) != parseColorSource(source.c_str(), &color))
        __builtin_trap();
    std::string label;
    describeSource(source.c_str(), &label);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    readAlike(text);
    readAlike("color://" + text);
    return 0;
}

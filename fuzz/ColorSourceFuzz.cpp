#include "engine/scene/Session.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    COLORREF colour = 0;
    int width = 0;
    int height = 0;
    readColorSpec(text.c_str(), &colour, &width, &height);
    readColorSpec(("color://" + text).c_str(), &colour, &width, &height);
    std::string label;
    describeSource(text.c_str(), &label);
    describeSource(("color://" + text).c_str(), &label);
    return 0;
}

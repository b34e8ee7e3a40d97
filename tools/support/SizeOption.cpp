/*
 * Reads a size strictly: both outputs stay untouched unless the whole text passes.
 */
#include "tools/support/SizeOption.h"

#include "engine/graphics/codec/DecoderOutput.h"

#include <cstdlib>

bool parseSize(const char* text, int* width, int* height)
{
    char* end = nullptr;
    const long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X'))
        return false;
    const char* second = end + 1;
    const long h = std::strtol(second, &end, 10);
    // "640x" fails as no digits follow, "640x480p" for its tail. The range is checked while the
    // values are still long, before the casts could cut them.
    if (end == second || *end != '\0' || w < 1 || h < 1 || w > kMaxImageSide || h > kMaxImageSide)
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

bool parseSizeOption(int argc, char** argv, int* i, int* width, int* height, std::string* error)
{
    if (*i + 1 >= argc || !parseSize(argv[*i + 1], width, height)) {
        *error = "--size needs WxH, each side from 1 to " + std::to_string(kMaxImageSide);
        return false;
    }
    // Only success moves *i, and it then stands on the value itself.
    ++*i;
    return true;
}

/*
 * Parses a solid-colour source string into a size and colour, then packs the colour into a pixel.
 * parseColorSpec checks the prefix and has readInt consume the numbers one after another through a
 * shared position. Its result is stored only once the size has passed too.
 */
#include "engine/graphics/ColorSpec.h"

#include "engine/graphics/DecoderOutput.h"

#include <charconv>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One "%d": blanks, an optional sign, at least one digit.
bool readInt(std::string_view text, std::size_t* at, int* value)
{
    std::size_t i = *at;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    // from_chars takes a '-' but not a '+'.
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && text[i + 1] != '-')
        ++i;
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    // A number beyond int fails here, as does "+-5", whose '+' was left in place.
    auto [next, error] = std::from_chars(begin, end, *value);
    if (error != std::errc() || next == begin)
        return false;
    *at = static_cast<std::size_t>(next - text.data());
    return true;
}

} // namespace

bool hasColorSpecPrefix(std::string_view source)
{
    return source.substr(0, kColorSpecPrefix.size()) == kColorSpecPrefix;
}

bool parseColorSpec(std::string_view source, ColorSpec* out)
{
    if (!out || !hasColorSpecPrefix(source))
        return false;
    ColorSpec spec;
    int* fields[] = { &spec.width, &spec.height, &spec.red, &spec.green, &spec.blue };
    std::size_t at = kColorSpecPrefix.size();
    // Each number starts where the last ended, so "10-5" reads as 10 and -5.
    for (int* field : fields)
        if (!readInt(source, &at, field))
            return false;
    if (!imageSizeAllowed(spec.width, spec.height))
        return false;
    *out = spec;
    return true;
}

std::uint32_t colorSpecPixel(const ColorSpec& spec)
{
    // Values wrap instead of clamping: 256 becomes 0 and -1 becomes 255.
    const auto channel = [](int v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
    return 0xFF000000u | channel(spec.red) << 16 | channel(spec.green) << 8 | channel(spec.blue);
}

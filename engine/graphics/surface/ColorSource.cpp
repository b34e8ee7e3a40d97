/*
 * Turns a colour source text into a size and a colour, then into one opaque pixel word. The parser
 * checks the prefix, reads five numbers with a position that moves along the text, and hands the
 * result over after the size is accepted.
 */
#include "engine/graphics/surface/ColorSource.h"

#include "engine/graphics/codec/DecoderOutput.h"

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
    // A '+' that is left in place makes from_chars fail, so "+-5" and a lone "+" are refused while
    // "+5" gives 5.
    const char* begin = text.data() + i;
    const char* end = text.data() + text.size();
    auto [next, error] = std::from_chars(begin, end, *value);
    // On failure the position is not advanced. A number beyond the int range also ends here.
    if (error != std::errc() || next == begin)
        return false;
    *at = static_cast<std::size_t>(next - text.data());
    return true;
}

} // namespace

bool hasColorSourcePrefix(std::string_view source)
{
    // substr shortens itself for a text smaller than the prefix, which then compares unequal.
    return source.substr(0, kColorSourcePrefix.size()) == kColorSourcePrefix;
}

bool parseColorSource(std::string_view source, ColorSource* out)
{
    if (!out || !hasColorSourcePrefix(source))
        return false;
    // Parsing into a local keeps the caller's value intact when a later number or the size is
    // refused.
    ColorSource color;
    int* fields[] = { &color.width, &color.height, &color.red, &color.green, &color.blue };
    std::size_t at = kColorSourcePrefix.size();
    for (int* field : fields)
        if (!readInt(source, &at, field))
            return false;
    if (!imageSizeAllowed(color.width, color.height))
        return false;
    *out = color;
    return true;
}

std::uint32_t colorSourcePixel(const ColorSource& color)
{
    // Values wrap instead of saturating: 256 becomes 0 and -1 becomes 255. Red 1, green 2, blue 3
    // give 0xFF010203.
    const auto channel = [](int v) { return static_cast<std::uint32_t>(v) & 0xFFu; };
    return 0xFF000000u | channel(color.red) << 16 | channel(color.green) << 8 | channel(color.blue);
}

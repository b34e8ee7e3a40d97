/*
 * Fills alpha bytes from pixel colours with a separate function for each mode, generated from the
 * channelAlpha template. The run-time mode is checked once and used as an index into a constexpr
 * table, so the row loops contain no choice of mode. Both entry points treat an unknown mode as
 * opaque.
 */
#include "engine/graphics/surface/ChannelAlpha.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

template<int Mode>
void applyRows(std::uint8_t* pixels, int width, int height, int pitch)
{
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        // Bytes lie as blue, green, red, alpha, so red is p[2]. The colour bytes stay unchanged.
        for (int x = 0; x < width; ++x, p += 4)
            p[3] = channelAlpha<Mode>(p[2], p[1], p[0]);
    }
}

template<std::size_t... Modes>
constexpr auto makeRowTable(std::index_sequence<Modes...>)
{
    using Fn = void (*)(std::uint8_t*, int, int, int);
    // Entry i is the function for mode i, since the sequence counts up from 0. The callers must
    // check the range before indexing.
    return std::array<Fn, sizeof...(Modes)> { &applyRows<static_cast<int>(Modes)>... };
}

template<std::size_t... Modes>
constexpr auto makePixelTable(std::index_sequence<Modes...>)
{
    using Fn = std::uint8_t (*)(std::uint8_t, std::uint8_t, std::uint8_t);
    return std::array<Fn, sizeof...(Modes)> { &channelAlpha<static_cast<int>(Modes)>... };
}

} // namespace

std::uint8_t channelAlphaOf(int mode, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    static constexpr auto table = makePixelTable(std::make_index_sequence<kChannelAlphaModes>());
    if (mode < 0 || mode >= kChannelAlphaModes)
        return 255;
    return table[static_cast<std::size_t>(mode)](r, g, b);
}

void applyChannelAlpha(std::uint8_t* pixels, int width, int height, int pitch, int mode)
{
    static constexpr auto table = makeRowTable(std::make_index_sequence<kChannelAlphaModes>());
    if (!pixels || width <= 0 || height <= 0)
        return;
    // Mode 0 writes 255, matching channelAlphaOf for numbers out of range.
    if (mode < 0 || mode >= kChannelAlphaModes)
        mode = 0;
    table[static_cast<std::size_t>(mode)](pixels, width, height, pitch);
}

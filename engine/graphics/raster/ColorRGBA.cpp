/*
 * Writes the four integer channels of a colour record, from bytes chosen by a selector or from
 * floats; each channel it writes ends up between 0 and 255.
 */
#include "engine/graphics/raster/ColorRGBA.h"

#include "platform/base/CheckedMath.h"

void ColorRGBA::set(ColorRGBA* color, int which, std::uint8_t c0, std::uint8_t c1, std::uint8_t c2, std::uint8_t c3)
{
    switch (which) {
    case 0:
        color->c[3] = c3;
        [[fallthrough]];
    case 1:
        color->c[0] = c0;
        color->c[1] = c1;
        color->c[2] = c2;
        break;
    case 2:
        color->c[0] = c0;
        break;
    case 3:
        color->c[1] = c1;
        break;
    case 4:
        color->c[2] = c2;
        break;
    case 5:
        color->c[3] = c3;
        break;
    default:
        break;
    }
}

void ColorRGBA::fromFloats(ColorRGBA* color, float f0, float f1, float f2, float f3)
{
    const float f[4] = { f0, f1, f2, f3 };
    // Keeping the low 8 bits wraps instead of clamping: 256.0 gives 0 and -1.0 gives 255.
    for (int i = 0; i < 4; ++i)
        color->c[i] = static_cast<std::int32_t>(static_cast<unsigned>(saturatingToInt(f[i])) & 0xFFu);
}

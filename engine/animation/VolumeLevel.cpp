/*
 * Clamps volume fractions and converts them to the control's logarithmic level.
 */
#include "engine/animation/VolumeLevel.h"

#include "platform/base/CheckedMath.h"
#include "platform/media/MediaPlayer.h"

#include <cmath>

float clampVolumeFraction(float fraction)
{
    if (!(fraction > 0.0f))
        return 0.0f;
    return fraction < 1.0f ? fraction : 1.0f;
}

double volumeLevelOf(double fraction)
{
    // Written as a negated test so that NaN is caught too, before log10.
    if (!(fraction > 0.0))
        return kMediaVolumeSilent;
    // Half volume gives about -301.
    const double level = 1000.0 * std::log10(fraction);
    return level < kMediaVolumeSilent ? kMediaVolumeSilent : level;
}

LONG controlVolume(double level)
{
    return saturatingToInt(level);
}

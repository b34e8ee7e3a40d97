#include "player/BarClick.h"

#include "engine/scene/SkinData.h"
#include "platform/base/CheckedMath.h"

namespace {

// The volume bar is thin: a click this far above or below it still counts.
constexpr int kVolumeMargin = 4;

float clampedFraction(double value)
{
    if (!(value > 0))
        return 0.0f;
    return value < 1 ? static_cast<float>(value) : 1.0f;
}

bool inside(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

BarGeometry BarGeometry::of(const SkinData& skin)
{
    return { skin.progressSlideRect, skin.dragbar, skin.volumeSlideRect };
}

int BarGeometry::thumbX(float fraction) const
{
    const int travel = progress.right - progress.left - thumbWidth();
    return progress.left + (travel > 0 ? saturatingToInt(static_cast<double>(clampedFraction(fraction)) * travel) : 0);
}

int BarGeometry::volumeX(float fraction) const
{
    return volume.left + saturatingToInt(static_cast<double>(clampedFraction(fraction)) * (volume.right - volume.left));
}

BarClick barClickAt(const BarGeometry& bars, float progress, bool movieAlbum, POINT at)
{
    if (inside(bars.progress, at)) {
        const int half = bars.thumbWidth() / 2;
        if (movieAlbum) {
            const int span = bars.progress.right - bars.progress.left - half;
            return { BarClick::SeekMovie, span > 0 ? clampedFraction(double(at.x - bars.progress.left) / span) : 0.0f };
        }
        const int x = bars.thumbX(progress);
        if (at.x < x)
            return { BarClick::PreviousScene, 0 };
        if (at.x > x + half)
            return { BarClick::NextScene, 0 };
        return {};
    }
    const RECT& v = bars.volume;
    const int width = v.right - v.left;
    if (width > 0 && at.x >= v.left && at.x <= v.right && at.y >= v.top - kVolumeMargin
        && at.y < v.bottom + kVolumeMargin)
        return { BarClick::Volume, clampedFraction(double(at.x - v.left) / width) };
    return {};
}

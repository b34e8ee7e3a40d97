/*
 * The sample callback folds all channels into one running peak and stores it when a window is
 * full, while the queries read under the same mutex. A caller can note windows() and later pass it
 * as first to judge only newer sound.
 */
#include "tests/support/LevelMeter.h"

#include <algorithm>
#include <cmath>

void LevelMeter::samples(const float* data, std::size_t count, int channels)
{
    const std::size_t step = static_cast<std::size_t>(channels);
    std::scoped_lock lock(m_mutex);
    // A trailing partial frame is skipped; an unfinished window carries over to the next call.
    for (std::size_t i = 0; i + step <= count; i += step) {
        for (std::size_t c = 0; c < step; ++c)
            m_windowPeak = std::max(m_windowPeak, std::fabs(data[i + c]));
        ++m_frames;
        if (++m_inWindow == kWindowFrames) {
            m_peaks.push_back(m_windowPeak);
            m_inWindow = 0;
            m_windowPeak = 0;
        }
    }
}

std::size_t LevelMeter::frames() const
{
    std::scoped_lock lock(m_mutex);
    return m_frames;
}

std::size_t LevelMeter::windows() const
{
    std::scoped_lock lock(m_mutex);
    return m_peaks.size();
}

std::vector<float> LevelMeter::peaksFrom(std::size_t first) const
{
    std::scoped_lock lock(m_mutex);
    if (first >= m_peaks.size())
        return {};
    return std::vector<float>(m_peaks.begin() + static_cast<std::ptrdiff_t>(first), m_peaks.end());
}

bool LevelMeter::peaksNear(std::size_t first, float peak, float tolerance, std::size_t count) const
{
    // Takes no lock here, since peaksFrom locks the non-recursive mutex itself and returns a copy.
    const std::vector<float> peaks = peaksFrom(first);
    if (peaks.size() < count)
        return false;
    return std::all_of(peaks.end() - static_cast<std::ptrdiff_t>(count), peaks.end(),
        [&](float p) { return std::fabs(p - peak) <= tolerance; });
}

#pragma once

// Peaks of the samples that reach a control's fake audio sink, window by
// window of 50 ms. Any thread, locked inside.

#include "platform/media/GstMediaPlayer.h"
#include "tests/support/TestMedia.h"

#include <cstddef>
#include <mutex>
#include <vector>

class LevelMeter : public AudioSampleObserver {
public:
    void samples(const float* data, std::size_t count, int channels) override;

    std::size_t frames() const;
    std::size_t windows() const;
    // The peak of each window from index first on.
    std::vector<float> peaksFrom(std::size_t first) const;
    // Whether the last count windows, all from index first on, peak within
    // tolerance of peak.
    bool peaksNear(std::size_t first, float peak, float tolerance, std::size_t count) const;

private:
    static constexpr std::size_t kWindowFrames = kToneRate / 20;

    mutable std::mutex m_mutex; // guards everything below
    std::size_t m_frames = 0;
    std::size_t m_inWindow = 0;
    float m_windowPeak = 0;
    std::vector<float> m_peaks;
};

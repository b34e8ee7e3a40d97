#pragma once

// The frames of an animated GIF (or one JPEG or BMP picture as a single
// frame) as image surfaces, each with its display time, and the frame that
// shows at a play time. Owned by the clip-art item or glyph data that loaded
// it; one thread at a time.

#include "engine/graphics/surface/ImageSurface.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// The loaders' code for a type that is not an animation: not a GIF in
// memory, not a JPEG, BMP or GIF in a file.
constexpr int kImageNotAnimation = 5;

// What one animation may hold, from the settings file (the product key):
// "AnimatedImageMaxFrames" frames (default 1000, at most 65535) and
// "AnimatedImageMaxPixels" pixels of all its frames together (default 2^26,
// at most 2^32). A value that is missing, not a plain decimal number or out
// of range gives the default.
struct AnimationLimits {
    static constexpr int kDefaultMaxFrames = 1000;
    static constexpr std::uint64_t kDefaultMaxPixels = std::uint64_t { 1 } << 26;

    int maxFrames = kDefaultMaxFrames;
    std::uint64_t maxPixels = kDefaultMaxPixels;
};

AnimationLimits readAnimationLimits();
// The limits of the two values' texts (empty for a missing value).
AnimationLimits parseAnimationLimits(std::string_view maxFrames, std::string_view maxPixels);

class AnimatedImage {
public:
    AnimatedImage() = default;
    virtual ~AnimatedImage();
    AnimatedImage(const AnimatedImage&) = delete;
    AnimatedImage& operator=(const AnimatedImage&) = delete;

    // The frames of a GIF, in one pass over the data, each lasting its delay
    // (hundredths of a second; 0 stays 0). 0; the type detection's error;
    // kImageNotAnimation for another type; 4 when no frame decodes or the
    // frames pass the limits (from the settings, or as given). Anything but
    // 0 leaves the image empty.
    int loadFromMemory(const std::uint8_t* data, std::size_t size);
    int loadFromMemory(const std::uint8_t* data, std::size_t size, const AnimationLimits& limits);
    // The file read once: a JPEG (with its alpha) or BMP as one frame of
    // delay 0, a GIF as above but with a delay of 0 read as 5. 2 when the
    // file cannot be opened; otherwise as the memory loader, with
    // kImageNotAnimation for types other than those three.
    int loadFromFile(const char* path);

    // The frame showing at a play time in seconds: the first frame for a
    // single frame or a total of 0, else the frame whose span holds the
    // time modulo the total (the last one when rounding leaves it past
    // every span). Null for an empty image.
    ImageSurface* frameAt(float time) const;

    // Resamples every frame; width and height become the first frame's.
    // False for an empty image, or when a frame refuses the size (frames
    // share one size, so all refuse it alike and stay as they were).
    bool scale(int width, int height);
    bool scaleToHeight(int height);
    void clear();

    int frameCount() const { return static_cast<int>(m_frames.size()); }
    ImageSurface* frame(int index) const { return m_frames[static_cast<std::size_t>(index)].get(); }
    const std::vector<float>& delays() const { return m_delays; } // seconds, one per frame
    int width() const { return m_width; }
    int height() const { return m_height; }
    float total() const { return m_total; } // the sum of the delays

private:
    int loadGif(const std::uint8_t* data, std::size_t size, const AnimationLimits& limits, int zeroDelay);
    template<class Resample>
    bool resampleFrames(Resample resample);
    // Appends a frame; false when it would pass the limits.
    bool append(std::unique_ptr<ImageSurface> frame, int delay, const AnimationLimits& limits);
    // Sizes and total from the frames; 4 (after clear) when there are none.
    int finish();

    std::vector<std::unique_ptr<ImageSurface>> m_frames; // in stream order
    std::vector<float> m_delays;
    int m_width = 0;
    int m_height = 0;
    float m_total = 0;
    std::uint64_t m_pixels = 0; // of all frames, while loading
};

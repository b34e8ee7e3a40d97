/*
 * Loads pictures into a list of surfaces with a parallel list of delays, and picks a surface by
 * play time. The loaders clear the image, detect the type, pass each decoded frame through append,
 * which enforces the limits, and end in finish, which sets the size and total or reports failure.
 * The running pixel count matters just during a load. Later resampling changes the surfaces in
 * place and leaves the delays alone.
 */
#include "engine/graphics/surface/AnimatedImage.h"

#include "engine/graphics/codec/AlphaRuns.h"
#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/codec/GifDecoder.h"
#include "engine/graphics/codec/ImageType.h"
#include "platform/base/ProductSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr std::uint64_t kMaxFramesLimit = 65535;
constexpr std::uint64_t kMaxPixelsLimit = std::uint64_t { 1 } << 32;

// The remainder of x by y with the sign of x, worked out in double.
float floatFmod(float x, float y)
{
    return static_cast<float>(std::fmod(static_cast<double>(x), static_cast<double>(y)));
}

bool isPicture(const char* type)
{
    return std::strcmp(type, "jpg") == 0 || std::strcmp(type, "bmp") == 0 || std::strcmp(type, "gif") == 0;
}

} // namespace

AnimationLimits parseAnimationLimits(std::string_view maxFrames, std::string_view maxPixels)
{
    AnimationLimits limits;
    // A count of 0 is taken as "no usable value" and keeps the default, so a limit of 0 cannot be
    // set through the texts.
    if (std::uint64_t frames = parseSettingCount(maxFrames, kMaxFramesLimit))
        limits.maxFrames = static_cast<int>(frames);
    if (std::uint64_t pixels = parseSettingCount(maxPixels, kMaxPixelsLimit))
        limits.maxPixels = pixels;
    return limits;
}

AnimationLimits readAnimationLimits()
{
    const auto texts = readProductSettings({ "AnimatedImageMaxFrames", "AnimatedImageMaxPixels" });
    return parseAnimationLimits(texts[0], texts[1]);
}

AnimatedImage::~AnimatedImage() = default;

void AnimatedImage::clear()
{
    m_frames.clear();
    m_delays.clear();
    m_width = m_height = 0;
    m_total = 0;
    m_pixels = 0;
}

bool AnimatedImage::append(std::unique_ptr<ImageSurface> frame, int delay, const AnimationLimits& limits)
{
    // The description is read before the frame is moved into the list.
    const RendererDesc* d = frame->getDesc();
    const std::uint64_t pixels = static_cast<std::uint64_t>(d->width) * static_cast<std::uint64_t>(d->height);
    // The subtraction is unsigned, so the count is capped at the limit first; otherwise a count
    // above it would wrap to a huge allowance. With a limit of 100 and 80 pixels held, a frame of
    // 20 passes and one of 21 is refused.
    if (frameCount() >= limits.maxFrames || pixels > limits.maxPixels - std::min(m_pixels, limits.maxPixels))
        return false;
    m_pixels += pixels;
    m_frames.push_back(std::move(frame));
    // Hundredths become seconds: 5 gives 0.05. The delay is read as unsigned, so it cannot make
    // the total run backwards.
    m_delays.push_back(static_cast<float>(static_cast<unsigned>(delay)) * 0.01f);
    return true;
}

int AnimatedImage::finish()
{
    if (m_frames.empty()) {
        clear();
        return kImageDecodeFailed;
    }
    // The first frame stands for the whole image's size.
    m_width = m_frames.front()->getDesc()->width;
    m_height = m_frames.front()->getDesc()->height;
    m_total = 0;
    for (float delay : m_delays)
        m_total += delay;
    m_pixels = 0;
    return kImageLoaded;
}

int AnimatedImage::loadGif(const std::uint8_t* data, std::size_t size, const AnimationLimits& limits, int zeroDelay)
{
    // Every frame is the whole screen: one that passes the pixel limit is
    // refused before anything is allocated.
    int screenWidth = 0, screenHeight = 0;
    // No frame has been added yet, so finish clears the image and returns the decoding failure. If
    // the screen size cannot be read, the decoder below decides.
    if (readGifScreenSize(data, size, &screenWidth, &screenHeight)
        && static_cast<std::uint64_t>(screenWidth) * static_cast<std::uint64_t>(screenHeight) > limits.maxPixels)
        return finish();
    try {
        GifDecoder gif;
        if (!gif.open(data, size, kDecodePow2Pitch, allocDecodedRows, convertDecodedRow, applyAlphaRuns))
            return finish();
        for (;;) {
            int delay = 0, width = 0, height = 0, pitch = 0;
            // A null frame ends the loop, and finish then keeps what was decoded before it. A GIF
            // whose later data does not decode therefore still loads with its earlier frames.
            PixelBuffer pixels = gif.nextFrame(&delay, &width, &height, &pitch);
            if (!pixels)
                return finish();
            auto frame = std::make_unique<ImageSurface>();
            if (!frame->create(std::move(pixels), width, height, pitch, kSurfacePow2Rows, 0)
                || !append(std::move(frame), delay == 0 ? zeroDelay : delay, limits)) {
                // Passing a limit discards the frames already added too, unlike the end of the
                // stream, so a cut-off animation is not shown.
                clear();
                return kImageDecodeFailed;
            }
        }
    } catch (const std::bad_alloc&) {
        clear();
        return kImageDecodeFailed;
    }
}

int AnimatedImage::loadFromMemory(const std::uint8_t* data, std::size_t size)
{
    return loadFromMemory(data, size, readAnimationLimits());
}

int AnimatedImage::loadFromMemory(const std::uint8_t* data, std::size_t size, const AnimationLimits& limits)
{
    clear();
    int subtype = 0;
    int error = 0;
    const char* type = detectImageType(data, size, &subtype, &error);
    if (!type)
        return error;
    if (std::strcmp(type, "gif") != 0)
        return kImageNotAnimation;
    return loadGif(data, size, limits, 0);
}

int AnimatedImage::loadFromFile(const char* path)
{
    clear();
    if (!path)
        return kImageCannotOpen;
    const ImageFile image = readImageFile(path);
    const char* type = image.type;
    const FileBytes& file = image.file;
    if (!type)
        return image.error;
    // The type is judged before the read result, so a file of another type that was too large to
    // read still gives kImageNotAnimation.
    if (!isPicture(type))
        return kImageNotAnimation;
    if (!file.ok())
        return kImageDecodeFailed;
    const AnimationLimits limits = readAnimationLimits();
    // A delay of 0 in a file lasts 0.05 seconds.
    if (std::strcmp(type, "gif") == 0)
        return loadGif(file.bytes.data(), file.bytes.size(), limits, 5);
    auto frame = std::make_unique<ImageSurface>();
    if (frame->loadFromMemory(file.bytes.data(), file.bytes.size(), nullptr) != kImageLoaded
        || !append(std::move(frame), 0, limits))
        clear();
    return finish();
}

ImageSurface* AnimatedImage::frameAt(float time) const
{
    if (m_frames.empty())
        return nullptr;
    // A total of 0 would make the remainder below NaN.
    if (m_frames.size() == 1 || m_total == 0)
        return m_frames.front().get();
    // With delays of 0.1 and 0.2 seconds, time 0.35 leaves about 0.05 and shows the first frame. A
    // negative time leaves a remainder of 0 or less; below 0 that is the first frame.
    const float t = floatFmod(time, m_total);
    float end = 0;
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        end += m_delays[i];
        // The comparison is strict, so a frame's end belongs to the next one, and a frame of delay
        // 0 is passed over for times from 0 up.
        if (end > t)
            return m_frames[i].get();
    }
    return m_frames.back().get();
}

template<class Resample>
bool AnimatedImage::resampleFrames(Resample resample)
{
    bool all = !m_frames.empty();
    for (const auto& frame : m_frames)
        all = resample(*frame) && all;
    if (!m_frames.empty()) {
        m_width = m_frames.front()->getDesc()->width;
        m_height = m_frames.front()->getDesc()->height;
    }
    return all;
}

bool AnimatedImage::scale(int width, int height)
{
    return resampleFrames([&](ImageSurface& frame) { return frame.scale(width, height); });
}

bool AnimatedImage::scaleToHeight(int height)
{
    return resampleFrames([&](ImageSurface& frame) { return frame.scaleToHeight(height); });
}

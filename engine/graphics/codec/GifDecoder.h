#pragma once

// GIF decoding (single pictures and animations) into 32-bit pixels through
// the decoder callbacks, with the private per-frame alpha extensions
// "ZRQ7ALPA" and "ZRQ7TR00". Any thread; failures return null and report nothing.

#include "engine/graphics/codec/DecoderOutput.h"

#include <cstddef>
#include <cstdint>

// The picture that frame frameIndex (0 first) composes on the logical screen:
// earlier frames are drawn and disposed of in stream order on a canvas that
// starts transparent black. delay (may be null) gets the frame's graphic
// control delay in hundredths of a second, 0 without one. A private alpha
// extension after the frame is applied through applyAlpha when that is given.
// Null when the frame does not exist, the data cannot be decoded up to it, or
// the frames up to it cover more than 2^30 pixels together; a frame whose own
// data ends early keeps what was decoded.
PixelBuffer decodeGifFrame(const std::uint8_t* data, std::size_t size, int frameIndex, int* delay, int* width,
    int* height, int* pitch, unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow,
    ApplyAlphaFn applyAlpha);

// path is CP949; the whole file is read and decoded as above.
PixelBuffer decodeGifFrameFile(const char* path, int frameIndex, int* delay, int* width, int* height, int* pitch,
    unsigned flags, AllocateRowsFn allocate, ConvertRowFn convertRow, ApplyAlphaFn applyAlpha);

// Reads a private alpha extension: extension points at the block-size byte
// after 0x21 0xFF, with size bytes available from there. False when the
// identifier is neither "ZRQ7ALPA" nor "ZRQ7TR00", the frame index is not
// below the extension's frame count, a "ZRQ7TR00" starts with an empty
// sub-block, or the frame's alpha data lies outside the payload. Otherwise
// calls applyAlpha (when given) with the frame's alpha runs and returns true.
bool applyGifPrivateAlpha(const std::uint8_t* extension, std::size_t size, int frameIndex, std::uint8_t* pixels,
    int width, int height, int pitch, ApplyAlphaFn applyAlpha);

// The logical screen's size from the header; false when the data is too
// short to hold it.
bool readGifScreenSize(const std::uint8_t* data, std::size_t size, int* width, int* height);

// The frames of one GIF in stream order, decoded in one pass: the canvas is
// kept from one frame to the next, and each frame is the picture that
// decodeGifFrame gives for its index. Borrows the data, which must outlive
// it; one thread at a time.
class GifDecoder {
public:
    GifDecoder();
    ~GifDecoder();
    GifDecoder(GifDecoder&&) noexcept;
    GifDecoder& operator=(GifDecoder&&) noexcept;

    // Reads the screen descriptor and makes the canvas; false when the data
    // holds no screen or the canvas cannot be had.
    bool open(const std::uint8_t* data, std::size_t size, unsigned flags, AllocateRowsFn allocate,
        ConvertRowFn convertRow, ApplyAlphaFn applyAlpha);
    // The next frame in a buffer of its own (pitch as allocate gives it), its
    // delay as decodeGifFrame reports it. Null, for good, after the last
    // frame, on damage before a frame's picture, and once the frames drawn
    // so far would place more than 2^30 pixels together (each frame counts
    // what it draws, whatever its disposal).
    PixelBuffer nextFrame(int* delay, int* width, int* height, int* pitch);

private:
    struct State;
    PixelBuffer decodeNext(int* delay, int* width, int* height, int* pitch);

    std::unique_ptr<State> m_state;
};

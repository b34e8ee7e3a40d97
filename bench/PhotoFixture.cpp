/*
 * Computes a picture by formula, compresses it to a JPEG in memory and decodes such a JPEG again,
 * so the benchmarks need no image files. The noise starts from a fixed seed, which makes the
 * picture the same on every call of one size. Pixels stay four bytes wide throughout, and
 * libjpeg-turbo's BGRA extension takes and gives them in that order without a separate conversion
 * pass. Errors go to libjpeg's standard handler, which ends the process, so neither codec function
 * has a failure result.
 */
#include "PhotoFixture.h"

// jpeglib.h takes size_t and FILE as declared.
#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

std::vector<std::uint8_t> makePhoto(int width, int height)
{
    const auto pitch = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> px(pitch * static_cast<std::size_t>(height));
    // Edges, shading and blocks scale with the picture, so that its sizes look alike.
    const int blockW = std::max(1, width / 8), blockH = std::max(1, height / 8);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            double fx = x / double(width), fy = y / double(height);
            double shade = 0.5 + 0.35 * std::sin(fx * 7.0 + fy * 3.0);
            double texture = 0.08 * std::sin(x * 0.9) * std::cos(y * 0.7);
            // Picks every third diagonal of blocks: (0,0), (1,2) and (3,0) are brightened, (1,0)
            // is not.
            bool inside = (x / blockW + y / blockH) % 3 == 0;
            // A linear congruential step that wraps at 32 bits. Its low bits repeat quickly, so
            // the top byte is the one used.
            noise = noise * 1664525u + 1013904223u;
            double n = ((noise >> 24) - 128) / 2048.0;
            std::uint8_t* p = px.data() + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4;
            for (int c = 0; c < 3; ++c) {
                double v = shade * (0.6 + 0.2 * c) + texture + n + (inside ? 0.25 : 0.0);
                p[c] = static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.0), 1.0) * 255));
            }
            p[3] = 255;
        }
    }
    return px;
}

std::vector<std::uint8_t> encodePhoto(const std::vector<std::uint8_t>& px, int width, int height, int quality)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    // A null buffer of size 0 tells jpeg_mem_dest to allocate and grow its own with malloc, hence
    // the std::free below.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRA;
    // Must follow in_color_space, from which it picks the file's colour space, and precede the
    // quality, which it would reset.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const auto pitch = static_cast<std::size_t>(width) * 4;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(px.data() + static_cast<std::size_t>(cinfo.next_scanline) * pitch);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // out and size are final only once jpeg_finish_compress has flushed the last bytes.
    std::vector<std::uint8_t> jpeg(out, out + size);
    std::free(out);
    return jpeg;
}

Picture decodeWithLibjpeg(const std::vector<std::uint8_t>& jpeg, unsigned scaleNum, bool pow2Pitch)
{
    jpeg_decompress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRA;
    cinfo.scale_num = scaleNum;
    cinfo.scale_denom = 8;
    jpeg_start_decompress(&cinfo);
    Picture p;
    p.width = static_cast<int>(cinfo.output_width);
    p.height = static_cast<int>(cinfo.output_height);
    const auto rowBytes = static_cast<unsigned>(p.width) * 4;
    // A row of 500 pixels is 2000 bytes, which the power-of-two pitch widens to 2048.
    p.pitch = static_cast<int>(pow2Pitch ? std::bit_ceil(rowBytes) : rowBytes);
    p.pixels.reset(new std::uint8_t[static_cast<std::size_t>(p.pitch) * static_cast<std::size_t>(p.height)]);
    JSAMPROW rows[16];
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION n = std::min<JDIMENSION>(16, cinfo.output_height - cinfo.output_scanline);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = p.pixels.get() + static_cast<std::size_t>(cinfo.output_scanline + i) * static_cast<std::size_t>(p.pitch);
        // May deliver fewer rows than asked; the loop goes on from output_scanline, so a short
        // read loses nothing.
        jpeg_read_scanlines(&cinfo, rows, n);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return p;
}

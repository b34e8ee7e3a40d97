/*
 * Feeds generated or caller-supplied samples to libjpeg row by row and returns the finished file
 * as bytes. Payloads from alphaMarker go in through the recipe's marker list, and firstScanOffset
 * locates the first scan in the result. The standard error manager is used, so a fatal libjpeg
 * error exits the process instead of returning.
 */
#include "tests/support/JpegFixture.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

extern "C" {
#include <jpeglib.h>
}

std::uint8_t photoSample(int x, int y, int c)
{
    // Stays within 38 to 218; the inversion below maps that to 37 to 217.
    double v = 128 + 90 * std::sin(x * 0.07 + c * 1.3) * std::cos(y * 0.05 - c * 0.7);
    // Tiles of 23 by 17 pixels whose indices sum to a multiple of 5 are inverted: (0, 0) lies in
    // one, (23, 0) does not.
    if (((x / 23) + (y / 17)) % 5 == 0)
        v = 255 - v;
    return static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, v))));
}

std::vector<std::uint8_t> makeJpeg(const JpegRecipe& recipe)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr err {};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    // Starting from null makes libjpeg allocate the memory, which the caller must free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(recipe.width);
    cinfo.image_height = static_cast<JDIMENSION>(recipe.height);
    cinfo.input_components = recipe.components;
    // Must be set before jpeg_set_defaults, which derives the file's colour space from it.
    cinfo.in_color_space = recipe.components == 1 ? JCS_GRAYSCALE : recipe.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, recipe.quality, TRUE);
    if (recipe.progressive)
        jpeg_simple_progression(&cinfo);
    // The DC bits first, the script's only must, then the 63 AC coefficients one by one, each in 11 scans
    // from the top bit (point transform 10, libjpeg's limit) down.
    std::vector<jpeg_scan_info> script;
    // With scans = 13, coefficient 0 takes 11 scans and coefficient 1 gets its top two bits, (0,
    // 10) then (10, 9).
    for (int k = 0; k < 64 && static_cast<int>(script.size()) < recipe.scans; ++k)
        for (int al = 10; al >= 0 && static_cast<int>(script.size()) < recipe.scans; --al)
            script.push_back({ 1, { 0 }, k, k, al == 10 ? 0 : al + 1, al });
    if (!script.empty()) {
        // Only a pointer is stored, so script has to live until compression finishes.
        cinfo.scan_info = script.data();
        cinfo.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts markers only between the start and the first scanline.
    for (const auto& m : recipe.markers)
        jpeg_write_marker(&cinfo, m.code, m.data.data(), static_cast<unsigned>(m.data.size()));
    auto sample = recipe.sample ? recipe.sample : photoSample;
    std::vector<JSAMPLE> row(static_cast<std::size_t>(recipe.width * recipe.components));
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = static_cast<int>(cinfo.next_scanline);
        for (int x = 0; x < recipe.width; ++x)
            for (int c = 0; c < recipe.components; ++c)
                row[static_cast<std::size_t>(x * recipe.components + c)] = sample(x, y, c);
        JSAMPROW rows[1] = { row.data() };
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

JpegMarker alphaMarker(const std::vector<std::uint8_t>& runs, int lengthOverride)
{
    JpegMarker m { 0xEF, { 'Z', 'R', 'Q', '7', 'A', 'L', 'P', 'A' } };
    // The override changes the stated length alone: 300 is written as 2C 01 whatever the size of
    // runs.
    unsigned len = lengthOverride >= 0 ? static_cast<unsigned>(lengthOverride) : static_cast<unsigned>(runs.size());
    m.data.push_back(static_cast<std::uint8_t>(len & 0xFF));
    m.data.push_back(static_cast<std::uint8_t>(len >> 8));
    m.data.insert(m.data.end(), runs.begin(), runs.end());
    return m;
}

std::size_t firstScanOffset(const std::vector<std::uint8_t>& jpeg)
{
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA)
            return i;
    return 0;
}

#pragma once

// The picture of a slide as an upload sends it: the slide's picture drawn
// with the background settings of its "image" element at the slide's size,
// resized by the size option of the slide's image effect and saved as a
// JPEG file. The package writer makes one per picture it uploads; the
// thread that saves uses it.

#include "platform/xml/XmlDom.h"

#include <cstdint>
#include <string>

class ImageSurface;

// Size options of an image effect: the bits of its option word under the mask.
constexpr std::uint32_t kUploadSizeOptionMask = 0xF0000000;
constexpr std::uint32_t kUploadScaleToWidth = 0x10000000; // the slide's width
constexpr std::uint32_t kUploadScaleToHeight = 0x20000000; // the slide's height
constexpr std::uint32_t kUploadFitOneAndAHalf = 0x30000000; // into 1.5 times the slide
constexpr std::uint32_t kUploadFitTwice = 0x40000000; // into twice the slide
// Any other option fits the picture into the slide keeping its proportions.

// Resizes picture in place by the option for a slide of width by height;
// false when the resampler refuses the size.
bool resizeForUpload(ImageSurface& picture, std::uint32_t sizeOption, int width, int height);

// The picture file at picturePath over the settings of image, slide width
// by height, resized by sizeOption and written to target as a JPEG file of
// quality 90. False, with no file at target, when the picture does not
// load, its settings do not read or the file cannot be written.
bool makeUploadPicture(const std::string& picturePath, const XmlNode& image, int width, int height,
    std::uint32_t sizeOption, const std::string& target);

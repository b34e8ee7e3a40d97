/*
 * Loads the picture into a SlideBackground, applies the element's settings if there is one,
 * composites, then resizes that composite in place and saves it. The settings must be in before
 * rebuild, whose result composite hands out.
 */
#include "engine/scene/UploadPicture.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/SlideBackground.h"
#include "platform/base/Files.h"

#include <new>

namespace {

constexpr int kUploadJpegQuality = 90;

int timesOneAndAHalf(int side)
{
    // Whole-number halving rounds an odd side down: 333 gives 333 + 166 = 499.
    return side + side / 2;
}

} // namespace

bool resizeForUpload(ImageSurface& picture, std::uint32_t sizeOption, int width, int height)
{
    // The whole value is compared, so the caller must mask the option word first: 0x10000001 would
    // land in the default case.
    switch (sizeOption) {
    case kUploadScaleToWidth:
        return picture.scaleToWidth(width);
    case kUploadScaleToHeight:
        return picture.scaleToHeight(height);
    case kUploadFitOneAndAHalf:
        return picture.fitSize(timesOneAndAHalf(width), timesOneAndAHalf(height));
    case kUploadFitTwice:
        return picture.fitSize(width * 2, height * 2);
    default:
        return picture.fitSize(width, height);
    }
}

bool makeUploadPicture(const std::string& picturePath, const XmlNode& image, int width, int height,
    std::uint32_t sizeOption, const std::string& target)
{
    try {
        SlideBackground background(width, height);
        if (!background.loadImage(picturePath.c_str(), false))
            return false;
        if (image)
            background.update(image, false);
        background.rebuild();
        ImageSurface* picture = background.composite();
        if (!picture || !resizeForUpload(*picture, sizeOption, width, height))
            return false;
        if (picture->saveJpeg(target.c_str(), kUploadJpegQuality))
            return true;
    } catch (const ComError&) {
    } catch (const std::bad_alloc&) {
    }
    // Reached when saveJpeg fails or an exception was caught, so that no partly written file stays
    // behind.
    deleteFile(target);
    return false;
}

#include "player/PreviewBitmap.h"

#include "engine/animation/EffectPicture.h"
#include "engine/document/ScreenMask.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/SkinData.h"
#include "player/PlayerLoader.h"

HBITMAP makePreviewBitmap(const PreviewImage& preview, int width, int height, SkinData& skin,
    RenderInterface* renderInterface)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    ImageSurface picture;
    if (decodeScenePicture(&picture, preview.bytes) != kImageLoaded || !picture.pixels())
        return nullptr;
    // Option 0: the plain image effect's sizing, the picture fitted and centred on black.
    if (!sizeForEffect(&picture, 0, width, height))
        return nullptr;
    if (renderInterface) {
        ScreenMask mask;
        mask.set(skin.screenFrame.get());
        mask.drawOnto(*renderInterface, picture);
    }
    return picture.createBitmap();
}

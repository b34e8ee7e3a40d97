#include "engine/graphics/surface/RGBASurface.h"
#include "engine/graphics/surface/TextureManager.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

// The first byte picks the variant (alpha channel); the rest is image data,
// also read as alpha runs into a small mask.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int variant = data[0] % TextureManager::kVariants;
    const std::shared_ptr<TextureManager> manager = TextureManager::getInstance();
    if (Surface* t = manager->acquire("fuzz", data + 1, size - 1, 0, 0, variant)) {
        const RendererDesc* d = t->getDesc();
        const auto* px = static_cast<RGBASurface*>(t)->pixels();
        // Touch the last byte that addressing may reach.
        volatile std::uint8_t last = px[static_cast<std::size_t>(d->pitch) * static_cast<std::size_t>(d->rows) - 1];
        (void)last;
        manager->release("fuzz", 0, variant);
    }
    RGBASurface mask(37, 5, kSurfaceMask);
    mask.decodeAlphaRuns(data + 1, size - 1);
    std::size_t length = 0;
    mask.encodeAlphaRuns(&length);
    return 0;
}

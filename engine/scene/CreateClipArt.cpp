#include "engine/scene/CreateClipArt.h"

#include "engine/graphics/codec/ImageType.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/QV_RasterClipArt.h"
#include "engine/scene/QV_VectorClipArt.h"

#include <span>
#include <string_view>

std::unique_ptr<QV_ClipArt> createClipArt(ItemCache& cache, bool remote, const std::string& itemId,
    const std::string& source, const std::string& third, QV_Component* parent, int x, int y, int angle)
{
    std::string name = itemId;
    const char* type = nullptr;
    int subtype = 0;
    int error = 0;
    if (remote) {
        std::span<const BYTE> bytes;
        // A fresh download keeps the item id as its name; a held item gives its own.
        if (cache.fetchUrl(itemId, source, third, &name) == 0 || !cache.getMemoryItem(name, &bytes))
            return nullptr;
        type = detectImageType(bytes.data(), bytes.size(), &subtype, &error);
    } else {
        std::string path;
        if (!cache.fetch(source.c_str(), itemId.c_str(), &name) || !cache.localPath(name.c_str(), &path))
            return nullptr;
        type = detectImageTypeOfFile(path.c_str(), &subtype, &error);
    }
    const std::string_view kind = type ? type : "";
    if (kind == "jpg" || kind == "gif")
        return std::make_unique<QV_RasterClipArt>(parent, remote, name, x, y, angle);
    if (kind == "emf")
        return std::make_unique<QV_VectorClipArt>(parent, remote, name, x, y, angle);
    return nullptr;
}

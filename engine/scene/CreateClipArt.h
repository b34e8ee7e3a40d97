#pragma once

// The editor's way of placing an item of the item cache on a slide as a
// clip-art item. Window thread.

#include <memory>
#include <string>

class ItemCache;
class QV_ClipArt;
class QV_Component;

// remote: the item is fetched into memory (ItemCache::fetchUrl with itemId,
// source as the URL and third), else into the work folder (ItemCache::fetch
// with source and itemId). A JPEG or GIF picture gives a raster item, a
// metafile a vector item, each at (x, y) turned by angle with its picture's
// own size; the result is owned by the caller, who adds it to the slide.
// Null when the item cannot be fetched or is of any other type (a BMP
// picture too).
std::unique_ptr<QV_ClipArt> createClipArt(ItemCache& cache, bool remote, const std::string& itemId,
    const std::string& source, const std::string& third, QV_Component* parent, int x, int y, int angle);

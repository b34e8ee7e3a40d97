#pragma once

// The process-wide cache of decoded texture images, keyed by name, renderer
// kind and variant digit, shared by reference count. Owned jointly by the
// process (from set-up to the last control's release) and by every render
// interface that took it, so it outlives all its users. Any thread, locked
// inside: several render interfaces on several threads share it.

#include "engine/graphics/codec/DecoderOutput.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class RGBASurface;
class Surface;

// Decodes JPEG (0xFF 0xD8) or BMP ("BM") image data in memory to 32-bit rows;
// null for anything else. A JPEG's private alpha block is not applied.
PixelBuffer decodeImageMemory(const std::uint8_t* data, std::size_t size, int* width, int* height, int* pitch);

// One cache entry; it owns its surface.
class TextureValue {
public:
    virtual ~TextureValue();

    std::int32_t refCount = 0;
    int rendererKind = 0;
    std::unique_ptr<RGBASurface> surface;
};

class TextureManager {
public:
    // Renderer kinds with textures: 0, the GDI renderer.
    static constexpr int kRendererKinds = 1;
    // Variant digits 0 to 9; the digit is also the alpha channel number
    // (ChannelAlpha.h) that the texture's alpha is taken from.
    static constexpr int kVariants = 10;

    // The process's manager, made when it has none.
    static std::shared_ptr<TextureManager> getInstance();
    // Drops the process's reference: holders keep theirs, and the next
    // getInstance makes a fresh manager.
    static void destroyInstance();
    // Whether the process holds a manager.
    static bool exists();

    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;
    ~TextureManager();

    // The cached texture with one more reference, or the texture decoded from
    // the size bytes of data (JPEG or BMP) with a count of 1. Null for a null
    // name, a renderer kind or variant outside the tables, or data that does
    // not decode; nothing is cached then. Sizes that are not powers of two
    // are padded with transparent pixels up to one.
    Surface* acquire(const char* name, const std::uint8_t* data, std::size_t size, int rendererKind,
        std::uintptr_t format, int variant);
    // Drops one reference; the last one deletes the texture. Unknown keys are ignored.
    void release(const char* name, int rendererKind, int variant);
    // The cached texture without changing its count, or null.
    Surface* find(const char* name, int rendererKind, int variant);

    // The cache key, or empty when the kind or the variant is outside the tables.
    static std::string textureKey(const char* name, int rendererKind, int variant);

private:
    TextureManager() = default;

    std::mutex m_mutex;
    std::map<std::string, std::unique_ptr<TextureValue>> m_entries; // guarded by m_mutex
};

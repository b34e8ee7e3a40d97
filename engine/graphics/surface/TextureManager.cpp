/*
 * Decodes JPEG or BMP data into 32-bit pixels, gives them alpha, pads them to power-of-two sides
 * and keeps the resulting surfaces in a counted cache. An acquire that returns a surface adds one
 * reference, to be dropped by one release with the same name, kind and variant, while find lends a
 * pointer without counting. One lock guards the process's pointer to the manager and another,
 * inside the manager, its entries; neither is held while an image is decoded or a surface freed.
 */
#include "engine/graphics/surface/TextureManager.h"

#include "engine/graphics/codec/BmpDecoder.h"

#include "engine/graphics/surface/ChannelAlpha.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "engine/graphics/codec/PowerOfTwo.h"
#include "engine/graphics/surface/RGBASurface.h"
#include "platform/base/CheckedMath.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

std::mutex g_instanceMutex;
std::shared_ptr<TextureManager> g_instance; // the process's reference; guarded by g_instanceMutex

constexpr const char* kRendererKindNames[TextureManager::kRendererKinds] = { "GDI" };

// Copies the rows into a zeroed buffer of power-of-two width and height, so
// that texture addressing through the shifts stays inside it.
PixelBuffer padToPowerOfTwo(PixelBuffer pixels, int width, int height, int* pitch)
{
    const int pow2Width = 1 << ceilLog2(static_cast<std::uint32_t>(width));
    const int pow2Height = 1 << ceilLog2(static_cast<std::uint32_t>(height));
    const int pow2Pitch = pow2Width * 4;
    // A 256 by 128 image with a pitch of 1024 passes through untouched. One of 300 by 200 is
    // copied into 512 by 256: the pitch becomes 2048, the buffer 524288 bytes, and each row copies
    // 1200 bytes, leaving the rest zero.
    if (pow2Pitch == *pitch && pow2Height == height)
        return pixels;
    auto bytes = checkedMul(static_cast<std::size_t>(pow2Pitch), static_cast<std::size_t>(pow2Height));
    if (!bytes)
        return nullptr;
    PixelBuffer padded(new (std::nothrow) std::uint8_t[*bytes]);
    if (!padded)
        return nullptr;
    std::memset(padded.get(), 0, *bytes);
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::memcpy(padded.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(pow2Pitch),
            pixels.get() + static_cast<std::ptrdiff_t>(y) * *pitch, rowBytes);
    *pitch = pow2Pitch;
    return padded;
}

} // namespace

PixelBuffer decodeImageMemory(const std::uint8_t* data, std::size_t size, int* width, int* height, int* pitch)
{
    if (!data || size < 2)
        return nullptr;
    if (data[0] == 0xFF && data[1] == 0xD8)
        return decodeJpegMemory(data, size, width, height, pitch, 0, allocDecodedRows, convertDecodedRow, nullptr);
    if (data[0] == 'B' && data[1] == 'M')
        return decodeBmpMemory(data, size, width, height, pitch, 0, allocDecodedRows, convertDecodedRow);
    return nullptr;
}

// Defaulted here and not in the header, because deleting the surface needs the complete
// RGBASurface, which the header only declares.
TextureValue::~TextureValue() = default;

std::shared_ptr<TextureManager> TextureManager::getInstance()
{
    std::scoped_lock lock(g_instanceMutex);
    if (!g_instance)
        g_instance.reset(new TextureManager());
    return g_instance;
}

void TextureManager::destroyInstance()
{
    // Taken out under the lock and let go outside it: the last reference
    // frees the textures, which must not happen under the instance lock.
    std::shared_ptr<TextureManager> manager;
    {
        std::scoped_lock lock(g_instanceMutex);
        manager = std::exchange(g_instance, nullptr);
    }
}

bool TextureManager::exists()
{
    std::scoped_lock lock(g_instanceMutex);
    return g_instance != nullptr;
}

TextureManager::~TextureManager() = default;

std::string TextureManager::textureKey(const char* name, int rendererKind, int variant)
{
    if (!name || rendererKind < 0 || rendererKind >= kRendererKinds || variant < 0 || variant >= kVariants)
        return {};
    std::string key = name;
    key += kRendererKindNames[rendererKind];
    // "logo" with kind 0 and variant 3 gives "logoGDI3". The check above holds the variant to 0 to
    // 9, so it stays one character.
    key += static_cast<char>('0' + variant);
    return key;
}

Surface* TextureManager::acquire(const char* name, const std::uint8_t* data, std::size_t size, int rendererKind,
    std::uintptr_t format, int variant)
{
    const std::string key = textureKey(name, rendererKind, variant);
    if (key.empty())
        return nullptr;
    {
        std::scoped_lock lock(m_mutex);
        // On a hit the data, size and format arguments are not looked at; the surface stays as its
        // first acquire made it.
        if (auto it = m_entries.find(key); it != m_entries.end()) {
            ++it->second->refCount;
            return it->second->surface.get();
        }
    }

    // Decoded outside the lock; another thread may cache the same key meanwhile.
    int width = 0;
    int height = 0;
    int pitch = 0;
    PixelBuffer pixels = decodeImageMemory(data, size, &width, &height, &pitch);
    if (!pixels)
        return nullptr;
    // Runs before the padding, on the image's own width, height and pitch, so the added pixels
    // keep their zero alpha.
    applyChannelAlpha(pixels.get(), width, height, pitch, variant);
    pixels = padToPowerOfTwo(std::move(pixels), width, height, &pitch);
    if (!pixels)
        return nullptr;
    auto value = std::make_unique<TextureValue>();
    value->rendererKind = rendererKind;
    value->refCount = 1;
    value->surface = std::make_unique<RGBASurface>();
    // The surface gets the image's own width and height, but the pitch of the padded buffer.
    if (!value->surface->create(std::move(pixels), width, height, pitch, kSurfaceTexture, format))
        return nullptr;

    std::scoped_lock lock(m_mutex);
    // When another thread cached the key first, try_emplace leaves value unmoved: the existing
    // entry gains the reference, and this thread's copy is freed on return, after the lock is
    // gone.
    auto [it, inserted] = m_entries.try_emplace(key, std::move(value));
    if (!inserted)
        ++it->second->refCount;
    return it->second->surface.get();
}

void TextureManager::release(const char* name, int rendererKind, int variant)
{
    const std::string key = textureKey(name, rendererKind, variant);
    if (key.empty())
        return;
    // Declared outside the locked block, so that the texture is destroyed after the mutex is
    // unlocked.
    std::unique_ptr<TextureValue> last;
    {
        std::scoped_lock lock(m_mutex);
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            return;
        if (--it->second->refCount > 0)
            return;
        last = std::move(it->second);
        m_entries.erase(it);
    }
}

Surface* TextureManager::find(const char* name, int rendererKind, int variant)
{
    const std::string key = textureKey(name, rendererKind, variant);
    if (key.empty())
        return nullptr;
    std::scoped_lock lock(m_mutex);
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second->surface.get();
}

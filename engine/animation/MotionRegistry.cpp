/*
 * Holds the registry's single owner and hands the catalogue the export names of a motion module.
 * Image lookup turns the bare pointer a module gives into a bounded span.
 */
#include "engine/animation/MotionRegistry.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "platform/base/ByteReader.h"

namespace {

constexpr CatalogueExportNames kExports = { "MOTION", "getMotionSize", "getMotionCategory", "getMotionName", "getMotionDesc",
    MotionRegistry::kKinds };

} // namespace

template<>
std::unique_ptr<MotionRegistry> RegistrySingleton<MotionRegistry>::s_owner {};

MotionRegistry::MotionRegistry(Key)
    : CatalogueRegistry(kExports)
{
}

std::span<const std::uint8_t> MotionRegistry::getSourceImage(const char* name) const
{
    const auto* data = reinterpret_cast<const std::uint8_t*>(getResource(kSourceImage, name));
    // Without a resource the reader gets length 0, so no count is read.
    ByteReader header(data, data ? 4 : 0);
    const auto count = header.u32le();
    if (!count || *count == 0 || *count > kMaxImageFileBytes)
        return {};
    return std::span<const std::uint8_t>(data, std::size_t { 4 } + *count).subspan(4);
}

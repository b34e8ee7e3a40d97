#pragma once

// The process-wide registry of the motion modules: animater texts (kind 0),
// shader texts (1), stagger map texts (2) and source image data (3). Created
// on first use, filled by the process set-up, deleted at the teardown.

#include "engine/animation/CatalogueRegistry.h"
#include "engine/animation/RegistrySingleton.h"

#include <cstdint>
#include <span>

class MotionRegistry : public CatalogueRegistry, public RegistrySingleton<MotionRegistry> {
public:
    static constexpr int kKinds = 4;
    static constexpr int kAnimaterText = 0;
    static constexpr int kShaderText = 1;
    static constexpr int kStaggerMapText = 2;
    static constexpr int kSourceImage = 3;

    explicit MotionRegistry(Key);

    // The text (kinds 0 to 2) or data (kind 3) that the owning module gives
    // for the first motion of that kind whose name matches without regard to
    // case; null when no motion does. The module's, valid while it is loaded.
    const char* getResource(int kind, const char* name) const { return findResource(kind, name); }
    // The image file bytes (JPEG or BMP) of the source image of that name:
    // its data is a 32-bit little-endian byte count followed by the bytes.
    // Empty when no image matches, or for a count of 0 or one larger than
    // any image file.
    std::span<const std::uint8_t> getSourceImage(const char* name) const;
    // That motion's description; null when none matches.
    const char* findMotion(int kind, const char* name) const
    {
        const MotionEntry* entry = findEntry(kind, name);
        return entry ? entry->desc : nullptr;
    }
    // The catalogue: categories in the order first named, their members'
    // names in the order added; 0 and null outside them.
    int getCategoryCount(int kind) const { return categoryCount(kind); }
    const char* getCategoryName(int kind, int i) const { return categoryName(kind, i); }
    int getCategoryMotionCount(int kind, int i) const { return categoryMemberCount(kind, i); }
    const char* getCategoryMotion(int kind, int i, int j) const { return categoryMember(kind, i, j); }

private:
    friend struct std::default_delete<MotionRegistry>;
    ~MotionRegistry() override = default;
};

template<>
std::unique_ptr<MotionRegistry> RegistrySingleton<MotionRegistry>::s_owner;

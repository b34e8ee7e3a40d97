#pragma once

// How scene code reaches the resources of the item module, whose registry
// lives in a layer above it: that layer installs one lookup at start-up
// (installRegistryLoader). Thread that creates the controls and edits slides.

#include <cstdint>
#include <span>

// Kinds of item resources that the scene asks for.
constexpr int kItemMask = 0;
constexpr int kItemBackdrop = 2;

class ItemLookup {
public:
    virtual ~ItemLookup() = default;
    // The data that the item module gives for (kind, name), names compared
    // without regard to case; null when it has none. The data carries no
    // length: its record says how far it goes.
    virtual const std::uint8_t* findItem(int kind, const char* name) = 0;
};

// The installed lookup (not owned; it lives as long as the process), or null.
void setItemLookup(ItemLookup* lookup);
ItemLookup* itemLookup();

// The mask record of that name (width and height as 32-bit little-endian
// words at offsets 4 and 8, alpha runs from offset 16), bounded by the
// longest run encoding of its size, two bytes a pixel: a record whose runs
// cover the mask is read no further than its end. Empty without a lookup or
// such a mask, or for a size that no image may have.
std::span<const std::uint8_t> findItemMask(const char* name);
// The image file bytes of the backdrop pattern of that name, which follow
// its 32-bit little-endian byte count. Empty without a lookup or such a
// pattern, or for a count of 0 or one larger than any image file.
std::span<const std::uint8_t> findItemBackdrop(const char* name);

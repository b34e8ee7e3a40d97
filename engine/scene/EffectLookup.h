#pragma once

// How scene code reaches the effect registry, which lives in a layer above
// it: that layer installs one lookup at start-up (installRegistryLoader).
// The package reader registers the effects that packages bring, and the
// package writer sizes upload pictures by the image effect's option.

#include <cstdint>
#include <span>

// The image effects' kind.
constexpr int kImageEffectKind = 0;

class EffectLookup {
public:
    virtual ~EffectLookup() = default;
    // Registers the package effect whose definition record arrived in the
    // item key (the record is copied); false when it is refused or known.
    virtual bool addPackageEffect(int kind, std::span<const std::uint8_t> definition, const char* key) = 0;
    // The option word of the effect of that name (names compared without
    // regard to case) AND mask; 0 when there is none.
    virtual std::uint32_t effectOption(int kind, const char* name, std::uint32_t mask) = 0;
};

// The installed lookup (not owned; it lives as long as the process), or null.
void setEffectLookup(EffectLookup* lookup);
EffectLookup* effectLookup();

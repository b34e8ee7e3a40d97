#pragma once

// The record player behind PlayEnhMetaFile. Internal to the layer.

#include "platform/gdi/EnhMetaHeader.h"
#include "platform/gdi/GdiObjects.h"

#include <cstdint>
#include <span>

// bytes is the whole metafile, its header already checked.
bool playEmfRecords(const PixelTarget& target, std::span<const std::uint8_t> bytes, const ENHMETAHEADER& header,
    const RECT& rect);

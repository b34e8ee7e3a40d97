#pragma once

// Enhanced-metafile decoding: the metafile is played twice through the GDI
// layer, over white and over black, and the pixels that both renderings
// agree on are opaque. Any thread.

#include "engine/graphics/codec/DecoderOutput.h"
#include "platform/gdi/EnhMetaFile.h"

#include <cstddef>
#include <cstdint>

// Renders the metafile at *width by *height; when either is 0 both come from
// the header's bounds (right - left, bottom - top). Null when the window or
// the metafile is missing, the size is refused, or the play fails.
PixelBuffer decodeEmf(HWND window, HENHMETAFILE metafile, int* width, int* height, int* pitch, unsigned flags,
    AllocateRowsFn allocate, ConvertRowFn convertRow);

// The EMF test of type detection: the signature " EMF" at offset 40 (subtype 0);
// else error 1. subtype and error may be null.
bool isEmf(const std::uint8_t* data, std::size_t size, int* subtype, int* error);

#pragma once

// Global memory blocks, the carriers of clipboard data: zeroed bytes of a
// fixed size behind a handle. Handles are numbered for the process and never
// reused, so a freed or made-up handle is refused instead of followed. Any
// thread, locked inside.

#include "platform/base/WinTypes.h"

#include <cstddef>

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

constexpr UINT GMEM_MOVEABLE = 0x0002;

// The largest block: nothing the system copies comes near it, and a paste
// from elsewhere is held to it.
constexpr std::size_t kMaxGlobalBytes = std::size_t { 256 } << 20;

// flags must be GMEM_MOVEABLE. Null for 0 bytes, more than kMaxGlobalBytes,
// or when memory runs out.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's bytes, valid until the block is freed; null for no block.
void* GlobalLock(HGLOBAL block);
// TRUE while the block stays locked after this call.
BOOL GlobalUnlock(HGLOBAL block);
// 0 for no block.
std::size_t GlobalSize(HGLOBAL block);
// Null when the block was freed; the block itself when it is no block or
// belongs to the clipboard.
HGLOBAL GlobalFree(HGLOBAL block);

// For the clipboard store: the clipboard takes a block (false when it is no
// block or taken already), and frees a block it took.
bool adoptGlobalBlock(HGLOBAL block);
void freeAdoptedGlobalBlock(HGLOBAL block);

#pragma once

// Bitmap resources and what a bitmap measures. The resources are the BMP
// files of resources/bitmaps (24 or 32 bits a pixel, uncompressed), compiled
// into a table by BitmapTable.cmake and named by their file's stem (B_OK_BTN,
// or a number). Any thread; the table is immutable.

#include "platform/base/Module.h"
#include "platform/gdi/Gdi.h"

#include <cstdint>
#include <span>

struct BitmapResource {
    const char* name;
    std::span<const std::uint8_t> bytes; // the BMP file
};

// Every bitmap resource, by name; the generated table defines it.
std::span<const BitmapResource> bitmapResources();

// A new 32-bit bitmap of the resource named name (a name, or MAKEINTRESOURCEA
// of a number). Every module's bitmaps are the ones compiled into the
// program, so module is not consulted. Null for a name no resource has, or
// a resource that does not read.
HBITMAP LoadBitmapA(HINSTANCE module, LPCSTR name);

// A bitmap from the bytes of a BMP file of 24 or 32 bits a pixel without
// compression, rows either way up; null for anything else or a short file.
HBITMAP bitmapFromBmp(std::span<const std::uint8_t> bytes);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits; // a DIB section's pixels; null for other bitmaps
};

// For a bitmap: fills a BITMAP (size at least its size) and returns the
// bytes written; 0 for other objects or a short buffer.
int GetObjectA(HGDIOBJ object, int size, void* out);

#pragma once

// Reads native outline records (see GdiFont.h) into a device path: one
// closed figure per polygon, each 16.16 point mapped through an affine map,
// each quadratic spline as the cubic segments that trace it exactly. Kinds
// of curve other than lines and quadratic splines are passed over. Any thread.

#include "platform/gdi/Affine.h"
#include "platform/gdi/PathRaster.h"

#include <cstdint>
#include <span>

// Appends the polygons; false (with the path left as it was) for malformed
// records: a polygon whose size is below its header or past the records, a
// curve record without points or past its polygon, a spline of fewer than two.
bool appendNativeOutline(std::span<const std::uint8_t> records, const Affine& map, DevicePath& path);

#pragma once

// Writes a FreeType outline as native outline records (see GdiFont.h): one
// polygon per contour, runs of on-curve points as line records, each run of
// quadratic control points with its end as a spline record, and each cubic
// segment as quadratic splines that stay within a sixteenth of a pixel of
// it. Coordinates are copied from 26.6 to 16.16 as they stand. Any thread.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

// Appends the records; false (with the records cut back to where they
// were) for a malformed outline: contour ends out of order or past the
// points, or cubic control points that do not come in pairs.
bool writeNativeOutline(const FT_Outline& outline, std::vector<std::uint8_t>* records);

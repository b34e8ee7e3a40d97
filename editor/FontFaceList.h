#pragma once

// The faces the text panel offers: the font families of the system in their
// enumeration order, each once, scalable (TrueType) faces only and no
// vertical ("@") faces. The source is replaceable so that tests can give
// their own families. Window thread.

#include "platform/base/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

struct FontFamilyEntry {
    std::string face; // CP949
    DWORD fontType; // TRUETYPE_FONTTYPE for scalable faces
};

// Every family the system enumerates, in order; a face may repeat.
using FontFamilySource = std::function<std::vector<FontFamilyEntry>()>;

// The families of EnumFontFamiliesExA on the screen DC.
std::vector<FontFamilyEntry> systemFontFamilies();

// The faces to list. The previous face is remembered within one call only,
// so that each list starts afresh.
std::vector<std::string> listedFaces(const std::vector<FontFamilyEntry>& families);

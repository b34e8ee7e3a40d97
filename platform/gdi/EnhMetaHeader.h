#pragma once

// The header record of an enhanced metafile as GetEnhMetaFileHeader gives
// it. A plain value: copied from the metafile, which stays its source.

#include "platform/gdi/Gdi.h"

using RECTL = RECT;
using SIZEL = SIZE;

struct ENHMETAHEADER {
    DWORD iType;
    DWORD nSize;
    RECTL rclBounds; // device pixels, right and bottom inclusive
    RECTL rclFrame; // hundredths of a millimetre
    DWORD dSignature;
    DWORD nVersion;
    DWORD nBytes;
    DWORD nRecords;
    WORD nHandles;
    WORD sReserved;
    DWORD nDescription;
    DWORD offDescription;
    DWORD nPalEntries;
    SIZEL szlDevice;
    SIZEL szlMillimeters;
};

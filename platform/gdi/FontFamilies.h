#pragma once

// The font families of the system as EnumFontFamiliesExA reports them, over
// the installed fonts that fontconfig lists. Any thread.

#include "platform/gdi/GdiFont.h"

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
constexpr int LF_FACESIZE = 32;

struct LOGFONTA {
    BYTE lfCharSet;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE]; // CP949
};

// Scalable fonts are reported as TrueType, the others as raster fonts.
using FONTENUMPROCA = int (*)(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD fontType, LPARAM lParam);

// Calls proc once a family, sorted by name, until it returns 0; returns
// proc's last answer (1 when there was no family). Only DEFAULT_CHARSET
// with an empty face name is asked for: every family. dc is not consulted.
int EnumFontFamiliesExA(HDC dc, const LOGFONTA* font, FONTENUMPROCA proc, LPARAM lParam, DWORD flags);

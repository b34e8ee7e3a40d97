/*
 * Reports each installed family to the callback as a small CP949 record, leaving out names that
 * are empty or too long after conversion.
 */
#include "platform/gdi/FontFamilies.h"

#include "platform/base/Cp949.h"
#include "platform/gdi/FontMatch.h"

#include <algorithm>
#include <cstring>

int EnumFontFamiliesExA(HDC, const LOGFONTA* font, FONTENUMPROCA proc, LPARAM lParam, DWORD)
{
    // A request for a particular face calls nothing and answers 1, the same as an empty list.
    if (!font || !proc || font->lfFaceName[0] != '\0')
        return 1;
    int answer = 1;
    for (const InstalledFamily& family : installedFontFamilies()) {
        const std::string name = utf8ToCp949(family.family);
        // A name too long for the record is never reported cut short.
        if (name.empty() || name.size() >= LF_FACESIZE)
            continue;
        LOGFONTA entry {};
        entry.lfCharSet = static_cast<BYTE>(DEFAULT_CHARSET);
        std::memcpy(entry.lfFaceName, name.c_str(), name.size() + 1);
        // The callback gets zeroed metrics, as no font is opened here.
        const TEXTMETRICA metrics {};
        answer = proc(&entry, &metrics, family.scalable ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, lParam);
        if (answer == 0)
            break;
    }
    return answer;
}

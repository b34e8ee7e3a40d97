/*
 * Finds the font file for a GDI face name, and lists the installed families, both through
 * fontconfig. A face name is converted to UTF-8, replaced by its substitute if the table has one,
 * and then looked up in up to three steps: the family itself, the Korean fallback family, and any
 * sans-serif font. Only the last step accepts a family other than the one asked for. One lock
 * covers the matching and the listing.
 */
#include "platform/gdi/FontMatch.h"

#include "platform/base/Cp949.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

struct FaceAlias {
    const char8_t* face;
    const char* family;
};

// The Korean faces of Windows that albums name, by the installed font of
// the nearest design: gothic, fixed-pitch, and serif.
constexpr FaceAlias kKoreanFaces[] = {
    { u8"돋움", "NanumGothic" },
    { u8"Dotum", "NanumGothic" },
    { u8"굴림", "NanumGothic" },
    { u8"Gulim", "NanumGothic" },
    { u8"새굴림", "NanumGothic" },
    { u8"맑은 고딕", "NanumGothic" },
    { u8"Malgun Gothic", "NanumGothic" },
    { u8"돋움체", "NanumGothicCoding" },
    { u8"DotumChe", "NanumGothicCoding" },
    { u8"굴림체", "NanumGothicCoding" },
    { u8"GulimChe", "NanumGothicCoding" },
    { u8"바탕체", "NanumGothicCoding" },
    { u8"BatangChe", "NanumGothicCoding" },
    { u8"궁서체", "NanumGothicCoding" },
    { u8"GungsuhChe", "NanumGothicCoding" },
    { u8"바탕", "NanumMyeongjo" },
    { u8"Batang", "NanumMyeongjo" },
    { u8"궁서", "NanumMyeongjo" },
    { u8"Gungsuh", "NanumMyeongjo" },
};

const FcChar8* fcText(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// Face names are compared as GDI compares them, without regard to case.
std::string familyFor(const std::string& face)
{
    // The whole name must match, so "DOTUM" gives NanumGothic while "Dotum Bold" is in no entry
    // and is returned unchanged.
    for (const FaceAlias& a : kKoreanFaces)
        if (FcStrCmpIgnoreCase(fcText(reinterpret_cast<const char*>(a.face)), fcText(face.c_str())) == 0)
            return a.family;
    return face;
}

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// A font can carry several family names, for instance one per language, so each is compared until
// fontconfig has no more.
bool carriesFamily(FcPattern* match, const std::string& family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, fcText(family.c_str())) == 0)
            return true;
    return false;
}

// fontconfig's best scalable file for the family; with exact set, only one
// that carries the family (fontconfig otherwise answers its default font).
std::optional<FontFile> bestFile(const std::string& family, bool bold, bool italic, bool exact)
{
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, fcText(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // fontconfig expects the configuration's substitutions first, then the defaults, and both
    // before the match.
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern))
        return std::nullopt;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch || (exact && !carriesFamily(match.get(), family)))
        return std::nullopt;
    // The string belongs to the match pattern, so it is copied into the result before the pattern
    // is destroyed on return.
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    // Stays 0, the first face of the file, when the pattern has no index.
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The family given back is the name asked for, not the matched font's own: the last resort
    // returns "sans-serif".
    return FontFile { reinterpret_cast<const char*>(file), index, family };
}

// Taken by the two public functions and not by their helpers; this mutex can't be locked twice by
// one thread, so a helper that took it as well would hang.
std::mutex& fontconfigLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

std::optional<FontFile> matchFontFile(std::string_view faceName, bool bold, bool italic)
{
    const std::string family = familyFor(cp949ToUtf8(faceName));
    std::scoped_lock lock(fontconfigLock());
    // An empty face name goes straight to the fallback family.
    if (!family.empty())
        if (auto f = bestFile(family, bold, italic, true))
            return f;
    if (auto f = bestFile(std::string(kKoreanFallbackFamily), bold, italic, true))
        return f;
    // Without the Korean font installed, whatever fontconfig draws text with.
    return bestFile("sans-serif", bold, italic, false);
}

std::vector<InstalledFamily> installedFontFamilies()
{
    std::scoped_lock lock(fontconfigLock());
    std::vector<InstalledFamily> families;
    Pattern pattern(FcPatternCreate());
    // The list asks for only these two properties, so the returned patterns can't be relied on for
    // others, such as the file.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_SCALABLE, nullptr);
    FcFontSet* fonts = pattern && objects ? FcFontList(nullptr, pattern.get(), objects) : nullptr;
    if (objects)
        FcObjectSetDestroy(objects);
    // When the listing failed, fonts is null and the result is an empty list.
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        // Only the first family name of each font is listed, while a match accepts any of its
        // names. The name belongs to the font set, which is therefore destroyed after the loop.
        FcChar8* name = nullptr;
        FcBool scalable = FcFalse;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch || !name)
            continue;
        FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable);
        families.push_back({ reinterpret_cast<const char*>(name), scalable == FcTrue });
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    // Within a family the scalable entries sort first, and the removal of duplicates below keeps
    // the first. A family listed as raster, scalable, raster ends as one scalable entry.
    std::sort(families.begin(), families.end(), [](const InstalledFamily& a, const InstalledFamily& b) {
        return a.family != b.family ? a.family < b.family : a.scalable > b.scalable;
    });
    // One entry a family: a scalable one when the family has any.
    families.erase(std::unique(families.begin(), families.end(),
                       [](const InstalledFamily& a, const InstalledFamily& b) { return a.family == b.family; }),
        families.end());
    return families;
}

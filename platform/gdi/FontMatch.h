#pragma once

// Which installed font file stands for a face name: the Korean faces that
// the albums name are mapped to the installed Korean fonts, any other name
// is asked of fontconfig, and a name that no installed font carries falls
// back to the Korean font. Any thread; fontconfig is called under a lock.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FontFile {
    std::string path; // UTF-8, as the operating system takes it
    int index = 0; // of the face within the file
    std::string family; // the family that was asked of fontconfig, UTF-8
};

// The family that stands for every face that no installed font carries.
constexpr std::string_view kKoreanFallbackFamily = "NanumGothic";

// faceName is CP949. The file closest to the weight and slant within the
// family; nothing only when not even the fallback can be found.
std::optional<FontFile> matchFontFile(std::string_view faceName, bool bold, bool italic);

struct InstalledFamily {
    std::string family; // UTF-8, the font's first family name
    bool scalable;
};

// Every family of the installed fonts once, sorted by name, so that lists
// made from it keep one order.
std::vector<InstalledFamily> installedFontFamilies();

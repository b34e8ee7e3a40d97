#pragma once

// Skin files (".skn") written byte by byte: a 32-bit little-endian length of
// the layout XML, the XML, then part records (name length, name, data
// length, data) with every length open to override, so that damaged skins
// can be made too; and the ".zrl" mask records of the screen masks.
// Independent of the system's reader. The tests use it, and so does the
// generator of the built-in skin.

#include "tests/support/GifWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SkinPart {
    std::string name;
    Bytes data;
    std::optional<std::uint32_t> nameLength; // written instead of the name's
    std::optional<std::uint32_t> dataLength; // written instead of the data's
};

struct SkinRecipe {
    std::string xml; // UTF-8
    std::optional<std::uint32_t> xmlLength; // written instead of the XML's
    std::vector<SkinPart> parts;
    Bytes trailing; // raw bytes after the last part
};

Bytes makeSkinFile(const SkinRecipe& recipe);

// A mask record: a 16-byte header (a zero word, the width, the height, the
// byte count of the runs) and the levels (width * height, row by row) as
// alpha runs.
Bytes zrlMask(int width, int height, const Bytes& levels);

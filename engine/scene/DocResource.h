#pragma once

// One resource that a scene refers to, as the album document lists it for
// the package writer and the editor's item list. A plain value.

#include <string>

struct DocResource {
    // A file path or name (source 0) or an item identifier (any other source). CP949.
    std::string name;
    // 0 a file inside the package, 1 an item, 2 a movie clip, 3 a text style (the last three by identifier).
    int source = 0;
    // 1 the scene's picture or movie, 2 raster clip-art, 3 vector clip-art,
    // 4 sound clip, 5 text style, 6 image-effect package.
    int kind = 0;
    bool byIid = false;

    friend bool operator==(const DocResource&, const DocResource&) = default;
};

#pragma once

// What the about dialog's content page lists of the album shown: its URL,
// music and skin, the counts of its package's parts and the path of each
// timeline entry, and the page's text made from them. A plain value.

#include <cstdint>
#include <string>
#include <vector>

class SceneTimeline;
struct ResourceMap;

struct ContentInfo {
    std::string url;
    std::string musicName; // empty: the package has none
    std::string skinName; // empty: the built-in skin
    int imageCount = 0; // scene pictures
    int itemCount = 0; // the scenes' other item entries
    int masterItemCount = 0;
    std::uint32_t fontSize = 0; // the embedded font's bytes
    std::vector<std::string> imagePaths; // one per timeline entry
};

// The information of the album at url with its package's map and timeline.
ContentInfo contentInfoOf(const std::string& url, const ResourceMap& map, const SceneTimeline& timeline);

// The content page: titled sections with CR LF line ends, CP949.
std::string contentInfoText(const ContentInfo& info);

/*
 * Gathers the facts of an album into a ContentInfo and lays them out as text. contentInfoOf copies
 * what it needs from the resource map and the timeline, so contentInfoText later works from the
 * value alone. The text is built line by line through one helper that adds the line end.
 */
#include "player/ContentInfo.h"

#include "engine/animation/SceneTimeline.h"
#include "engine/scene/ResourceMap.h"

#include <cstdio>

namespace {

constexpr const char* kNewLine = "\r\n";
constexpr const char* kBuiltInSkin = "내장스킨 사용";

void line(std::string& text, const std::string& content)
{
    text += content;
    text += kNewLine;
}

// format must hold exactly one %d. snprintf cuts a longer result to 63 characters and still ends
// it with a zero.
std::string numbered(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

ContentInfo contentInfoOf(const std::string& url, const ResourceMap& map, const SceneTimeline& timeline)
{
    ContentInfo info;
    info.url = url;
    // A "LOCAL" music part is named bare; a "URL" one by where it plays from.
    info.musicName = map.musicKind == 1 ? map.musicName : map.musicSource;
    info.skinName = map.skinSource;
    for (const SceneResources& scene : map.scenes) {
        // A scene without a picture adds nothing here, but its items are still counted: two scenes
        // with 3 and 2 items, one of them with a picture, give imageCount 1 and itemCount 5.
        if (scene.picture)
            ++info.imageCount;
        info.itemCount += static_cast<int>(scene.items.size());
    }
    info.masterItemCount = static_cast<int>(map.masterEntries.size());
    info.fontSize = map.fontSize;
    for (int i = 0; i < timeline.entryCount(); ++i) {
        std::string path;
        timeline.scenePath(i, &path);
        // A path that stays empty is pushed as well, which keeps each index equal to its timeline
        // entry.
        info.imagePaths.push_back(std::move(path));
    }
    return info;
}

std::string contentInfoText(const ContentInfo& info)
{
    std::string text;
    line(text, "⊙ 컨텐츠 URL");
    line(text, info.url);
    line(text, "");
    line(text, "⊙ Music URL");
    line(text, info.musicName);
    line(text, "");
    line(text, "⊙ Skin URL");
    line(text, info.skinName.empty() ? kBuiltInSkin : info.skinName);
    line(text, "");
    line(text, "⊙ Scene Info");
    line(text, numbered("Image 갯수 : %d", info.imageCount));
    line(text, numbered("Item 갯수 : %d", info.itemCount));
    line(text, numbered("Master Item 갯수 : %d", info.masterItemCount));
    // Sizes are 32-bit counts; past INT_MAX they read as the unsigned value.
    char font[64];
    std::snprintf(font, sizeof font, "Embedded Font Size : %u", static_cast<unsigned>(info.fontSize));
    line(text, font);
    line(text, "");
    line(text, "⊙ Image Info");
    for (std::size_t i = 0; i < info.imagePaths.size(); ++i) {
        char head[32];
        // Numbering starts at 0, as in the timeline: the first path follows "Image[0] : ".
        std::snprintf(head, sizeof head, "Image[%d] : ", static_cast<int>(i));
        line(text, head + info.imagePaths[i]);
    }
    line(text, "");
    return text;
}

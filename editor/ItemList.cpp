#include "editor/ItemList.h"

#include "engine/document/Document.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/DrawingLock.h"
#include "engine/scene/QV_RootComponent.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

void appendKeys(ContentDoc& album, std::vector<std::string>& keys)
{
    for (int index = -1; index < album.sceneCount(); ++index) {
        std::vector<DocResource> resources;
        album.collectResources(index, resources);
        for (const DocResource& r : resources)
            if (r.byIid && !r.name.empty() && std::find(keys.begin(), keys.end(), r.name) == keys.end())
                keys.push_back(r.name);
    }
    std::string skin;
    album.getSkin(skin, nullptr, nullptr);
    if (!skin.empty() && std::find(keys.begin(), keys.end(), skin) == keys.end())
        keys.push_back(skin);
}

} // namespace

std::string collectItemList(Document& document)
{
    ContentDoc& album = document.albumDocument();
    QV_RootComponent* slide = document.slide();
    std::vector<std::string> keys;
    const QV_ScenePlayer* player = document.scenePlayer();
    if (slide && player && player->playing()) {
        auto drawing = lockDrawing(*slide);
        appendKeys(album, keys);
    } else {
        if (slide)
            slide->saveScene();
        appendKeys(album, keys);
    }
    std::string list;
    for (const std::string& key : keys)
        list += (list.empty() ? "" : ";") + key;
    return list;
}

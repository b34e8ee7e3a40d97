// The album document from outside bytes: load, build the scenes' items, read
// every setting and scene, then edit the scene list, checking that the
// per-scene lists stay in step.

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/ContentDoc.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Files.h"
#include "tests/engine/scene/SceneItem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string g_path;

template<typename F>
void tolerate(F&& f)
{
    try {
        f();
    } catch (const ComError&) {
    }
}

std::unique_ptr<QV_Component> makeItem(QV_Component* parent)
{
    return std::make_unique<SceneItem>(parent);
}

void checkInStep(const ContentDoc& doc)
{
    auto scenes = static_cast<std::size_t>(doc.countScenes());
    if (doc.sceneCount() != doc.countScenes() || doc.sceneImages().size() != scenes || doc.componentListCount() != scenes)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    for (ComponentKind kind : { ComponentKind::textBox, ComponentKind::rasterClipArt, ComponentKind::vectorClipArt,
             ComponentKind::textBalloon })
        ComponentFactory::setCreator(kind, makeItem);
    // The album is read from a file; one per process, removed at exit.
    g_path = "/tmp/content-doc-fuzz-" + std::to_string(getpid()) + ".xml";
    std::atexit([] { std::remove(g_path.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        FilePtr f = openFile(g_path, "wb");
        if (!f || (size && std::fwrite(data, 1, size, f.get()) != size))
            return 0;
    }
    ContentDoc doc;
    if (!doc.load(g_path))
        return 0;
    checkInStep(doc);
    SceneItem slide(nullptr);
    tolerate([&] { doc.buildComponents(&slide); });
    checkInStep(doc);
    int count = doc.sceneCount();
    int w = 0, h = 0;
    tolerate([&] { doc.getSize(w, h); });
    int kind = 0;
    std::string a, b, c;
    tolerate([&] { doc.getBkMusic(&kind, &a, &b); });
    tolerate([&] { doc.getBkMusicSync(); });
    tolerate([&] { doc.getSkin(a, &b, &c); });
    std::vector<DocResource> resources;
    for (int i = -1; i < count && i < 64; ++i) {
        tolerate([&] { doc.collectResources(i, resources); });
        tolerate([&] { doc.getPlayTime(i); });
        tolerate([&] { doc.getTransPlayTime(i); });
        tolerate([&] { doc.getMediaKind(i); });
        tolerate([&] { doc.getSceneMediaPath(i); });
    }
    // Edits: move the first half to the end, insert after the middle, then
    // remove every scene from the front.
    std::vector<int> firstHalf;
    for (int i = 0; i < count / 2; ++i)
        firstHalf.push_back(i);
    tolerate([&] { doc.moveScenes(count, firstHalf); });
    checkInStep(doc);
    doc.selectScene(count / 2);
    tolerate([&] { doc.insertScene(1, "new.jpg", ""); });
    tolerate([&] { doc.setPlayTime(0, 2.5f); });
    checkInStep(doc);
    // Paste a copy of the first scene after the middle one, as the clipboard does.
    tolerate([&] {
        if (XmlNode first = doc.findScene(0))
            doc.insertSceneAfter(doc.findScene(count / 2), first.cloneNode(true), &slide);
    });
    checkInStep(doc);
    while (doc.countScenes() > 0 && doc.sceneCount() > 0) {
        int before = doc.countScenes();
        tolerate([&] { doc.removeScene(0); });
        checkInStep(doc);
        if (doc.countScenes() == before)
            break;
    }
    doc.clear();
    checkInStep(doc);
    return 0;
}

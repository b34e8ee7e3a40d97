// sample-album: writes a sample content package with the system's own
// package writer, for the run script, album-play's tests and the package
// fuzz target: four 3 s scenes on 640 by 480 (the given photo, two colours,
// a night photo drawn here), text boxes and clip-art moving through the
// motion module's motions, transitions of the effect module, and a tune made
// here as the music.
//
// What the tests rely on: scenes change at 3, 6 and 9 s through 1 s
// transitions ("fade", "fade", "wipe_right"), so the second scene shows its
// colour alone from 3.5 to 5.5 s and the fade between the two colours is
// half way at 6 s; nothing is drawn over the lower left corner below y 380
// and left of x 200 in either colour scene.

#include "engine/animation/RegistryLoader.h"
#include "engine/document/Document.h"
#include "engine/graphics/codec/JpegCodec.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/Package.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "plugins/BitmapBytes.h"
#include "tools/sample-album/SampleMusic.h"
#include "tools/support/MessageLine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr float kPlaySeconds = 3.0f;
constexpr float kTransitionSeconds = 1.0f;
constexpr const char* kClipName = "sample-flower.bmp";
constexpr const char* kMusicName = "sample-tune.wav";

// The clip-art: a flower of five yellow petals round an orange heart on green.
constexpr auto kClipFile = makeBitmapItem<64, 64>([](int x, int y) -> std::uint32_t {
    const int dx = x - 32, dy = y - 32;
    const int r2 = dx * dx + dy * dy;
    if (r2 < 64)
        return 0xF08020u;
    // Petals: discs on a ring of radius 16 at five evenly spaced places.
    constexpr int kPetals[5][2] = { { 0, -16 }, { 15, -5 }, { 9, 13 }, { -9, 13 }, { -15, -5 } };
    for (const auto& p : kPetals)
        if ((dx - p[0]) * (dx - p[0]) + (dy - p[1]) * (dy - p[1]) < 100)
            return 0xFFE040u;
    return 0x3C8C3Cu;
});

// A text box of one line in the default face, white.
std::u16string textBox(int x, int y, int width, int height, int size, std::u16string_view text)
{
    return u"<textbox x=\"" + cp949ToUtf16(std::to_string(x)) + u"\" y=\"" + cp949ToUtf16(std::to_string(y))
        + u"\" width=\"" + cp949ToUtf16(std::to_string(width)) + u"\" height=\"" + cp949ToUtf16(std::to_string(height))
        + u"\"><content><p align=\"left\" leftMargin=\"0\" rightMargin=\"0\" firstLineIndent=\"0\" lineSpacing=\"0\">"
          u"<style name=\"돋움\" size=\""
        + cp949ToUtf16(std::to_string(size)) + u"\" style=\"0\" horzScale=\"100\" color=\"-1\">" + std::u16string(text)
        + u"</style></p></content></textbox>";
}

std::u16string clipArt(int x, int y)
{
    return u"<rasterClipart x=\"" + cp949ToUtf16(std::to_string(x)) + u"\" y=\"" + cp949ToUtf16(std::to_string(y))
        + u"\" width=\"96\" height=\"96\" type=\"remote\" iid=\"" + cp949ToUtf16(kClipName) + u"\"/>";
}

struct Item {
    std::u16string element;
    const char* motion;
};

struct SceneSpec {
    std::string picture; // a work-folder name or a colour spec
    const char* imageEffect;
    const char* transition;
    std::vector<Item> items;
};

// The night photo: a sky that darkens upwards, a moon and stars over a lake.
std::vector<std::uint8_t> nightPixels()
{
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4];
            const double up = 1.0 - static_cast<double>(y) / kHeight;
            const bool lake = y > 340;
            const double moon = std::hypot(x - 160.0, y - 110.0);
            const bool star = !lake && ((x * 7919 + y * 104729) % 997) == 0;
            double r = 20 + 40 * (1 - up), g = 20 + 30 * (1 - up), b = 60 + 80 * (1 - up);
            if (lake)
                r = 10 + 10 * std::sin(x * 0.05 + y), g = 30, b = 70 + 20 * std::sin(y * 0.7);
            if (moon < 40 || star)
                r = 250, g = 245, b = 210;
            p[0] = static_cast<std::uint8_t>(std::clamp(b, 0.0, 255.0));
            p[1] = static_cast<std::uint8_t>(std::clamp(g, 0.0, 255.0));
            p[2] = static_cast<std::uint8_t>(std::clamp(r, 0.0, 255.0));
            p[3] = 255;
        }
    return px;
}

// The two photos in the item cache, and the clip-art as a memory item.
bool placePictures(Document& doc, const std::string& photo, const TempFolder& scratch, std::string* photoName,
    std::string* nightName)
{
    ItemCache& cache = *doc.itemCache();
    const std::string night = scratch.file("sample-night.jpg");
    const std::vector<std::uint8_t> px = nightPixels();
    if (!encodeJpegFile(night.c_str(), 90, px.data(), kWidth, kHeight, kWidth * 4) || !cache.fetch(photo.c_str(), "", photoName)
        || !cache.fetch(night.c_str(), "", nightName))
        return false;
    BYTE* block = cache.addMemoryItem(kClipName, kClipFile.size() - 4);
    if (block)
        std::copy(kClipFile.begin() + 4, kClipFile.end(), block);
    return block != nullptr;
}

// The items of scene index, each with its motion, as the scene's components.
bool addItems(Document& doc, int index, const std::vector<Item>& items)
{
    ContentDoc& album = doc.albumDocument();
    XmlNode components = album.findScene(index).selectSingleNode(u"components");
    if (!components)
        components = album.findScene(index).appendChild(album.document().createElement(u"components"));
    for (const Item& item : items) {
        XmlDocument element;
        if (!element.loadXML(item.element))
            return false;
        std::unique_ptr<QV_Component> made = ComponentFactory::instance()->create(element.documentElement(), doc.slide());
        if (!made || !made->setMotion(item.motion))
            return false;
        components.appendChild(made->toXml(album.document()));
    }
    return true;
}

std::vector<SceneSpec> sceneSpecs(const std::string& photo, const std::string& night)
{
    return {
        { photo, "kenburns", "fade", { { textBox(40, 40, 560, 70, 40, u"Vuzo 앨범"), "fly_left" } } },
        { "color://640 480 40 90 160", "null", "fade",
            { { textBox(40, 60, 420, 60, 32, u"색 장면과 움직임"), "typewriter" }, { clipArt(500, 220), "bounce" } } },
        { "color://640 480 230 150 40", "null", "wipe_right",
            { { textBox(40, 60, 420, 60, 32, u"물결치는 글자"), "wave" }, { clipArt(480, 160), "drop" } } },
        { night, "zoomin_50", "fade",
            { { textBox(240, 200, 200, 90, 64, u"끝"), "zoom_in" }, { clipArt(460, 300), "spiral" } } },
    };
}

bool writeAlbum(const std::string& photo, const std::string& out)
{
    Document doc;
    // A tool plays nothing: its document makes no media-player control.
    doc.init(nullptr, MediaPlayerMaker());
    char work[kPathBufferSize];
    getWorkDir(work);
    TempFolder scratch;
    std::string photoName, nightName;
    if (!doc.itemCache() || !doc.package() || !doc.slide() || !scratch.create(work, "sample")
        || !placePictures(doc, photo, scratch, &photoName, &nightName))
        return false;
    const std::string music = joinPath(work, kMusicName);
    if (!writeSampleMusic(music))
        return false;
    ContentDoc& album = doc.albumDocument();
    album.scenesElement().setAttribute(u"width", kWidth);
    album.scenesElement().setAttribute(u"height", kHeight);
    const std::vector<SceneSpec> scenes = sceneSpecs(photoName, nightName);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const int index = static_cast<int>(i);
        album.insertScene(1, scenes[i].picture, "");
        album.selectScene(index);
        album.setPlayTime(index, kPlaySeconds);
        album.setImgEffect(index, scenes[i].imageEffect, "");
        album.setTransEffect(index, scenes[i].transition);
        album.setTransPlayTime(index, kTransitionSeconds);
        if (!addItems(doc, index, scenes[i].items))
            return false;
    }
    album.setBkMusic(1, music, "");
    return doc.package()->save(music, out, false);
}

} // namespace

int main(int argc, char** argv)
{
    std::string boxText;
    keepLastMessageBox(&boxText);
    if (argc != 3) {
        std::fputs("sample-album: usage: sample-album PHOTO OUT.kvz\n", stderr);
        return 2;
    }
    installRegistryLoader();
    bool ok = false;
    if (initSession()) {
        try {
            ok = writeAlbum(utf8ToCp949(argv[1]), utf8ToCp949(argv[2]));
        } catch (const ComError&) {
            ok = false;
        }
    }
    releaseSession();
    if (!ok) {
        std::fprintf(stderr, "sample-album: %s: cannot write the package%s\n", argv[2],
            boxText.empty() ? "" : (" (" + boxText + ")").c_str());
        return 1;
    }
    return 0;
}

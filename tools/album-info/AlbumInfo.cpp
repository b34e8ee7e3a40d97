// album-info: opens a content package into a document and prints its
// resource map and its scene list as text (UTF-8).

#include "engine/animation/RegistryLoader.h"
#include "engine/document/Document.h"
#include "engine/scene/Package.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "tools/support/MessageLine.h"

#include <cstdio>
#include <string>

namespace {

// Names and sources in the resource map are held in CP949; text read from the album's XML is
// UTF-16 and takes the other route, through attributeText.
std::string u8(const std::string& cp949)
{
    return cp949ToUtf8(cp949);
}

// The picture flag wins over the storage kind: a scene's picture is labelled "picture" even when
// its storage is kStorageFile. Other entries read "file" or "memory".
void printEntry(const char* indent, const ResourceEntry& e, bool picture)
{
    std::printf("%s%s %s %u bytes%s\n", indent, u8(e.name).c_str(),
        picture ? "picture" : e.storage == kStorageFile ? "file" : "memory", static_cast<unsigned>(e.size),
        e.subtype == kSubtypeEffectPackage ? " effect package" : "");
}

void printMap(const ResourceMap& map)
{
    std::printf("resource map\n");
    std::printf("  skin: %s\n", map.skinSource.empty() ? "none" : u8(map.skinSource).c_str());
    std::printf("  album document: %u bytes%s\n", static_cast<unsigned>(map.docSize), map.compressed ? ", compressed" : "");
    // Kind 1 has a name and a size to print. For other kinds only the source is shown, or "none"
    // when it is empty.
    if (map.musicKind == 1)
        std::printf("  music: %s, %u bytes\n", u8(map.musicName).c_str(), static_cast<unsigned>(map.musicSize));
    else
        std::printf("  music: %s\n", map.musicSource.empty() ? "none" : u8(map.musicSource).c_str());
    if (map.fontSize > 0)
        std::printf("  font: %s, %u bytes\n", u8(map.fontName).c_str(), static_cast<unsigned>(map.fontSize));
    else
        std::printf("  font: none\n");
    std::printf("  master: %zu items\n", map.masterEntries.size());
    for (const ResourceEntry& e : map.masterEntries)
        printEntry("    ", e, false);
    for (std::size_t i = 0; i < map.scenes.size(); ++i) {
        const SceneResources& scene = map.scenes[i];
        // The picture is held apart from the items but counted with them, so the number matches
        // the lines that follow: a picture and two items print as "3 items".
        std::printf("  scene %zu: %zu items\n", i, scene.items.size() + (scene.picture ? 1 : 0));
        if (scene.picture)
            printEntry("    ", *scene.picture, true);
        for (const ResourceEntry& e : scene.items)
            printEntry("    ", e, false);
    }
}

std::string attributeText(const XmlNode& element, std::u16string_view name)
{
    auto value = element.getAttribute(name);
    return value ? utf16ToUtf8(*value) : "none";
}

void printScenes(const ContentDoc& album)
{
    std::printf("scenes: %d, %.1f seconds\n", album.sceneCount(), static_cast<double>(album.totalPlayTime()));
    for (int i = 0; i < album.sceneCount(); ++i) {
        const XmlNode scene = album.findScene(i);
        // The union takes whichever element comes first in the scene. With neither, the node tests
        // false and the line reads "no picture none", the first part for the element's name and
        // the second for its path.
        XmlNode media = scene.selectSingleNode(u"image | movie");
        const std::string picture = media ? attributeText(media, u"path") : "none";
        // Counts the direct child elements of components, whatever their names; elements nested
        // deeper are not counted.
        const int items = scene.selectNodes(u"components/*").length();
        std::printf("  scene %d: %s %s, play time %.1f, transition %s %.1f, image effect %s, %d items\n", i,
            media ? utf16ToUtf8(media.nodeName()).c_str() : "no picture", picture.c_str(),
            static_cast<double>(ContentDoc::playTimeOf(scene)), attributeText(scene, u"transEffect").c_str(),
            static_cast<double>(album.getTransPlayTime(i)), attributeText(scene, u"imgEffect").c_str(), items);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Declared before everything else in main because keepLastMessageBox holds its address; the
    // text is read at the very end for the error line.
    std::string boxText;
    keepLastMessageBox(&boxText);
    if (argc != 2) {
        std::fprintf(stderr, "album-info: expected PACKAGE (usage: album-info PACKAGE)\n");
        // Exit code 2 means a wrong command line, 1 a failure while working on the package.
        return 2;
    }
    const std::string package = utf8ToCp949(argv[1]);
    installRegistryLoader();
    bool ok = initSession();
    std::string error = ok ? "" : "cannot set up (XDG_CONFIG_HOME must name an installation)";
    {
        // The inner block ends the document's life before releaseSession runs below.
        Document doc;
        // A tool plays nothing: its document makes no media-player control.
        doc.init(nullptr, MediaPlayerMaker());
        if (ok && !doc.open(package)) {
            ok = false;
            error = "cannot open the package";
        }
        if (ok) {
            // Printing goes on while the scene list is read, so a ComError can follow lines
            // already printed: exit code 1 may come with a partial listing on stdout.
            try {
                printMap(doc.package()->resourceMap());
                printScenes(doc.albumDocument());
            } catch (const ComError&) {
                ok = false;
                error = "the scene list does not read";
            }
        }
    }
    releaseSession();
    if (!ok) {
        if (!boxText.empty())
            error += " (" + boxText + ")";
        std::fprintf(stderr, "album-info: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}

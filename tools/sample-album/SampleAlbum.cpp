// sample-album: writes a sample content package with the system's own
// package writer: a slide on a photo and a slide on a solid colour, 640 by
// 480, for the run script and the package fuzz target.

#include "engine/animation/RegistryLoader.h"
#include "engine/document/Document.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/Package.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "tools/support/MessageLine.h"

#include <cstdio>
#include <string>

namespace {

bool writeAlbum(const std::string& photo, const std::string& out)
{
    Document doc;
    // A tool plays nothing: its document makes no media-player control.
    doc.init(nullptr, MediaPlayerMaker());
    std::string name;
    if (!doc.itemCache() || !doc.package() || !doc.itemCache()->fetch(photo.c_str(), "", &name))
        return false;
    ContentDoc& album = doc.albumDocument();
    album.scenesElement().setAttribute(u"width", 640);
    album.scenesElement().setAttribute(u"height", 480);
    album.insertScene(1, name, "");
    album.selectScene(0);
    album.insertScene(1, "color://640 480 40 90 160", "");
    album.setPlayTime(1, 2.5f);
    return doc.package()->save("", out, false);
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
    const bool ok = initSession() && writeAlbum(utf8ToCp949(argv[1]), utf8ToCp949(argv[2]));
    releaseSession();
    if (!ok) {
        std::fprintf(stderr, "sample-album: %s: cannot write the package%s\n", argv[2],
            boxText.empty() ? "" : (" (" + boxText + ")").c_str());
        return 1;
    }
    return 0;
}

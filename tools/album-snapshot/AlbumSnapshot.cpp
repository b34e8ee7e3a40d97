// album-snapshot: opens a content package into a document (a slide over a
// window-less framebuffer), shows one scene and writes what the slide draws
// as an RGBA PAM file.

#include "engine/animation/RegistryLoader.h"
#include "engine/document/Document.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/MasterComponentList.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "platform/gdi/FramebufferWindow.h"
#include "tools/support/AlbumCanvas.h"
#include "tools/support/MessageLine.h"
#include "tools/support/PamWriter.h"
#include "tools/support/SizeOption.h"
#include "tools/support/WindowPixels.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options {
    std::string package; // CP949
    std::string out; // CP949
    // Counted from 0, so the default is the album's first scene.
    int scene = 0;
    int width = 0; // 0: the album's canvas size
    int height = 0;
};

// Options may stand before, between or after the two paths. A lone "-" counts as a path, since
// only longer words starting with a dash are taken as options.
bool parse(int argc, char** argv, Options* o, std::string* error)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--scene") {
            char* end = nullptr;
            const long n = i + 1 < argc ? std::strtol(argv[i + 1], &end, 10) : -1;
            // Without a following argument strtol is not called and end stays null, so that test
            // must come first. An end still at the start means no digits ("abc"); a character left
            // over refuses "3x".
            if (!end || end == argv[i + 1] || *end != '\0' || n < 0 || n > 65535) {
                *error = "--scene needs a scene number from 0 to 65535";
                return false;
            }
            o->scene = static_cast<int>(n);
            // Steps over the number, which would otherwise be taken as a path on the next turn.
            ++i;
        } else if (a == "--size") {
            if (!parseSizeOption(argc, argv, &i, &o->width, &o->height, error))
                return false;
        } else if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else {
            positional.push_back(utf8ToCp949(a));
        }
    }
    if (positional.size() != 2) {
        *error = "expected PACKAGE and OUT.pam";
        return false;
    }
    o->package = positional[0];
    o->out = positional[1];
    return true;
}

// Opens the package into a document over window and draws the scene there.
bool drawScene(const Options& o, HWND window, std::string* error)
{
    // Local to this function, so the document is gone before main destroys the window it was
    // given; the drawn pixels stay in the window for main to read.
    Document doc;
    doc.init(window, MediaPlayerMaker());
    if (!doc.open(o.package)) {
        *error = "cannot open the package";
        return false;
    }
    ContentDoc& album = doc.albumDocument();
    // This can be checked only once the album is open; parse knows just the general range. With 3
    // scenes, 2 is the highest number accepted, and an album without scenes refuses every number.
    if (o.scene >= album.sceneCount()) {
        *error = "the album has " + std::to_string(album.sceneCount()) + " scenes, no scene " + std::to_string(o.scene);
        return false;
    }
    QV_RootComponent* slide = doc.slide();
    // A missing slide and a missing render interface both end as a null ri, so one check covers
    // the two.
    RenderInterfaceEx* ri = slide ? slide->getRenderInterface() : nullptr;
    if (!ri) {
        *error = "cannot make the slide";
        return false;
    }
    try {
        // The selection comes first because loadScene takes no scene number: the album's selected
        // scene decides what is loaded.
        album.selectScene(o.scene);
        slide->loadScene();
        slide->masterItems().load();
    } catch (const ComError&) {
        *error = "the scene's picture settings do not read";
        return false;
    }
    // A failed lock returns without unlocking. After a successful one, rendering is followed by
    // unlock and then present, which brings the picture to the window that main reads.
    if (!ri->lock()) {
        *error = "cannot draw the slide";
        return false;
    }
    slide->render(ri);
    ri->unlock();
    ri->present(nullptr);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A message box becomes part of the tool's one error line.
    std::string boxText;
    keepLastMessageBox(&boxText);
    Options o;
    std::string error;
    if (!parse(argc, argv, &o, &error)) {
        std::fprintf(stderr, "album-snapshot: %s (usage: album-snapshot PACKAGE [--scene N] [--size WxH] OUT.pam)\n",
            error.c_str());
        return 2;
    }
    installRegistryLoader();
    bool ok = initSession();
    if (!ok)
        error = "cannot set up (XDG_CONFIG_HOME must name an installation)";
    // Runs after initSession and before the window is made, because the window needs its final
    // size. A size given with --size skips this step.
    if (ok && o.width == 0 && !albumCanvasSize(o.package, &o.width, &o.height)) {
        ok = false;
        error = "cannot open the package";
    }
    HWND window = ok ? createFramebufferWindow(o.width, o.height) : nullptr;
    // The short circuit keeps drawScene from running with the null window left by an earlier
    // failure, and keeps that failure's error text.
    ok = ok && drawScene(o, window, &error);
    // Rows are width * 4 bytes apart, four bytes to a pixel: a 640 pixel wide frame has rows of
    // 2560 bytes.
    if (ok && !writePam(o.out, windowPixels(window, o.width, o.height).data(), o.width, o.height, o.width * 4)) {
        ok = false;
        error = "cannot write " + cp949ToUtf8(o.out);
    }
    // Success and failure both pass through here, so the window goes before the session in either
    // case.
    if (window)
        destroyFramebufferWindow(window);
    releaseSession();
    if (!ok) {
        if (!boxText.empty())
            error += " (" + boxText + ")";
        std::fprintf(stderr, "album-snapshot: %s: %s\n", cp949ToUtf8(o.package).c_str(), error.c_str());
        return 1;
    }
    return 0;
}

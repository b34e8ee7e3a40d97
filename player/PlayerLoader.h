#pragma once

// What the player control asks of the album loader: opening an album's
// package (its map and document, then the rest of it on the loader's own
// thread), the two light reads of a package's head, cancel and busy. Made
// and called on the player window's thread; the loader answers that window
// only through posted messages (PlayerMessages.h) and the document's flags.

#include "engine/scene/ResourceMap.h"

#include <cstdint>
#include <string>
#include <vector>

// The head of a package as the player shows it before playing: its skin
// and the first scene's picture (its file bytes, or a colour spec's text).
struct PreviewImage {
    std::string skinName;
    std::vector<std::uint8_t> bytes;
    // The package says it has no picture to show first.
    bool noPreview = false;
};

class PlayerLoader {
public:
    virtual ~PlayerLoader() = default;

    // Starts opening url (a path or an "http://" URL, CP949) and returns at
    // once: false, with nothing posted, when an open already runs. The reads
    // run on the loader thread; the outcome is posted to the player window
    // as kPlayerOpenDone (PlayerMessages.h).
    virtual bool openUrl(const std::string& url, const std::string& workFolder) = 0;
    // Opens a playlist entry or the debug open's URL: false while the
    // document is opening; otherwise playback stops, a running load is
    // cancelled and waited for, the album cleared, and openUrl follows.
    virtual bool openAlbum(const std::string& url) = 0;
    // The skin named by the package's map; false when the package cannot be
    // opened or its map read. Bounded by the network layer's time-outs.
    virtual bool readSkinInfoOnly(const std::string& url, std::string& skinName) = 0;
    // The package's skin and first picture; false when they cannot be read.
    virtual bool fetchPreviewImage(const std::string& url, PreviewImage& preview) = 0;
    // Stops a running load at its next chunk and waits for the loader
    // thread to end; nothing when none runs.
    virtual void cancel() = 0;
    // The loader thread runs.
    virtual bool busy() const = 0;
    // A copy of the map of the package open now; empty before one was read.
    virtual ResourceMap resourceMap() const = 0;
};

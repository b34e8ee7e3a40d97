#pragma once

// The items of the album's master scene, which appear on every slide: owned
// here, made with the slide as their parent, kept in the album document's
// "masterScene". Owned by its slide; the window thread edits them, the
// scheduler's worker draws them under the render interface's lock, which
// every change of the list takes.

#include "engine/scene/ContentDoc.h"

#include <cstdint>

class QV_RootComponent;

class MasterComponentList {
public:
    // Both outlive the list.
    MasterComponentList(QV_RootComponent& slide, ContentDoc& album);
    ~MasterComponentList();
    MasterComponentList(const MasterComponentList&) = delete;
    MasterComponentList& operator=(const MasterComponentList&) = delete;

    // Deletes every item.
    void clear();
    // Writes the items as the "components" of the master scene, made when
    // absent, in place of the old ones. True.
    bool save();
    // The items of the master scene's "components", built afresh in place
    // of the held ones (none when it has none). True; a malformed item raises
    // its ComError with the list as it was.
    bool load();

    // Each under its transform: render of every item, or of those fixed to
    // the image; renderAt or renderOverlayAt of those not fixed to it.
    void renderAll();
    void renderFixed();
    void renderAtAll(std::uint32_t ms);
    void renderOverlayAtAll(std::uint32_t ms);
    // Starts or stops every item.
    void startAll();
    void stopAll();

    // The slide shows this list itself in master mode.
    ComponentList& items() { return m_items; }
    bool running() const { return m_running; }

private:
    // Puts items in place of the held ones; the old ones are deleted after
    // the slide has forgotten them, outside the drawing lock.
    void replace(ComponentList items);

    ComponentList m_items;
    QV_RootComponent& m_slide;
    ContentDoc& m_album;
    bool m_running = false;
};

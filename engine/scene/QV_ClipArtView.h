#pragma once

// The view of one clip-art item: the key listener that the item hands the
// slide and its mouse face. This plain view takes no input; the editor's
// clip-art edit view derives from it and is made for every new item through
// the installed maker. Owned by its item; window thread.

#include "engine/scene/QV_InputListener.h"
#include "platform/base/WinTypes.h"

#include <memory>

class QV_ClipArt;

class QV_ClipArtView : public QV_KeyListener, public QV_MouseListener {
public:
    // The item owns the view and outlives it.
    explicit QV_ClipArtView(QV_ClipArt& item);
    QV_ClipArtView(const QV_ClipArtView&) = delete;
    QV_ClipArtView& operator=(const QV_ClipArtView&) = delete;

    // The item's calls of the same names.
    virtual void setSelected(bool selected);
    virtual void activate();
    virtual void showContextMenu(bool show, int x, int y, UINT command);

protected:
    QV_ClipArt& item() const { return m_item; }

private:
    QV_ClipArt& m_item;
};

// Makes the view of a new item.
using ClipArtViewMaker = std::unique_ptr<QV_ClipArtView> (*)(QV_ClipArt& item);
// The editor installs its edit view's maker; null restores the plain view's.
void setClipArtViewMaker(ClipArtViewMaker maker);
std::unique_ptr<QV_ClipArtView> makeClipArtView(QV_ClipArt& item);

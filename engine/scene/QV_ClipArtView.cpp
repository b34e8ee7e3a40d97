#include "engine/scene/QV_ClipArtView.h"

#include <atomic>

namespace {

std::atomic<ClipArtViewMaker> g_maker { nullptr };

} // namespace

QV_ClipArtView::QV_ClipArtView(QV_ClipArt& item)
    : m_item(item)
{
}

void QV_ClipArtView::setSelected(bool)
{
}

void QV_ClipArtView::activate()
{
}

void QV_ClipArtView::showContextMenu(bool, int, int, UINT)
{
}

void setClipArtViewMaker(ClipArtViewMaker maker)
{
    g_maker.store(maker);
}

std::unique_ptr<QV_ClipArtView> makeClipArtView(QV_ClipArt& item)
{
    if (ClipArtViewMaker maker = g_maker.load())
        return maker(item);
    return std::make_unique<QV_ClipArtView>(item);
}

#include "player/SkinWindowParts.h"

#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SkinData.h"
#include "player/PlayerDocument.h"
#include "player/PlayerSettings.h"
#include "player/PreviewBitmap.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <memory>

SkinWindowParts::SkinWindowParts(PlayerOwner& owner)
    : m_owner(owner)
{
}

SkinWindowParts::~SkinWindowParts()
{
    destroy();
}

HWND SkinWindowParts::createScreen(HWND player, const RECT& rect)
{
    return m_screen.create(player, rect, false) ? m_screen.window() : nullptr;
}

void SkinWindowParts::createChildren(SkinData& skin, const PreviewImage* preview)
{
    PlayerDocument* document = m_owner.document();
    if (!document || m_children)
        return;
    if (preview) {
        // Nothing plays before the album opens: the slide's render interface is free.
        QV_RootComponent* slide = document->slide();
        RenderInterface* drawing = slide ? slide->getRenderInterface() : nullptr;
        const RECT& place = skin.screen;
        m_screen.setPreview(
            makePreviewBitmap(*preview, place.right - place.left, place.bottom - place.top, skin, drawing));
    }
    m_playback = std::make_unique<DocumentPlayback>(*document);
    PlayerWindowHost& host = *this;
    m_children = std::make_unique<PlayerChildren>(skin, *document, *m_playback, host);
    const PlayerSettings& settings = m_owner.settings();
    // A player without its children still plays; the control bar's parts just are not there.
    if (!m_children->create(m_owner.window(), &m_screen, settings.playlist, settings.showPlaylist))
        m_children.reset();
}

void SkinWindowParts::showScreen(const RECT& rect)
{
    if (!m_screen.window())
        return;
    m_screen.place(rect);
    fitSlideToScreen();
    ShowWindow(m_screen.window(), SW_SHOWNA);
}

// The slide was made at the size the screen had at creation; each skin puts
// the screen at its own size, and the frames are drawn at the slide's.
void SkinWindowParts::fitSlideToScreen()
{
    PlayerDocument* document = m_owner.document();
    QV_RootComponent* slide = document ? document->slide() : nullptr;
    RenderInterface* drawing = slide ? slide->getRenderInterface() : nullptr;
    RECT client {};
    if (!drawing || !GetClientRect(m_screen.window(), &client) || client.right <= 0 || client.bottom <= 0)
        return;
    int width = 0;
    int height = 0;
    drawing->getSize(&width, &height);
    if (width == client.right && height == client.bottom)
        return;
    slide->resize(client.right, client.bottom);
}

void SkinWindowParts::refreshControlBar()
{
    if (m_children)
        m_children->controlBar().refresh();
}

void SkinWindowParts::enablePlay()
{
    if (m_children)
        m_children->controlBar().enableButton(ControlBar::kPlay, true);
}

void SkinWindowParts::showFirstFrame()
{
    if (m_screen.window())
        InvalidateRect(m_screen.window(), nullptr, FALSE);
}

bool SkinWindowParts::playNextEntry()
{
    return m_children && m_children->playlistBox().playNextEntry();
}

void SkinWindowParts::applySkin()
{
    if (m_children)
        m_children->applySkin();
}

void SkinWindowParts::stopTimer()
{
    if (m_children)
        m_children->controlBar().stopTimer();
}

void SkinWindowParts::destroy()
{
    // The children borrow the playback and the screen.
    m_children.reset();
    m_playback.reset();
    m_screen.destroy();
    m_screen.dropPreview();
}

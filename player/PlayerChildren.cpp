/*
 * Builds the player window's child windows from a skin held by reference, and fits them again when
 * that skin changes. create must succeed before applySkin has work to do, since it makes the
 * objects that applySkin updates. The four expanded panels alone come and go with the skin's mode.
 */
#include "player/PlayerChildren.h"

#include "engine/scene/SkinData.h"
#include "player/ScreenWindow.h"

PlayerChildren::PlayerChildren(const SkinData& skin, PlayerDocument& document, PlayerPlayback& playback,
    PlayerWindowHost& host)
    : m_skin(skin)
    , m_document(document)
    , m_playback(playback)
    , m_host(host)
{
}

PlayerChildren::~PlayerChildren()
{
    // The screen holds a plain pointer to the control bar, so it is cleared before the members,
    // the bar among them, are destroyed.
    if (m_screen)
        m_screen->setControlBar(nullptr);
}

bool PlayerChildren::alternate() const
{
    // Both conditions count: a skin with two designs still uses its normal pictures when the mode
    // is not 1.
    return m_skin.hasTwoDesign && m_skin.mode == 1;
}

bool PlayerChildren::create(HWND parent, ScreenWindow* screen, const std::vector<std::string>& playlist,
    bool showPlaylist)
{
    m_parent = parent;
    m_playlistBox = std::make_unique<PlaylistBox>(m_skin, m_host, playlist, showPlaylist);
    if (!m_playlistBox->create(parent))
        return false;
    // The panels' pictures start at index 1: panel 0 (left) takes frames[1] and panel 1 (right)
    // takes frames[2].
    const auto& frames = alternate() ? m_skin.altFrameBitmaps : m_skin.frameBitmaps;
    if (!m_panels[0].create(parent, m_skin.left, frames[1], m_skin.transParentColor)
        || !m_panels[1].create(parent, m_skin.right, frames[2], m_skin.transParentColor))
        return false;
    m_controlBar = std::make_unique<ControlBar>(m_skin, m_document, m_playback, m_host);
    if (!m_controlBar->create(parent))
        return false;
    // Stored only once the bar exists, so after an earlier failure the destructor leaves the
    // screen alone.
    m_screen = screen;
    if (m_screen)
        m_screen->setControlBar(m_controlBar.get());
    return m_skin.mode != 1 || makeExpanded();
}

bool PlayerChildren::makeExpanded()
{
    // This order must match m_expanded and extFrameBitmaps: index 2, for example, is the right
    // panel in all three.
    const RECT* places[] = { &m_skin.extTop, &m_skin.extLeft, &m_skin.extRight, &m_skin.extBottom };
    for (std::size_t i = 0; i < m_expanded.size(); ++i) {
        // A panel that exists is given the new skin instead of being made twice when mode 1 is
        // applied again.
        if (!m_expanded[i]) {
            m_expanded[i] = std::make_unique<SkinPanel>();
            if (!m_expanded[i]->create(m_parent, *places[i], m_skin.extFrameBitmaps[i], m_skin.transParentColor))
                return false;
        } else {
            m_expanded[i]->setSkin(*places[i], m_skin.extFrameBitmaps[i], m_skin.transParentColor);
        }
    }
    return true;
}

void PlayerChildren::applySkin()
{
    // The bar is made after the playlist box, so a bar that exists means the box does too.
    if (!m_controlBar)
        return;
    m_playlistBox->rebuild();
    const auto& frames = alternate() ? m_skin.altFrameBitmaps : m_skin.frameBitmaps;
    m_panels[0].setSkin(m_skin.left, frames[1], m_skin.transParentColor);
    m_panels[1].setSkin(m_skin.right, frames[2], m_skin.transParentColor);
    m_controlBar->rebuild();
    if (m_skin.mode == 1)
        makeExpanded();
    else
        for (std::unique_ptr<SkinPanel>& panel : m_expanded)
            panel.reset();
    if (m_screen)
        m_screen->place(m_skin.screen);
}

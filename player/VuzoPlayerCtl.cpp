/*
 * Answers the page's property and method calls from a fixed member table and turns play, pause and
 * stop into calls on the controller. The document and controller live only from the window's
 * WM_CREATE to its WM_DESTROY, so the commands check for them first. PlayState goes out only
 * through raisePlayState, which compares each code with the last one raised. pauseOthers reaches
 * the other players through the same Invoke that a page uses.
 */
#include "player/VuzoPlayerCtl.h"

#include "engine/animation/RegistryLoader.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/PluginModules.h"
#include "engine/scene/Session.h"
#include "engine/scene/SkinData.h"
#include "player/PlayerController.h"
#include "player/PlayerDocument.h"
#include "player/PlayerLoader.h"
#include "player/PlayerMessages.h"
#include "player/PlayerMusic.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <utility>

namespace {

using namespace player_dispid;

constexpr DispatchParam kControlCmdParams[] = { { VT_I4 } };

// The playlist entries have consecutive ids: PLAYLISTn is n + 6, from 7 for the first to 26 for
// the twentieth.
constexpr DispatchMember kMembers[] = {
    { u"HWND", kHwnd, DispatchKind::Property, VT_I4 },
    { u"URL", kUrl, DispatchKind::Property, VT_BSTR },
    { u"SKIN", kSkin, DispatchKind::Property, VT_BSTR },
    { u"STYLE", kStyle, DispatchKind::Property, VT_BSTR },
    { u"AUTOPLAY", kAutoplay, DispatchKind::Property, VT_BSTR },
    { u"PLAYLISTURL", kPlaylistUrl, DispatchKind::Property, VT_BSTR },
    { u"SHOWPLAYLIST", kShowPlaylist, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST1", 7, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST2", 8, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST3", 9, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST4", 10, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST5", 11, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST6", 12, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST7", 13, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST8", 14, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST9", 15, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST10", 16, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST11", 17, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST12", 18, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST13", 19, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST14", 20, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST15", 21, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST16", 22, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST17", 23, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST18", 24, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST19", 25, DispatchKind::Property, VT_BSTR },
    { u"PLAYLIST20", 26, DispatchKind::Property, VT_BSTR },
    { u"HOMEUSER", kHomeUser, DispatchKind::Property, VT_BSTR },
    { u"ControlCmd", kControlCmd, DispatchKind::Method, VT_EMPTY, kControlCmdParams },
};

constexpr DispatchTable kTable { kMembers };

} // namespace

VuzoPlayerCtl::VuzoPlayerCtl()
    : VuzoPlayerCtl(defaultPlayerFactories())
{
}

VuzoPlayerCtl::VuzoPlayerCtl(PlayerFactories factories)
    : m_factories(std::move(factories))
    , m_skin(std::make_unique<SkinData>())
{
    // A host or a test may have given the set-up a loader of its own.
    if (!pluginModuleLoader())
        installRegistryLoader();
    // A failure does not stop the construction: it is remembered, and onCreate then refuses the
    // window.
    m_sessionReady = initSession();
}

VuzoPlayerCtl::~VuzoPlayerCtl()
{
    // The window holds a plain pointer to this object, so it has to end while the members live:
    // DestroyWindow runs onDestroy, which still uses m_skin and the document.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    // Left to the members' own destruction, the skin would outlive the session released next.
    m_skin.reset();
    releaseSession();
}

VuzoPlayerCtl* VuzoPlayerCtl::from(IUnknown* unknown)
{
    // The cast holds only if this class is behind the interface. The caller keeps its own
    // reference for as long as it uses the plain pointer.
    auto control = ComPtr<IUnknown>(unknown).query<IVuzoPlayerCtl>();
    return control ? static_cast<VuzoPlayerCtl*>(control.get()) : nullptr;
}

HRESULT VuzoPlayerCtl::SetSite(IPlayerSite* site)
{
    m_site = ComPtr<IPlayerSite>(site);
    return S_OK;
}

HRESULT VuzoPlayerCtl::SetFinishAction(LONG action)
{
    // The scene player is made in WM_CREATE, where onCreate also sets a finish action of its own,
    // so a host's choice has to come after CreateControlWindow.
    QV_ScenePlayer* player = m_document ? m_document->scenePlayer() : nullptr;
    if (!player)
        return E_UNEXPECTED;
    player->control().setFinishAction(static_cast<int>(action));
    return S_OK;
}

HRESULT VuzoPlayerCtl::DestroyControlWindow()
{
    if (!m_window)
        return S_FALSE;
    // onDestroy clears m_window during this call, so a second call returns S_FALSE.
    DestroyWindow(m_window);
    return S_OK;
}

const DispatchTable& VuzoPlayerCtl::dispatchTable() const
{
    return kTable;
}

HRESULT VuzoPlayerCtl::putProperty(DISPID id, const std::string& value)
{
    return m_settings.put(id, value) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT VuzoPlayerCtl::invokeMember(const DispatchCall& call, VARIANT* result)
{
    const DISPID id = call.member->id;
    if (id == kControlCmd)
        return controlCmd();
    // A put of HWND succeeds and changes nothing. The table declares every other property as
    // VT_BSTR, which reading bstrVal relies on.
    if (call.access == DispatchAccess::Put)
        return id == kHwnd ? S_OK : putProperty(id, bstrToCp949(call.arg(0).bstrVal));
    switch (id) {
    case kHwnd:
        *result = makeI4Variant(hwndValue());
        return S_OK;
    case kUrl:
        return setTextVariant(result, m_settings.url);
    case kStyle:
        // A fixed answer, whatever the page has put in STYLE.
        return setTextVariant(result, "normal_skin");
    }
    // The other gets succeed without a value.
    return S_OK;
}

// Clearing the top bit keeps the value from going negative: 0x80010002 gives 0x00010002, and no
// window gives 0.
LONG VuzoPlayerCtl::hwndValue() const
{
    // The page compares handles only; the low bits tell windows apart.
    return static_cast<LONG>(reinterpret_cast<std::uintptr_t>(m_window) & 0x7FFFFFFF);
}

// --- Playback commands ------------------------------------------------------

HRESULT VuzoPlayerCtl::controlCmd()
{
    if (!m_window || !m_document || !m_controller)
        return S_OK;
    // Both branches only pause or stop, so pauseOthers can send this command to an idle player
    // without starting it.
    if (m_controller->movieAlbum()) {
        const int movie = m_controller->movieState();
        if (movie == 2)
            m_controller->pauseMovie();
        else if (movie == 3)
            m_controller->stopMovie();
    } else {
        const int state = m_controller->state();
        if ((state == SchedulerControl::kPlaying || state == 0) && m_controller->pause())
            raisePlayState(play_state::kPaused);
    }
    if (m_parts)
        m_parts->refreshControlBar();
    return S_OK;
}

void VuzoPlayerCtl::play()
{
    if (!m_document || !m_controller)
        return;
    // Cleared before the returns below, so that a play asked for during opening also lets
    // onLoaderPlay resume the album when a later picture arrives.
    m_userPaused = false;
    if (m_document->state() == PlayerDocument::kClosed) {
        // The loader raises PlayState once the album begins.
        openUrl();
        return;
    }
    if (m_document->busy() || m_document->state() == PlayerDocument::kOpening)
        return;
    // A refused play ends here: the other players go on and the page hears nothing.
    if (!m_controller->play(false))
        return;
    if (m_parts)
        m_parts->refreshControlBar();
    // Posted, so the others are paused from the message loop and not inside the caller's play.
    PostMessageA(m_window, kPlayerPlaybackNotice, kNoticePauseOthers, 0);
    raisePlayState(play_state::kPlaying);
}

void VuzoPlayerCtl::pause()
{
    if (!m_document || !m_controller)
        return;
    if (m_controller->movieAlbum()) {
        if (m_controller->movieState() == 2) {
            m_controller->pauseMovie();
            raisePlayState(play_state::kPaused);
        }
        return;
    }
    if (m_document->busy())
        return;
    // A pause on a closed album opens it, as play does.
    if (m_document->state() == PlayerDocument::kClosed) {
        openUrl();
        return;
    }
    if (m_document->state() == PlayerDocument::kOpening)
        return;
    // Set before the controller is asked: even if it refuses, onLoaderPlay will not resume a
    // paused album by itself.
    m_userPaused = true;
    if (m_controller->pause())
        raisePlayState(play_state::kPaused);
    if (m_parts)
        m_parts->refreshControlBar();
}

void VuzoPlayerCtl::stop()
{
    if (!m_controller)
        return;
    // A movie's stop gives no result and goes on to the event; a refused stop of the scenes leaves
    // the timer, the control bar and the page as they were.
    if (m_controller->movieAlbum())
        m_controller->stopMovie();
    else if (!m_controller->stop())
        return;
    if (m_parts) {
        m_parts->stopTimer();
        m_parts->refreshControlBar();
    }
    raisePlayState(play_state::kStopped);
}

void VuzoPlayerCtl::raisePlayState(LONG code)
{
    raisePlayState(code, m_document && m_document->hasMusic());
}

void VuzoPlayerCtl::raisePlayState(LONG code, bool hasMusic)
{
    // From the initial stopped state, the calls playing, paused, paused, stopped raise three
    // events: the second pause does not follow play. A code that is neither playing nor paused
    // takes the last branch.
    const bool changes = code == play_state::kPlaying ? m_lastPlayState != code
        : code == play_state::kPaused                 ? m_lastPlayState == play_state::kPlaying
                                                      : m_lastPlayState != play_state::kStopped;
    if (!changes)
        return;
    // Stored before the event goes out, so a handler that calls back in is compared with the new
    // code.
    m_lastPlayState = code;
    const VARIANT args[] = { makeI4Variant(code), makeI4Variant(hasMusic ? 1 : 0) };
    events().fire(kPlayStateEvent, args);
}

// Every other player on the page pauses; this one plays on.
void VuzoPlayerCtl::pauseOthers()
{
    std::vector<ComPtr<IUnknown>> objects;
    if (!m_site || FAILED(m_site->GetObjects(&objects)))
        return;
    for (const ComPtr<IUnknown>& object : objects) {
        // Objects on the page that are not players give null here and are passed over.
        ComPtr<IVuzoPlayerCtl> player = ComPtr<IUnknown>(object).query<IVuzoPlayerCtl>();
        if (!player)
            continue;
        DISPPARAMS none {};
        ScopedVariant handle;
        if (FAILED(player->Invoke(kHwnd, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, handle.receive(), nullptr, nullptr)))
            continue;
        // Equal handle values mark this control itself. A player without a window answers 0, and
        // controlCmd then does nothing.
        if (handle.get().vt == VT_I4 && handle.get().lVal == hwndValue())
            continue;
        // Fills the one integer parameter that the table declares; controlCmd acts the same for
        // any value.
        VARIANT command = makeI4Variant(1);
        DISPPARAMS args { &command, nullptr, 1, 0 };
        player->Invoke(kControlCmd, IID_NULL, 0, DISPATCH_METHOD, &args, nullptr, nullptr, nullptr);
    }
}

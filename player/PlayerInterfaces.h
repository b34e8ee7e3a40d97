#pragma once

// The player control's COM interfaces: its dispatch interface and event
// interface as the page sees them, with their member numbers; and the two
// interfaces between the control and the host that embeds it (our own, in
// place of the in-place activation and client site of an ActiveX
// container): how the host makes the control's window, and what the control
// asks of its page. Declarations only.

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/gdi/Gdi.h"

#include <vector>

inline constexpr IID IID_IVuzoPlayerCtl = { 0x93642120, 0xCED1, 0x4B80, { 0x97, 0xC0, 0xEF, 0x37, 0x4D, 0x85, 0xA7, 0x07 } };
inline constexpr IID DIID_ICPVuzoPlayerCtlEvents = { 0x091687B8, 0x4BF1, 0x48F4, { 0xB2, 0x8F, 0x07, 0xB2, 0x00, 0xF3, 0x93, 0x19 } };
inline constexpr IID IID_IPlayerEmbedding = { 0xC80DD308, 0xED33, 0x4838, { 0xB1, 0x42, 0x87, 0xB9, 0x2E, 0xF0, 0x86, 0x7D } };
inline constexpr IID IID_IPlayerSite = { 0x9AE5B36A, 0x3087, 0x4486, { 0xAB, 0xD0, 0xF3, 0x0B, 0x34, 0xEE, 0xB0, 0x48 } };
inline constexpr CLSID CLSID_VuzoPlayerCtl = { 0x6B779513, 0x178F, 0x46B8, { 0x99, 0x4C, 0x10, 0xB4, 0xCC, 0x04, 0xBD, 0x71 } };

// The page's properties and method, by number.
namespace player_dispid {
constexpr DISPID kHwnd = 0;
constexpr DISPID kUrl = 1;
constexpr DISPID kSkin = 2;
constexpr DISPID kStyle = 3;
constexpr DISPID kAutoplay = 4;
constexpr DISPID kPlaylistUrl = 5;
constexpr DISPID kShowPlaylist = 6;
constexpr DISPID kPlaylistFirst = 7; // PLAYLIST1
constexpr DISPID kPlaylistLast = 26; // PLAYLIST20
constexpr DISPID kHomeUser = 30;
constexpr DISPID kControlCmd = 100;
// Events.
constexpr DISPID kControlCmdEvent = 1; // declared, never raised
constexpr DISPID kPlayStateEvent = 2;
} // namespace player_dispid

// The PlayState event's codes.
namespace play_state {
constexpr LONG kPlaying = 100;
constexpr LONG kStopped = 110;
constexpr LONG kPaused = 120;
} // namespace play_state

struct IVuzoPlayerCtl : IDispatch {
    using Base = IDispatch;
    static constexpr const IID& iid() { return IID_IVuzoPlayerCtl; }
};

// A dispatch interface: its events are numbers only.
struct ICPVuzoPlayerCtlEvents : IDispatch {
    using Base = IDispatch;
    static constexpr const IID& iid() { return DIID_ICPVuzoPlayerCtlEvents; }
};

// What a player asks of the page that holds it. Called on the page's thread.
struct IPlayerSite : IUnknown {
    using Base = IUnknown;
    static constexpr const IID& iid() { return IID_IPlayerSite; }

    // Every object embedded in the page, this player too.
    virtual HRESULT GetObjects(std::vector<ComPtr<IUnknown>>* objects) = 0;
    virtual HRESULT GetFullScreen(BOOL* fullScreen) = 0;
    virtual HRESULT PutFullScreen(BOOL fullScreen) = 0;
    // The page redraws the control's window.
    virtual HRESULT Redraw(HWND window) = 0;
    // An open of the control's album ended, opened or failed.
    virtual HRESULT OpenEnded(IUnknown* control, BOOL opened) = 0;
};

// How the page embeds a player. Called on the page's thread.
struct IPlayerEmbedding : IUnknown {
    using Base = IUnknown;
    static constexpr const IID& iid() { return IID_IPlayerEmbedding; }

    // The page; null forgets it. Given before the window is made.
    virtual HRESULT SetSite(IPlayerSite* site) = 0;
    // Makes the control's window as a child of parent at rect (WM_CREATE
    // builds the player); E_FAIL when it cannot be made, E_UNEXPECTED when
    // it exists.
    virtual HRESULT CreateControlWindow(HWND parent, const RECT& rect, HWND* window) = 0;
    // What playback does at the album's end, once the window exists
    // (SchedulerControl's finish actions: 0 stops there).
    virtual HRESULT SetFinishAction(LONG action) = 0;
    // Tears the player down and ends its window; S_FALSE without one.
    virtual HRESULT DestroyControlWindow() = 0;
};

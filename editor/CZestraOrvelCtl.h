#pragma once

// The editor control: one COM object that the page drives through six
// dispatch methods (by name and by number), whose window holds the canvas,
// the slide strip and the tool panel host, and which keeps the editor's
// shortcuts from the page. It owns its document from WM_CREATE to
// WM_DESTROY. Made by its class factory; window thread only, but for the
// reference count.

#include "editor/ControlParts.h"
#include "engine/animation/MediaPlayerMaker.h"
#include "platform/com/ComObject.h"
#include "platform/com/DispatchImpl.h"
#include "platform/ui/MessageQueue.h"

#include <memory>
#include <string>

class ControlSite;
class Document;

inline constexpr IID IID_IZestraOrvelCtl = { 0x5C0A97E1, 0x3B2D, 0x4F6A, { 0x9E, 0x41, 0x7D, 0x2B, 0x0C, 0x88, 0x13, 0x6F } };
inline constexpr IID IID_IEditorControl = { 0x8F3D2C47, 0x61A9, 0x4B0E, { 0xA5, 0x1C, 0x2E, 0x94, 0x7B, 0x03, 0xD6, 0x58 } };
// The class id that upload forms name the control by.
inline constexpr CLSID CLSID_ZestraOrvelCtl = { 0x2E7B5F90, 0x4C1D, 0x4A83, { 0xB6, 0x0F, 0x51, 0xC3, 0x9A, 0x2D, 0x7E, 0x14 } };

// The dual interface: the page's six methods, then the two operations the
// control offers its host. Every method answers S_OK.
struct IZestraOrvelCtl : IDispatch {
    using Base = IDispatch;
    static constexpr const IID& iid() { return IID_IZestraOrvelCtl; }

    virtual HRESULT AddItem(BSTR key, BSTR type, BSTR url, const VARIANT& desc, const VARIANT& param) = 0;
    virtual HRESULT UploadEx(IDispatch* form, LONG* success) = 0;
    virtual HRESULT OpenURL(BSTR url) = 0;
    virtual HRESULT SetItemMallURL(BSTR url) = 0;
    virtual HRESULT SetMusicMallURL(BSTR url) = 0;
    virtual HRESULT GetItemList(BSTR* list) = 0;
    virtual HRESULT openAlbumFile() = 0;
    virtual HRESULT confirmSave() = 0;
};

// How the host embeds the control: its site, its window in the page, and
// the keys the page offers it first.
struct IEditorControl : IUnknown {
    using Base = IUnknown;
    static constexpr const IID& iid() { return IID_IEditorControl; }

    // Borrowed; null to end. Set before the window is made.
    virtual HRESULT SetClientSite(ControlSite* site) = 0;
    // The control's window as a child of parent over rect.
    virtual HRESULT CreateControlWindow(HWND parent, const RECT& rect, HWND* window) = 0;
    // S_OK when the control took the key (it was sent on).
    virtual HRESULT TranslateAccelerator(const MSG* message) = 0;
};

namespace zestra {
constexpr DISPID kAddItem = 1;
constexpr DISPID kUploadEx = 2;
constexpr DISPID kOpenURL = 4;
constexpr DISPID kSetItemMallURL = 6;
constexpr DISPID kSetMusicMallURL = 7;
constexpr DISPID kGetItemList = 8;
} // namespace zestra

class CZestraOrvelCtl final : public DispatchImpl<ComObject<IZestraOrvelCtl, IEditorControl>> {
public:
    // Runs the process-wide set-up (counted).
    CZestraOrvelCtl();

    HRESULT AddItem(BSTR key, BSTR type, BSTR url, const VARIANT& desc, const VARIANT& param) override;
    HRESULT UploadEx(IDispatch* form, LONG* success) override;
    HRESULT OpenURL(BSTR url) override;
    HRESULT SetItemMallURL(BSTR url) override;
    HRESULT SetMusicMallURL(BSTR url) override;
    HRESULT GetItemList(BSTR* list) override;
    HRESULT openAlbumFile() override;
    HRESULT confirmSave() override;

    HRESULT SetClientSite(ControlSite* site) override;
    HRESULT CreateControlWindow(HWND parent, const RECT& rect, HWND* window) override;
    HRESULT TranslateAccelerator(const MSG* message) override;

    // Before the window: what makes the parts (the editor's own unless
    // set), and the document's media controls.
    void setPartsMaker(ControlPartsMaker maker) { m_partsMaker = std::move(maker); }
    void setMediaPlayerMaker(MediaPlayerMaker maker) { m_mediaPlayerMaker = std::move(maker); }

    static CZestraOrvelCtl* from(IUnknown* unknown);
    HWND window() const { return m_window; }
    Document* document() const { return m_document.get(); }
    ControlSite* clientSite() const { return m_site; }
    const std::string& itemMallAddress() const { return m_itemMallAddress; }
    const std::string& musicMallAddress() const { return m_musicMallAddress; }
    const std::string& pendingURL() const { return m_pendingURL; }
    // The item keys that the album uses, each once, first met first, ";" between.
    std::string itemList();

    LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    const DispatchTable& dispatchTable() const override;
    HRESULT invokeMember(const DispatchCall& call, VARIANT* result) override;

private:
    ~CZestraOrvelCtl() override;
    LRESULT onCreate();
    LRESULT onDestroy();
    void onPaint();
    bool forwardToFocus(const MSG& message);

    ControlSite* m_site = nullptr; // the host's, see SetClientSite
    HWND m_window = nullptr;
    std::unique_ptr<Document> m_document;
    ControlParts m_parts;
    ControlPartsMaker m_partsMaker;
    MediaPlayerMaker m_mediaPlayerMaker;
    std::string m_itemMallAddress = "about:blank";
    std::string m_musicMallAddress = "about:blank";
    std::string m_pendingURL;
};

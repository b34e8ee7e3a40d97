#include "editor/CZestraOrvelCtl.h"

#include "editor/ControlSite.h"
#include "editor/EditorParts.h"
#include "editor/ItemList.h"
#include "engine/animation/RegistryLoader.h"
#include "engine/document/Document.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/scene/Session.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPaint.h"

namespace {

using namespace zestra;

constexpr const char* kWindowClass = "ZestraOrvelCtl";

constexpr DispatchParam kAddItemParams[] = { { VT_BSTR }, { VT_BSTR }, { VT_BSTR }, { VT_VARIANT, true },
    { VT_VARIANT, true } };
constexpr DispatchParam kUploadParams[] = { { VT_DISPATCH } };
constexpr DispatchParam kUrlParams[] = { { VT_BSTR } };

constexpr DispatchMember kMembers[] = {
    { u"AddItem", kAddItem, DispatchKind::Method, VT_EMPTY, kAddItemParams },
    { u"UploadEx", kUploadEx, DispatchKind::Method, VT_EMPTY, kUploadParams },
    { u"OpenURL", kOpenURL, DispatchKind::Method, VT_EMPTY, kUrlParams },
    { u"SetItemMallURL", kSetItemMallURL, DispatchKind::Method, VT_EMPTY, kUrlParams },
    { u"SetMusicMallURL", kSetMusicMallURL, DispatchKind::Method, VT_EMPTY, kUrlParams },
    { u"GetItemList", kGetItemList, DispatchKind::Method },
};

constexpr DispatchTable kTable { kMembers };

LRESULT controlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* control = reinterpret_cast<CZestraOrvelCtl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return control ? control->windowProc(window, message, wParam, lParam)
                   : DefWindowProcA(window, message, wParam, lParam);
}

bool registerControlClass()
{
    if (findWindowClass(kWindowClass))
        return true;
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = controlWindowProc;
    // What the panels, the strip and the skin preview leave of the control
    // shows the window colour, as a control's class background does.
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass) != 0;
}

} // namespace

CZestraOrvelCtl::CZestraOrvelCtl()
    : m_partsMaker([this](HWND window, Document& document) {
        return makeEditorParts(window, document, m_site, [this] { return m_musicMallAddress; });
    })
    , m_mediaPlayerMaker(createMediaPlayer)
{
    installRegistryLoader();
    initSession();
}

CZestraOrvelCtl::~CZestraOrvelCtl()
{
    if (m_window)
        DestroyWindow(m_window);
    releaseSession();
}

CZestraOrvelCtl* CZestraOrvelCtl::from(IUnknown* unknown)
{
    auto control = ComPtr<IUnknown>(unknown).query<IZestraOrvelCtl>();
    return control ? static_cast<CZestraOrvelCtl*>(control.get()) : nullptr;
}

const DispatchTable& CZestraOrvelCtl::dispatchTable() const
{
    return kTable;
}

HRESULT CZestraOrvelCtl::invokeMember(const DispatchCall& call, VARIANT* result)
{
    switch (call.member->id) {
    case kAddItem:
        return AddItem(call.arg(0).bstrVal, call.arg(1).bstrVal, call.arg(2).bstrVal, call.arg(3), call.arg(4));
    case kUploadEx: {
        LONG success = 0;
        const HRESULT hr = UploadEx(call.arg(0).pdispVal, &success);
        *result = makeI4Variant(success);
        return hr;
    }
    case kOpenURL:
        return OpenURL(call.arg(0).bstrVal);
    case kSetItemMallURL:
        return SetItemMallURL(call.arg(0).bstrVal);
    case kSetMusicMallURL:
        return SetMusicMallURL(call.arg(0).bstrVal);
    case kGetItemList: {
        BSTR list = nullptr;
        const HRESULT hr = GetItemList(&list);
        result->vt = VT_BSTR;
        result->bstrVal = list ? list : cp949ToBstr("");
        return result->bstrVal ? hr : E_OUTOFMEMORY;
    }
    }
    return DISP_E_MEMBERNOTFOUND;
}

// --- The page's methods ----------------------------------------------------

HRESULT CZestraOrvelCtl::AddItem(BSTR key, BSTR type, BSTR url, const VARIANT& desc, const VARIANT& param)
{
    if (m_document && m_parts.canvas)
        m_parts.canvas->addItem(bstrToCp949(key), bstrToCp949(type), bstrToCp949(url), optionalArgumentText(desc),
            optionalArgumentText(param));
    return S_OK;
}

HRESULT CZestraOrvelCtl::UploadEx(IDispatch* form, LONG* success)
{
    if (m_document && m_parts.upload && success)
        *success = m_parts.upload->uploadEx(form);
    return S_OK;
}

HRESULT CZestraOrvelCtl::OpenURL(BSTR url)
{
    if (!m_document) {
        m_pendingURL = bstrToCp949(url);
        return S_OK;
    }
    if (m_parts.fileCommands)
        m_parts.fileCommands->openAlbumURL(bstrToCp949(url));
    return S_OK;
}

HRESULT CZestraOrvelCtl::SetItemMallURL(BSTR url)
{
    m_itemMallAddress = bstrToCp949(url);
    return S_OK;
}

HRESULT CZestraOrvelCtl::SetMusicMallURL(BSTR url)
{
    m_musicMallAddress = bstrToCp949(url);
    return S_OK;
}

HRESULT CZestraOrvelCtl::GetItemList(BSTR* list)
{
    if (!m_document || !list)
        return S_OK;
    *list = cp949ToBstr(itemList());
    return S_OK;
}

std::string CZestraOrvelCtl::itemList()
{
    return m_document ? collectItemList(*m_document) : std::string();
}

HRESULT CZestraOrvelCtl::openAlbumFile()
{
    return m_document && m_parts.fileCommands ? m_parts.fileCommands->openAlbumFile() : S_OK;
}

HRESULT CZestraOrvelCtl::confirmSave()
{
    return m_document && m_parts.fileCommands ? m_parts.fileCommands->confirmSave() : S_OK;
}

// --- Embedding ---------------------------------------------------------------

HRESULT CZestraOrvelCtl::SetClientSite(ControlSite* site)
{
    m_site = site;
    return S_OK;
}

HRESULT CZestraOrvelCtl::CreateControlWindow(HWND parent, const RECT& rect, HWND* window)
{
    if (window)
        *window = nullptr;
    if (m_window)
        return E_FAIL;
    if (!registerControlClass())
        return E_FAIL;
    HWND made = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, nullptr, this);
    if (!made)
        return E_FAIL;
    if (window)
        *window = made;
    return S_OK;
}

bool CZestraOrvelCtl::forwardToFocus(const MSG& message)
{
    HWND focus = GetFocus();
    if (!focus)
        return false;
    SendMessageA(focus, message.message, message.wParam, message.lParam);
    return true;
}

HRESULT CZestraOrvelCtl::TranslateAccelerator(const MSG* message)
{
    if (!message)
        return E_POINTER;
    // The canvas's own keys (Esc for the eyedropper, Ctrl+P) would
    // otherwise be taken as accelerators.
    if (m_parts.canvas && m_parts.canvas->takeOwnKey(*message))
        return S_OK;
    if (m_window && TranslateAcceleratorA(m_window, sessionAccelerators(), message))
        return S_OK;
    if (message->message == WM_KEYDOWN || message->message == WM_KEYUP) {
        const WPARAM key = message->wParam;
        if (GetAsyncKeyState(VK_CONTROL) && forwardToFocus(*message))
            return S_OK;
        if ((key == VK_TAB || (key >= VK_PRIOR && key <= VK_DOWN)) && forwardToFocus(*message)) {
            TranslateMessage(message);
            return S_OK;
        }
    }
    return m_site ? m_site->translateAccelerator(*message) : S_FALSE;
}

// --- The window ----------------------------------------------------------------

LRESULT CZestraOrvelCtl::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        m_window = window;
        return onCreate();
    case WM_DESTROY:
        return onDestroy();
    case WM_PAINT:
        onPaint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (m_parts.toolPanelHost) {
            const int x = GET_X_LPARAM(lParam);
            const int y = GET_Y_LPARAM(lParam);
            if (message == WM_LBUTTONDOWN)
                return m_parts.toolPanelHost->onLButtonDown(x, y, wParam);
            return m_parts.toolPanelHost->onLButtonUp(x, y, wParam);
        }
        return 0;
    case WM_COMMAND:
        if (m_parts.toolPanelHost)
            m_parts.toolPanelHost->onCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        if (m_parts.toolPanelHost && lParam)
            m_parts.toolPanelHost->onNotify(wParam, *reinterpret_cast<const NMHDR*>(lParam));
        return 0;
    case WM_CTLCOLORSTATIC:
        if (m_parts.toolPanelHost)
            if (HBRUSH brush = m_parts.toolPanelHost->onCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<LRESULT>(brush);
        return DefWindowProcA(window, message, wParam, lParam);
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CZestraOrvelCtl::onCreate()
{
    m_document = std::make_unique<Document>();
    if (m_partsMaker)
        m_parts = m_partsMaker(m_window, *m_document);
    // The document draws on the canvas's window, so it is made first.
    m_document->init(m_parts.canvas ? m_parts.canvas->window() : nullptr, m_mediaPlayerMaker);
    if (m_parts.canvas)
        m_parts.canvas->documentReady();
    if (m_parts.strip)
        m_parts.strip->documentReady();
    if (m_parts.toolPanelHost)
        m_parts.toolPanelHost->start();
    if (!m_pendingURL.empty() && m_parts.fileCommands)
        m_parts.fileCommands->openAlbumURL(m_pendingURL);
    SetFocus(m_window);
    return 0;
}

LRESULT CZestraOrvelCtl::onDestroy()
{
    if (m_document) {
        if (PlaybackControl* playback = m_document->playbackControl())
            playback->stop(false);
        // The worker is joined before any part of the document goes: one
        // still in its tick would otherwise draw on freed memory.
        if (QV_ScenePlayer* player = m_document->scenePlayer())
            player->quit();
        m_document->clear();
    }
    // Deleted as a whole, in the reverse order of the members, so that a part
    // goes before the parts it borrows (assigning would delete the strip
    // first).
    { ControlParts gone = std::move(m_parts); }
    m_document.reset();
    m_window = nullptr;
    return 0;
}

void CZestraOrvelCtl::onPaint()
{
    PAINTSTRUCT paint {};
    HDC dc = BeginPaint(m_window, &paint);
    if (m_parts.toolPanelHost)
        m_parts.toolPanelHost->paint(dc);
    EndPaint(m_window, &paint);
}

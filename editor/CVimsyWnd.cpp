/*
 * Runs the editor's canvas, a child window that shows the document's slide and feeds it input.
 * Messages pass through windowProc to handle, where handleInput has first claim: a pending colour
 * pick and Ctrl+P are dealt with here, and other input goes through the input seam to the slide's
 * event manager. While a scene plays, painting is left to the scene player. A timed preview
 * disables editor windows, plays the current picture slide and ends in a posted message that
 * reloads the slide and enables them again. create must come before documentReady, since it sets
 * the document and the seams.
 */
#include "editor/CVimsyWnd.h"

#include "editor/AddPictureCommand.h"
#include "editor/CanvasInput.h"
#include "editor/CanvasToolHost.h"
#include "editor/ColourPick.h"
#include "editor/EditorModule.h"
#include "editor/QV_RCEditView.h"
#include "engine/animation/SchedulerControl.h"
#include "engine/document/Document.h"
#include "engine/document/PJ_MemFuncHandler.h"
#include "engine/document/PlaybackControl.h"
#include "engine/document/QV_ScenePlayer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/ui/ClipboardStore.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowPaint.h"
#include "platform/xml/ComError.h"

#include <memory>

namespace {

constexpr const char* kClassName = "VimsyWnd";

constexpr UINT kKeyP = 'P';

bool registerCanvasClass(WNDPROC proc)
{
    // The static makes registration happen once, on the first call; later calls return that first
    // result and their proc is not used.
    static const bool registered = [proc] {
        WNDCLASSA c {};
        c.style = CS_DBLCLKS;
        c.lpfnWndProc = proc;
        c.lpszClassName = kClassName;
        return RegisterClassA(&c) != 0;
    }();
    return registered;
}

bool isRoutedInput(UINT message)
{
    // WM_KEYDOWN and WM_LBUTTONDOWN are left out because handleInput deals with them before it
    // asks here.
    switch (message) {
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
        return true;
    default:
        return false;
    }
}

} // namespace

CVimsyWnd::~CVimsyWnd()
{
    // DestroyWindow sends WM_DESTROY before it returns, so the document is cleared and m_window
    // becomes null within this call. The document must therefore outlive the canvas.
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    if (OpenClipboard(m_window)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

HWND CVimsyWnd::create(HWND parent, const RECT& rect, Document& document, const CanvasSeams& seams)
{
    if (m_window || !registerCanvasClass(&CVimsyWnd::windowProc))
        return nullptr;
    // Set before CreateWindowExA, because messages reach windowProc during that call. m_window is
    // filled in there at WM_CREATE, which is why it is returned in place of the call's own result.
    m_document = &document;
    m_seams = seams;
    CreateWindowExA(0, kClassName, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent, nullptr, editorModule(), this);
    return m_window;
}

LRESULT CVimsyWnd::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CREATE) {
        auto* self = static_cast<CVimsyWnd*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<CVimsyWnd*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that arrive before WM_CREATE, or after WM_DESTROY has cut the link, find no object
    // and get the default handling.
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    // Cut only after handle has run, since handle still uses the object's members during
    // WM_DESTROY.
    if (message == WM_DESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->m_window = nullptr;
    }
    return result;
}

LRESULT CVimsyWnd::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (handleInput(message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_CREATE:
        InvalidateRect(m_window, nullptr, FALSE);
        return 0;
    case WM_PAINT:
        paint();
        return 0;
    case WM_SIZE:
        onSize(LOWORD(static_cast<std::uintptr_t>(lParam)), HIWORD(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case WM_ERASEBKGND:
    case WM_ACTIVATE:
    case WM_TIMER:
        return 0;
    case WM_DESTROY:
        if (m_document)
            m_document->clear();
        return 0;
    case WM_SETFOCUS:
        m_hasFocus = true;
        return 0;
    case WM_KILLFOCUS:
        onKillFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_SETCURSOR:
        return onSetCursor();
    case kPreviewDone:
        onPreviewDone();
        return 0;
    default:
        return DefWindowProcA(m_window, message, wParam, lParam);
    }
}

// The keyboard, IME and mouse messages; false for every other message.
bool CVimsyWnd::handleInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Input counts as handled even when no slide takes it, so it does not reach DefWindowProcA.
    if (message == WM_KEYDOWN) {
        if (!takeOwnKey(MSG { m_window, message, wParam, lParam }))
            dispatchInput(message, wParam, lParam);
        return true;
    }
    if (message == WM_LBUTTONDOWN) {
        onLButtonDown(wParam, lParam);
        return true;
    }
    if (!isRoutedInput(message))
        return false;
    dispatchInput(message, wParam, lParam);
    return true;
}

void CVimsyWnd::dispatchInput(UINT message, WPARAM wParam, LPARAM lParam)
{
    QV_RootComponent* s = slide();
    QV_InputEventManager* manager = s ? s->getInputEventManager() : nullptr;
    if (manager && m_seams.input)
        m_seams.input->dispatch(*manager, MSG { m_window, message, wParam, lParam });
}

bool CVimsyWnd::takeOwnKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN)
        return false;
    // Escape calls off a waiting colour pick and is kept from the slide; with no pick waiting it
    // goes on to the slide like other keys.
    if (m_pendingPick && message.wParam == VK_ESCAPE) {
        m_pendingPick = nullptr;
        return true;
    }
    if (message.wParam == kKeyP && GetFocus() == m_window && m_seams.input && m_seams.input->controlKeyDown()) {
        if (m_seams.addPicture)
            m_seams.addPicture->addPhotos();
        return true;
    }
    return false;
}

void CVimsyWnd::documentReady()
{
    QV_RootComponent* s = slide();
    if (!s)
        return;
    auto view = std::make_unique<QV_RCEditView>(*s);
    view->setParts(m_seams.view);
    s->setView(std::move(view));
}

void CVimsyWnd::onLButtonDown(WPARAM wParam, LPARAM lParam)
{
    SetFocus(m_window);
    if (m_pendingPick) {
        pickColour(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return;
    }
    dispatchInput(WM_LBUTTONDOWN, wParam, lParam);
}

// The eyedropper's click: the canvas's pixel into the recent colours, shown
// on the control.
void CVimsyWnd::pickColour(int x, int y)
{
    // One click ends the pick whatever comes next. GetPixel gives CLR_INVALID for a point outside
    // the clipping region, and then no colour is added.
    ColourPick* pick = m_pendingPick;
    m_pendingPick = nullptr;
    HDC canvas = GetDC(m_window);
    const COLORREF colour = GetPixel(canvas, x, y);
    HWND parent = GetParent(m_window);
    HDC control = GetDC(parent);
    if (colour != CLR_INVALID) {
        pick->pushColour(colour);
        pick->repaint(control);
    }
    ReleaseDC(parent, control);
    ReleaseDC(m_window, canvas);
}

void CVimsyWnd::paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(m_window, &ps);
    QV_RootComponent* s = slide();
    QV_ScenePlayer* player = m_document ? m_document->scenePlayer() : nullptr;
    // While a scene plays, the scene player draws.
    if (s && !(player && player->playing())) {
        // popMatrix undoes pushTransform, so it runs even if the lock fails. BeginPaint and
        // EndPaint run in every case, because a window left unvalidated would keep getting
        // WM_PAINT.
        if (RenderInterfaceEx* ri = s->pushTransform()) {
            if (ri->lock()) {
                s->render(ri);
                ri->unlock();
            }
            ri->present(dc);
            ri->popMatrix();
        }
    }
    EndPaint(m_window, &ps);
}

void CVimsyWnd::onSize(int width, int height)
{
    QV_RootComponent* s = slide();
    // A minimised window reports a size of zero; the slide then keeps its last size.
    if (!s || width <= 0 || height <= 0)
        return;
    s->resize(width, height);
}

void CVimsyWnd::onKillFocus(HWND gaining)
{
    QV_RootComponent* s = slide();
    if (!s || !m_seams.host)
        return;
    // The selection is dropped only when a known window takes the focus and the host does not keep
    // the selection for it. Otherwise, as with a null gaining, the item stays selected and
    // m_hasFocus is left as it was.
    if (gaining && !m_seams.host->keepsSelection(gaining)) {
        s->setSelected(static_cast<QV_Component*>(nullptr));
        m_hasFocus = false;
    } else if (s->selectedItem()) {
        // It stops being edited and stays selected.
        s->setActive(nullptr);
    }
}

LRESULT CVimsyWnd::onSetCursor()
{
    if (m_pendingPick) {
        SetCursor(LoadCursorA(editorModule(), MAKEINTRESOURCEA(kEyedropperCursor)));
        return TRUE;
    }
    QV_RootComponent* s = slide();
    return s && s->updateCursor() ? TRUE : FALSE;
}

QV_RootComponent* CVimsyWnd::slide() const
{
    return m_document ? m_document->slide() : nullptr;
}

// --- The timed preview ---------------------------------------------------------

bool CVimsyWnd::startPreview(const std::string& effect)
{
    PlaybackControl* playback = m_document ? m_document->playbackControl() : nullptr;
    QV_ScenePlayer* player = m_document ? m_document->scenePlayer() : nullptr;
    // The windows are disabled first. If playing does not start they are enabled again below;
    // after a start, onPreviewDone does it.
    if (m_seams.host)
        m_seams.host->enableEditorWindows(CanvasToolHost::kDisableButCurrentTool);
    bool started = false;
    if (playback && player && slide()) {
        // buildPreviewTimeline refuses unless the player is stopped, so anything playing has to
        // end first.
        playback->stop(false);
        if (buildPreviewTimeline()) {
            player->setEndHandler(new PJ_MemFuncHandler(this, &CVimsyWnd::onPreviewSignal));
            m_document->timeline().setFirstImageEffect(effect);
            // A package that loads, or music that waits, keeps it from playing.
            started = playback->start(false, false) && playback->state() == SchedulerControl::kPlaying;
        }
    }
    // No preview means no signal to end it: the windows come back at once.
    if (!started && m_seams.host)
        m_seams.host->enableEditorWindows(CanvasToolHost::kEnableAll);
    return started;
}

// Only a picture slide, and only while the player is stopped.
bool CVimsyWnd::buildPreviewTimeline()
{
    ContentDoc& album = m_document->albumDocument();
    QV_ScenePlayer& player = *m_document->scenePlayer();
    const int index = album.currentIndex();
    if (album.getMediaKind(index) != 1 || player.queryState() != SchedulerControl::kStopped)
        return false;
    SceneTimeline& timeline = m_document->timeline();
    player.setFixedScene(index);
    timeline.setBaseScene(index);
    try {
        // The slide is saved before the timeline takes the current scene. If saving throws a
        // ComError there is no preview, and startPreview enables the windows again.
        slide()->saveScene();
    } catch (const ComError&) {
        return false;
    }
    timeline.addScene(album.currentScene());
    m_document->attachSceneData();
    return true;
}

void CVimsyWnd::onPreviewSignal(int value)
{
    // Posted, not called directly, so the player's callback can return before onPreviewDone
    // reloads the slide. Other signal values are ignored.
    if (value == PlaybackControl::kRedisplay)
        PostMessageA(m_window, kPreviewDone, 0, 0);
}

void CVimsyWnd::onPreviewDone()
{
    InvalidateRect(m_window, nullptr, FALSE);
    UpdateWindow(m_window);
    if (QV_RootComponent* s = slide()) {
        // A ComError from the reload is caught here so that the editor's windows are still enabled
        // below; otherwise they would stay disabled.
        try {
            if (m_document->albumDocument().currentScene())
                s->loadScene();
            else
                s->clearSlide();
        } catch (const ComError&) {
            // loadScene has removed the picture whose settings do not read.
        }
    }
    if (m_seams.host)
        m_seams.host->enableEditorWindows(CanvasToolHost::kEnableAll);
}

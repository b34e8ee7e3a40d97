// The slide strip's window, its painting, its entries and the album
// document's side; the gestures are in CSlideWndEditing.cpp.

#include "editor/CSlideWnd.h"

#include "editor/BitmapButton.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/ContentDoc.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/base/NumberText.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/NotifyReflection.h"
#include "platform/ui/WindowClass.h"
#include "platform/ui/WindowPaint.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

constexpr const char* kWindowClass = "CSlideWnd";
constexpr COLORREF kBackground = RGB(0xF5, 0xF5, 0xF5);
constexpr COLORREF kEditBackground = RGB(0xF3, 0xF3, 0xF3);
constexpr COLORREF kBar = RGB(0xC5, 0xC5, 0xC5);
// A COLORREF keeps blue in its high byte, so this is red 0x13, green 0x9C and blue 0xA6.
constexpr COLORREF kEffectMark = 0xA69C13;
constexpr int kCells = 4;
constexpr int kCellStep = 115;
constexpr int kFirstCell = 34;
// The source of a movie scene's thumbnail.
constexpr const char* kMovieSource = "color://80 60 0 0 0";

// One child button: the id its WM_COMMAND carries, its bitmap resource, and its place in the
// strip's client area. The width of rect also serves as the image width.
struct ButtonSpec {
    int id;
    const char* bitmap;
    RECT rect;
};

constexpr std::array<ButtonSpec, 4> kButtons { {
    { CSlideWnd::kAddPicture, "B_ADD_PICTURE", { 495, 22, 549, 42 } },
    { CSlideWnd::kDeleteButton, "B_SLIDE_DEL", { 495, 48, 549, 68 } },
    { CSlideWnd::kScrollLeft, "B_SCROLL_LEFT", { 20, 37, 28, 52 } },
    { CSlideWnd::kScrollRight, "B_SCROLL_RIGHT", { 471, 37, 479, 52 } },
} };

bool registerStripClass()
{
    // The class is registered once and shared by later strips; registering the same name again
    // would fail. It has no background brush, as onPaint fills the client area itself.
    if (findWindowClass(kWindowClass))
        return true;
    WNDCLASSA windowClass {};
    windowClass.lpfnWndProc = &CSlideWnd::windowProc;
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass) != 0;
}

// Left edges of the four cells: 34, 149, 264 and 379. Painting, the edit boxes and both hit tests
// build on this, so they stay in line.
int cellX(int cell) { return kFirstCell + kCellStep * cell; }

// A document name stays in the work folder; a colour is a colour.
std::string thumbnailPath(const std::string& source)
{
    if (source.starts_with("color://"))
        return source;
    // An unsafe name gives an empty path, which loadPreview treats as a picture that does not
    // load.
    if (!isSafeFileName(source))
        return {};
    std::string path = source;
    resolveWorkPath(&path);
    return path;
}

} // namespace

CSlideWnd::CSlideWnd() = default;

CSlideWnd::~CSlideWnd()
{
    // The album is told first, so that it cannot call back into a strip being taken down. The
    // window goes next, while the entries, the fonts and the brush its children use still exist;
    // the GDI objects go last.
    if (m_links.album)
        m_links.album->setObserver(nullptr);
    if (m_window && IsWindow(m_window))
        DestroyWindow(m_window);
    m_slides.clear();
    m_buttons.clear();
    deleteTools();
}

HWND CSlideWnd::create(HWND parent, const RECT& rect)
{
    if (m_window || !registerStripClass())
        return nullptr;
    constexpr DWORD kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // The object travels as the creation parameter. windowProc stores it and sets m_window during
    // WM_CREATE, so the children made in onCreate already have their parent.
    return CreateWindowExA(0, kWindowClass, "", kStyle, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent, nullptr, nullptr, this);
}

void CSlideWnd::attach(const SlideStripLinks& links)
{
    // The old album lets go of the strip before the links are replaced. Entries are not reloaded
    // here; rebuild() does that.
    if (m_links.album)
        m_links.album->setObserver(nullptr);
    m_links = links;
    if (m_links.album)
        m_links.album->setObserver(this);
}

HWND CSlideWnd::button(int id) const
{
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second->window();
}

// --- The window ----------------------------------------------------------------

LRESULT CSlideWnd::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before WM_CREATE find no object in the user data and get the default
    // handling.
    if (message == WM_CREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<CSlideWnd*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    if (message == WM_CREATE)
        self->m_window = window;
    if (self->m_window != window)
        return DefWindowProcA(window, message, wParam, lParam);
    const LRESULT result = self->handle(message, wParam, lParam);
    // The link is cut only after handle() has cleared the entries, which still needs the window;
    // later messages then go to DefWindowProcA.
    if (message == WM_DESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        self->m_window = nullptr;
    }
    return result;
}

LRESULT CSlideWnd::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return onCreate(*reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_DESTROY:
        clear();
        return 0;
    case WM_PAINT:
        onPaint();
        return 0;
    // Keeping WM_WINDOWPOSCHANGED from DefWindowProcA means no WM_SIZE or WM_MOVE follows. The
    // strip counts on the size it was created with, held in m_client.
    case WM_WINDOWPOSCHANGED:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        return 0;
    case WM_LBUTTONDOWN:
        onLButtonDown(wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        onLButtonUp(lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        onLButtonDblClk(lParam);
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(wParam, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        // The high word is a signed wheel delta: 120 moves one slide to the left, 0xFF88 reads as
        // -120 and moves one to the right. The size of the delta does not matter.
        scroll(static_cast<short>(HIWORD(wParam)) > 0 ? kScrollLeft : kScrollRight);
        return 0;
    case WM_KEYDOWN:
        onKeyDown(wParam);
        return 0;
    case WM_CHAR:
        onChar(wParam);
        return 0;
    case WM_CONTEXTMENU:
        onContextMenu(lParam);
        return 0;
    // A read-only edit box asks for its colours with WM_CTLCOLORSTATIC, so movie slides need the
    // second case to look like the others. The brush stays owned by the strip.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wParam), kEditBackground);
        return reinterpret_cast<LRESULT>(m_editBrush);
    case WM_COMMAND:
        return onCommand(wParam, lParam);
    default: {
        LRESULT result = 0;
        if (reflectNotification(message, wParam, lParam, &result))
            return result;
        return DefWindowProcA(m_window, message, wParam, lParam);
    }
    }
}

LRESULT CSlideWnd::onCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Tested before the id, because the play time boxes are told apart by their window handle.
    // commitPlayTime ignores a handle that belongs to no entry.
    if (code == EN_KILLFOCUS) {
        commitPlayTime(reinterpret_cast<HWND>(lParam));
        return 0;
    }
    switch (id) {
    case kAddPicture:
        stopPreview();
        addPhotos();
        return 0;
    case kDeleteButton:
        onDeleteButton();
        return 0;
    case kScrollLeft:
    case kScrollRight:
        scroll(id);
        return 0;
    default: {
        LRESULT result = 0;
        reflectNotification(WM_COMMAND, wParam, lParam, &result);
        return result;
    }
    }
}

LRESULT CSlideWnd::onCreate(const CREATESTRUCTA& create)
{
    createButtons();
    createTools();
    // The window style has no border or caption, so the window's size is also its client size.
    m_client = RECT { 0, 0, create.cx, create.cy };
    return 0;
}

void CSlideWnd::createButtons()
{
    for (const ButtonSpec& spec : kButtons) {
        auto button = std::make_unique<BitmapButton>();
        // Loaded before create(), which sizes the button to its image. The width comes from the
        // rectangle: 549 - 495 gives 54 for the add button.
        button->loadImages(spec.bitmap, spec.rect.right - spec.rect.left);
        // Each of the states shows image 0.
        button->setImages(0, 0, 0, 0);
        button->setHoverImage(0);
        button->setHoverTracking(true);
        button->create(m_window, spec.rect, spec.id);
        m_buttons[spec.id] = std::move(button);
    }
    // Nothing can be deleted yet; updateDeleteButton enables it once the album has a scene.
    EnableWindow(button(kDeleteButton), FALSE);
}

void CSlideWnd::createTools()
{
    constexpr DWORD kSwiss = 0x20;
    m_editFont = CreateFontA(13, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, kSwiss, "Tahoma");
    m_selectedPen = CreatePen(PS_SOLID, 2, 0x0C0C0C);
    m_editBrush = CreateSolidBrush(kEditBackground);
    m_numberBrush = CreateSolidBrush(RGB(0x87, 0x87, 0x87));
    m_numberFont = CreateFontA(12, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, kSwiss, "Verdana");
    m_framePen = CreatePen(PS_SOLID, 1, RGB(0xA2, 0xA2, 0xA2));
    // A bitmap that does not load stays null; drawBitmap skips it.
    m_noTransition = LoadBitmapA(nullptr, "B_NO_TRANS_EFFECT");
    m_transition = LoadBitmapA(nullptr, "B_YES_TRANS_EFFECT");
    m_noImage = LoadBitmapA(nullptr, "B_NO_IMAGE");
}

void CSlideWnd::deleteTools()
{
    for (HGDIOBJ object : std::initializer_list<HGDIOBJ> { m_editFont, m_selectedPen, m_editBrush, m_numberBrush,
             m_numberFont, m_framePen, m_noTransition, m_transition, m_noImage })
        if (object)
            DeleteObject(object);
    // Nulled so that a second call deletes nothing twice and painting finds no dead handles.
    m_editFont = m_numberFont = nullptr;
    m_selectedPen = m_framePen = nullptr;
    m_editBrush = m_numberBrush = nullptr;
    m_noTransition = m_transition = m_noImage = nullptr;
}

// --- Painting ------------------------------------------------------------------

void CSlideWnd::onPaint()
{
    PAINTSTRUCT paint {};
    HDC dc = BeginPaint(m_window, &paint);
    HBRUSH background = CreateSolidBrush(kBackground);
    // WS_CLIPCHILDREN keeps this fill off the buttons and the play time boxes.
    FillRect(dc, &m_client, background);
    DeleteObject(background);
    HDC memory = CreateCompatibleDC(dc);
    // The mark after a cell stands between it and the next one, so four cells have three marks and
    // the last cell goes without.
    for (int cell = 0; cell < kCells; ++cell)
        paintCell(dc, memory, cell, cell < kCells - 1);
    DeleteDC(memory);
    EndPaint(m_window, &paint);
}

void CSlideWnd::drawBitmap(HDC dc, HDC memory, HBITMAP bitmap, int x, int y, int width, int height)
{
    if (!bitmap)
        return;
    // The memory DC is shared by the whole paint. Putting the old bitmap back frees this one for
    // other DCs and for deletion.
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
}

void CSlideWnd::paintCell(HDC dc, HDC memory, int cell, bool withMark)
{
    const int x = cellX(cell);
    // With m_firstVisible at 2, cell 1 shows slide 3. An index below zero or past the last slide
    // is an empty cell, which gets the placeholder picture and the mark for no transition.
    const int index = m_firstVisible + cell;
    const bool valid = index >= 0 && index < slideCount();
    if (valid)
        paintSlide(dc, memory, x, index);
    else
        drawBitmap(dc, memory, m_noImage, x, 10, 86, 70);
    if (!withMark)
        return;
    const bool transition = valid && transEffectAt(index) != "null";
    // The mark is 17 wide from x + 92: for cell 0 it covers 126 to 142 and ends before the next
    // cell at 149.
    drawBitmap(dc, memory, transition ? m_transition : m_noTransition, x + 92, 38, 17, 15);
}

void CSlideWnd::paintSlide(HDC dc, HDC memory, int x, int index)
{
    const SlideEntry& slide = entry(index);
    const RECT face { x, 10, x + 87, 80 };
    FillRect(dc, &face, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // With the null brush Rectangle draws outlines only, leaving the white face and the picture
    // intact.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen;
    if (isSelected(index)) {
        oldPen = SelectObject(dc, m_selectedPen);
        Rectangle(dc, x + 2, 12, x + 86, 79);
    } else {
        oldPen = SelectObject(dc, m_framePen);
        Rectangle(dc, x + 1, 11, x + 86, 79);
    }
    if (slide.thumbnail) {
        drawBitmap(dc, memory, slide.thumbnail, x + 28, 15, 55, 41);
    } else if (m_noImage) {
        // A picture that did not load: the middle of the empty cell's picture.
        HGDIOBJ old = SelectObject(memory, m_noImage);
        // The placeholder is 86 by 70 and the picture area 55 by 41, so the middle starts at (86 -
        // 55) / 2 = 15 and (70 - 41) / 2 = 14, rounded down.
        BitBlt(dc, x + 28, 15, 55, 41, memory, 15, 14, SRCCOPY);
        SelectObject(memory, old);
    }
    // The effect mark is a coloured frame around the picture with a white line inside it. The
    // earlier pen is selected again before the two are deleted, as a pen still selected into a DC
    // must not be deleted.
    if (m_links.album && m_links.album->getImgEffect(index) != "null") {
        HPEN mark = CreatePen(PS_SOLID, 2, kEffectMark);
        HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
        SelectObject(dc, mark);
        Rectangle(dc, x + 28, 15, x + 83, 56);
        SelectObject(dc, white);
        Rectangle(dc, x + 29, 16, x + 81, 54);
        SelectObject(dc, oldPen);
        DeleteObject(mark);
        DeleteObject(white);
    }
    const RECT bar { x + 5, 60, x + 81, 75 };
    HBRUSH barBrush = CreateSolidBrush(kBar);
    FillRect(dc, &bar, barBrush);
    DeleteObject(barBrush);
    placeControls(slide, x);

    SelectObject(dc, m_numberBrush);
    SelectObject(dc, GetStockObject(NULL_PEN));
    RoundRect(dc, x + 5, 15, x + 23, 30, 1, 1);
    char number[16];
    // Slides count from 0 inside and from 1 on screen.
    std::snprintf(number, sizeof number, "%2d", index + 1);
    RECT box { x + 5, 15, x + 23, 30 };
    HGDIOBJ oldFont = SelectObject(dc, m_numberFont);
    SetTextColor(dc, RGB(255, 255, 255));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, number, -1, &box, DT_CENTER | DT_VCENTER);
    SelectObject(dc, oldFont);
    // The pen and brush the DC came with go back, so none of the strip's tools stays selected when
    // the DC is released.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
}

void CSlideWnd::placeControls(const SlideEntry& slide, int x)
{
    // scroll() hides the controls of all slides; those that come into view are shown again here,
    // as part of being painted.
    if (!IsWindowVisible(slide.edit)) {
        ShowWindow(slide.edit, SW_SHOW);
        ShowWindow(slide.upDown, SW_SHOW);
    }
    RECT now {};
    GetWindowRect(slide.edit, &now);
    // The rectangle comes in screen coordinates and is compared in the strip's own. Controls
    // already in place are left alone, since this runs inside painting and MoveWindow asks for
    // another repaint. For cell 0 the box covers x 40 to 104 and the spin control follows up to
    // 113.
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&now), 2);
    if (now.left == x + 6 && now.top == 61 && now.right == x + 70 && now.bottom == 74)
        return;
    MoveWindow(slide.edit, x + 6, 61, 64, 13, TRUE);
    MoveWindow(slide.upDown, x + 70, 61, 9, 13, TRUE);
}

void CSlideWnd::repaintCell(int index)
{
    const int cell = index - m_firstVisible;
    if (!m_window || cell < 0 || cell >= kCells)
        return;
    // Paints at once instead of through WM_PAINT, for a change to one slide. A slide out of view
    // needs nothing, as it is drawn afresh when scrolled in.
    HDC dc = GetDC(m_window);
    HDC memory = CreateCompatibleDC(dc);
    paintCell(dc, memory, cell, cell < kCells - 1);
    DeleteDC(memory);
    ReleaseDC(m_window, dc);
}

// --- Geometry ------------------------------------------------------------------

int CSlideWnd::hitTestSlide(POINT point) const
{
    // Returns the slide under the point, or -1. Cells are 84 wide for this test and 115 apart:
    // with slide 2 first, x 150 hits slide 3 and x 130 falls between the two. Empty cells never
    // hit.
    for (int k = std::max(m_firstVisible, 0); k < m_firstVisible + kCells && k < slideCount(); ++k) {
        const int left = cellX(k - m_firstVisible);
        if (point.x >= left && point.x < left + 84 && point.y >= 10 && point.y < 80)
            return k;
    }
    return -1;
}

int CSlideWnd::hitTestGap(POINT point) const
{
    if (slideCount() == 0)
        return -1;
    // Gap g lies in front of slide g, and g equal to the slide count is the end. Each zone runs
    // from 57 left of a cell's edge to 57 right of it, 115 pixels in all, the same as the cell
    // step, so neighbouring zones meet without overlap. With slide 0 first, gap 1 takes x 92 to
    // 206.
    for (int g = std::max(m_firstVisible, 0); g <= m_firstVisible + kCells && g <= slideCount(); ++g) {
        const int left = cellX(g - m_firstVisible);
        if (point.x >= left - 57 && point.x < left + 58 && point.y >= 0 && point.y < 85)
            return g;
    }
    return -1;
}

void CSlideWnd::scroll(int command)
{
    int first = m_firstVisible + (command == kScrollLeft ? -1 : 1);
    first = std::max(first, 0);
    // The last page stays full: with seven slides the first visible one is at most slide 3.
    first = std::min(first, slideCount() - kCells);
    if (first == m_firstVisible)
        return;
    m_firstVisible = first;
    // Every slide's controls are hidden, as those leaving the view would otherwise stay where they
    // were. The repaint forced below places and shows the ones now visible.
    for (const auto& slide : m_slides) {
        ShowWindow(slide->edit, SW_HIDE);
        ShowWindow(slide->upDown, SW_HIDE);
    }
    invalidate(true);
    UpdateWindow(m_window);
}

// --- Entries ---------------------------------------------------------------------

std::unique_ptr<ImageSurface> CSlideWnd::loadPreview(const std::string& path, const std::string& source, bool report)
{
    // Gives a picture fitted to 160 by 120 with its proportions kept, or null when the path is
    // empty or when loading or resizing fails. The message box names the source when there is no
    // path to name.
    auto preview = std::make_unique<ImageSurface>();
    if (path.empty() || preview->loadFromFile(path.c_str(), nullptr) != kImageLoaded
        || !preview->resizeKeepAspect(160, 120, 0xFF000000, false)) {
        if (report) {
            const std::string text = (path.empty() ? source : path) + " 파일을 열지 못했습니다.";
            MessageBoxA(m_window, text.c_str(), "Vuzo", MB_OK | MB_ICONERROR);
        }
        return nullptr;
    }
    return preview;
}

std::unique_ptr<SlideEntry> CSlideWnd::entryOf(int scene, std::unique_ptr<ImageSurface> preview)
{
    ImageSurface thumbnail;
    HBITMAP bitmap = nullptr;
    // The thumbnail is cut from a copy, because the preview itself is handed to the album below in
    // its larger size. The copy has to come first: after the move the preview is gone.
    if (thumbnail.copyFrom(preview.get()) && thumbnail.fitSize(55, 41))
        bitmap = thumbnail.createBitmap();
    auto made = std::make_unique<SlideEntry>(bitmap, thumbnail.getDesc()->width, thumbnail.getDesc()->height);
    // For a scene the album does not have, the preview is dropped and only the entry is returned.
    if (m_links.album && scene >= 0 && scene < m_links.album->sceneCount())
        m_links.album->setSceneImage(scene, std::move(preview));
    return made;
}

std::unique_ptr<SlideEntry> CSlideWnd::makeEntry(int scene, const std::string& source, bool report)
{
    auto preview = loadPreview(thumbnailPath(source), source, report);
    // Null means the picture did not load. rebuild and insertPastedScene then put in an entry
    // without a picture, while refreshThumbnail keeps the old one.
    return preview ? entryOf(scene, std::move(preview)) : nullptr;
}

bool CSlideWnd::insertEntry(int position, std::unique_ptr<SlideEntry> made, float seconds)
{
    // Controls are made before the list changes, so a failure leaves m_slides as it was and the
    // entry is discarded.
    if (!made->createControls(m_window, m_editFont, seconds))
        return false;
    // A negative position appends, and one past the end is cut to the end: with three slides, 7
    // inserts at 3.
    const auto at = position < 0 ? m_slides.end() : m_slides.begin() + std::min<std::ptrdiff_t>(position, slideCount());
    m_slides.insert(at, std::move(made));
    return true;
}

bool CSlideWnd::isMovie(int index) const
{
    // Any media kind other than 1 counts as a movie; without an album nothing does.
    return m_links.album && m_links.album->getMediaKind(index) != 1;
}

std::string CSlideWnd::thumbnailSource(int index) const
{
    if (isMovie(index))
        return kMovieSource;
    // Needs an album. An unreadable media path becomes an empty source, so one such scene does not
    // stop rebuild() halfway.
    try {
        return m_links.album->getSceneMediaPath(index);
    } catch (const ComError&) {
        return {};
    }
}

std::string CSlideWnd::transEffectAt(int index) const
{
    const XmlNode scene = m_links.album ? m_links.album->findScene(index) : XmlNode();
    const auto name = scene ? scene.getAttribute(u"transEffect") : std::nullopt;
    // The text "null" is the name for no effect. A missing scene or attribute gives the same, so
    // painting has one value to compare with.
    return name ? utf16ToCp949(*name) : std::string("null");
}

void CSlideWnd::clear()
{
    m_slides.clear();
    m_selection.clear();
    m_pressed = -1;
    m_dragging = false;
    m_firstVisible = 0;
    m_modified = false;
    setSlideMode();
}

void CSlideWnd::rebuild()
{
    // Throws away the entries and makes them anew from the album, one per scene in scene order,
    // because a slide's index is used as its scene's index throughout.
    clear();
    ContentDoc* album = m_links.album;
    if (!album)
        return;
    for (int i = 0; i < album->sceneCount(); ++i) {
        const bool movie = isMovie(i);
        const std::string source = thumbnailSource(i);
        const float seconds = movie ? 0.0f : album->getPlayTime(i);
        auto made = makeEntry(i, source, true);
        // A picture that does not load keeps its place with the empty cell's picture.
        if (!made)
            made = std::make_unique<SlideEntry>(nullptr, 0, 0);
        if (!insertEntry(-1, std::move(made), seconds))
            continue;
        if (movie) {
            // A movie shows 0 seconds and its time cannot be edited here; the entry just appended
            // is the last one.
            SendMessageA(m_slides.back()->edit, EM_SETREADONLY, TRUE, 0);
            EnableWindow(m_slides.back()->upDown, FALSE);
        }
    }
    if (slideCount() > 0)
        selectOnly(0);
    invalidate(true);
    updateDeleteButton();
    if (m_links.host)
        m_links.host->command(105, 0);
    // Reset after the steps above, as loading an album does not count as an edit.
    m_modified = false;
}

void CSlideWnd::refreshThumbnail(int index)
{
    if (index < 0 || index >= slideCount() || !m_links.album)
        return;
    std::string source;
    try {
        source = isMovie(index) ? std::string(kMovieSource) : m_links.album->getSceneMediaPath(index);
    } catch (const ComError&) {
        return;
    }
    if (auto made = makeEntry(index, source, false)) {
        SlideEntry& slide = *m_slides[static_cast<std::size_t>(index)];
        // The bitmap is taken out of the temporary entry, so it has a single owner when that entry
        // is destroyed.
        slide.setThumbnail(std::exchange(made->thumbnail, nullptr), made->width, made->height);
    }
    invalidate(false);
}

void CSlideWnd::onSceneChanged(int index, const XmlNode&, int what)
{
    // The album can briefly hold a scene that has no entry yet, as in insertPastedScene between
    // its two insertions; such an index is ignored.
    if (index < 0 || index >= slideCount())
        return;
    // The argument is a set of bits; picture and play time may both have changed in one call.
    if (what & kScenePictureChanged)
        refreshThumbnail(index);
    if ((what & kScenePlayTimeChanged) && m_links.album)
        m_slides[static_cast<std::size_t>(index)]->showPlayTime(m_links.album->getPlayTime(index));
}

void CSlideWnd::commitPlayTime(HWND edit)
{
    const auto found = std::find_if(m_slides.begin(), m_slides.end(), [&](const auto& s) { return s->edit == edit; });
    if (found == m_slides.end() || !m_links.album)
        return;
    const int index = static_cast<int>(found - m_slides.begin());
    // One character more than the text, for the terminator GetWindowTextA writes; the second
    // resize cuts the string to the characters really copied.
    std::string text(static_cast<std::size_t>(std::max(GetWindowTextLengthA(edit), 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowTextA(edit, text.data(), static_cast<int>(text.size()))));
    const std::optional<float> typed = readFloatNumber(text);
    if (!typed) {
        // Refused text: the play time stays as it was.
        (*found)->showPlayTime(m_links.album->getPlayTime(index));
        return;
    }
    const std::optional<double> exact = readNumber(text);
    // Compared in double, where 0.1f is slightly above 0.1: typing 0.1 is therefore too short and
    // becomes 0.5, as do 0 and -3, while 0.11 is kept.
    const float seconds = *exact < static_cast<double>(0.1f) ? 0.5f : *typed;
    m_links.album->setPlayTime(index, seconds);
    (*found)->showPlayTime(seconds);
}

bool CSlideWnd::stampCanvasSize()
{
    RECT rect {};
    // The outer size of the canvas window is written to the scenes element: edges at 100 and 740
    // give a width of 640. Without a canvas or an album nothing is written.
    if (m_links.canvas && m_links.album && GetWindowRect(m_links.canvas, &rect)) {
        XmlNode scenes = m_links.album->scenesElement();
        scenes.setAttribute(u"width", static_cast<int>(rect.right - rect.left));
        scenes.setAttribute(u"height", static_cast<int>(rect.bottom - rect.top));
    }
    return true;
}

void CSlideWnd::updateDeleteButton()
{
    // Depends on the album having scenes, not on the selection. The host's panels are refreshed
    // along with it, so callers use this after changing either.
    EnableWindow(button(kDeleteButton), m_links.album && m_links.album->sceneCount() > 0);
    if (m_links.host)
        m_links.host->refreshPanels();
}

void CSlideWnd::applyToSlides(int flags, const std::string& imgEffect, const std::string& transEffect, float seconds,
    bool allSlides)
{
    if (!m_links.album)
        return;
    // Works on a copy, so a selection that changes while the album reports each edit does not
    // disturb the loop. The flags say which values are written; the others are ignored, which lets
    // the setters below pass blanks.
    std::vector<int> targets = m_selection;
    if (allSlides) {
        targets.resize(static_cast<std::size_t>(slideCount()));
        for (int i = 0; i < slideCount(); ++i)
            targets[static_cast<std::size_t>(i)] = i;
    }
    for (int index : targets) {
        if (flags & kSceneImgEffectChanged) {
            // A built-in effect has no item; the id of an earlier package effect goes.
            if (XmlNode scene = m_links.album->findScene(index))
                scene.removeAttribute(u"imgEffectIID");
            m_links.album->setImgEffect(index, imgEffect, "");
        }
        if (flags & kSceneTransEffectChanged)
            m_links.album->setTransEffect(index, transEffect);
        if (flags & kTransTime)
            m_links.album->setTransPlayTime(index, seconds);
        // Shows the new effect frame or transition mark at once when the slide is in view.
        repaintCell(index);
    }
}

void CSlideWnd::setImageEffect(const std::string& name, bool allSlides)
{
    applyToSlides(kSceneImgEffectChanged, name, {}, 0, allSlides);
}

void CSlideWnd::setTransEffect(const std::string& name, bool allSlides)
{
    applyToSlides(kSceneTransEffectChanged, {}, name, 0, allSlides);
}

void CSlideWnd::setTransPlayTime(float seconds, bool allSlides)
{
    applyToSlides(kTransTime, {}, {}, seconds, allSlides);
}

std::string CSlideWnd::formatTotalTime() const
{
    const float total = m_links.album ? m_links.album->totalPlayTime() : 0.0f;
    // The range test keeps the conversion within int and turns a negative or not-a-number total
    // into 0. Fractions are dropped and minutes run past 59: 125.7 gives "02 : 05" and 3725 gives
    // "62 : 05".
    const int seconds = total > 0 && total < 2.0e9f ? static_cast<int>(total) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d : %02d", seconds / 60, seconds % 60);
    return text;
}

// --- The clipboard's side ----------------------------------------------------------

int CSlideWnd::insertPastedScene(int after, const XmlNode& pasted, QV_Component* parent)
{
    ContentDoc* album = m_links.album;
    // The new scene goes behind the given one, so 2 puts it at 3 and -1 puts it at the front.
    // Returns its index, or -1 when nothing was inserted.
    if (!album || after < -1 || after >= album->sceneCount())
        return -1;
    const int at = after + 1;
    try {
        // A deep clone goes into the album, so the caller's node stays as it is and can be pasted
        // again.
        album->insertSceneAfter(album->findScene(after), pasted.cloneNode(true), parent);
    } catch (const ComError&) {
        return -1;
    }
    const bool movie = isMovie(at);
    const float seconds = movie ? 0.0f : album->getPlayTime(at);
    auto made = makeEntry(at, thumbnailSource(at), false);
    if (!made)
        made = std::make_unique<SlideEntry>(nullptr, 0, 0);
    if (!insertEntry(at, std::move(made), seconds)) {
        // Without its controls the slide cannot be shown; the scene is taken out again so that
        // album and strip keep the same count and order.
        album->removeScene(at);
        return -1;
    }
    if (movie) {
        SendMessageA(m_slides[static_cast<std::size_t>(at)]->edit, EM_SETREADONLY, TRUE, 0);
        EnableWindow(m_slides[static_cast<std::size_t>(at)]->upDown, FALSE);
    }
    changeCurrent(at);
    invalidate(false);
    m_modified = true;
    return at;
}

void CSlideWnd::selectPasted(std::vector<int> indices)
{
    // Replaces the whole selection. The indices are not checked here and must name existing
    // slides, as applyToSlides passes them on to the album.
    m_selection = std::move(indices);
    updateDeleteButton();
    invalidate(true);
}

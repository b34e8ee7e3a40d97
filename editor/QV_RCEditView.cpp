#include "editor/QV_RCEditView.h"

#include "editor/ArrowStep.h"
#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/render/Renderer.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/QV_InputEventManager.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SelectionFrame.h"
#include "engine/scene/SlideBackground.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/gdi/GdiText.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PopupMenuTracker.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"

#include <cmath>
#include <mutex>
#include <numbers>
#include <string_view>

namespace {

constexpr UINT kCopy = 57634;
constexpr UINT kCut = 57635;
constexpr UINT kPaste = 57637;
constexpr UINT kProperties = 32856;
constexpr UINT kDeleteItem = 32859;
constexpr UINT kItemMenu = 65535;
constexpr WORD kSlideMenu = 215;
constexpr WORD kRotateOffItemCursor = 210;
constexpr WORD kRotateCornerCursor = 211;
constexpr std::string_view kPlaceholder = "328";

std::unique_ptr<ImageSurface> decodePlaceholder()
{
    for (const BitmapResource& resource : bitmapResources()) {
        if (resource.name != kPlaceholder)
            continue;
        auto surface = std::make_unique<ImageSurface>();
        if (surface->loadFromMemory(resource.bytes.data(), resource.bytes.size(), nullptr) == 0)
            return surface;
    }
    return nullptr;
}

} // namespace

QV_RCEditView::QV_RCEditView(QV_RootComponent& slide)
    : QV_RCView(slide)
    , m_placeholder(decodePlaceholder())
{
    if (QV_InputEventManager* input = slide.getInputEventManager()) {
        input->setDefaultMouseListener(this);
        input->setFocusListener(this);
    }
}

QV_RCEditView::~QV_RCEditView() = default;

// --- Modes and commands ------------------------------------------------------

void QV_RCEditView::setMode(int mode)
{
    m_mode = mode;
    if (mode == kBackgroundMode) {
        m_dragKind = kDragNone;
        slide().setSelected(static_cast<QV_Component*>(nullptr));
    }
    InvalidateRect(slide().getWindow(), nullptr, FALSE);
}

void QV_RCEditView::startDrag(int kind, int x, int y)
{
    if (m_mode != kItemMode)
        return;
    m_dragKind = kind;
    m_dragStart = POINT { x, y };
}

void QV_RCEditView::onCommand(UINT command)
{
    switch (command) {
    case kProperties:
        showProperties();
        break;
    case kDeleteItem:
        if (QV_Component* item = slide().selectedItem())
            item->showContextMenu(false, 0, 0, kDeleteItem);
        focusCanvas();
        break;
    case kCopy:
        slide().copy(false);
        break;
    case kCut:
        slide().cut();
        break;
    case kPaste:
        slide().paste(false);
        break;
    default:
        break;
    }
}

void QV_RCEditView::showProperties()
{
    if (m_parts.properties)
        m_parts.properties->showProperties();
}

void QV_RCEditView::focusCanvas()
{
    SetFocus(slide().getWindow());
}

// --- What the slide tells the view -------------------------------------------

void QV_RCEditView::setSelected(bool selected)
{
    if (selected && m_parts.panels)
        m_parts.panels->refresh();
}

void QV_RCEditView::setPointerState(PointerState state)
{
    if (m_mode != kItemMode || dragging())
        return;
    m_dragKind = static_cast<int>(state);
    if (state == PointerState::none)
        m_dragStart = POINT { 0, 0 };
}

void QV_RCEditView::beginFreeRotation()
{
    if (m_mode != kItemMode || dragging())
        return;
    m_dragKind = kDragRotateArmed;
    m_dragStart = POINT { 0, 0 };
    InvalidateRect(slide().getWindow(), nullptr, FALSE);
}

bool QV_RCEditView::dragging() const
{
    return m_dragKind == kDragMove || m_dragKind == kDragResize || m_dragKind == kDragRotate;
}

bool QV_RCEditView::itemSelected() const
{
    return slide().selectedItem() && !slide().selectionActive();
}

// --- Mouse -------------------------------------------------------------------

void QV_RCEditView::dispatch(const QV_MouseEvent& event)
{
    if (m_mode == kBackgroundMode) {
        if (m_parts.background)
            m_parts.background->dispatch(event);
        return;
    }
    switch (event.kind) {
    case QV_MouseEvent::kLButtonDown:
    case QV_MouseEvent::kRButtonDown:
    case QV_MouseEvent::kLButtonUp:
    case QV_MouseEvent::kMouseMove:
    case QV_MouseEvent::kLButtonDblClk:
        callSlot(event);
        break;
    default:
        break;
    }
    // The item in edit places its caret or starts its own move from the same event.
    if (m_dragKind == kDragActive) {
        QV_Component* active = slide().getSelected();
        if (QV_MouseListener* face = active ? active->mouseListener() : nullptr; face && face != this)
            face->dispatch(event);
    }
}

QV_Component* QV_RCEditView::hitItem(int x, int y, HitResult& hit)
{
    return slide().hitTest(QV_Point { static_cast<float>(x), static_cast<float>(y) }, hit) ? hit.component : nullptr;
}

void QV_RCEditView::onLButtonDown(const QV_MouseEvent& event)
{
    SetCapture(slide().getWindow());
    if (slide().albumDocument().sceneCount() == 0)
        return;
    if (m_parts.strip)
        m_parts.strip->selectCurrentOnly();
    // Read before the selection below resets the kind.
    const bool rotateArmed = m_dragKind == kDragRotateArmed;
    HitResult hit;
    QV_Component* item = hitItem(event.x, event.y, hit);
    if (!item) {
        m_dragKind = kDragNone;
        slide().setSelected(static_cast<QV_Component*>(nullptr));
        return;
    }
    slide().setSelected(item);
    pressItem(event, item, hit, rotateArmed);
}

void QV_RCEditView::pressItem(const QV_MouseEvent& event, QV_Component* item, const HitResult& hit, bool rotateArmed)
{
    switch (hit.kind) {
    case kHitBody:
        slide().setActive(item);
        m_dragKind = kDragActive;
        return;
    case kHitPropertyButton:
        item->showContextMenu(false, 0, 0, kProperties);
        return;
    default:
        break;
    }
    m_dragStart = POINT { event.x, event.y };
    if (slide().selectionActive())
        slide().setActive(nullptr);
    if (hit.kind == kHitFrameMargin) {
        m_dragKind = kDragMove;
        return;
    }
    m_dragCorner = hit.handle;
    if ((event.state & kInputCtrl) || rotateArmed) {
        m_dragKind = kDragRotateArmed;
        updateCursor();
        m_dragKind = kDragRotate;
    } else {
        m_dragKind = kDragResize;
    }
}

void QV_RCEditView::onMouseMove(const QV_MouseEvent& event)
{
    if (!dragging())
        return;
    QV_Component* item = slide().selectedItem();
    if (!item)
        return;
    xorBand(m_band); // the last outline goes
    m_band = bandFor(*item, event.x, event.y);
    xorBand(m_band);
}

void QV_RCEditView::onLButtonUp(const QV_MouseEvent& event)
{
    ReleaseCapture();
    if (!dragging())
        return;
    if (QV_Component* item = slide().selectedItem())
        applyDrag(*item, event.x, event.y);
    m_band = Band {};
    m_dragKind = kDragSelected;
}

void QV_RCEditView::onLButtonDblClk(const QV_MouseEvent&)
{
    if (m_dragKind == kDragSelected)
        if (QV_Component* item = slide().selectedItem())
            item->showContextMenu(false, 0, 0, kProperties);
}

void QV_RCEditView::onRButtonDown(const QV_MouseEvent& event)
{
    POINT screen { event.x, event.y };
    ClientToScreen(slide().getWindow(), &screen);
    HitResult hit;
    QV_Component* item = hitItem(event.x, event.y, hit);
    if (!item) {
        m_dragKind = kDragNone;
        slide().setSelected(static_cast<QV_Component*>(nullptr));
        showContextMenu(true, static_cast<int>(screen.x), static_cast<int>(screen.y), 0);
        return;
    }
    slide().setSelected(item);
    if (hit.kind == kHitBody) {
        slide().setActive(item);
        m_dragKind = kDragActive;
        return;
    }
    m_dragKind = kDragNone;
    if (slide().selectionActive())
        slide().setActive(nullptr);
    item->showContextMenu(true, static_cast<int>(screen.x), static_cast<int>(screen.y), kItemMenu);
}

// --- The drag's geometry -----------------------------------------------------

std::optional<double> QV_RCEditView::turnAngle(POINT centre, POINT start, POINT end)
{
    // A start left of the centre turns as its mirror image through the centre.
    if (centre.x > start.x) {
        start = POINT { 2 * centre.x - start.x, 2 * centre.y - start.y };
        end = POINT { 2 * centre.x - end.x, 2 * centre.y - end.y };
    }
    const long long sx = start.x - centre.x, sy = start.y - centre.y;
    const long long ex = end.x - centre.x, ey = end.y - centre.y;
    if ((sx == 0 && sy == 0) || (ex == 0 && ey == 0))
        return std::nullopt;
    return std::atan2(static_cast<double>(sx * ey - sy * ex), static_cast<double>(sx * ex + sy * ey));
}

int QV_RCEditView::wholeDegrees(double radians)
{
    return static_cast<int>(std::trunc(radians * 180.0 / std::numbers::pi));
}

std::optional<double> QV_RCEditView::turnRadians(QV_Component& item, int x, int y) const
{
    int cx = item.getWidth() / 2;
    int cy = item.getHeight() / 2;
    Matrix4::transformPoint(&item.transform(), &cx, &cy);
    return turnAngle(POINT { cx, cy }, m_dragStart, POINT { x, y });
}

bool QV_RCEditView::cornerChange(QV_Component& item, int x, int y, int& dw, int& dh, int& tx, int& ty) const
{
    int sx = static_cast<int>(m_dragStart.x), sy = static_cast<int>(m_dragStart.y);
    int ex = x, ey = y;
    if (!item.toLocal(sx, sy) || !item.toLocal(ex, ey))
        return false;
    const int dx = ex - sx, dy = ey - sy;
    switch (m_dragCorner) {
    case 1:
        dw = -dx, dh = -dy, tx = dx, ty = dy;
        return true;
    case 3:
        dw = dx, dh = -dy, tx = 0, ty = dy;
        return true;
    case 5:
        dw = dx, dh = dy, tx = 0, ty = 0;
        return true;
    case 7:
        dw = -dx, dh = dy, tx = dx, ty = 0;
        return true;
    default:
        return false;
    }
}

QV_RCEditView::Band QV_RCEditView::bandFor(QV_Component& item, int x, int y) const
{
    Band band { item.getWidth(), item.getHeight(), item.transform() };
    if (m_dragKind == kDragMove) {
        Matrix4::translate(&band.transform, static_cast<float>(x - m_dragStart.x),
            static_cast<float>(y - m_dragStart.y), 0, 1);
    } else if (m_dragKind == kDragResize) {
        int dw = 0, dh = 0, tx = 0, ty = 0;
        if (cornerChange(item, x, y, dw, dh, tx, ty)) {
            band.width += dw;
            band.height += dh;
            Matrix4::translate(&band.transform, static_cast<float>(tx), static_cast<float>(ty), 0, 0);
        }
    } else if (m_dragKind == kDragRotate) {
        if (const std::optional<double> angle = turnRadians(item, x, y))
            Matrix4::rotateAbout(&band.transform, static_cast<float>(*angle), static_cast<float>(band.width / 2),
                static_cast<float>(band.height / 2), 0);
    }
    return band;
}

void QV_RCEditView::xorBand(const Band& band)
{
    RenderInterfaceEx* ri = slide().getRenderInterface();
    if (!ri || !ri->renderer)
        return;
    std::scoped_lock drawing(ri->section);
    HDC dc = ri->renderer->getDC();
    if (!dc)
        return;
    HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    const int oldRop = SetROP2(dc, R2_XORPEN);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    const int corners[4][2] = { { 0, 0 }, { band.width, 0 }, { band.width, band.height }, { 0, band.height } };
    POINT outline[5];
    for (int i = 0; i < 4; ++i) {
        int px = corners[i][0], py = corners[i][1];
        Matrix4::transformPoint(&band.transform, &px, &py);
        outline[i] = POINT { px, py };
    }
    outline[4] = outline[0];
    Polyline(dc, outline, 5);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SetROP2(dc, oldRop);
    ri->renderer->releaseDC(dc);
    ri->present(nullptr);
    DeleteObject(pen);
}

void QV_RCEditView::applyDrag(QV_Component& item, int x, int y)
{
    if (m_dragKind == kDragMove) {
        item.moveBy(x - static_cast<int>(m_dragStart.x), y - static_cast<int>(m_dragStart.y), 1);
    } else if (m_dragKind == kDragRotate) {
        if (const std::optional<double> angle = turnRadians(item, x, y))
            item.rotateBy(wholeDegrees(*angle));
        else
            return;
    } else {
        resizeItem(item, x, y);
    }
    slide().setModified(true);
}

void QV_RCEditView::resizeItem(QV_Component& item, int x, int y) const
{
    int dw = 0, dh = 0, tx = 0, ty = 0;
    if (!cornerChange(item, x, y, dw, dh, tx, ty))
        return;
    item.resizeBy(dw, dh);
    item.moveBy(tx, ty, 0);
    // Past the opposite corner: the same box at its mirrored place.
    if (const int w = item.getWidth(); w < 0) {
        item.moveBy(w, 0, 0);
        item.resizeBy(-2 * w, 0);
    }
    if (const int h = item.getHeight(); h < 0) {
        item.moveBy(0, h, 0);
        item.resizeBy(0, -2 * h);
    }
}

// --- Keys --------------------------------------------------------------------

void QV_RCEditView::onKeyDown(const QV_KeyEvent& event)
{
    if (m_mode == kBackgroundMode) {
        if (m_parts.background)
            m_parts.background->onKeyDown(event);
        return;
    }
    const bool ctrl = event.modifiers & kInputCtrl;
    switch (event.keyCode) {
    case VK_TAB:
        slide().setSelected(slide().nextItem(slide().selectedItem()));
        return;
    case VK_PRIOR:
    case VK_NEXT:
        if (m_parts.strip)
            m_parts.strip->onKeyDown(event.keyCode);
        return;
    case 'D':
        if (ctrl) {
            if (m_parts.strip)
                m_parts.strip->onKeyDown(VK_DELETE);
            focusCanvas();
            return;
        }
        break;
    case 'V':
        if (ctrl) {
            onCommand(kPaste);
            return;
        }
        break;
    default:
        break;
    }
    if (itemSelected())
        keyOnSelected(event, *slide().selectedItem());
}

void QV_RCEditView::keyOnSelected(const QV_KeyEvent& event, QV_Component& item)
{
    const bool shift = event.modifiers & kInputShift;
    int dx = 0, dy = 0;
    if (!arrowStep(event.keyCode, dx, dy)) {
        if (event.keyCode == VK_DELETE)
            onCommand(kDeleteItem);
        else if (event.keyCode == VK_F1 + 1) // F2
            slide().setActive(&item);
        else if (event.keyCode == VK_RETURN && (event.modifiers & kInputAlt))
            item.showContextMenu(false, 0, 0, kProperties);
        return;
    }
    if (shift)
        item.resizeBy(dx, dy);
    else
        item.moveBy(dx, dy, 1);
    slide().setModified(true);
}

// --- The slide menu ----------------------------------------------------------

bool QV_RCEditView::slideMenuShown() const
{
    const ContentDoc& album = slide().albumDocument();
    return album.sceneCount() > 0 && album.getMediaKind(0) == 1;
}

void QV_RCEditView::showContextMenu(bool show, int x, int y, UINT command)
{
    if (!slideMenuShown())
        return;
    if (show)
        trackSlideMenu(x, y);
    else
        onCommand(command);
}

void QV_RCEditView::trackSlideMenu(int x, int y)
{
    HMENU menu = LoadMenuA(m_parts.module, MAKEINTRESOURCEA(kSlideMenu));
    if (!menu)
        return;
    if (HMENU popup = GetSubMenu(menu, 0)) {
        if (!slide().canPaste())
            EnableMenuItem(popup, kPaste, MF_BYCOMMAND | MF_GRAYED);
        if (slide().editingLocked())
            EnableMenuItem(popup, kProperties, MF_BYCOMMAND | MF_GRAYED);
        const UINT chosen = static_cast<UINT>(
            TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_NONOTIFY, x, y, slide().getWindow(), nullptr));
        if (chosen)
            onCommand(chosen);
    }
    DestroyMenu(menu);
}

// --- Cursor ------------------------------------------------------------------

bool QV_RCEditView::updateCursor()
{
    if (m_mode == kBackgroundMode)
        return m_parts.background && m_parts.background->updateCursor();
    if (dragging())
        return false;
    POINT point {};
    GetCursorPos(&point);
    ScreenToClient(slide().getWindow(), &point);
    HitResult hit;
    const bool hitSomething = hitItem(static_cast<int>(point.x), static_cast<int>(point.y), hit) != nullptr;
    if (hitSomething && hit.kind == kHitBody)
        return hit.component->updateCursor();
    return setCursorFor(hit, hitSomething);
}

bool QV_RCEditView::setCursorFor(const HitResult& hit, bool hitSomething)
{
    const bool armed = m_dragKind == kDragRotateArmed;
    if (!hitSomething) {
        if (armed)
            setCursor(MAKEINTRESOURCEA(kRotateOffItemCursor), m_parts.module);
        else
            setCursor(IDC_ARROW, nullptr);
    } else if (hit.kind == kHitPropertyButton) {
        setCursor(IDC_ARROW, nullptr);
    } else if (hit.kind == kHitFrameMargin) {
        setCursor(IDC_SIZEALL, nullptr);
    } else if (armed) {
        setCursor(MAKEINTRESOURCEA(kRotateCornerCursor), m_parts.module);
    } else {
        setCursor(hit.handle == 1 || hit.handle == 5 ? IDC_SIZENWSE : IDC_SIZENESW, nullptr);
    }
    return true;
}

void QV_RCEditView::setCursor(LPCSTR name, HINSTANCE module)
{
    SetCursor(LoadCursorA(module, name));
}

// --- Drawing -----------------------------------------------------------------

void QV_RCEditView::draw(RenderInterface* renderInterface)
{
    QV_RCView::draw(renderInterface);
    if (!renderInterface || !renderInterface->rasterizer)
        return;
    if (!slide().backgroundSurface()) {
        if (m_placeholder) {
            ColorRGBA::set(&renderInterface->context.color, 0, 255, 255, 255, 255);
            renderInterface->rasterizer->copySurface(m_placeholder.get(), 0, 0);
        }
    } else if (m_mode == kBackgroundMode && !slide().editingLocked()) {
        drawBackgroundHandles(*renderInterface);
    }
    if (QV_Component* item = slide().selectedItem())
        drawSelectionFrame(item, m_dragKind == kDragRotateArmed || m_dragKind == kDragRotate);
}

void QV_RCEditView::drawBackgroundHandles(RenderInterface& renderInterface)
{
    const SlideBackground* background = slide().background();
    if (!background)
        return;
    const RECT& d = background->destRect();
    const LONG midX = (d.left + d.right) / 2, midY = (d.top + d.bottom) / 2;
    const POINT handles[8] = { { midX, d.top }, { d.right, d.top }, { d.right, midY }, { d.right, d.bottom },
        { midX, d.bottom }, { d.left, d.bottom }, { d.left, midY }, { d.left, d.top } };
    Rasterizer& r = *renderInterface.rasterizer;
    for (const POINT& h : handles) {
        const int x = static_cast<int>(h.x), y = static_cast<int>(h.y);
        ColorRGBA::set(&renderInterface.context.color, 0, 128, 128, 128, 255);
        r.drawRect(x - 3, y - 3, x + 2, y + 2, 0);
        ColorRGBA::set(&renderInterface.context.color, 0, 255, 255, 255, 255);
        r.drawRect(x - 2, y - 2, x + 1, y + 1, 0);
    }
}

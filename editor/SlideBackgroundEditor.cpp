/*
 * Turns mouse, key and panel input into commands on the current slide's background picture. A
 * press chooses a state from an armed crop, a handle hit or a picture hit; moves then change only
 * the rubber band, and the release hands the final band to the background once. Picture rectangles
 * include their last pixel while m_band ends one past it, so exclusive() and inclusive() convert
 * between the two. The band on screen must match m_band between events, because XOR drawing erases
 * by repeating the same outline. The slide is asked for again on each call, never kept.
 */
#include "editor/SlideBackgroundEditor.h"

#include "editor/ArrowStep.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/render/Renderer.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/SlideBackground.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiPaint.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/MessageBeep.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

namespace {

constexpr int kZoomStep = 2;
constexpr UINT kSimpleBeep = 0xFFFFFFFF;

// Expects the exclusive form, in which kNoBand also counts as empty because its right and bottom
// are -1.
bool bandEmpty(const RECT& r)
{
    return r.right <= r.left || r.bottom <= r.top;
}

// The inclusive rectangle with right and bottom one past the last pixel.
RECT exclusive(const RECT& r)
{
    return RECT { r.left, r.top, r.right + 1, r.bottom + 1 };
}

RECT inclusive(const RECT& r)
{
    return RECT { r.left, r.top, r.right - 1, r.bottom - 1 };
}

RECT intersection(const RECT& a, const RECT& b)
{
    const RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    // Rectangles that do not overlap would give negative sizes, so they are all reduced to the one
    // empty value.
    return bandEmpty(r) ? SlideBackgroundEditor::kNoBand : r;
}

bool contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Shrinks one side of band to the proportions pw : ph, compared by
// cross-multiplication; the side that moves is the one away from anchor
// towards point. An empty band stays as it is.
void keepProportions(RECT& band, long long pw, long long ph, POINT anchor, POINT point)
{
    if (bandEmpty(band) || pw <= 0 || ph <= 0)
        return;
    const double bw = static_cast<double>(band.right - band.left);
    const double bh = static_cast<double>(band.bottom - band.top);
    const double w = static_cast<double>(pw), h = static_cast<double>(ph);
    // True when the band is too wide for its height. With 4 : 3 and a band of 200 by 100, 400 <
    // 600, so the width becomes 133. The longer side is the one cut, so the band never grows past
    // the limits it was given.
    if (w * bh < bw * h) {
        const LONG width = static_cast<LONG>(std::trunc(bh * w / h));
        // The edge on the anchor's side stays put; the edge under the pointer gives way.
        if (anchor.x < point.x)
            band.right = band.left + width;
        else
            band.left = band.right - width;
    } else {
        const LONG height = static_cast<LONG>(std::trunc(bw * h / w));
        if (anchor.y < point.y)
            band.bottom = band.top + height;
        else
            band.top = band.bottom - height;
    }
}

LPCSTR handleCursor(int handle)
{
    // Opposite handles lie four apart and share a cursor: 1 (top right) and 5 (bottom left) both
    // leave remainder 1.
    switch (handle % 4) {
    case 0:
        return IDC_SIZENS;
    case 1:
        return IDC_SIZENESW;
    case 2:
        return IDC_SIZEWE;
    default:
        return IDC_SIZENWSE;
    }
}

void setCursor(LPCSTR name)
{
    SetCursor(LoadCursorA(nullptr, name));
}

bool isCorner(int handle)
{
    return handle % 2 == 1;
}

} // namespace

SlideBackgroundEditor::SlideBackgroundEditor(std::function<QV_RootComponent*()> slide)
    : m_slide(std::move(slide))
{
}

POINT SlideBackgroundEditor::handlePoint(const RECT& d, int i)
{
    const LONG midX = (d.left + d.right) / 2, midY = (d.top + d.bottom) / 2;
    const POINT points[8] = { { midX, d.top }, { d.right, d.top }, { d.right, midY }, { d.right, d.bottom },
        { midX, d.bottom }, { d.left, d.bottom }, { d.left, midY }, { d.left, d.top } };
    return points[i & 7];
}

int SlideBackgroundEditor::handleAt(const RECT& d, POINT point)
{
    int found = -1;
    for (int i = 0; i < 8; ++i) {
        const POINT h = handlePoint(d, i);
        // The square covers h - 3 to h + 2 on each axis. The loop runs on after a hit, so where
        // squares overlap on a small picture the higher index wins, such as the top left corner
        // (7) over the top centre (0).
        if (contains(RECT { h.x - 3, h.y - 3, h.x + 3, h.y + 3 }, point))
            found = i;
    }
    return found;
}

SlideBackground* SlideBackgroundEditor::background() const
{
    QV_RootComponent* slide = m_slide ? m_slide() : nullptr;
    return slide ? slide->background() : nullptr;
}

// Gate for the mouse and cursor paths; the arrow keys and the panel commands ask only for a
// background.
QV_RootComponent* SlideBackgroundEditor::editableSlide() const
{
    QV_RootComponent* slide = m_slide ? m_slide() : nullptr;
    return slide && slide->background() && !slide->editingLocked() ? slide : nullptr;
}

// Needs an existing slide, so callers check for one first. The render interface's size, when there
// is one, replaces the slide's own.
void SlideBackgroundEditor::canvasSize(int& width, int& height) const
{
    QV_RootComponent* slide = m_slide();
    width = slide->getWidth();
    height = slide->getHeight();
    if (RenderInterfaceEx* ri = slide->getRenderInterface())
        ri->getSize(&width, &height);
}

// --- Mouse ---------------------------------------------------------------------

void SlideBackgroundEditor::dispatch(const QV_MouseEvent& event)
{
    QV_RootComponent* slide = editableSlide();
    if (!slide)
        return;
    SlideBackground& bg = *slide->background();
    const POINT point { event.x, event.y };
    const bool shift = event.state & kInputShift;
    switch (event.kind) {
    case QV_MouseEvent::kLButtonDown:
        onLButtonDown(*slide, bg, point);
        break;
    case QV_MouseEvent::kMouseMove:
        onMouseMove(*slide, bg, point, shift);
        break;
    case QV_MouseEvent::kLButtonUp:
        onLButtonUp(*slide, bg);
        break;
    case QV_MouseEvent::kLButtonDblClk:
        onDoubleClick(*slide, bg, shift);
        break;
    default:
        break;
    }
}

void SlideBackgroundEditor::onLButtonDown(QV_RootComponent& slide, const SlideBackground& bg, POINT point)
{
    // With the capture, a drag that leaves the window still delivers its moves and its release
    // here.
    SetCapture(slide.getWindow());
    if (m_state == kCropArmed) {
        // Step 0 waits for the press and step 1 is the drag itself; moves before the press draw no
        // band.
        if (m_step == 0) {
            m_step = 1;
            m_anchor = point;
            m_band = kNoBand;
        }
        return;
    }
    if (m_state != kIdle)
        return;
    const RECT& d = bg.destRect();
    m_band = exclusive(d);
    // Handles are tested before the picture's interior, because their squares reach into it and
    // would otherwise start a move.
    if (const int handle = handleAt(d, point); handle >= 0) {
        m_state = kResizing;
        m_step = handle;
        if (isCorner(handle)) {
            // The corner opposite the dragged one stays.
            const POINT opposite = handlePoint(d, (handle + 4) % 8);
            m_anchor = opposite;
        }
        // Nothing is on screen yet, and the first move begins by erasing the band, so the band
        // must be empty here.
        m_band = kNoBand;
        setCursor(handleCursor(handle));
        return;
    }
    if (contains(m_band, point)) {
        m_state = kMoving;
        m_anchor = point;
        // Drawn at once, since the first move erases before it draws; without this the XOR pairs
        // would be out of step and leave an outline behind.
        xorBand(slide);
        setCursor(IDC_SIZEALL);
    }
}

void SlideBackgroundEditor::onMouseMove(QV_RootComponent& slide, const SlideBackground& bg, POINT point, bool shift)
{
    if (m_state == kCropArmed && m_step == 1) {
        // Erase, change, draw: the old outline can only be removed while m_band still holds it.
        xorBand(slide);
        cropBand(bg.destRect(), point, shift);
        xorBand(slide);
    } else if (m_state == kMoving) {
        int cw = 0, ch = 0;
        canvasSize(cw, ch);
        // Outside the canvas the band stands still and the anchor keeps the last point inside, so
        // the move goes on from there when the pointer returns.
        if (point.x < 0 || point.x > cw - 1 || point.y < 0 || point.y > ch - 1)
            return;
        xorBand(slide);
        moveBand(point, shift);
        xorBand(slide);
        // moveBand() adds the distance from the anchor, so the anchor must follow the pointer or
        // earlier steps would be added again.
        m_anchor = point;
    } else if (m_state == kResizing) {
        xorBand(slide);
        resizeBand(bg.destRect(), bg.srcRect(), point, shift);
        xorBand(slide);
    }
}

void SlideBackgroundEditor::cropBand(const RECT& d, POINT point, bool shift)
{
    // The minimum and maximum allow a drag in any direction, and + 1 takes in the last pixel: from
    // (50, 40) to (30, 60) gives 30, 40, 51, 61.
    const RECT drawn { std::min(m_anchor.x, point.x), std::min(m_anchor.y, point.y),
        std::max(m_anchor.x, point.x) + 1, std::max(m_anchor.y, point.y) + 1 };
    // Only the part over the picture can be cropped; a drag wholly beside it leaves no band.
    m_band = intersection(drawn, exclusive(d));
    if (shift) {
        int cw = 0, ch = 0;
        canvasSize(cw, ch);
        keepProportions(m_band, cw, ch, m_anchor, point);
    }
}

void SlideBackgroundEditor::moveBand(POINT point, bool shift)
{
    LONG dx = point.x - m_anchor.x, dy = point.y - m_anchor.y;
    // With Shift the step is shortened at the canvas edge: a band from 10 to 110 moved by -15
    // moves by -10 and ends at 0 to 100.
    if (shift) {
        int cw = 0, ch = 0;
        canvasSize(cw, ch);
        // Pushed back inside the canvas.
        if (m_band.left + dx < 0)
            dx = -m_band.left;
        else if (m_band.right + dx > cw)
            dx = cw - m_band.right;
        if (m_band.top + dy < 0)
            dy = -m_band.top;
        else if (m_band.bottom + dy > ch)
            dy = ch - m_band.bottom;
    }
    m_band = RECT { m_band.left + dx, m_band.top + dy, m_band.right + dx, m_band.bottom + dy };
}

void SlideBackgroundEditor::resizeBand(const RECT& d, const RECT& s, POINT point, bool shift)
{
    // Each move starts from the picture's unchanged rectangle, not from the last band, so rounding
    // and crossed edges do not build up during the drag.
    RECT b = exclusive(d);
    const LONG x = point.x, y = point.y;
    const int h = m_step;
    // A pointer that crosses the fixed edge turns the band over. With rows 10 to 50 (exclusive),
    // dragging the top to y = 60 gives 50 to 61, so the band is never empty.
    if (h == 0 || h == 1 || h == 7) {
        if (y < b.bottom)
            b.top = y;
        else
            b.top = std::exchange(b.bottom, y + 1);
    }
    // The mirrored case keeps the old top row: dragging the bottom of 10 to 50 up to y = 5 gives 5
    // to 11.
    if (h == 3 || h == 4 || h == 5) {
        if (b.top < y)
            b.bottom = y + 1;
        else
            b.bottom = std::exchange(b.top, y) + 1;
    }
    if (h == 1 || h == 2 || h == 3) {
        if (b.left < x)
            b.right = x + 1;
        else
            b.right = std::exchange(b.left, x) + 1;
    }
    if (h == 5 || h == 6 || h == 7) {
        if (x < b.right)
            b.left = x;
        else
            b.left = std::exchange(b.right, x + 1);
    }
    // Corners only, as a press on an edge handle sets no anchor. The proportions are those of the
    // source rectangle, whereas a Shift crop uses the canvas's.
    if (shift && isCorner(h))
        keepProportions(b, rectWidth(s), rectHeight(s), m_anchor, point);
    m_band = b;
}

void SlideBackgroundEditor::onLButtonUp(QV_RootComponent& slide, SlideBackground& bg)
{
    ReleaseCapture();
    const bool cropping = m_state == kCropArmed && m_step == 1;
    if (!cropping && m_state != kMoving && m_state != kResizing)
        return;
    // Erased while m_band still holds the drawn outline; the next line clears it.
    xorBand(slide);
    const RECT band = std::exchange(m_band, kNoBand);
    m_state = kIdle;
    m_step = 0;
    // A press without a move leaves no band when cropping or resizing. The picture then stays as
    // it is, and a crop is no longer armed.
    if (bandEmpty(band))
        return;
    // cut() and setRect() take the picture's inclusive form, so the band's extra pixel comes off
    // first.
    const RECT r = inclusive(band);
    changed(slide, cropping ? bg.cut(r) : bg.setRect(r), true);
}

void SlideBackgroundEditor::onDoubleClick(QV_RootComponent& slide, SlideBackground& bg, bool shift)
{
    // The first click's release has already set the state back to idle; an armed crop still blocks
    // the fit.
    if (m_state != kIdle || !shift)
        return;
    int cw = 0, ch = 0;
    canvasSize(cw, ch);
    // Set directly, outside the history: undo does not bring the old place back.
    changed(slide, bg.setDestRect(RECT { 0, 0, cw - 1, ch - 1 }, true), true);
}

void SlideBackgroundEditor::xorBand(QV_RootComponent& slide) const
{
    if (bandEmpty(m_band))
        return;
    RenderInterfaceEx* ri = slide.getRenderInterface();
    if (!ri || !ri->renderer)
        return;
    // Held from taking the DC until after present(), so that other users of the section cannot
    // draw in between.
    std::scoped_lock drawing(ri->section);
    HDC dc = ri->renderer->getDC();
    if (!dc)
        return;
    // XOR with a white pen inverts the pixels, so the same outline drawn twice restores them.
    const int oldRop = SetROP2(dc, R2_XORPEN);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(WHITE_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    // The rectangle's outline as one closed line, which XOR touches once per pixel.
    const RECT& b = m_band;
    const POINT outline[5] = { { b.left, b.top }, { b.right - 1, b.top }, { b.right - 1, b.bottom - 1 },
        { b.left, b.bottom - 1 }, { b.left, b.top } };
    Polyline(dc, outline, 5);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SetROP2(dc, oldRop);
    ri->renderer->releaseDC(dc);
    ri->present(nullptr);
}

// --- Keys and cursor -------------------------------------------------------------

void SlideBackgroundEditor::onKeyDown(const QV_KeyEvent& event)
{
    QV_RootComponent* slide = m_slide ? m_slide() : nullptr;
    SlideBackground* bg = slide ? slide->background() : nullptr;
    // No nudge while a crop is armed or a drag is under way, as the band was worked out from the
    // picture's present place.
    if (!bg || m_state != kIdle)
        return;
    int dx = 0, dy = 0;
    if (!arrowStep(event.keyCode, dx, dy))
        return;
    const RECT& d = bg->destRect();
    // Marked modified, so that the nudge is saved with the slide.
    changed(*slide, bg->setRect(RECT { d.left + dx, d.top + dy, d.right + dx, d.bottom + dy }), true);
}

bool SlideBackgroundEditor::updateCursor()
{
    QV_RootComponent* slide = editableSlide();
    // During a drag the cursor set by the press stays.
    if (!slide || m_state == kMoving || m_state == kResizing)
        return false;
    if (m_state == kCropArmed) {
        setCursor(IDC_CROSS);
        return true;
    }
    POINT point {};
    GetCursorPos(&point);
    ScreenToClient(slide->getWindow(), &point);
    const RECT& d = slide->background()->destRect();
    // The same tests in the same order as in a press, so the cursor shows what a press here would
    // start.
    if (const int handle = handleAt(d, point); handle >= 0)
        setCursor(handleCursor(handle));
    else if (contains(exclusive(d), point))
        setCursor(IDC_SIZEALL);
    else
        setCursor(IDC_ARROW);
    return true;
}

// --- The panels' commands ----------------------------------------------------------

bool SlideBackgroundEditor::changed(QV_RootComponent& slide, bool applied, bool markModified) const
{
    // A command that reports no change neither marks nor redraws the slide; the result is passed
    // on so that historyStep() can beep.
    if (!applied)
        return false;
    if (markModified)
        slide.setModified(true);
    InvalidateRect(slide.getWindow(), nullptr, TRUE);
    return true;
}

void SlideBackgroundEditor::zoomIn()
{
    if (SlideBackground* bg = background())
        changed(*m_slide(), bg->zoom(kZoomStep), true);
}

void SlideBackgroundEditor::zoomOut()
{
    if (SlideBackground* bg = background())
        changed(*m_slide(), bg->zoom(-kZoomStep), true);
}

void SlideBackgroundEditor::fitToCanvas()
{
    SlideBackground* bg = background();
    if (!bg)
        return;
    int cw = 0, ch = 0;
    canvasSize(cw, ch);
    changed(*m_slide(), bg->setRect(RECT { 0, 0, cw - 1, ch - 1 }), true);
}

void SlideBackgroundEditor::armCrop()
{
    if (!background())
        return;
    // Stays armed until a press and its release have come; arming again goes back to waiting for
    // the press.
    m_state = kCropArmed;
    m_step = 0;
}

void SlideBackgroundEditor::rotateQuarter(bool clockwise)
{
    if (SlideBackground* bg = background())
        changed(*m_slide(), bg->rotate(clockwise), true);
}

void SlideBackgroundEditor::undoImage()
{
    historyStep(&SlideBackground::undo);
}

void SlideBackgroundEditor::redoImage()
{
    historyStep(&SlideBackground::redo);
}

void SlideBackgroundEditor::historyStep(bool (SlideBackground::*step)())
{
    SlideBackground* bg = background();
    // The beep needs a background whose step reported nothing done; without a background the
    // command is silent.
    if (bg && !changed(*m_slide(), (bg->*step)(), false))
        MessageBeep(kSimpleBeep);
}

bool SlideBackgroundEditor::setMask(const std::string& name, bool applyToAll)
{
    SlideBackground* bg = background();
    if (!bg)
        return true;
    QV_RootComponent& slide = *m_slide();
    bg->setMask(name, false);
    changed(slide, true, true);
    if (applyToAll) {
        // The other slides take the mask when they are loaded.
        const ContentDoc& album = slide.albumDocument();
        // Writes the name into the album's XML only, replacing any mask there; scenes without an
        // image node are passed over.
        for (XmlNode scene = album.scenesElement().firstChild(); scene; scene = scene.nextSibling())
            if (scene.nodeName() == u"scene")
                if (XmlNode image = scene.selectSingleNode(u"image"))
                    QV_RootComponent::setMaskAttribute(image, name);
    }
    return true;
}

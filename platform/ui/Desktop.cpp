/*
 * Gives whoever shows the windows a view of the window tree: which top-level windows the calling
 * thread has, their composed pixels, whether any were drawn, and which window lies under a point.
 * Composing and the drawn check both flatten the tree into a list of pieces under the tree's lock,
 * then work on the framebuffers after releasing it. Rectangles are half-open, and a child's is
 * relative to its parent.
 */
#include "platform/ui/Desktop.h"

#include "platform/ui/WindowRecord.h"

#include <algorithm>

namespace {

struct Piece {
    HWND window;
    RECT clip; // in the top-level window's coordinates
    // Where the window's own (0, 0) lies, in the same coordinates as clip; it can be outside clip
    // when the parent cuts the window off.
    POINT origin;
};

bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

RECT intersect(const RECT& a, const RECT& b)
{
    RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom) };
    // Rectangles that do not meet would give a negative size, so it becomes zero: 0 to 10 against
    // 20 to 30 gives left 20 and right 10, and right is raised to 20.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// The window and its shown children in painting order, under the tree's lock.
void piecesLocked(HWND window, const RECT& clip, POINT origin, std::vector<Piece>& out)
{
    const WindowRecord* r = recordLocked(window);
    if (!r)
        return;
    const RECT own { origin.x, origin.y, origin.x + (r->rect.right - r->rect.left),
        origin.y + (r->rect.bottom - r->rect.top) };
    const RECT visible = intersect(clip, own);
    out.push_back(Piece { window, visible, origin });
    // Children are stored topmost first, the order in which windowAtPoint tests them, so going
    // backwards puts the topmost last, over its siblings. A hidden child leaves out its whole
    // subtree.
    for (auto it = r->children.rbegin(); it != r->children.rend(); ++it) {
        const WindowRecord* c = recordLocked(*it);
        if (c && (c->style & WS_VISIBLE))
            piecesLocked(*it, visible, POINT { origin.x + c->rect.left, origin.y + c->rect.top }, out);
    }
}

} // namespace

std::vector<TopLevelWindow> topLevelWindows()
{
    std::vector<TopLevelWindow> out;
    std::scoped_lock lock(windowTreeLock());
    const auto self = std::this_thread::get_id();
    // Hidden windows are listed too, with their visibility as a flag; windows being destroyed are
    // not.
    for (const auto& [handle, r] : windowsLocked())
        if (!r->parent && r->thread == self && r->windowClass && !r->destroying)
            out.push_back(TopLevelWindow { handle, r->rect, (r->style & WS_VISIBLE) != 0, r->text });
    return out;
}

BOOL composeWindow(HWND window, std::uint32_t* pixels, int width, int height, std::ptrdiff_t stride)
{
    std::vector<Piece> pieces;
    {
        std::scoped_lock lock(windowTreeLock());
        if (!recordLocked(window))
            return FALSE;
        piecesLocked(window, RECT { 0, 0, width, height }, POINT { 0, 0 }, pieces);
    }
    for (const Piece& p : pieces) {
        const int w = p.clip.right - p.clip.left, h = p.clip.bottom - p.clip.top;
        // stride counts pixels, not bytes. The last two arguments place the window's corner
        // relative to the first pixel written: a child at x = -5 clipped at 0 passes -5.
        if (w > 0 && h > 0)
            copyFramebuffer(p.window, pixels + p.clip.top * stride + p.clip.left, w, h, stride,
                p.origin.x - p.clip.left, p.origin.y - p.clip.top);
    }
    return TRUE;
}

bool takeWindowDrawn(HWND window)
{
    std::vector<Piece> pieces;
    {
        std::scoped_lock lock(windowTreeLock());
        // Wide enough to cut nothing in practice, while right minus left still fits in 32 bits.
        // Only the list of windows matters here, so pieces clipped to nothing count as well.
        piecesLocked(window, RECT { INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2 }, POINT {}, pieces);
    }
    bool drawn = false;
    // The call stands before the || so that it runs for every piece, even once drawn is true.
    for (const Piece& p : pieces)
        drawn = takeFramebufferDrawn(p.window) || drawn;
    return drawn;
}

HWND windowAtPoint(HWND window, POINT point)
{
    std::scoped_lock lock(windowTreeLock());
    const WindowRecord* r = recordLocked(window);
    if (!r || !inside(RECT { 0, 0, r->rect.right - r->rect.left, r->rect.bottom - r->rect.top }, point))
        return nullptr;
    for (;;) {
        HWND hit = nullptr;
        for (HWND child : r->children) {
            const WindowRecord* c = recordLocked(child);
            if (c && (c->style & WS_VISIBLE) && inside(c->rect, point)) {
                hit = child;
                // The point moves into the child's coordinates before the search goes deeper: (30,
                // 40) over a child at (10, 15) becomes (20, 25).
                point.x -= c->rect.left;
                point.y -= c->rect.top;
                r = c;
                break;
            }
        }
        // No shown child holds the point, so the deepest window reached is the answer.
        if (!hit)
            return window;
        window = hit;
    }
}

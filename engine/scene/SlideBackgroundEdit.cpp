// The edits of a slide background: crop, zoom and quarter turn, and the
// entry operations that make them undoable commands.

#include "engine/scene/SlideBackground.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/QV_ImgCommand.h"

#include <algorithm>
#include <cmath>

namespace {

struct Edges {
    long long left, top, right, bottom;
};

long long truncated(double v)
{
    return static_cast<long long>(std::trunc(v));
}

// A selection relative to the photo's rectangle (dw by dh on the slide),
// carried back through the photo's turn into the unturned photo, whose size
// on the slide becomes *width by *height.
Edges unturn(const Edges& s, int rotation, long long dw, long long dh, long long* width, long long* height)
{
    const bool swapped = rotation == 1 || rotation == 3;
    *width = swapped ? dh : dw;
    *height = swapped ? dw : dh;
    switch (rotation) {
    case 1:
        return { s.top, dw - 1 - s.right, s.bottom, dw - 1 - s.left };
    case 2:
        return { dw - 1 - s.right, dh - 1 - s.bottom, dw - 1 - s.left, dh - 1 - s.top };
    case 3:
        return { dh - 1 - s.bottom, s.left, dh - 1 - s.top, s.right };
    default:
        return s;
    }
}

bool applyAndKeep(ImgCommandHistory* history, std::unique_ptr<QV_ImgCommand> command)
{
    if (!command->execute())
        return false;
    history->push(std::move(command));
    return true;
}

} // namespace

// Cropping to the photo's own rectangle would change nothing, so it is
// refused like the other changes to the same settings.
bool SlideBackground::applyCut(const RECT& selection)
{
    if (!m_image || sameRect(selection, m_destRect) || !backgroundRectAllowed(selection))
        return false;
    const RECT& d = m_destRect;
    const Edges relative { static_cast<long long>(selection.left) - d.left,
        static_cast<long long>(selection.top) - d.top, static_cast<long long>(selection.right) - d.left,
        static_cast<long long>(selection.bottom) - d.top };
    long long width = 0;
    long long height = 0;
    const Edges r = unturn(relative, m_rotation, rectWidth(d), rectHeight(d), &width, &height);
    const double fx = static_cast<double>(rectWidth(m_srcRect)) / static_cast<double>(width);
    const double fy = static_cast<double>(rectHeight(m_srcRect)) / static_cast<double>(height);
    // The part of the photo that the selection covers, clipped to the photo.
    const RendererDesc* photo = m_image->getDesc();
    const auto cut = backgroundRect(std::max(0LL, truncated(static_cast<double>(r.left) * fx) + m_srcRect.left),
        std::max(0LL, truncated(static_cast<double>(r.top) * fy) + m_srcRect.top),
        std::min<long long>(photo->width - 1, truncated(static_cast<double>(r.right) * fx) + m_srcRect.left),
        std::min<long long>(photo->height - 1, truncated(static_cast<double>(r.bottom) * fy) + m_srcRect.top));
    auto cropped = std::make_unique<ImageSurface>();
    if (!cut || !ImageSurface::crop(cropped.get(), m_image.get(), cut->left, cut->top, cut->right, cut->bottom))
        return false;
    m_cropped = std::move(cropped);
    m_srcRect = *cut;
    m_destRect = selection;
    rebuild();
    return true;
}

bool SlideBackground::applyZoom(int step)
{
    const RECT& d = m_destRect;
    const long long height = rectHeight(d) + 2LL * step;
    const long long width
        = truncated(static_cast<double>(rectWidth(d)) / static_cast<double>(rectHeight(d)) * static_cast<double>(height));
    if (width < 2 || height < 2)
        return false;
    const long long left = (static_cast<long long>(d.left) + d.right) / 2 - width / 2;
    const auto zoomed = backgroundRect(left, static_cast<long long>(d.top) - step, left + width - 1,
        static_cast<long long>(d.bottom) + step);
    if (!zoomed)
        return false;
    m_destRect = *zoomed;
    rebuild();
    return true;
}

// The turned rectangle is pushed back inside the slide, left and top first;
// one still higher than the slide is shrunk to its height. Its width alone
// is never held to the slide's.
bool SlideBackground::applyRotate(bool forward)
{
    const RECT& d = m_destRect;
    const long long w = rectWidth(d);
    const long long h = rectHeight(d);
    const long long sw = m_slideWidth;
    const long long sh = m_slideHeight;
    Edges r;
    r.left = (static_cast<long long>(d.left) + d.right) / 2 - h / 2;
    r.right = r.left + h - 1;
    r.top = (static_cast<long long>(d.top) + d.bottom) / 2 - w / 2;
    r.bottom = r.top + w - 1;
    const long long intoLeft = std::max(0LL, -r.left);
    r.left += intoLeft;
    r.right += intoLeft;
    const long long intoTop = std::max(0LL, -r.top);
    r.top += intoTop;
    r.bottom += intoTop;
    const long long fromRight = std::max(0LL, r.right - (sw - 1));
    r.left -= fromRight;
    r.right -= fromRight;
    const long long fromBottom = std::max(0LL, r.bottom - (sh - 1));
    r.top -= fromBottom;
    r.bottom -= fromBottom;
    if (r.bottom - r.top + 1 > sh) {
        const double f = static_cast<double>(sh) / static_cast<double>(r.bottom - r.top + 1);
        // A rectangle too thin for one pixel at that scale keeps one.
        const long long width = std::max(1LL, static_cast<long long>(std::floor(static_cast<double>(r.right - r.left + 1) * f)));
        r.left = (r.left + r.right) / 2 - width / 2;
        r.right = r.left + width - 1;
        r.top = 0;
        r.bottom = sh - 1;
    }
    const auto turned = backgroundRect(r.left, r.top, r.right, r.bottom);
    if (!turned)
        return false;
    m_destRect = *turned;
    m_rotation = forward ? (m_rotation + 1) % 4 : (m_rotation + 3) % 4;
    rebuild();
    return true;
}

bool SlideBackground::rotate(bool forward)
{
    return applyAndKeep(&m_history, std::make_unique<QV_RotateImgCmd>(this, forward));
}

bool SlideBackground::cut(const RECT& selection)
{
    return applyAndKeep(&m_history, std::make_unique<QV_CutImgCmd>(this, selection));
}

bool SlideBackground::zoom(int step)
{
    return applyAndKeep(&m_history, std::make_unique<QV_ZoomImgCmd>(this, step));
}

bool SlideBackground::setRect(const RECT& rect)
{
    return applyAndKeep(&m_history, std::make_unique<QV_SetRectImgCmd>(this, rect));
}

bool SlideBackground::undo()
{
    QV_ImgCommand* command = m_history.popUndo();
    if (!command)
        return false;
    command->undo();
    return true;
}

bool SlideBackground::redo()
{
    QV_ImgCommand* command = m_history.popRedo();
    if (!command)
        return false;
    command->execute();
    return true;
}

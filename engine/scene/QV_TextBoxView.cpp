/*
 * Draws the lines of a text box, inverts its selection, and picks the view class for a new box
 * through one process-wide maker. Both drawing methods read the lines and caret places that the
 * box's layout leaves behind, but only drawText brings that layout up to date. The input and edit
 * hooks do nothing until a derived view overrides them.
 */
#include "engine/scene/QV_TextBoxView.h"

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/scene/QV_TBLine.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/TextCaret.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<TextBoxViewMaker> g_maker { nullptr };

// Inverts the part of line from x0 to x1 (box coordinates); nothing when empty.
void invertSpan(Rasterizer& rasterizer, const QV_TBLine& line, int x0, int x1)
{
    if (x1 > x0 && line.height > 0)
        rasterizer.drawXorRect(x0, line.y, x1 - x0, line.height, 0);
}

} // namespace

QV_TextBoxView::QV_TextBoxView(QV_TextBox& box)
    : m_box(box)
{
}

void QV_TextBoxView::draw(RenderInterface* target)
{
    drawText(target);
}

void QV_TextBoxView::contextMenu(bool, int, int, UINT)
{
}

void QV_TextBoxView::onSelected(bool)
{
}

void QV_TextBoxView::beginEdit()
{
}

void QV_TextBoxView::endEdit()
{
}

void QV_TextBoxView::drawText(RenderInterface* target)
{
    if (!target)
        return;
    // A layout rebuilds the line list, so it must finish before the loop starts walking it.
    m_box.layoutIfNeeded();
    for (const auto& line : m_box.lines())
        line->draw(target, 0);
}

void QV_TextBoxView::drawSelection(RenderInterface* target)
{
    const TextCaret* caret = m_box.caret();
    if (!target || !target->rasterizer || !caret || !caret->hasSelection())
        return;
    const auto& lines = m_box.lines();
    struct End {
        int line;
        int x;
    };
    End from { caret->anchorLine(), caret->anchorX() };
    End to { caret->caretLine(), caret->caretX() };
    if (to.line < from.line || (to.line == from.line && to.x < from.x))
        std::swap(from, to);
    // After the ordering, from.line is the smaller index and to.line the larger, so these two
    // tests cover every line indexed below.
    if (from.line < 0 || static_cast<std::size_t>(to.line) >= lines.size())
        return;
    Rasterizer& rasterizer = *target->rasterizer;
    if (from.line == to.line) {
        invertSpan(rasterizer, *lines[static_cast<std::size_t>(from.line)], from.x, to.x);
        return;
    }
    for (int l = from.line; l <= to.line; ++l) {
        const QV_TBLine& line = *lines[static_cast<std::size_t>(l)];
        const int lineEnd = line.startX + line.usedWidth;
        invertSpan(rasterizer, line, l == from.line ? from.x : line.startX, l == to.line ? to.x : lineEnd);
    }
}

void setTextBoxViewMaker(TextBoxViewMaker maker)
{
    g_maker.store(maker);
}

std::unique_ptr<QV_TextBoxView> makeTextBoxView(QV_TextBox& box)
{
    // Loaded once, so the pointer tested is the one called even if another is stored in between.
    if (TextBoxViewMaker maker = g_maker.load())
        return maker(box);
    return std::make_unique<QV_TextBoxView>(box);
}

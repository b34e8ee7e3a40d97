#pragma once

// The view of one text box: the listener faces through which the editor
// edits it, and the drawing of its text, selection and caret. This plain
// view draws and takes no input; the editor's edit view derives from it and
// is made for every new box through the installed maker. Owned by its text
// box; the window thread uses it, and the scheduler's worker draws through
// it under the render interface's lock.

#include "engine/scene/QV_InputListener.h"
#include "platform/base/WinTypes.h"

#include <memory>

class QV_TextBox;
class RenderInterface;

class QV_TextBoxView : public QV_KeyListener, public QV_MouseListener {
public:
    // The box owns the view and outlives it.
    explicit QV_TextBoxView(QV_TextBox& box);
    QV_TextBoxView(const QV_TextBoxView&) = delete;
    QV_TextBoxView& operator=(const QV_TextBoxView&) = delete;

    // drawText.
    virtual void draw(RenderInterface* target);
    virtual void contextMenu(bool show, int x, int y, UINT command);
    virtual void onSelected(bool selected);
    virtual void beginEdit();
    virtual void endEdit();

    // Lays the box out when it must, then every glyph of every line.
    void drawText(RenderInterface* target);
    // Inverts the selection between anchor and caret: per line the part of
    // its glyphs that lies inside it.
    void drawSelection(RenderInterface* target);

protected:
    QV_TextBox& box() const { return m_box; }

private:
    QV_TextBox& m_box;
};

// Makes the view of a new text box.
using TextBoxViewMaker = std::unique_ptr<QV_TextBoxView> (*)(QV_TextBox& box);
// The editor installs its edit view's maker; null restores the plain view's.
void setTextBoxViewMaker(TextBoxViewMaker maker);
std::unique_ptr<QV_TextBoxView> makeTextBoxView(QV_TextBox& box);

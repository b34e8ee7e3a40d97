/*
 * Creates a row of bitmap buttons on the host's control window and turns their commands into calls
 * on the current slide's background editing. A button's place in the table sets its id and
 * onCommand switches on that id, so the two must agree. No editing state is kept here: the slide
 * and its view are looked up for each command.
 */
#include "editor/QV_PhotoEditPanel.h"

#include "editor/BitmapButton.h"
#include "editor/EditorToolHost.h"
#include "editor/QV_RCEditView.h"
#include "engine/document/Document.h"
#include "engine/scene/QV_RootComponent.h"
#include "platform/ui/WindowPlacement.h"

namespace {

struct PhotoButton {
    const char* bitmap;
    RECT rect;
};

// By id, from 115.
constexpr PhotoButton kPhotoButtons[] = {
    { "B_ZOOM_IN", { 80, 107, 129, 127 } },
    { "B_ZOOM_OUT", { 134, 107, 183, 127 } },
    { "B_ZOOM_MAX", { 80, 130, 129, 150 } },
    { "B_IMG_CUT", { 134, 130, 183, 150 } },
    { "B_ROTATE_RIGHT", { 80, 153, 129, 173 } },
    { "B_ROTATE_LEFT", { 134, 153, 183, 173 } },
    { "B_UNDO", { 80, 176, 129, 196 } },
    { "B_REDO", { 134, 176, 183, 196 } },
};
// The width of each rectangle above: 129 - 80 in the left column, 183 - 134 in the right.
constexpr int kImageWidth = 49;

} // namespace

QV_PhotoEditPanel::QV_PhotoEditPanel(EditorToolHost& host)
    : QV_ToolPanel(host)
{
    // Row k gets id 115 + k: B_IMG_CUT in row 3 becomes 118, the crop command. The table needs a
    // row for each slot of m_buttons.
    for (std::size_t k = 0; k < m_buttons.size(); ++k) {
        auto button = std::make_unique<BitmapButton>();
        button->loadImages(kPhotoButtons[k].bitmap, kImageWidth);
        button->setImages(0, 1, 1, 0);
        button->setHoverImage(1);
        button->setHoverTracking(true);
        if (HWND window = button->create(host.controlWindow(), kPhotoButtons[k].rect, kFirstButton + static_cast<int>(k)))
            ShowWindow(window, SW_HIDE);
        // Stored even when no window was made, so the other methods can use each slot without a
        // null test.
        m_buttons[k] = std::move(button);
    }
}

// Defaulted here because unique_ptr needs the complete BitmapButton, which the header only
// declares.
QV_PhotoEditPanel::~QV_PhotoEditPanel() = default;

HWND QV_PhotoEditPanel::button(int id) const
{
    if (id < kFirstButton || id > kLastButton)
        return nullptr;
    return m_buttons[static_cast<std::size_t>(id - kFirstButton)]->window();
}

void QV_PhotoEditPanel::show()
{
    for (const auto& button : m_buttons)
        ShowWindow(button->window(), SW_SHOW);
    if (QV_RootComponent* slide = host().document().slide())
        slide->setSelected(static_cast<QV_Component*>(nullptr));
}

void QV_PhotoEditPanel::hide()
{
    for (const auto& button : m_buttons)
        ShowWindow(button->window(), SW_HIDE);
}

void QV_PhotoEditPanel::refresh()
{
    enable(host().document().albumDocument().sceneCount() > 0);
}

void QV_PhotoEditPanel::enable(bool on)
{
    for (const auto& button : m_buttons)
        EnableWindow(button->window(), on ? TRUE : FALSE);
}

BackgroundEditing* QV_PhotoEditPanel::background() const
{
    // Asked each time: the slide may be given another view.
    QV_RootComponent* slide = host().document().slide();
    // A view of another class gives null, and the commands then do nothing.
    auto* view = slide ? dynamic_cast<QV_RCEditView*>(slide->view()) : nullptr;
    return view ? view->background() : nullptr;
}

bool QV_PhotoEditPanel::onCommand(int id, int)
{
    if (id < kFirstButton || id > kLastButton)
        return false;
    BackgroundEditing* editing = background();
    // The id is this panel's, so the command counts as handled even with nothing to edit.
    if (!editing)
        return true;
    switch (id) {
    case 115: editing->zoomIn(); break;
    case 116: editing->zoomOut(); break;
    case 117: editing->fitToCanvas(); break;
    case 118: editing->armCrop(); break;
    case 119: editing->rotateQuarter(true); break;
    case 120: editing->rotateQuarter(false); break;
    case 121: editing->undoImage(); break;
    // Only 122 is left here after the range test.
    default: editing->redoImage(); break;
    }
    return true;
}

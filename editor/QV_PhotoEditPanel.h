#pragma once

// The photo panel: eight buttons that zoom, fit, crop, turn, undo and redo
// the slide's background picture through the slide edit view's background
// editing. Made and owned by the tool panel host; window thread only.

#include "editor/QV_ToolPanel.h"

#include <array>
#include <memory>

class BackgroundEditing;
class BitmapButton;

class QV_PhotoEditPanel final : public QV_ToolPanel {
public:
    static constexpr int kFirstButton = 115;
    static constexpr int kLastButton = 122;

    // The buttons in the host's control window, hidden.
    explicit QV_PhotoEditPanel(EditorToolHost& host);
    ~QV_PhotoEditPanel() override;

    // Shows the buttons and deselects the slide's item.
    void show() override;
    void hide() override;
    // Usable exactly while the album has a scene.
    void refresh() override;
    void enable(bool on) override;
    bool onCommand(int id, int code) override;

    HWND button(int id) const;

private:
    // The background editing of the current slide's edit view; null without one.
    BackgroundEditing* background() const;

    std::array<std::unique_ptr<BitmapButton>, kLastButton - kFirstButton + 1> m_buttons;
};

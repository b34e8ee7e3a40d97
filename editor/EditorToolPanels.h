#pragma once

// The maker of the editor's text, music and effect panels for a tool panel
// host: each panel as the host's QV_ToolPanel over the control's canvas,
// strip and document. The maker is the host's; the panels it makes borrow
// what links names, which outlives the host. Window thread only.

#include "editor/MallPage.h"
#include "editor/QV_ToolPanel.h"

#include <functional>
#include <string>

class CSlideWnd;
class CVimsyWnd;

// What the panels borrow beyond the host; a null one leaves its panel's
// calls of it undone.
struct EditorPanelLinks {
    CVimsyWnd* canvas = nullptr;
    CSlideWnd* strip = nullptr;
    // The control's music-mall address, read when the music dialog opens.
    std::function<std::string()> musicMall;
    MallPageMaker makePage;
};

ToolPanelMaker editorToolPanels(const EditorPanelLinks& links);

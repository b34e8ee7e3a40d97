#pragma once

// The parts that the editor control makes at WM_CREATE: the slide strip and
// the canvas at their places in the control's window, the canvas over the
// slide's input with the strip for its slide's edit view and its add-picture
// command, the file commands and the upload over the control's site, and the
// tool panel host. Window thread.

#include "editor/CVimsyWnd.h"
#include "editor/ControlParts.h"
#include "editor/ControlSite.h"

#include <functional>
#include <memory>
#include <string>

// The canvas's and the slide strip's places in the control's window.
inline constexpr RECT kEditorCanvasRect { 201, 136, 536, 317 };
inline constexpr RECT kEditorStripRect { 0, 0, 562, 89 };

// The canvas's window made at its place over document (not yet
// initialised); null when the window cannot be made.
std::unique_ptr<CVimsyWnd> makeEditorCanvas(HWND control, Document& document, const CanvasSeams& seams);

// The control's parts as the editor has them: the strip, the file commands
// and the upload over site (the control's host; null: no downloads and no
// browser), the canvas, whose add-picture command is the strip's, and the
// tool panel host with its panels; musicMall gives the control's music-mall
// address (empty: none).
ControlParts makeEditorParts(HWND control, Document& document, ControlSite* site = nullptr,
    std::function<std::string()> musicMall = {});

#pragma once

// The parts that the editor control makes at WM_CREATE: the canvas at its
// place in the control's window, over the slide's input, and the tool panel
// host. The file commands and the upload are not made yet. Window thread.

#include "editor/CVimsyWnd.h"
#include "editor/ControlParts.h"

#include <memory>

// The canvas's place in the control's window.
inline constexpr RECT kEditorCanvasRect { 201, 136, 536, 317 };

// The canvas's window made at its place over document (not yet
// initialised); null when the window cannot be made.
std::unique_ptr<CVimsyWnd> makeEditorCanvas(HWND control, Document& document, const CanvasSeams& seams);

// The control's parts as the editor has them (a ControlPartsMaker).
ControlParts makeEditorParts(HWND control, Document& document);

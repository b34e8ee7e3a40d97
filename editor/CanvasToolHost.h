#pragma once

// What the canvas asks of the tool panel host that owns the editor's tool
// buttons and panels: enabling the editor's windows around a preview,
// repainting the skin preview around the canvas, and which windows keep the
// slide's selection when they take the focus. The control gives the canvas
// its host; window thread.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"

class CanvasToolHost {
public:
    // The modes of enableEditorWindows.
    static constexpr int kEnableAll = 0;
    static constexpr int kDisableButCurrentTool = 2;

    virtual ~CanvasToolHost() = default;
    virtual void enableEditorWindows(int mode) = 0;
    // dc is a DC of the control's window.
    virtual void paintSkinPreview(HDC dc) = 0;
    // The text panel's face and size boxes and its style buttons, and the
    // effect panel's list while the effect tool is current.
    virtual bool keepsSelection(HWND window) const = 0;
};

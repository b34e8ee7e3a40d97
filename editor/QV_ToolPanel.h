#pragma once

// One tool panel of the editor's panel area (photo, text, music, effect):
// what the tool panel host asks of the panel it shows. The host makes each
// panel on its tool's first use and owns it until the host goes; the panel
// borrows the host, which outlives it. Window thread only.

#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/WindowMessages.h"

#include <functional>
#include <memory>

class EditorToolHost;

class QV_ToolPanel {
public:
    explicit QV_ToolPanel(EditorToolHost& host)
        : m_host(host)
    {
    }
    virtual ~QV_ToolPanel() = default;
    QV_ToolPanel(const QV_ToolPanel&) = delete;
    QV_ToolPanel& operator=(const QV_ToolPanel&) = delete;

    virtual void show() = 0;
    virtual void hide() = 0;
    // dc is a DC of the control's window.
    virtual void paint(HDC) {}
    virtual void refresh() {}
    virtual void enable(bool on) = 0;
    // True when the panel handled the command.
    virtual bool onCommand(int id, int code) = 0;
    virtual bool onNotify(WPARAM, const NMHDR*) { return false; }
    virtual LRESULT onLButtonDown(WPARAM, const POINT*) { return 0; }
    virtual LRESULT onLButtonUp(WPARAM, const POINT*) { return 0; }
    // Null leaves the colours to the control's default handling.
    virtual HBRUSH onCtlColor(HDC, HWND) { return nullptr; }
    // Whether the canvas keeps the slide's selection when window takes the focus.
    virtual bool keepsSelection(HWND) const { return false; }

    EditorToolHost& host() const { return m_host; }

private:
    EditorToolHost& m_host;
};

// Makes the panel of a tool other than the photo tool (106 text, 108 music,
// 109 effect) for host; null when there is none.
using ToolPanelMaker = std::function<std::unique_ptr<QV_ToolPanel>(int tool, EditorToolHost& host)>;

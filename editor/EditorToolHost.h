#pragma once

// The tool panel host of one editor control: the four tool buttons left of
// the canvas and the panels they switch in one panel area, the frame and the
// skin preview around the canvas, and the meaning of the control's commands,
// clicks, notifications and control colours. Each control owns its own host
// (in its parts) and gives it to its canvas, its strip and its edit view,
// which it outlives; the host borrows the control's windows, the strip and
// the document. Window thread only.

#include "editor/CanvasToolHost.h"
#include "editor/ControlParts.h"
#include "editor/QV_CAEditView.h"
#include "editor/QV_TBEditView.h"
#include "editor/QV_ToolPanel.h"
#include "editor/RCEditViewParts.h"
#include "editor/SlideStripSeams.h"
#include "platform/gdi/GdiFont.h"

#include <map>
#include <memory>

class AddPictureCommand;
class BitmapButton;
class CSlideWnd;
class Document;
class QV_Component;

// What the host is attached to; every pointer borrowed, any may be null.
struct ToolHostLinks {
    HWND control = nullptr;
    HWND canvas = nullptr;
    CSlideWnd* strip = nullptr;
    SlideClipboard* slideClipboard = nullptr;
};

class EditorToolHost final : public ToolPanelHost,
                             public CanvasToolHost,
                             public SlideStripHost,
                             public EditViewPanels,
                             public TextEditHost,
                             public ClipArtPanels {
public:
    enum Tool { kPhotoTool = 105, kTextTool = 106, kMusicTool = 108, kEffectTool = 109 };
    // Sent by the strip when it is pressed during a preview.
    static constexpr int kStopPreview = 145;
    // The panel area of the control's window.
    static constexpr RECT kPanelArea { 76, 98, 188, 348 };
    // Where the canvas sits inside the skin's frame.
    static constexpr POINT kSkinOrigin { 194, 107 };

    // document (borrowed) outlives the host; panels makes the text, music
    // and effect panels.
    explicit EditorToolHost(Document& document, ToolPanelMaker panels = {});
    ~EditorToolHost() override;
    EditorToolHost(const EditorToolHost&) = delete;
    EditorToolHost& operator=(const EditorToolHost&) = delete;

    // The fonts, the pen and brush and the tool buttons in links.control;
    // false when a button cannot be made.
    bool create(const ToolHostLinks& links);

    // --- The control's side ---
    // After the document is initialised: the built-in skin, then refresh.
    void start() override;
    void paint(HDC dc) override;
    LRESULT onLButtonDown(int x, int y, WPARAM keys) override;
    LRESULT onLButtonUp(int x, int y, WPARAM keys) override;
    void onCommand(WORD id, WORD code) override { command(id, code); }
    void onNotify(UINT_PTR id, const NMHDR& header) override;
    HBRUSH onCtlColor(HDC dc, HWND control) override;

    // --- The canvas's side ---
    void enableEditorWindows(int mode) override;
    void paintSkinPreview(HDC dc) override;
    bool keepsSelection(HWND window) const override;

    // --- The strip's and the views' side ---
    void refreshPanels() override { refresh(); }
    // Edit commands, tool switches, then the current panel.
    void command(int id, int code) override;
    void refresh() override;
    void onCommand(int id, int code) override { command(id, code); }
    void showPanel(int id) override { command(id, 0); }
    // The host of the control whose slide holds item: the panels of the
    // slide's edit view; null for an item on no such slide.
    static EditorToolHost* ofItem(QV_Component& item);

    // --- What the panels read ---
    Document& document() const { return m_document; }
    HWND controlWindow() const { return m_links.control; }
    HWND canvasWindow() const { return m_links.canvas; }
    HFONT font() const { return m_font; }
    HFONT smallFont() const { return m_smallFont; }
    int currentTool() const { return m_currentTool; }
    QV_ToolPanel* currentPanel() const { return m_currentPanel; }
    HWND toolButton(int id) const;

private:
    bool editCommand(int id);
    void clipboardCommand(int id);
    void switchTool(int id);
    QV_ToolPanel* panelFor(int id);
    void setChosenLook(int id, bool chosen);
    void stopPreview();
    bool inPanelArea(int x, int y) const;

    Document& m_document;
    ToolPanelMaker m_makePanel;
    ToolHostLinks m_links;
    int m_currentTool = 0;
    HFONT m_smallFont = nullptr;
    HFONT m_font = nullptr;
    HPEN m_framePen = nullptr;
    HBRUSH m_panelBrush = nullptr;
    std::map<int, std::unique_ptr<BitmapButton>> m_buttons;
    QV_ToolPanel* m_currentPanel = nullptr; // one of the panels below
    std::unique_ptr<QV_ToolPanel> m_photoPanel;
    std::unique_ptr<QV_ToolPanel> m_textPanel;
    std::unique_ptr<QV_ToolPanel> m_musicPanel;
    std::unique_ptr<QV_ToolPanel> m_effectPanel;
};

#include "editor/EditorToolPanels.h"

#include "editor/CSlideWnd.h"
#include "editor/CVimsyWnd.h"
#include "editor/EditorToolHost.h"
#include "editor/QV_BgMusicPanel.h"
#include "editor/QV_EffectPanel.h"
#include "editor/QV_TextEditPanel.h"
#include "engine/document/Document.h"

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace {

// A panel of the editor held as the host's tool panel: the slots the panel
// has reach it, the others do nothing.
template<typename Panel>
class HeldPanel : public QV_ToolPanel {
public:
    template<typename... Args>
    explicit HeldPanel(EditorToolHost& host, Args&&... args)
        : QV_ToolPanel(host)
        , m_panel(std::forward<Args>(args)...)
    {
    }

    void show() override { m_panel.show(); }
    void hide() override { m_panel.hide(); }
    void enable(bool on) override { m_panel.enable(on); }
    void paint(HDC dc) override
    {
        if constexpr (requires { m_panel.paint(dc); })
            m_panel.paint(dc);
    }
    void refresh() override
    {
        if constexpr (requires { m_panel.refresh(); })
            m_panel.refresh();
    }
    bool onCommand(int id, int code) override
    {
        if constexpr (requires { m_panel.onCommand(id, code); })
            return m_panel.onCommand(id, code);
        else
            return m_panel.command(id, code);
    }

protected:
    Panel m_panel;
};

// The text tool: its lists and style buttons keep the box selected when
// they take the focus.
class TextToolPanel final : public HeldPanel<QV_TextEditPanel> {
public:
    explicit TextToolPanel(EditorToolHost& host) : HeldPanel(host) { }

    bool create(CVimsyWnd* canvas)
    {
        QV_TextEditPanel::Links links;
        links.document = &host().document();
        links.canvas = canvas;
        links.host = &host();
        links.font = host().font();
        return m_panel.create(host().controlWindow(), links);
    }

    LRESULT onLButtonDown(WPARAM keys, const POINT* point) override
    {
        return point ? m_panel.onLButtonDown(keys, *point) : 0;
    }
    bool keepsSelection(HWND window) const override
    {
        if (!window)
            return false;
        if (window == m_panel.faceList() || window == m_panel.sizeList())
            return true;
        constexpr std::array<int, 5> kStyleButtons { QV_TextEditPanel::kBold, QV_TextEditPanel::kItalic,
            QV_TextEditPanel::kAlignLeft, QV_TextEditPanel::kAlignCenter, QV_TextEditPanel::kAlignRight };
        for (int id : kStyleButtons)
            if (window == m_panel.button(id))
                return true;
        return false;
    }
};

BgMusicPanelLinks musicLinks(EditorToolHost& host, const EditorPanelLinks& links)
{
    BgMusicPanelLinks music;
    music.hostWindow = host.controlWindow();
    music.album = &host.document().albumDocument();
    music.music = host.document().backgroundMusic();
    if (CSlideWnd* strip = links.strip)
        music.totalTime = [strip] { return strip->formatTotalTime(); };
    music.mallUrl = links.musicMall;
    music.makePage = links.makePage;
    return music;
}

// The canvas's preview as the effect panel starts it.
class CanvasPreview : public EffectPreview {
public:
    explicit CanvasPreview(CVimsyWnd* canvas) : m_canvas(canvas) { }
    void startPreview(const std::string& effect) override
    {
        if (m_canvas)
            m_canvas->startPreview(effect);
    }

private:
    CVimsyWnd* m_canvas; // the control's
};

// The effect tool: a picked effect is previewed on the canvas, and the list
// keeps the item selected when it takes the focus. The preview is a base
// so that it is made before the panel that borrows it.
class EffectToolPanel final : private CanvasPreview, public HeldPanel<QV_EffectPanel> {
public:
    EffectToolPanel(EditorToolHost& host, const EditorPanelLinks& links)
        : CanvasPreview(links.canvas)
        , HeldPanel(host,
              EffectPanelLinks { host.controlWindow(), host.font(), links.strip, &host.document().albumDocument(),
                  static_cast<CanvasPreview*>(this) })
    {
    }

    bool onNotify(WPARAM id, const NMHDR* header) override { return m_panel.onNotify(id, header); }
    HBRUSH onCtlColor(HDC dc, HWND control) override { return m_panel.onCtlColor(dc, control); }
    bool keepsSelection(HWND window) const override { return window && window == m_panel.list(); }
};

} // namespace

ToolPanelMaker editorToolPanels(const EditorPanelLinks& links)
{
    return [links](int tool, EditorToolHost& host) -> std::unique_ptr<QV_ToolPanel> {
        switch (tool) {
        case EditorToolHost::kTextTool: {
            auto panel = std::make_unique<TextToolPanel>(host);
            if (!panel->create(links.canvas))
                return nullptr;
            return panel;
        }
        case EditorToolHost::kMusicTool:
            return std::make_unique<HeldPanel<QV_BgMusicPanel>>(host, musicLinks(host, links));
        case EditorToolHost::kEffectTool:
            return std::make_unique<EffectToolPanel>(host, links);
        default:
            return nullptr;
        }
    };
}

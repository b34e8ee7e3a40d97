#pragma once

// The editor's canvas: the child window of the editor control in which the
// current slide is drawn and edited. It draws the slide, hands keyboard,
// IME and mouse messages to the slide's input event manager, applies the
// items that the page adds, adds text boxes, runs the timed preview of one
// slide with an image effect and serves the eyedropper; its destructor
// empties the clipboard. Made and owned by the control, which outlives it
// with the document and the seams. Window thread; only onPreviewSignal runs
// on the scene player's worker.

#include "editor/ControlParts.h"
#include "editor/RCEditViewParts.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageQueue.h"

#include <string>

class AddPictureCommand;
class CanvasInput;
class CanvasToolHost;
class ColourPick;
class Document;
class QV_Component;
class QV_RootComponent;

// The later parts of the editor that the canvas calls; each may be null.
struct CanvasSeams {
    CanvasToolHost* host = nullptr;
    AddPictureCommand* addPicture = nullptr;
    CanvasInput* input = nullptr;
    // What the slide's edit view reaches.
    RCEditViewParts view {};
};

class CVimsyWnd final : public ItemCanvas {
public:
    // Posted to the canvas when a preview is over; the restore runs on it.
    static constexpr UINT kPreviewDone = 0x3439;
    // The eyedropper's cursor resource.
    static constexpr WORD kEyedropperCursor = 150;

    CVimsyWnd() = default;
    // Empties the clipboard, so that the editor's formats do not outlive it,
    // and destroys the window when it is still there.
    ~CVimsyWnd() override;
    CVimsyWnd(const CVimsyWnd&) = delete;
    CVimsyWnd& operator=(const CVimsyWnd&) = delete;

    // The window as a child of parent over rect; document (borrowed) may be
    // initialised afterwards with the window. Null when it cannot be made.
    HWND create(HWND parent, const RECT& rect, Document& document, const CanvasSeams& seams);
    HWND window() const override { return m_window; }
    // The tool panel host, made after the window, as the canvas's and the
    // slide edit view's; set before the document is ready.
    void setHost(CanvasToolHost* host, EditViewPanels* panels)
    {
        m_seams.host = host;
        m_seams.view.panels = panels;
    }

    // An item from the page (the control's AddItem): "SK" skin, "BM" music,
    // "EM" emoticon, "EF" image effect, "TB" speech balloon, "CA" clip-art;
    // any other type ("MV" too) is ignored. False when it was refused.
    bool addItem(const std::string& key, const std::string& type, const std::string& url, const std::string& desc,
        const std::string& param) override;
    // A new text box at the cascade's position, in edit, with its sample text.
    bool addTextBox();
    // Plays the current picture slide alone through effect; the editor's
    // windows stay disabled until the preview is over.
    bool startPreview(const std::string& effect);

    // The text panel's eyedropper: the next left click picks into pick.
    void armEyedropper(ColourPick* pick) { m_pendingPick = pick; }
    ColourPick* pendingColourPick() const { return m_pendingPick; }
    bool hasFocus() const { return m_hasFocus; }
    // Whether the scene player or a movie plays a preview.
    bool previewPlaying() const;
    // The canvas's own keys, offered before the control's accelerators: Esc
    // while the eyedropper is armed disarms it, Ctrl+P while the canvas has
    // the focus runs the add-picture command. True when the key was taken.
    bool takeOwnKey(const MSG& message) override;
    // Gives the document's slide its edit view over the seams' view parts.
    void documentReady() override;

    // The scene player's end handler: 100 (the picture is to be shown again)
    // posts kPreviewDone; any other value is ignored. Any thread.
    void onPreviewSignal(int value);

private:
    static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool handleInput(UINT message, WPARAM wParam, LPARAM lParam);
    void dispatchInput(UINT message, WPARAM wParam, LPARAM lParam);
    void onLButtonDown(WPARAM wParam, LPARAM lParam);
    void pickColour(int x, int y);
    void paint();
    void onSize(int width, int height);
    void onKillFocus(HWND gaining);
    LRESULT onSetCursor();
    void onPreviewDone();
    void preparePreview();
    bool buildPreviewTimeline();

    bool currentSlideShowsMovie() const;
    bool insertEmoticon(const std::string& key, const std::string& url, const std::string& param);
    bool applySkin(const std::string& key, const std::string& url, const std::string& desc);
    bool passMusicItem(const std::string& key, const std::string& url, const std::string& desc);
    bool applyEffectItem(const std::string& key, const std::string& url);
    bool placeItem(const std::string& key, const std::string& type, const std::string& url, const std::string& desc);
    void centre(QV_Component& item) const;
    QV_RootComponent* slide() const;

    HWND m_window = nullptr;
    Document* m_document = nullptr; // the control's
    CanvasSeams m_seams;
    bool m_hasFocus = false;
    ColourPick* m_pendingPick = nullptr; // the text panel's
};

#pragma once

// What the editor control's methods and messages reach, behind small
// interfaces: the canvas, the slide strip, the file commands, the upload and
// the tool panel host. The control owns the parts it is given at
// WM_CREATE and deletes them on WM_DESTROY; a part that is missing turns its
// calls into nothing. Window thread only.

#include "editor/RCEditViewParts.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowMessages.h"

#include <functional>
#include <memory>
#include <string>

class Document;
struct IDispatch;

// The canvas: the window the document draws on, which applies the items
// that the page adds and takes its own keys before the accelerators.
class ItemCanvas {
public:
    virtual ~ItemCanvas() = default;
    virtual HWND window() const = 0;
    // False when the item was refused.
    virtual bool addItem(const std::string& key, const std::string& type, const std::string& url,
        const std::string& desc, const std::string& param)
        = 0;
    // True when the key was the canvas's own and it took it.
    virtual bool takeOwnKey(const MSG& message) = 0;
    // The document has been initialised on the canvas's window: its slide exists.
    virtual void documentReady() = 0;
};

// The slide strip: the band of the album's slides above the canvas.
class SlideStripPart {
public:
    virtual ~SlideStripPart() = default;
    virtual HWND window() const = 0;
    // Once the document is initialised: what it made then joins the strip.
    virtual void documentReady() {}
};

// The file commands: opening an album from a URL or through the open
// dialog, and the question whether to save.
class FileCommands {
public:
    virtual ~FileCommands() = default;
    virtual void openAlbumURL(const std::string& url) = 0;
    virtual HRESULT openAlbumFile() = 0;
    virtual HRESULT confirmSave() = 0;
};

// The upload through the page's form; the success flag.
class AlbumUpload {
public:
    virtual ~AlbumUpload() = default;
    virtual LONG uploadEx(IDispatch* form) = 0;
};

// The tool panel host: the control's own painting, its clicks, commands
// (the accelerators among them), notifications and control colours.
class ToolPanelHost {
public:
    virtual ~ToolPanelHost() = default;
    // Once the document is initialised on the canvas.
    virtual void start() = 0;
    virtual void paint(HDC dc) = 0;
    // What the control's window procedure answers.
    virtual LRESULT onLButtonDown(int x, int y, WPARAM keys) = 0;
    virtual LRESULT onLButtonUp(int x, int y, WPARAM keys) = 0;
    virtual void onCommand(WORD id, WORD code) = 0;
    virtual void onNotify(UINT_PTR id, const NMHDR& header) = 0;
    // WM_CTLCOLORSTATIC; null leaves it to the default handling.
    virtual HBRUSH onCtlColor(HDC dc, HWND control) = 0;
};

struct ControlParts {
    // Before the canvas, so that it is deleted after it: the canvas's slide
    // view borrows it.
    std::unique_ptr<SlideStripPart> strip;
    // The background mode's editing, which the slide view borrows too.
    std::unique_ptr<BackgroundEditing> background;
    std::unique_ptr<ItemCanvas> canvas;
    std::unique_ptr<FileCommands> fileCommands;
    std::unique_ptr<AlbumUpload> upload;
    std::unique_ptr<ToolPanelHost> toolPanelHost;
};

// Makes the parts for the control's window and its document, which outlive
// them. The document is initialised afterwards, on the canvas's window.
using ControlPartsMaker = std::function<ControlParts(HWND control, Document& document)>;

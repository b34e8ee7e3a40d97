/*
 * Stands in for the canvas, the file commands, the upload and the tool panel host with objects
 * that hold a log by reference. Given the same log, they show the order of calls across the parts,
 * and that log must outlive them. Their handlers give fixed answers, so a test can see whether a
 * result is passed back. RecCanvas alone makes a real window, and RecHost counts its starts
 * instead of logging them.
 */
#pragma once

// Test doubles for the editor control's parts: each writes what it is given
// as a line into a log of the test's. Window thread only.

#include "editor/ControlParts.h"
#include "platform/ui/Window.h"

#include <string>
#include <vector>

using Log = std::vector<std::string>;

// A plain child window of the control for the document to draw on.
class RecCanvas : public ItemCanvas {
public:
    RecCanvas(Log& l, HWND control) : log(l)
    {
        // A class name can be registered once per process, so the static spares a second canvas a
        // registration that would fail. If the first one fails, m_window stays null.
        static const bool registered = [] {
            WNDCLASSA c {};
            c.lpfnWndProc = DefWindowProcA;
            c.lpszClassName = "rec-canvas";
            return RegisterClassA(&c) != 0;
        }();
        if (registered)
            m_window = CreateWindowExA(0, "rec-canvas", "", WS_CHILD | WS_VISIBLE, 0, 0, 16, 16, control, nullptr,
                nullptr, nullptr);
    }
    ~RecCanvas() override { DestroyWindow(m_window); }
    HWND window() const override { return m_window; }
    bool addItem(const std::string& k, const std::string& t, const std::string& u, const std::string& d,
        const std::string& p) override
    {
        // Empty arguments keep their commas: "a" followed by four empty strings is logged as "add
        // a,,,,".
        log.push_back("add " + k + "," + t + "," + u + "," + d + "," + p);
        return true;
    }
    bool takeOwnKey(const MSG&) override { return false; }
    void documentReady() override { }
    Log& log;

private:
    HWND m_window = nullptr;
};

class RecFiles : public FileCommands {
public:
    explicit RecFiles(Log& l) : log(l) { }
    void openAlbumURL(const std::string& url) override { log.push_back("open " + url); }
    // S_OK here and from confirmSave lets the caller go on as after a success.
    HRESULT openAlbumFile() override { log.push_back("openFile"); return S_OK; }
    HRESULT confirmSave() override { log.push_back("confirmSave"); return S_OK; }
    Log& log;
};

class RecUpload : public AlbumUpload {
public:
    explicit RecUpload(Log& l) : log(l) { }
    LONG uploadEx(IDispatch*) override { log.push_back("upload"); return 1; }
    Log& log;
};

class RecHost : public ToolPanelHost {
public:
    explicit RecHost(Log& l) : log(l) { }
    void start() override { ++starts; }
    void paint(HDC) override { log.push_back("paint"); }
    // The 7 here and the 8 from onLButtonUp differ, so a test can tell which handler's answer came
    // back.
    LRESULT onLButtonDown(int x, int y, WPARAM) override
    {
        log.push_back("down " + std::to_string(x) + " " + std::to_string(y));
        return 7;
    }
    LRESULT onLButtonUp(int x, int y, WPARAM) override
    {
        log.push_back("up " + std::to_string(x) + " " + std::to_string(y));
        return 8;
    }
    // Logs each query but gives the brush for colouredControl alone; other controls get null.
    HBRUSH onCtlColor(HDC, HWND control) override
    {
        log.push_back("colour");
        return control == colouredControl ? brush : nullptr;
    }
    void onCommand(WORD id, WORD code) override { log.push_back("command " + std::to_string(id) + " " + std::to_string(code)); }
    void onNotify(UINT_PTR id, const NMHDR& h) override { log.push_back("notify " + std::to_string(id) + " " + std::to_string(h.code)); }
    Log& log;
    int starts = 0;
    HWND colouredControl = nullptr; // the one control whose colour is answered
    HBRUSH brush = nullptr;
};

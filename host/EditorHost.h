#pragma once

// The page of vuzo-editor: a shown top-level window titled "vuzo-editor"
// holding the editor control, the control's client site, the keys offered
// to the control before they are dispatched, and the commands of a script
// carried out on the control (its methods by name, the user's keys, typing
// and clicks, the answers to its questions), each outcome a line. Owns its
// window and holds the control, which it releases before the window goes;
// window thread only.

#include "editor/ControlParts.h"
#include "editor/ControlSite.h"
#include "host/EditorScript.h"
#include "host/ScriptedAnswers.h"
#include "platform/com/ComPtr.h"

#include <string>
#include <vector>

class CZestraOrvelCtl;

class EditorHost final : public ControlSite, public HostBrowser {
public:
    // The control's size on the page, which holds the strip, the tool
    // panels and the whole skin preview around the canvas.
    static constexpr int kWidth = 642;
    static constexpr int kHeight = 481;

    // The control is the caller's, set up as it needs; its site is this.
    EditorHost(ComPtr<CZestraOrvelCtl> control, LineWriter out, bool headless);
    ~EditorHost() override;
    EditorHost(const EditorHost&) = delete;
    EditorHost& operator=(const EditorHost&) = delete;

    // Calls the method by its dispatch name with the arguments (UTF-8) as
    // strings; writes "NAME" and the result, if it has one. Open and
    // ConfirmSave are the control's own operations, TextBoxes the page's
    // report of the current slide's text boxes (describeTextBoxes). False, with
    // the reason in error, when the control has no such method or refuses
    // the call.
    bool callMethod(const std::string& name, const std::vector<std::string>& arguments, std::string& error);
    // Makes the window, shown, with the control's over all of it; false
    // with the reason in error. Closing the window destroys it.
    bool createWindow(std::string& error);
    // Carries the command out, then handles what it queued.
    bool run(const ScriptCommand& command, std::string& error);

    // Offers a key message for the control or a window in it to the
    // control; true when the control took it.
    bool offerKey(const MSG& message);
    // Handles what the thread's queue holds (keys offered first); false once
    // WM_QUIT came.
    bool drain();

    HWND window() const { return m_window; }
    CZestraOrvelCtl& control() { return *m_control.get(); }

    // The browser version the page reports (6.0 unless set).
    void setBrowserVersion(BrowserVersion version) { m_version = version; }

    HWND container() override { return m_window; }
    HRESULT downloadToFile(const std::string& url, const std::string& path) override;
    HRESULT translateAccelerator(const MSG& message) override;
    HostBrowser* hostBrowser() override { return this; }
    HRESULT browserVersion(BrowserVersion* version) override;
    // Copies the request, posts it through the network layer and writes
    // "Navigate STATUS URL" once the answer is in (status 0: none came).
    HRESULT navigate(const std::string& url, const std::string& target, std::span<const BYTE> body,
        const std::string& headers) override;

private:
    void key(WPARAM key, bool press, bool alt, std::u16string text = {});
    void chord(const ScriptCommand& command);
    void type(const std::string& utf8Text);
    void click(POINT point);
    void drag(const ScriptCommand& command);
    bool upload(const std::vector<std::string>& arguments, std::string& error);
    void reportTextBoxes();

    ComPtr<CZestraOrvelCtl> m_control;
    LineWriter m_out;
    ScriptedAnswers m_answers;
    HWND m_window = nullptr;
    BrowserVersion m_version { 6, 0, 0 };
};

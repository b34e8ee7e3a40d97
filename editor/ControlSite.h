#pragma once

// What the editor control asks of the page that holds it: the page's
// window, a download into a file, the page's own handling of a key the
// control did not take, and the browser that shows the page. Implemented by
// the host; borrowed by the control, which the host destroys first. Window
// thread only.

#include "platform/ui/MessageQueue.h"

#include <span>
#include <string>

// The browser that shows the page: it goes to a new address in one of the
// page's frames, posting a body.
class HostBrowser {
public:
    virtual ~HostBrowser() = default;
    // Navigates the frame target (empty: the page's own) to url with body
    // posted and headers (CRLF-ended lines) sent. S_OK when the browser took
    // the request; it may read body and headers until the next navigation.
    virtual HRESULT navigate(const std::string& url, const std::string& target, std::span<const BYTE> body,
        const std::string& headers)
        = 0;
};

struct BrowserVersion {
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
};

class ControlSite {
public:
    virtual ~ControlSite() = default;
    virtual HWND container() = 0;
    // S_OK when url is in the file at path.
    virtual HRESULT downloadToFile(const std::string& url, const std::string& path) = 0;
    // S_OK when the page took the key.
    virtual HRESULT translateAccelerator(const MSG& message) = 0;
    // The page's browser, borrowed from the site; a page shown by no
    // browser (a tool, a test) has none.
    virtual HostBrowser* hostBrowser() { return nullptr; }
    // The browser's version: S_OK with its numbers, E_FAIL with zeros when
    // the page has no browser.
    virtual HRESULT browserVersion(BrowserVersion* version)
    {
        *version = {};
        return E_FAIL;
    }
};

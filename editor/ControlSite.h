#pragma once

// What the editor control asks of the page that holds it: the page's
// window, a download into a file, and the page's own handling of a key the
// control did not take. Implemented by the host; borrowed by the control,
// which the host destroys first. Window thread only.

#include "platform/ui/MessageQueue.h"

#include <string>

class ControlSite {
public:
    virtual ~ControlSite() = default;
    virtual HWND container() = 0;
    // S_OK when url is in the file at path.
    virtual HRESULT downloadToFile(const std::string& url, const std::string& path) = 0;
    // S_OK when the page took the key.
    virtual HRESULT translateAccelerator(const MSG& message) = 0;
};

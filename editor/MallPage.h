#pragma once

// The music mall's page in the background-music dialog's browser area: a
// browser view made as a child of the area's host window, which goes with
// the object. The editor builds without a browser; then no page is made and
// the area stays empty. Window thread.

#include "platform/ui/Window.h"

#include <functional>
#include <memory>
#include <string>

class MallPage {
public:
    virtual ~MallPage() = default;
};

// Makes the page of url (CP949) inside host; null when there is no browser
// or it cannot be made.
using MallPageMaker = std::function<std::unique_ptr<MallPage>(HWND host, const std::string& url)>;

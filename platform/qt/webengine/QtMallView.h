#pragma once

// The music mall's page in a Qt WebEngine view laid over a window of the
// window layer (the view follows the window's place and visibility in its
// top-level window's widget). Pages of the mall address's origin get one
// call, window.external.AddItem(key, type, url, desc); only music ("BM")
// with an "http://" address gets through to the handler, in CP949. Owned
// by whoever made it; the Qt back end's thread only.

#include "platform/base/WinTypes.h"

#include <functional>
#include <memory>
#include <string>

class QtMallView {
public:
    using MusicHandler = std::function<void(const std::string& key, const std::string& url, const std::string& desc)>;

    // The view of url (CP949) over host; null without a running Qt back end
    // or when url names no http page. The page loads on its own; one that
    // fails leaves the area to the browser's error text.
    static std::unique_ptr<QtMallView> make(HWND host, const std::string& url, MusicHandler onMusic);
    ~QtMallView();
    QtMallView(const QtMallView&) = delete;
    QtMallView& operator=(const QtMallView&) = delete;

    struct Impl;

private:
    explicit QtMallView(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

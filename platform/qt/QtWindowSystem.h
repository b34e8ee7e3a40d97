#pragma once

// The Qt back end of the window layer, on the thread that starts it (the
// program's main thread): a Qt application that shows that thread's
// top-level windows (each one's framebuffer with its children's), pumps the
// thread's message queue from Qt's event loop, fires its timers, and turns
// Qt's input into the windows' messages. While it runs, popup menus and
// message boxes of its thread are Qt's (QtPopupMenu.h, QtMessageBox.h;
// message boxes of other threads are lines on standard error), its modal
// dialogs run Qt's loop, and the clipboard store is mirrored to the desktop
// clipboard (QtClipboardBridge.h). Other threads only post, send and draw: a
// change they make wakes the loop through the queue's wake hook, never by
// calling Qt. One per process; its thread only. The platform is Qt's choice
// (QT_QPA_PLATFORM: offscreen in tests).

#include <functional>
#include <memory>

struct MSG;

class QtWindowSystem {
public:
    // Makes the Qt application unless one exists (then it is used and left).
    // Null when Qt cannot start or a back end runs already.
    static std::unique_ptr<QtWindowSystem> start(int& argc, char** argv);
    ~QtWindowSystem();
    QtWindowSystem(const QtWindowSystem&) = delete;
    QtWindowSystem& operator=(const QtWindowSystem&) = delete;

    // Runs Qt's event loop until quit; returns the code given to quit.
    int run();
    void quit(int code);
    // Runs the loop until done() holds or ms milliseconds pass; whether done() held.
    bool runUntil(const std::function<bool()>& done, int ms);
    // Offered each message that the loop takes (in modal loops too) before
    // it is dispatched; one it returns true for is not dispatched. A host
    // gives its control the keys first this way. Empty: none.
    void setMessageFilter(std::function<bool(const MSG& message)> filter);

    struct Impl;

private:
    explicit QtWindowSystem(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

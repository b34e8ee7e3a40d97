#pragma once

// The desktop clipboard of a program with a window layer: the in-process
// clipboard store (platform/ui/ClipboardStore.h) mirrored to Qt's clipboard
// whenever a window changes it, and refilled from Qt's clipboard whenever
// another program changes that. CF_TEXT travels as text, a registered format
// as the MIME type Qt gives registered formats ("application/x-qt-windows-mime;
// value=\"NAME\""); only formats that this process has registered are taken
// in. Owned by the Qt back end; its thread, but for the store's change hook,
// which any thread may run and which only queues a call to this thread.

#include <memory>

class QtClipboardBridge {
public:
    // Starts mirroring; the desktop clipboard is left as it is until one side changes.
    QtClipboardBridge();
    ~QtClipboardBridge();
    QtClipboardBridge(const QtClipboardBridge&) = delete;
    QtClipboardBridge& operator=(const QtClipboardBridge&) = delete;

private:
    struct Relay;

    // Puts a copy of what the store holds on Qt's clipboard.
    void publish();
    // Replaces what the store holds by what Qt's clipboard holds, unless that is ours.
    void takeIn();

    std::unique_ptr<class QObject> m_context; // receives the queued calls
    std::shared_ptr<Relay> m_relay; // shared with the store's hook
};

#pragma once

// The small box shown while an upload writes its package and builds its
// body: dialog template 203, modeless over the control, centred over it.
// Lives for one upload; window thread only.

#include "platform/ui/Window.h"

class QV_UploadDlg {
public:
    static constexpr int kTemplate = 203;

    QV_UploadDlg() = default;
    ~QV_UploadDlg() { destroy(); }
    QV_UploadDlg(const QV_UploadDlg&) = delete;
    QV_UploadDlg& operator=(const QV_UploadDlg&) = delete;

    // Makes and shows the box, then handles the messages already waiting
    // for it, so that it paints before the work begins. False when it
    // cannot be made.
    bool show(HWND owner);
    void destroy();
    HWND window() const { return m_window; }

private:
    static INT_PTR dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
};

/*
 * Holds at most one box per object: showing again first destroys the old one, and clearing the
 * handle makes destroy() harmless to repeat.
 */
#include "editor/QV_UploadDlg.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowPlacement.h"

INT_PTR QV_UploadDlg::dialogProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    centerWindow(dialog);
    return TRUE;
}

bool QV_UploadDlg::show(HWND owner)
{
    destroy();
    m_window = CreateDialogParamA(nullptr, MAKEINTRESOURCEA(kTemplate), owner, &QV_UploadDlg::dialogProc, 0);
    if (!m_window)
        return false;
    ShowWindow(m_window, SW_SHOW);
    MSG msg {};
    // The window filter takes messages for the box and its child controls only, so the owner's
    // input stays queued.
    while (PeekMessageA(&msg, m_window, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return true;
}

void QV_UploadDlg::destroy()
{
    if (m_window)
        DestroyWindow(m_window);
    m_window = nullptr;
}

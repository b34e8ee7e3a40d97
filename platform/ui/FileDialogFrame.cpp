/*
 * Keeps a real dialog window that stands in for the file dialog and carries the hook's panel. The
 * runner's reports are stored and then sent to the panel, which may ask the frame for them by
 * message. The frame window finds its object through its user data, set at WM_INITDIALOG and
 * cleared at WM_DESTROY.
 */
#include "platform/ui/FileDialogFrame.h"

#include "platform/base/MessageBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowPlacement.h"

#include <cstring>

namespace {

// The frame has no controls of its own: the runner shows the dialog.
constexpr DialogTemplate kFrameTemplate { 0, WS_POPUP | DS_SETFONT, 0, 1, 1, "", 9, "Sans", {} };

// A text in the caller's buffer when it fits; the bytes it needs either way.
INT_PTR copyOut(const std::string& text, WPARAM size, LPARAM buffer)
{
    const std::size_t needed = text.size() + 1;
    // A buffer too small is left untouched: "abc" needs 4 bytes, so a size of 3 copies nothing and
    // still returns 4.
    if (buffer && size >= needed)
        std::memcpy(reinterpret_cast<char*>(buffer), text.c_str(), needed);
    return static_cast<INT_PTR>(needed);
}

} // namespace

FileDialogFrame::FileDialogFrame(OPENFILENAMEA& dialog)
    : m_dialog(dialog)
{
}

std::unique_ptr<FileDialogFrame> FileDialogFrame::open(OPENFILENAMEA& dialog)
{
    std::unique_ptr<FileDialogFrame> made(new FileDialogFrame(dialog));
    made->m_frame = CreateDialogIndirectParamA(nullptr, &kFrameTemplate, dialog.hwndOwner, &FileDialogFrame::frameProc,
        reinterpret_cast<LPARAM>(made.get()));
    if (!made->m_frame)
        return nullptr;
    made->m_panel = CreateDialogParamA(nullptr, dialog.lpTemplateName, made->m_frame, dialog.lpfnHook,
        reinterpret_cast<LPARAM>(&dialog));
    // The hook's WM_INITDIALOG has run by now and may have destroyed the frame; on the null
    // return, made's destructor destroys a frame that is left.
    if (!made->m_panel || !IsWindow(made->m_frame))
        return nullptr;
    RECT panel {};
    GetWindowRect(made->m_panel, &panel);
    SetWindowPos(made->m_frame, nullptr, 0, 0, panel.right - panel.left, panel.bottom - panel.top,
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(made->m_panel, SW_SHOWNA);
    return made;
}

FileDialogFrame::~FileDialogFrame()
{
    if (m_frame && IsWindow(m_frame))
        DestroyWindow(m_frame);
}

INT_PTR FileDialogFrame::frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrA(frame, GWLP_USERDATA, lParam);
    // Null until WM_INITDIALOG has stored the object; messages before that get 0.
    auto* self = reinterpret_cast<FileDialogFrame*>(GetWindowLongPtrA(frame, GWLP_USERDATA));
    return self ? self->answer(message, wParam, lParam) : 0;
}

INT_PTR FileDialogFrame::answer(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CDM_GETFILEPATH:
        return copyOut(m_path, wParam, lParam);
    case CDM_GETFOLDERPATH:
        return copyOut(m_folder, wParam, lParam);
    case WM_COMMAND:
        // The dialog's close box and Escape.
        if (LOWORD(wParam) == IDCANCEL)
            EndDialog(m_frame, IDCANCEL);
        return 0;
    case WM_DESTROY:
        SetWindowLongPtrA(m_frame, GWLP_USERDATA, 0);
        return 0;
    default:
        return 0;
    }
}

void FileDialogFrame::notify(UINT code)
{
    if (!m_panel || !IsWindow(m_panel))
        return;
    // Can live on the stack, as SendMessageA returns only once the panel has handled it.
    OFNOTIFYA note { NMHDR { m_frame, 0, code }, &m_dialog, nullptr };
    SendMessageA(m_panel, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
}

void FileDialogFrame::selectionChanged(const std::string& path)
{
    // Stored before the notification, since the hook may ask for it with CDM_GETFILEPATH while
    // handling that.
    m_path = path;
    notify(CDN_SELCHANGE);
}

void FileDialogFrame::folderChanged(const std::string& folder)
{
    m_folder = folder;
    notify(CDN_FOLDERCHANGE);
}

std::optional<INT_PTR> FileDialogFrame::ended() const
{
    INT_PTR result = 0;
    // A frame that is gone counts as cancelled; this comes first because the next check needs a
    // live window.
    if (!IsWindow(m_frame))
        return IDCANCEL;
    if (isDialogEnded(m_frame, &result))
        return result;
    return std::nullopt;
}

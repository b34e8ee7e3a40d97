#pragma once

// The window of an open dialog with a hook: a hidden dialog that stands for
// the file dialog, its hook's panel as its child, the selection that the
// runner reports, and the events turned into the hook's notifications. Made
// by GetOpenFileNameA for the length of one dialog, which destroys it;
// window thread only.

#include "platform/ui/FileDialog.h"

#include <memory>
#include <optional>
#include <string>

class FileDialogFrame final : public FileDialogEvents {
public:
    // Null when the frame or the panel cannot be made, or the hook went
    // with them.
    static std::unique_ptr<FileDialogFrame> open(OPENFILENAMEA& dialog);
    ~FileDialogFrame() override;
    FileDialogFrame(const FileDialogFrame&) = delete;
    FileDialogFrame& operator=(const FileDialogFrame&) = delete;

    HWND frame() const override { return m_frame; }
    HWND panel() const override { return m_panel; }
    void selectionChanged(const std::string& path) override;
    void folderChanged(const std::string& folder) override;
    std::optional<INT_PTR> ended() const override;
    // CDN_INITDONE before the runner shows the dialog, CDN_FILEOK once it chose.
    void initDone() { notify(CDN_INITDONE); }
    void fileOk() { notify(CDN_FILEOK); }

private:
    explicit FileDialogFrame(OPENFILENAMEA& dialog);
    static INT_PTR frameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR answer(UINT message, WPARAM wParam, LPARAM lParam);
    void notify(UINT code);

    OPENFILENAMEA& m_dialog; // the caller's, for the call's length
    HWND m_frame = nullptr;
    HWND m_panel = nullptr;
    std::string m_path; // CP949
    std::string m_folder; // CP949
};

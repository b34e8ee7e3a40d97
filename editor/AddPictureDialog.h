#pragma once

// The open dialog with which the user adds pictures, or changes the picture
// of one slide: the file dialog with the panel of template 131 beside its
// list, which previews the selected picture with its size and offers a
// solid-colour slide instead of a file. Made on the caller's stack; window
// thread only.

#include "platform/base/WinTypes.h"
#include "platform/ui/Window.h"

#include <string>
#include <vector>

struct OFNOTIFYA;

// Told when a chosen picture cannot be taken into the album.
constexpr const char* kAddPictureFailed = "사진을 추가하는 도중 오류가 발생했습니다";

class AddPictureDialog {
public:
    static constexpr WORD kTemplate = 131;
    static constexpr int kPreview = 230;
    static constexpr int kSizeText = 231;
    static constexpr int kHint = 244;
    static constexpr int kColourButton = 208;
    // The size of a colour slide unless the first source gave one.
    static constexpr int kColourWidth = 335;
    static constexpr int kColourHeight = 181;

    // A "color://" initialSource starts the dialog on that colour and size.
    AddPictureDialog(const std::string& initialSource, bool multiSelect);
    ~AddPictureDialog();
    AddPictureDialog(const AddPictureDialog&) = delete;
    AddPictureDialog& operator=(const AddPictureDialog&) = delete;

    // Runs over owner (null: the active window); IDOK when a file or a
    // colour was chosen. The folder of the files chosen is remembered in
    // "LastAddPicturePath", where the next dialog starts.
    INT_PTR doModal(HWND owner = nullptr);
    // The colour spec "color://W H R G B" when a colour was chosen, the
    // first file otherwise.
    std::string result() const;
    bool solidColour() const { return m_solidColour; }
    // The full paths of the files chosen, in the dialog's order.
    const std::vector<std::string>& files() const { return m_files; }

private:
    static INT_PTR hookProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR onNotify(HWND panel, const OFNOTIFYA& note);
    void onInitDone(HWND panel);
    void showPreview(HWND panel);
    void onFolderChange(HWND panel);
    void pickColour(HWND panel);

    bool m_multiSelect;
    COLORREF m_colour = 0; // 0x00BBGGRR
    bool m_solidColour = false;
    bool m_firstFolderChange = true;
    int m_width = kColourWidth;
    int m_height = kColourHeight;
    std::vector<std::string> m_files; // CP949
    HBITMAP m_preview = nullptr; // owned: the one the preview control shows
};

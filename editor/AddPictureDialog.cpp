/*
 * Extends the common open dialog with a hooked panel, so that it yields either picture files or a
 * plain colour. doModal passes the object through lCustData, the hook keeps it in the panel's user
 * data from WM_INITDIALOG on, and later messages go from there to the handlers. The choice lands
 * in m_files or in the colour members, and m_solidColour decides which of them result() reports.
 */
#include "editor/AddPictureDialog.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/Session.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/ButtonControl.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"

#include <cstdio>

namespace {

// Descriptions and patterns alternate, each ended by a null; the literal's own terminator adds the
// second null that closes the list.
constexpr char kFilter[] = "JPEG Files (*.jpg)\0*.jpg\0All Picture Files (*.*)\0*.*\0";
constexpr const char* kFolderValue = "LastAddPicturePath";
// The size the dialog takes when it first shows a folder.
constexpr int kDialogWidth = 720;
constexpr int kDialogHeight = 580;

// The custom colours of the editor's colour dialogs, kept for the process.
CustomColours& customColours()
{
    static CustomColours colours {};
    return colours;
}

// The selected file's path from the file dialog; empty when there is none.
std::string selectedPath(HWND fileDialog)
{
    // Asked without a buffer, the dialog answers the size it needs, terminating null included; 1
    // or less means no path or an error.
    const LRESULT needed = SendMessageA(fileDialog, CDM_GETFILEPATH, 0, 0);
    if (needed <= 1)
        return {};
    std::string path(static_cast<std::size_t>(needed), '\0');
    if (SendMessageA(fileDialog, CDM_GETFILEPATH, path.size(), reinterpret_cast<LPARAM>(path.data())) != needed)
        return {};
    // Drops the terminating null counted in the size: for "C:\a.jpg" needed is 9 and the string
    // keeps 8 characters.
    path.pop_back();
    return path;
}

} // namespace

AddPictureDialog::AddPictureDialog(const std::string& initialSource, bool multiSelect)
    : m_multiSelect(multiSelect)
{
    // Any other source leaves the defaults: no solid colour, black, 335 by 181.
    if (describeSource(initialSource.c_str(), nullptr) == 2)
        m_solidColour = readColorSpec(initialSource.c_str(), &m_colour, &m_width, &m_height);
}

AddPictureDialog::~AddPictureDialog()
{
    if (m_preview)
        DeleteObject(m_preview);
}

INT_PTR AddPictureDialog::doModal(HWND owner)
{
    const std::string folder = readRegString(nullptr, kFolderValue);
    OPENFILENAMEA dialog { owner ? owner : GetActiveWindow(), kFilter, 1, nullptr, 0,
        OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY, "jpg;bmp" };
    if (m_multiSelect)
        dialog.Flags |= OFN_ALLOWMULTISELECT;
    else
        dialog.lpstrTitle = "변경";
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpfnHook = &AddPictureDialog::hookProc;
    dialog.lpTemplateName = MAKEINTRESOURCEA(kTemplate);
    dialog.lCustData = reinterpret_cast<LPARAM>(this);
    std::vector<std::string> chosen;
    dialog.paths = &chosen;
    const BOOL ok = GetOpenFileNameA(&dialog);
    if (!ok)
        return IDCANCEL;
    // After pickColour the flag is still set, so the file list and the remembered folder stay as
    // they were; a file accepted with Open has cleared it in CDN_FILEOK.
    if (!m_solidColour) {
        m_files = std::move(chosen);
        // The folder, so that the next dialog starts in it rather than "in" a file.
        if (!m_files.empty())
            writeRegString(nullptr, kFolderValue, folderOf(m_files.front()).c_str());
    }
    return IDOK;
}

std::string AddPictureDialog::result() const
{
    if (!m_solidColour)
        return m_files.empty() ? std::string() : m_files.front();
    char spec[96];
    std::snprintf(spec, sizeof spec, "color://%d %d %d %d %d", m_width, m_height, static_cast<int>(m_colour & 0xFF),
        static_cast<int>((m_colour >> 8) & 0xFF), static_cast<int>((m_colour >> 16) & 0xFF));
    return spec;
}

INT_PTR AddPictureDialog::hookProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        const auto* dialog = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        SetWindowLongPtrA(panel, GWLP_USERDATA, dialog->lCustData);
        return 0;
    }
    auto* self = reinterpret_cast<AddPictureDialog*>(GetWindowLongPtrA(panel, GWLP_USERDATA));
    // Messages can arrive before WM_INITDIALOG has stored the pointer, and after WM_DESTROY has
    // cleared it.
    if (!self)
        return 0;
    if (message == WM_NOTIFY && lParam)
        return self->onNotify(panel, *reinterpret_cast<const OFNOTIFYA*>(lParam));
    if (message == WM_COMMAND && LOWORD(wParam) == kColourButton && HIWORD(wParam) == BN_CLICKED) {
        self->pickColour(panel);
        return 1;
    }
    if (message == WM_DESTROY)
        SetWindowLongPtrA(panel, GWLP_USERDATA, 0);
    return 0;
}

INT_PTR AddPictureDialog::onNotify(HWND panel, const OFNOTIFYA& note)
{
    switch (note.hdr.code) {
    case CDN_INITDONE:
        onInitDone(panel);
        break;
    case CDN_SELCHANGE:
        showPreview(panel);
        break;
    case CDN_FOLDERCHANGE:
        onFolderChange(panel);
        break;
    case CDN_FILEOK:
        // A file was chosen after all.
        m_solidColour = false;
        break;
    default:
        break;
    }
    // For CDN_FILEOK zero accepts the file and lets the dialog close; nonzero would keep it open.
    return 0;
}

void AddPictureDialog::onInitDone(HWND panel)
{
    if (m_multiSelect)
        return;
    SetDlgItemTextA(panel, kHint, "");
    SetDlgItemTextA(panel, kColourButton, "단색 슬라이드로 변경");
}

void AddPictureDialog::showPreview(HWND panel)
{
    const std::string path = selectedPath(GetParent(panel));
    if (path.empty())
        return;
    ImageSurface picture;
    // A file that does not load leaves the preview as it was.
    if (picture.loadFromFile(path.c_str(), nullptr) != kImageLoaded)
        return;
    // Read before fitSize fits the picture to the preview box, so that the text gives the file's
    // own dimensions.
    const int width = picture.getDesc()->width;
    const int height = picture.getDesc()->height;
    const long long bytes = fileSize(path);
    HWND preview = GetDlgItem(panel, kPreview);
    RECT box {};
    GetClientRect(preview, &box);
    if (!picture.fitSize(box.right - box.left, box.bottom - box.top))
        return;
    if (HBITMAP bitmap = picture.createBitmap()) {
        // The control gets the new bitmap before the old one is deleted, so it never shows a freed
        // handle.
        SendMessageA(preview, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
        if (m_preview)
            DeleteObject(m_preview);
        m_preview = bitmap;
    }
    char text[128];
    // Whole kilobytes, rounded down: 2047 bytes show as 1 KB, and a size that could not be read
    // shows as 0.
    std::snprintf(text, sizeof text, "그림 크기 : %d x %d\r\n크기 : %lld KB", width, height,
        bytes < 0 ? 0LL : bytes >> 10);
    SetDlgItemTextA(panel, kSizeText, text);
}

void AddPictureDialog::onFolderChange(HWND panel)
{
    if (!m_firstFolderChange)
        return;
    m_firstFolderChange = false;
    // Done once, so a size the user drags later survives a change of folder; SWP_NOMOVE makes the
    // two zeros irrelevant.
    SetWindowPos(GetParent(panel), nullptr, 0, 0, kDialogWidth, kDialogHeight, SWP_NOMOVE | SWP_NOOWNERZORDER);
}

void AddPictureDialog::pickColour(HWND panel)
{
    HWND fileDialog = GetParent(panel);
    CHOOSECOLORA chooser { fileDialog, 0, customColours().data(), CC_FULLOPEN | CC_ANYCOLOR };
    if (!ChooseColorA(&chooser))
        return;
    // No file is chosen on this way out, so the flag is what tells doModal and result() that IDOK
    // stands for a colour.
    m_solidColour = true;
    m_colour = chooser.rgbResult;
    EndDialog(fileDialog, IDOK);
}

#pragma once

// The common file dialogs, GetOpenFileNameA and GetSaveFileNameA. Who shows
// them is replaceable, as with message boxes: the Qt back end installs its
// file dialog, tests install a ScriptedFileDialog, and with none installed a
// dialog is cancelled at once. The rules around the user's answer are kept
// here, the same for every runner: a saved name without an extension takes
// the default one, and with OFN_OVERWRITEPROMPT a file that exists is
// replaced only when the user says yes to a message box (platform/base
// MessageBoxA); no asks again. Installing is any thread; a dialog runs on the
// window thread of its owner.

#include "platform/ui/Dialog.h"
#include "platform/ui/Window.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004; // accepted: there is no read-only box
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_EXPLORER = 0x00080000; // accepted: every dialog is one
constexpr DWORD OFN_ENABLESIZING = 0x00800000; // accepted: every dialog sizes

// The hook of an open dialog is the dialog procedure of the panel made from
// lpTemplateName (a WS_CHILD template) as a child of the dialog's window; it
// gets WM_INITDIALOG with the OPENFILENAMEA as lParam, then the dialog's
// events as WM_NOTIFY with an OFNOTIFYA whose hwndFrom is the dialog's
// window. It asks that window for the selection with CDM_GETFILEPATH and
// CDM_GETFOLDERPATH (wParam the buffer's bytes, lParam the buffer; the
// result is the bytes the text needs, its NUL included, and the text is
// written only when they fit), and may end the dialog with EndDialog on it:
// the call then returns TRUE for IDOK (FALSE for any other result), with
// lpstrFile as it was.
using LPOFNHOOKPROC = DLGPROC;

constexpr UINT CDN_INITDONE = static_cast<UINT>(-601);
constexpr UINT CDN_SELCHANGE = static_cast<UINT>(-602);
constexpr UINT CDN_FOLDERCHANGE = static_cast<UINT>(-603);
constexpr UINT CDN_FILEOK = static_cast<UINT>(-606);
constexpr UINT CDM_GETFILEPATH = WM_USER + 101;
constexpr UINT CDM_GETFOLDERPATH = WM_USER + 102;

struct OPENFILENAMEA {
    HWND hwndOwner;
    // Pairs of a description and its patterns ("*.kvz", or several joined
    // by ';'), each ending in a NUL, the list ending in one more; null: none.
    LPCSTR lpstrFilter;
    DWORD nFilterIndex; // 1 the first pair; set to the pair chosen
    // Receives the chosen path (CP949); with OFN_ALLOWMULTISELECT and several
    // files, the folder and then each file's name, each NUL-terminated, with
    // one more NUL at the end. May be null when paths is given.
    LPSTR lpstrFile;
    DWORD nMaxFile; // bytes of lpstrFile, its NUL included
    DWORD Flags;
    LPCSTR lpstrDefExt; // without the dot; null: none
    LPCSTR lpstrInitialDir = nullptr; // CP949: a folder, or a file whose folder it is; null: the runner's choice
    LPCSTR lpstrTitle = nullptr; // CP949; null: "열기" or "다른 이름으로 저장"
    LPOFNHOOKPROC lpfnHook = nullptr; // with OFN_ENABLEHOOK and OFN_ENABLETEMPLATE
    LPCSTR lpTemplateName = nullptr; // MAKEINTRESOURCEA
    LPARAM lCustData = 0; // for the hook
    // Not null: receives the full path of every file chosen, however many and
    // however long, and lpstrFile need not hold them.
    std::vector<std::string>* paths = nullptr;
};

struct OFNOTIFYA {
    NMHDR hdr;
    OPENFILENAMEA* lpOFN;
    LPSTR pszFile; // null
};

// TRUE with the path in lpstrFile and the filter chosen in nFilterIndex;
// FALSE when cancelled, when the paths do not fit, or when the hook's panel
// cannot be made.
BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);

struct FileFilter {
    std::string description; // CP949
    std::vector<std::string> patterns; // CP949, "*.kvz"
};

// What a runner shows.
// What a runner tells a dialog with a hook, and the panel it shows beside
// its list. The layer owns it for the length of one dialog.
class FileDialogEvents {
public:
    virtual ~FileDialogEvents() = default;
    // The window that stands for the dialog: the hook may resize it (the
    // runner follows its size) and end it.
    virtual HWND frame() const = 0;
    // The hook's panel, a child of frame at its top left.
    virtual HWND panel() const = 0;
    // The user selected path (CP949; empty: no file).
    virtual void selectionChanged(const std::string& path) = 0;
    // The list shows folder (CP949); the first call comes when the dialog shows.
    virtual void folderChanged(const std::string& folder) = 0;
    // Whether the hook ended the dialog, and with what.
    virtual std::optional<INT_PTR> ended() const = 0;
};

// What a runner shows.
struct FileDialogRequest {
    bool save;
    HWND owner;
    std::vector<FileFilter> filters;
    int filterIndex; // 0-based, within filters (0 when there are none)
    std::string defaultExtension; // CP949, without the dot
    std::string initialPath; // CP949: the name chosen last when it asks again; empty at first
    std::string initialFolder = {}; // CP949: a folder, or a file whose folder it is; empty: the runner's choice
    std::string title = {}; // CP949; empty: the runner's own
    bool multiSelect = false;
    FileDialogEvents* events = nullptr; // null without a hook
};

struct FileDialogAnswer {
    std::string path; // CP949: the first file chosen
    int filterIndex; // 0-based
    std::vector<std::string> morePaths = {}; // CP949: the others, with multiple selection
};

// Shows the dialog until the user chooses (an answer) or cancels (nothing).
using FileDialogRunner = std::function<std::optional<FileDialogAnswer>(const FileDialogRequest& request)>;
// Installs runner (an empty one restores cancelling); returns the previous one.
FileDialogRunner setFileDialogRunner(FileDialogRunner runner);

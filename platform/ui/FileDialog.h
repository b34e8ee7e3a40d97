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

#include "platform/ui/Window.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004; // accepted: there is no read-only box

struct OPENFILENAMEA {
    HWND hwndOwner;
    // Pairs of a description and its patterns ("*.kvz", or several joined
    // by ';'), each ending in a NUL, the list ending in one more; null: none.
    LPCSTR lpstrFilter;
    DWORD nFilterIndex; // 1 the first pair; set to the pair chosen
    LPSTR lpstrFile; // receives the chosen path (CP949)
    DWORD nMaxFile; // bytes of lpstrFile, its NUL included
    DWORD Flags;
    LPCSTR lpstrDefExt; // without the dot; null: none
    LPCSTR lpstrInitialDir; // CP949: a folder, or a file whose folder it is; null: none
};

// TRUE with the path in lpstrFile and the filter chosen in nFilterIndex;
// FALSE when cancelled or when the path does not fit.
BOOL GetOpenFileNameA(OPENFILENAMEA* dialog);
BOOL GetSaveFileNameA(OPENFILENAMEA* dialog);

struct FileFilter {
    std::string description; // CP949
    std::vector<std::string> patterns; // CP949, "*.kvz"
};

// What a runner shows.
struct FileDialogRequest {
    bool save;
    HWND owner;
    std::vector<FileFilter> filters;
    int filterIndex; // 0-based, within filters (0 when there are none)
    std::string defaultExtension; // CP949, without the dot
    std::string initialPath; // CP949: the name chosen last when it asks again; empty at first
    std::string initialFolder; // CP949: as the caller gave it; empty: none
};

struct FileDialogAnswer {
    std::string path; // CP949
    int filterIndex; // 0-based
};

// Shows the dialog until the user chooses (an answer) or cancels (nothing).
using FileDialogRunner = std::function<std::optional<FileDialogAnswer>(const FileDialogRequest& request)>;
// Installs runner (an empty one restores cancelling); returns the previous one.
FileDialogRunner setFileDialogRunner(FileDialogRunner runner);

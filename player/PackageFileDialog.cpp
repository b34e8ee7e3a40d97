/*
 * Fills an OPENFILENAMEA for either direction and runs the system's modal open or save dialog on
 * it.
 */
#include "player/PackageFileDialog.h"

#include "platform/ui/FileDialog.h"

namespace {

// Pairs of label and pattern, each closed by a zero; the literal's own terminator adds the second
// zero that ends the list.
constexpr char kPackageFilter[] = "Vuzo Files (*.kvz)\0*.kvz\0All Files (*.*)\0*.*\0";
constexpr DWORD kMaxPath = 1024;

} // namespace

bool choosePackageFile(HWND owner, bool save, std::string& path)
{
    char chosen[kMaxPath] = {};
    OPENFILENAMEA dialog {};
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kPackageFilter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = chosen;
    dialog.nMaxFile = kMaxPath;
    dialog.Flags = OFN_HIDEREADONLY | (save ? OFN_OVERWRITEPROMPT : 0);
    dialog.lpstrDefExt = "kvz";
    if (!(save ? GetSaveFileNameA(&dialog) : GetOpenFileNameA(&dialog)))
        return false;
    // Reached only after a choice, so a cancel leaves the caller's path untouched.
    path = chosen;
    return true;
}

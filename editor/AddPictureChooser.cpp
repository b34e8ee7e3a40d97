/*
 * Runs the dialog for one picture and hands back the name under which the item cache fetched the
 * chosen source.
 */
#include "editor/AddPictureChooser.h"

#include "editor/AddPictureDialog.h"
#include "engine/document/Document.h"
#include "engine/scene/ItemCache.h"
#include "platform/base/MessageBox.h"

bool AddPictureChooser::choosePicture(HWND owner, const std::string& current, std::string& picked)
{
    AddPictureDialog dialog(current, false);
    if (dialog.doModal(owner) != IDOK)
        return false;
    const std::string source = dialog.result();
    ItemCache* cache = m_document.itemCache();
    std::string name;
    if (!cache || !cache->fetch(source.c_str(), "", &name)) {
        MessageBoxA(owner, kAddPictureFailed, "Vuzo", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Written only on success: a cancel or a failed fetch leaves the caller's string untouched.
    picked = name;
    return true;
}

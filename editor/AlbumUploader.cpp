/*
 * Posts the album to the action of an HTML form through the host browser. uploadEx stops playback
 * and stores the slide, checks the form, has writePackage save the album and read it back as
 * bytes, then joins these with the form's fields into a multipart body. A failed check is told in
 * a message box and answers 0; 1 means that navigate did not fail.
 */
#include "editor/AlbumUploader.h"

#include "editor/AlbumFiles.h"
#include "editor/CZestraOrvelCtl.h"
#include "editor/ControlSite.h"
#include "editor/HtmlForm.h"
#include "editor/QV_UploadDlg.h"
#include "editor/UploadBody.h"
#include "engine/document/Document.h"
#include "engine/document/PlaybackControl.h"
#include "engine/scene/Package.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/Session.h"
#include "platform/base/Files.h"
#include "platform/base/MessageBox.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"

#include <random>

namespace {

constexpr const char* kCaption = "Vuzo";

// The form's action or target; empty when the form has none.
std::string formText(IHTMLFormElement& form, HRESULT (IHTMLFormElement::*get)(BSTR*))
{
    BSTR text = nullptr;
    const HRESULT hr = (form.*get)(&text);
    // Adopted before the result is checked, so the string is freed on either outcome.
    Bstr owned = Bstr::adopt(text);
    return hr == S_OK ? bstrToCp949(owned.get()) : std::string();
}

// The control's class id in the registry form, without its braces.
std::string ownClassId()
{
    const std::string braced = guidToString(CLSID_ZestraOrvelCtl);
    // Cuts the first and last character: the 38 of the braced form become 36.
    return braced.substr(1, braced.size() - 2);
}

} // namespace

AlbumUploader::AlbumUploader(AlbumUploadLinks links)
    : m_links(links)
{
}

LONG AlbumUploader::refuse(const char* text)
{
    MessageBoxA(m_links.control, text, kCaption, MB_ICONINFORMATION);
    return 0;
}

bool AlbumUploader::writePackage(std::vector<BYTE>& bytes)
{
    Document& document = *m_links.document;
    char work[kPathBufferSize];
    getWorkDir(work);
    // A folder of the call's own: controls of one process never meet, and
    // the package goes with it on every path.
    TempFolder folder;
    // The comma discards the 0 from refuse() once its message is shown and makes the answer false.
    if (!document.package() || !folder.create(work, "upload"))
        return refuse(kNoPackage), false;
    const std::string path = folder.file("upload.kvz");
    if (!writeAlbumPackage(document, m_links.strip, path, true))
        return refuse(kNoPackage), false;
    // Checked ahead of the read so that an oversized package gets its own message; a size equal to
    // the limit still passes.
    if (fileSize(path) > static_cast<long long>(kMaxUploadPackageBytes))
        return refuse(kTooLarge), false;
    FileBytes read = readWholeFile(path, kMaxUploadPackageBytes);
    if (!read.ok())
        return refuse(kNoPackage), false;
    bytes = std::move(read.bytes);
    return true;
}

LONG AlbumUploader::uploadEx(IDispatch* form)
{
    Document& document = *m_links.document;
    if (document.albumDocument().sceneCount() == 0) {
        MessageBoxA(m_links.control, kEmptyAlbum, nullptr, MB_OK);
        return 0;
    }
    // The slide is stored from a still album.
    if (PlaybackControl* playback = document.playbackControl())
        playback->stop(false);
    document.stopPlayback();
    if (QV_RootComponent* slide = document.slide())
        slide->saveScene();
    BrowserVersion version;
    // An unknown version becomes zero, which turns base64 off below.
    if (!m_links.site || m_links.site->browserVersion(&version) != S_OK)
        version = {};
    ComPtr<IHTMLFormElement> page;
    if (form)
        page = ComPtr<IUnknown>(form).query<IHTMLFormElement>();
    if (!page)
        return refuse(kNotAForm);
    const std::string action = formText(*page.get(), &IHTMLFormElement::get_action);
    if (action.empty())
        return refuse(kNoAction);

    QV_UploadDlg progress;
    progress.show(m_links.control);
    std::vector<BYTE> package;
    // writePackage has already shown the reason, so no second message follows.
    if (!writePackage(package))
        return 0;
    const UploadFields fields = collectUploadFields(*page.get(), ownClassId());
    // A multipart boundary must not occur in the data it separates, hence the choice is made with
    // fields and package at hand.
    const std::string boundary = chooseBoundary(fields, package, std::random_device {}());
    // Only version 5.50 gets base64; 5.0 and 6.0, for example, do not.
    const bool base64 = version.major == 5 && version.minor == 50;
    // Body and headers are kept in members, so they outlive this call and the navigation it
    // starts.
    m_postData = buildUploadBody(fields, package, base64, boundary);
    m_postHeaders = "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n";
    progress.destroy();

    HostBrowser* browser = m_links.site ? m_links.site->hostBrowser() : nullptr;
    if (!browser)
        return refuse(kNoBrowser);
    const std::string target = formText(*page.get(), &IHTMLFormElement::get_target);
    if (FAILED(browser->navigate(action, target, m_postData, m_postHeaders)))
        return refuse(kRefused);
    return 1;
}

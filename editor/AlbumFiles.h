#pragma once

// The editor's file commands: closing the album, the question whether to
// save it (and the save), opening a package through the open dialog or from
// a URL or local file, and the folder remembered for the dialogs. Made by
// the editor control's parts with what it links; window thread only.

#include "editor/ControlParts.h"

#include <functional>
#include <string>

class CSlideWnd;
class ControlSite;
class Document;

// What the commands reach; every pointer borrowed from the control, which
// outlives the commands. A missing strip or site leaves its steps out.
struct AlbumFileLinks {
    Document* document = nullptr;
    HWND control = nullptr; // owns the message boxes
    CSlideWnd* strip = nullptr;
    ControlSite* site = nullptr; // downloads for openAlbumURL; none: URLs are not opened
    std::function<void()> refreshTools;
};

class AlbumFiles final : public FileCommands {
public:
    static constexpr const char* kQuestion = "변경된 내용을 저장하시겠습니까?";
    static constexpr const char* kLoadFailed = "URL에서 파일을 로드하지 못했습니다";
    static constexpr const char* kLastOpenValue = "LastOpenKVZPath";

    explicit AlbumFiles(AlbumFileLinks links);

    // Empties the editor, after the question unless noPrompt; false when the
    // user kept the album (or its save failed).
    bool closeAlbum(bool noPrompt);
    // Asks question with buttons (MB_YESNO or MB_YESNOCANCEL); true when the
    // caller may go on: saved, or not wanted. A save that fails, a cancelled
    // save dialog and Cancel answer false, with the modified marks kept.
    bool confirmSave(const std::string& question, UINT buttons);

    // FileCommands: an "http://" URL is downloaded into a temporary file of
    // its own, a local file is opened in place, anything else is refused.
    void openAlbumURL(const std::string& url) override;
    HRESULT openAlbumFile() override;
    // The question with Yes, No and Cancel: S_OK to go on, S_FALSE cancelled.
    HRESULT confirmSave() override;

    // The package last opened or saved through a dialog; empty for a new
    // album and one opened from a URL.
    const std::string& albumPath() const { return m_albumPath; }

private:
    bool modified() const;
    void restoreMarks(bool slideWasModified);
    void clearMarks();
    // The package at source into the editor; false, with the editor empty,
    // when it does not open.
    bool openPackage(const std::string& source);
    void stopPlaying();
    void focusCanvas();

    AlbumFileLinks m_links;
    std::string m_albumPath;
};

// Writes the album into a package at path with its local music and the
// canvas size stamped; upload as Package::save takes it.
bool writeAlbumPackage(Document& document, CSlideWnd* strip, const std::string& path, bool upload);

// The registry value LastOpenKVZPath (at most 512 bytes; empty when absent).
std::string readLastOpenPath();
void writeLastOpenPath(const std::string& path);

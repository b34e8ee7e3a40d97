#pragma once

// The upload: the album saved as a package of the call's own in the work
// folder, the page's form and the package built into a multipart body in
// memory, and the page's browser sent to the form's action with it. The
// last body and headers stay until the next upload, as the browser may read
// them. Made by the editor control's parts; window thread only.

#include "editor/ControlParts.h"

#include <string>
#include <vector>

class CSlideWnd;
class ControlSite;
class Document;

struct AlbumUploadLinks {
    Document* document = nullptr;
    HWND control = nullptr; // owns the message boxes and the progress box
    CSlideWnd* strip = nullptr; // may be null
    ControlSite* site = nullptr; // the browser and its version; may be null
};

class AlbumUploader final : public AlbumUpload {
public:
    static constexpr const char* kEmptyAlbum = "빈 앨범입니다. 앨범을 작성하세요";
    static constexpr const char* kNotAForm = "UploadEx() 메소드의 파라미터가 HTML 폼 객체가 아닙니다.";
    static constexpr const char* kNoAction = "<FORM>에 action 속성이 없습니다.";
    static constexpr const char* kTooLarge = "파일 크기는 3MB를 넘을 수 없습니다";
    static constexpr const char* kNoPackage = "업로드할 앨범 파일을 만들지 못했습니다";
    static constexpr const char* kNoBrowser = "앨범을 보낼 브라우저가 없습니다";
    static constexpr const char* kRefused = "브라우저가 앨범을 보내지 못했습니다";

    explicit AlbumUploader(AlbumUploadLinks links);

    // 1 when the browser took the request, 0 (after a message) otherwise.
    LONG uploadEx(IDispatch* form) override;

    const std::vector<BYTE>& postData() const { return m_postData; }
    const std::string& postHeaders() const { return m_postHeaders; }

private:
    // The package written and read back; false after its message.
    bool writePackage(std::vector<BYTE>& bytes);
    LONG refuse(const char* text);

    AlbumUploadLinks m_links;
    std::vector<BYTE> m_postData;
    std::string m_postHeaders;
};

#pragma once

// The slide clipboard: copies the strip's selected scenes onto the clipboard
// as one "<copy>" fragment of "scene" elements and pastes such a fragment as
// new slides, each with its own copy of its picture. Made by the editor
// control beside the strip, which it borrows with everything else; window
// thread only.

#include "editor/SlideStripSeams.h"
#include "platform/xml/XmlDom.h"

#include <cstddef>
#include <string>

class CSlideWnd;
class ContentDoc;
class ItemCache;
class QV_Component;

// What the clipboard works on; every pointer borrowed, the strip and the
// album required.
struct SlideClipboardLinks {
    CSlideWnd* strip = nullptr;
    ContentDoc* album = nullptr;
    ItemCache* itemCache = nullptr; // null: pasted pictures keep their names
    SlideStripSlide* slide = nullptr;
    SlideStripHost* host = nullptr;
    QV_Component* itemParent = nullptr; // the slide that pasted items are made for
    UINT format = 0; // the registered "QV_Slide" format
};

class SlideClipboardStore final : public SlideClipboard {
public:
    // A pasted fragment longer than this is refused unread: a scene holds
    // names and numbers, never picture bytes.
    static constexpr std::size_t kMaxFragmentBytes = std::size_t { 4 } << 20;
    // Shown once for a paste that left slides out.
    static constexpr const char* kRefusedPicture = "그림의 위치가 올바르지 않은 슬라이드는 붙여넣지 않았습니다.";

    explicit SlideClipboardStore(const SlideClipboardLinks& links);

    void copySlides() override;
    void cutSlides() override;
    void pasteSlides() override;
    bool canPaste() override;

    // The fragment of the strip's selection, in the order of the selection.
    std::string fragment() const;

private:
    // False for a scene whose picture names anything but a work-folder
    // file, a web address or a colour.
    static bool acceptablePicture(const XmlNode& scene);
    // The picture becomes a new copy of its file in the work folder.
    void copyPicture(XmlNode& scene) const;
    void pasteFragment(const std::string& text);

    SlideClipboardLinks m_links;
};

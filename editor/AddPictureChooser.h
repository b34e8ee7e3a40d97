#pragma once

// The slide property dialog's change of picture: the add-picture dialog on
// the slide's current source, the picked file fetched into the document's
// work folder through its item cache. Owned beside the strip of the
// document it fetches for; window thread only.

#include "editor/SlidePropertyChoosers.h"

class Document;

class AddPictureChooser final : public SlidePictureChooser {
public:
    // document (borrowed) outlives the chooser; its item cache is looked up
    // at each choice, as it exists only once the document is initialised.
    explicit AddPictureChooser(Document& document)
        : m_document(document)
    {
    }

    // A fetch that fails is reported over owner and picks nothing.
    bool choosePicture(HWND owner, const std::string& current, std::string& picked) override;

private:
    Document& m_document;
};

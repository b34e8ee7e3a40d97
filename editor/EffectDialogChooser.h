#pragma once

// The effect dialog as the property dialogs open it: the slide dialog's
// image effect and transition (kinds 2 and 3), previewed on the slides'
// pictures, the clip-art dialog's motion (kind 0) and the text-box dialog's
// animation and character effect (kinds 0 and 1). Made by the editor
// control beside the dialogs that borrow it; window thread only.

#include "editor/EffectCatalogue.h"
#include "editor/QV_CAPropertyDlg.h"
#include "editor/QV_TBPropertyDlg.h"
#include "editor/SlidePropertyChoosers.h"

class QV_TextManager;
class QV_TextBox;

class EffectDialogChooser final : public SlideEffectChooser, public MotionEffectChooser {
public:
    // textSource (the document's, may be null) and catalogue outlive the chooser.
    explicit EffectDialogChooser(QV_TextManager* textSource,
        const EffectCatalogue& catalogue = EffectCatalogue::registries());

    std::string describe(int kind, const std::string& name) override;
    bool chooseEffect(HWND owner, int kind, const std::string& current, const ImageSurface* picture1,
        const ImageSurface* picture2, std::string& chosen) override;
    bool choose(HWND owner, std::string& name) override;

    // The text-box dialog's seam, calling chooseTextEffect; it borrows this
    // chooser.
    TextEffectChooser textEffectChooser();
    // Kind 0 the box's animation, 1 its character effect, previewed with the
    // box's document's glyphs. On OK the box's block of that kind takes the
    // chosen effect (made through the motion kit when there is none); "null"
    // removes the block. Either marks the box modified.
    void chooseTextEffect(QV_TextBox& box, int kind, HWND owner);

private:
    bool runDialog(HWND owner, int kind, const std::string& current, QV_TextManager* textSource,
        const ImageSurface* picture1, const ImageSurface* picture2, std::string& chosen);

    QV_TextManager* m_textSource; // the document's
    const EffectCatalogue& m_catalogue;
};

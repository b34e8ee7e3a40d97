#pragma once

// The effect dialog as the property dialogs open it: the slide dialog's
// image effect and transition (kinds 2 and 3), previewed on the slides'
// pictures, and the clip-art dialog's motion (kind 0). Made by the editor
// control beside the dialogs that borrow it; window thread only.

#include "editor/EffectCatalogue.h"
#include "editor/QV_CAPropertyDlg.h"
#include "editor/SlidePropertyChoosers.h"

class QV_TextManager;

class EffectDialogChooser final : public SlideEffectChooser, public MotionEffectChooser {
public:
    // textSource (the document's, may be null) and catalogue outlive the chooser.
    explicit EffectDialogChooser(QV_TextManager* textSource,
        const EffectCatalogue& catalogue = EffectCatalogue::registries());

    std::string describe(int kind, const std::string& name) override;
    bool chooseEffect(HWND owner, int kind, const std::string& current, const ImageSurface* picture1,
        const ImageSurface* picture2, std::string& chosen) override;
    bool choose(HWND owner, std::string& name) override;

private:
    QV_TextManager* m_textSource; // the document's
    const EffectCatalogue& m_catalogue;
};

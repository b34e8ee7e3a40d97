/*
 * Runs the modal effect dialog and hands back the chosen name, or stores it in a text box. Both
 * the general and the text box routes end in runDialog, which writes its result only when the
 * dialog closes with IDOK; a cancelled dialog therefore leaves the caller's data as it was.
 */
#include "editor/EffectDialogChooser.h"

#include "editor/QV_EffectDlg.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/QV_TextBox.h"

#include <memory>

EffectDialogChooser::EffectDialogChooser(QV_TextManager* textSource, const EffectCatalogue& catalogue)
    : m_textSource(textSource)
    , m_catalogue(catalogue)
{
}

std::string EffectDialogChooser::describe(int kind, const std::string& name)
{
    return m_catalogue.describe(kind, name);
}

bool EffectDialogChooser::runDialog(HWND owner, int kind, const std::string& current, QV_TextManager* textSource,
    const ImageSurface* picture1, const ImageSurface* picture2, std::string& chosen)
{
    // Without a document's glyphs the text kinds draw with a manager of the
    // dialog's own, so that their preview is never blank.
    std::unique_ptr<QV_TextManager> own;
    const bool text = kind == EffectCatalogue::kAnimater || kind == EffectCatalogue::kShader;
    if (!textSource && text) {
        // own is declared before the dialog, so it is destroyed after it and the borrowed pointer
        // stays valid throughout.
        own = std::make_unique<QV_TextManager>();
        textSource = own.get();
    }
    QV_EffectDlg dialog(kind, owner, current, textSource, picture1, picture2, m_catalogue);
    if (dialog.doModal(owner, 0) != IDOK)
        return false;
    chosen = dialog.resultName();
    return true;
}

bool EffectDialogChooser::chooseEffect(HWND owner, int kind, const std::string& current, const ImageSurface* picture1,
    const ImageSurface* picture2, std::string& chosen)
{
    return runDialog(owner, kind, current, m_textSource, picture1, picture2, chosen);
}

bool EffectDialogChooser::choose(HWND owner, std::string& name)
{
    // The dialog writes to a separate string, so name is both the starting choice and untouched on
    // cancel.
    std::string chosen;
    if (!chooseEffect(owner, EffectCatalogue::kAnimater, name, nullptr, nullptr, chosen))
        return false;
    name = chosen;
    return true;
}

TextEffectChooser EffectDialogChooser::textEffectChooser()
{
    // The returned function captures this, so the chooser must outlive every copy of it.
    return [this](QV_TextBox& box, int kind, HWND owner) { chooseTextEffect(box, kind, owner); };
}

void EffectDialogChooser::chooseTextEffect(QV_TextBox& box, int kind, HWND owner)
{
    const bool animation = kind == EffectCatalogue::kAnimater;
    const std::string current = animation ? box.getMotion() : box.getCharEffect();
    // The box's own manager is preferred; the chooser's is the fallback, and runDialog makes one
    // if both are null.
    QV_TextManager* text = box.textManager() ? box.textManager() : m_textSource;
    std::string chosen;
    if (!runDialog(owner, animation ? EffectCatalogue::kAnimater : EffectCatalogue::kShader, current, text, nullptr,
            nullptr, chosen))
        return;
    // The name "null" means no effect. If the box has no such block already, it returns before
    // setModified, so choosing nothing again does not mark the box as changed.
    if (chosen == "null") {
        if (!(animation ? box.motionBlock() : box.charEffectBlock()))
            return;
        if (animation)
            box.setMotionBlock(nullptr);
        else
            box.setCharEffectBlock(nullptr);
        box.setModified(true);
    } else if (animation) {
        box.setMotion(chosen);
    } else {
        box.setCharEffect(chosen);
    }
}

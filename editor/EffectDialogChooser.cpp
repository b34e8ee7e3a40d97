#include "editor/EffectDialogChooser.h"

#include "editor/QV_EffectDlg.h"

EffectDialogChooser::EffectDialogChooser(QV_TextManager* textSource, const EffectCatalogue& catalogue)
    : m_textSource(textSource)
    , m_catalogue(catalogue)
{
}

std::string EffectDialogChooser::describe(int kind, const std::string& name)
{
    return m_catalogue.describe(kind, name);
}

bool EffectDialogChooser::chooseEffect(HWND owner, int kind, const std::string& current, const ImageSurface* picture1,
    const ImageSurface* picture2, std::string& chosen)
{
    QV_EffectDlg dialog(kind, owner, current, m_textSource, picture1, picture2, m_catalogue);
    if (dialog.doModal(owner, 0) != IDOK)
        return false;
    chosen = dialog.resultName();
    return true;
}

bool EffectDialogChooser::choose(HWND owner, std::string& name)
{
    std::string chosen;
    if (!chooseEffect(owner, EffectCatalogue::kAnimater, name, nullptr, nullptr, chosen))
        return false;
    name = chosen;
    return true;
}

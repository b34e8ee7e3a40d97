#pragma once

// The effect dialog: a tree of the effects of one kind by category, and a
// live preview of the one selected. It chooses a text box's animation
// (kind 0) or character effect (1), a slide's image effect (2) or a
// transition (3). Made on the opener's stack; window thread only.

#include "editor/BitmapButton.h"
#include "editor/EffectCatalogue.h"
#include "editor/VuzoDlgBase.h"
#include "platform/ui/TreeViewControl.h"

#include <memory>
#include <string>
#include <vector>

class ImageSurface;
class QV_PreviewWnd;
class QV_TextManager;

class QV_EffectDlg : public QV_VuzoDlgBase<QV_EffectDlg> {
public:
    static constexpr int kTree = 12345;
    static constexpr int kRemove = 12346;
    // The name of no effect, which Remove chooses.
    static constexpr const char* kNoEffect = "null";

    // current: the name selected and previewed first. textSource (the
    // document's text manager, may be null), the pictures (may be null) and
    // catalogue are borrowed for the dialog's life.
    QV_EffectDlg(int kind, HWND parent, std::string current, QV_TextManager* textSource, const ImageSurface* picture1,
        const ImageSurface* picture2, const EffectCatalogue& catalogue = EffectCatalogue::registries());
    ~QV_EffectDlg();

    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

    // The chosen effect, after OK or a double click on one.
    const std::string& resultName() const { return m_resultName; }
    const std::string& currentName() const { return m_currentName; }
    std::string resultDescription() const { return m_catalogue.describe(m_kind, m_resultName); }
    // Between WM_INITDIALOG and the destructor.
    QV_PreviewWnd* preview() const { return m_preview.get(); }
    HWND tree() const { return m_tree; }
    // The name an item of the tree holds; empty for a category or "전체".
    std::string nameOf(LPARAM itemData) const;

private:
    void onInitDialog();
    // The categories' items under all; the last item of current's name.
    HTREEITEM fillTree(HTREEITEM all);
    HTREEITEM addItem(HTREEITEM parent, const std::string& text, const std::string& name);
    void onSelectionChanged(LPARAM itemData, bool hasChildren);
    void onDoubleClick();
    bool onNotify(const NMHDR& header);
    bool onCommand(WORD id, WORD code);
    void paint();

    const int m_kind;
    QV_TextManager* const m_textSource; // the document's
    const ImageSurface* const m_picture1; // the opener's
    const ImageSurface* const m_picture2;
    const EffectCatalogue& m_catalogue;
    std::string m_resultName;
    std::string m_currentName;
    // The names the tree's items hold, by item data - 1.
    std::vector<std::string> m_names;
    HWND m_tree = nullptr;
    BitmapButton m_remove;
    std::unique_ptr<QV_PreviewWnd> m_preview;
};

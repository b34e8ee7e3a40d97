#pragma once

// The edit view of a clip-art item: while the item is active it takes the
// keys (Tab, the arrows with and without Shift, Delete), starts moves on a
// press, opens the property dialog on a double click and shows the item's
// menu (216) on a right click, and runs that menu's commands. Made by the
// item for itself through the installed maker and owned by it; window
// thread only.

#include "engine/scene/QV_ClipArtView.h"
#include "platform/base/Module.h"

#include <functional>

class MotionEffectChooser;
class QV_RootComponent;

// The tool panel host's side that the view calls.
class ClipArtPanels {
public:
    virtual ~ClipArtPanels() = default;
    virtual void refresh() = 0;
    // Shows panel id (131: the animation settings of the selected item).
    virtual void showPanel(int id) = 0;
};

// Runs the property dialog for item modally over owner; true on OK, with
// the item changed.
class ClipArtPropertyRunner {
public:
    virtual ~ClipArtPropertyRunner() = default;
    virtual bool run(HWND owner, QV_ClipArt& item) = 0;
};

// The panels of the control whose slide holds item; null for none.
using ClipArtPanelsFinder = std::function<ClipArtPanels*(QV_ClipArt& item)>;

// What every clip-art edit view reaches; borrowed for the process, except
// the panels, which are found per item so that each control's items reach
// its own. A null runner runs QV_CAPropertyDlg, with the effect dialog
// behind its change button when effects is set.
struct CAEditViewParts {
    ClipArtPanelsFinder panels;
    ClipArtPropertyRunner* properties = nullptr;
    MotionEffectChooser* effects = nullptr;
    HINSTANCE module = nullptr; // whose menu 216 is loaded
};

class QV_CAEditView : public QV_ClipArtView {
public:
    static constexpr UINT kFreeRotation = 32807;
    static constexpr UINT kOriginalSize = 32840;
    static constexpr UINT kAnimation = 32842;
    static constexpr UINT kToFront = 32849;
    static constexpr UINT kToBack = 32850;
    static constexpr UINT kForward = 32851;
    static constexpr UINT kBackward = 32852;
    static constexpr UINT kProperties = 32856;
    static constexpr UINT kDeleteItem = 32859;
    static constexpr UINT kCopy = 57634;
    static constexpr UINT kCut = 57635;
    static constexpr UINT kPaste = 57637;
    static constexpr int kMenu = 216;
    static constexpr int kAnimationPanel = 131;
    static constexpr const char* kDeleteQuestion = "아이템을 삭제하시겠습니까?";

    explicit QV_CAEditView(QV_ClipArt& item);

    // Installs the parts and makes this the view of every new item.
    static void install(const CAEditViewParts& parts);
    static std::unique_ptr<QV_ClipArtView> make(QV_ClipArt& item);

    // Deleting, cutting and pasting may delete the item and this view with it.
    void onCommand(UINT command);
    void showProperties();

    void onKeyDown(const QV_KeyEvent& event) override;
    void setSelected(bool selected) override;
    void showContextMenu(bool show, int x, int y, UINT command) override;
    void onLButtonDblClk(const QV_MouseEvent& event) override;
    void onLButtonDown(const QV_MouseEvent& event) override;
    void onRButtonUp(const QV_MouseEvent& event) override;

private:
    // The slide the item stands on; null for an item on no slide.
    QV_RootComponent* slide() const;
    void trackMenu(int x, int y);
    bool reorder(UINT command);
    void confirmDelete();
    void redraw(bool erase) const;
    ClipArtPanels* panels() const;
};

#pragma once

// The clip-art property dialog: when the item appears, its motion's timing,
// whether it sticks to the background picture, and its transparency. Made
// on the opener's stack for one item, which outlives it; window thread.

#include "editor/BitmapButton.h"
#include "editor/VuzoDlgBase.h"

#include <string>

class QV_ClipArt;

// The effect dialog as the property dialog opens it for the item's motion:
// true on OK with the chosen motion's name in name.
class MotionEffectChooser {
public:
    virtual ~MotionEffectChooser() = default;
    virtual bool choose(HWND owner, std::string& name) = 0;
};

class QV_CAPropertyDlg : public QV_VuzoDlgBase<QV_CAPropertyDlg> {
public:
    static constexpr int kAttachBox = 12345;
    static constexpr int kChangeButton = 12346;
    static constexpr int kEndlessBox = 12348;

    // chooser: the effect dialog behind the change button; null leaves the
    // button out.
    explicit QV_CAPropertyDlg(QV_ClipArt& item, MotionEffectChooser* chooser = nullptr);
    ~QV_CAPropertyDlg();

    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

    // The transparency percentage shown for an alpha, and the alpha a typed
    // percentage gives (held to 0..100 first).
    static int transparencyOf(int alpha);
    static int alphaOf(int transparency);

    HWND field(int which) const { return m_fields[which]; }
    enum Field { kAttach, kName, kStart, kAnimation, kDuration, kRepeat, kEndless, kInterval, kTransparency, kFieldCount };

private:
    void createControls();
    void fillFields();
    void onAttachClicked();
    void onEndlessClicked();
    void onChangeClicked();
    void onOK();
    void paint();
    bool checked(Field which) const;
    void setText(Field which, const std::string& text) const;
    std::string text(Field which) const;
    // Enables the fields the attach box locks, the repeat count unless endless.
    void enableAnimationFields(bool enable) const;

    QV_ClipArt& m_item;
    MotionEffectChooser* m_chooser; // borrowed, may be null
    HWND m_fields[kFieldCount] {};
    BitmapButton m_changeButton;
    HBRUSH m_panelBrush = nullptr; // owned
};

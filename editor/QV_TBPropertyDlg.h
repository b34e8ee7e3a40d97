#pragma once

// The text box's property dialog: whether the box is fixed to the slide's
// background picture, the timing, unit and stagger of its animation (which
// its character effect shares), and its transparency; the names of both
// effects, each with a button to the effect dialog. The text-box edit view
// runs it modally on its stack; the box outlives it. Window thread only.

#include "editor/QV_TBEditView.h"
#include "editor/VuzoDlgBase.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>

class BitmapButton;
class EffectBlock;
class QV_TextBox;

// Opens the effect dialog over owner for the box's animation (kind 0) or
// character effect (kind 1).
using TextEffectChooser = std::function<void(QV_TextBox& box, int kind, HWND owner)>;

class QV_TBPropertyDlg final : public QV_VuzoDlgBase<QV_TBPropertyDlg> {
public:
    static constexpr int kAttachCheck = 12344;
    static constexpr int kKindCombo = 12345;
    static constexpr int kChangeAnimation = 12346;
    static constexpr int kChangeEffect = 12347;
    static constexpr int kInfiniteCheck = 12348;
    enum Field {
        kAttach,
        kStart,
        kAnimationName,
        kEffectName,
        kDuration,
        kRepeat,
        kInfinite,
        kInterval,
        kUnit,
        kKind,
        kMethod,
        kTransparency,
        kFieldCount
    };

    // The title "B_TEXTBOX_TITLE" over the box's window's parent.
    explicit QV_TBPropertyDlg(QV_TextBox& box, TextEffectChooser chooser = {});
    ~QV_TBPropertyDlg();

    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
    HWND field(Field f) const { return m_fields[static_cast<std::size_t>(f)]; }
    // How many methods the registry describes (the method list's items).
    int methodCount() const { return m_methodCount; }

private:
    void onInit();
    void createControls();
    void fillNames();
    void fillFields();
    void fillBlock(const EffectBlock& block);
    void fillMethods(const EffectBlock* block);
    void onOk();
    void applyTo(EffectBlock& target);
    void toggleAttach();
    void toggleInfinite();
    void onKindChange();
    void chooseEffect(int kind);
    void setBlockFieldsEnabled(bool on);
    void paint();
    void paintCaptions(HDC dc);
    void paintTexts(HDC dc);
    bool colour(HDC dc, HWND control, INT_PTR& result);
    bool checked(Field f) const;
    void check(Field f, bool on);
    EffectBlock* animationBlock() const;
    EffectBlock* effectBlock() const;
    // The animation block, else the character effect block; null with neither.
    EffectBlock* timingBlock() const;

    QV_TextBox& m_box;
    TextEffectChooser m_chooser;
    std::array<HWND, kFieldCount> m_fields {};
    std::unique_ptr<BitmapButton> m_changeAnimation;
    std::unique_ptr<BitmapButton> m_changeEffect;
    HBRUSH m_panelBrush = nullptr;
    int m_methodCount = 0;
};

// The text-box edit view's way to the dialog, with chooser behind its
// change buttons.
class TextBoxPropertyRunner final : public TextBoxProperties {
public:
    explicit TextBoxPropertyRunner(TextEffectChooser chooser = {})
        : m_chooser(std::move(chooser))
    {
    }
    void show(QV_TextBox& box, HWND parent) override;

private:
    TextEffectChooser m_chooser;
};

#pragma once

// The slide property dialog: the play time, the background picture, the
// image and transition effects and the transition's time of one slide or of
// several (a field they differ in shows empty). It edits the fields it is
// given; the opener writes them back into the album. Made on the opener's
// stack; window thread only.

#include "editor/SlidePropertyChoosers.h"
#include "editor/SlideStripSeams.h"
#include "editor/VuzoDlgBase.h"

class QV_RCPropertyDlg : public QV_VuzoDlgBase<QV_RCPropertyDlg> {
public:
    static constexpr int kChangePicture = 12346;
    static constexpr int kChangeImgEffect = 12347;
    static constexpr int kChangeTransEffect = 12348;
    static constexpr int kTransTimeField = 12349;
    static constexpr int kPlayTimeField = 12350;
    static constexpr int kPictureField = 12351;
    static constexpr int kImgEffectField = 12352;
    static constexpr int kTransEffectField = 12353;

    // fields and choosers are borrowed for the dialog's life.
    QV_RCPropertyDlg(HWND parent, SlideProperties& fields, const SlidePropertyChoosers& choosers);

    bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
    // true reads the two time fields into the fields (-1 for an empty field,
    // text without a number, a refused number or a negative time); false
    // shows the fields.
    void updateData(bool save);

private:
    void onInitDialog();
    bool onCommand(WORD id, WORD code);
    void onChangePicture();
    void onChangeEffect(int kind);
    // A play time shorter than the transition becomes the transition's time.
    void checkTimes();
    void paint();
    HWND makeField(const char* className, const RECT& rect, int id);
    void makeButton(BitmapButton& button, const RECT& rect, int id);
    float readTime(int id) const;
    void showTime(int id, float seconds);

    SlideProperties& m_fields;
    SlidePropertyChoosers m_choosers;
    BitmapButton m_changePicture;
    BitmapButton m_changeImgEffect;
    BitmapButton m_changeTransEffect;
};

// The strip's and the edit view's way to the dialog.
class SlidePropertyRunner final : public SlidePropertyDialog {
public:
    explicit SlidePropertyRunner(const SlidePropertyChoosers& choosers)
        : m_choosers(choosers)
    {
    }
    bool run(HWND parent, SlideProperties& fields) override;

private:
    SlidePropertyChoosers m_choosers;
};

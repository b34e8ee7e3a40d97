#pragma once

// The base of the editor's modal property dialogs: one empty template (201)
// that each dialog sizes and fills itself, the frame (a white rounded panel,
// a grey band behind the buttons and a title bitmap), the dialog font, the
// OK and Cancel bitmap buttons and the modal run. A dialog class T derives
// from QV_VuzoDlgBase<T> and answers its messages in
//   bool handleMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);
// returning false for what it leaves to the base (which handles nothing).
// The dialog object lives on the opener's stack; window thread.

#include "editor/BitmapButton.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/GdiFont.h"
#include "platform/ui/Dialog.h"

#include <initializer_list>
#include <string>

// One bitmap button of the frame; an image width of 0 marks a button that
// the dialog does not have.
struct ButtonBitmapInfo {
    std::string bitmapName;
    int imageWidth = 0;
    int controlId = 0;
};

// What the dialogs share, apart from the message routing of QV_VuzoDlgBase.
class VuzoDialogFrame {
public:
    static constexpr int kTemplate = 201;
    // The button sets of the constructor.
    static constexpr int kOkOnly = 0;
    static constexpr int kOkAndCancel = 1;

    VuzoDialogFrame(const VuzoDialogFrame&) = delete;
    VuzoDialogFrame& operator=(const VuzoDialogFrame&) = delete;

    // Sizes the window so that its client area is width x height, at the
    // origin (the window rectangle from AdjustWindowRect with its style).
    void setClientSize(int width, int height);
    // The font, the centring and the buttons; after the window is sized.
    void initFrame();
    // Between BeginPaint and the dialog's own drawing.
    void paintFrame(HDC dc);
    void destroyButtons();
    // A one-pixel 3D frame just outside child's client area.
    void drawControlFrame(HDC dc, HWND child);
    // The width x height part of the named bitmap at (sourceX, 0) to (x, y);
    // nothing when the bitmap cannot be loaded. For the label strips.
    static void drawBitmapPart(HDC dc, const std::string& bitmapName, int sourceX, int width, int height, int x, int y);
    // WM_CTLCOLORSTATIC: the white stock brush into result for the children
    // of ids, so that they sit on the white panel; false for the others.
    bool whiteBackground(LPARAM control, std::initializer_list<int> ids, INT_PTR& result) const;

    HWND window() const { return m_window; }
    HWND parentWindow() const { return m_parent; }
    HFONT font() const { return m_font; }
    const ButtonBitmapInfo& okInfo() const { return m_okInfo; }
    const ButtonBitmapInfo& cancelInfo() const { return m_cancelInfo; }

protected:
    VuzoDialogFrame(HWND parent, std::string titleBitmap, int buttonSet);
    ~VuzoDialogFrame();

    // Runs template 201 modally over owner with proc, this dialog bound to
    // the window from its first message on.
    INT_PTR runModal(HWND owner, LPARAM param, DLGPROC proc);
    // The dialog object of window during its run; null for another window.
    static VuzoDialogFrame* bound(HWND window);
    void unbind() { m_window = nullptr; }

private:
    void makeFont();
    void makeButton(BitmapButton& button, const ButtonBitmapInfo& info, int left, int clientHeight);

    HWND m_parent; // kept; the run takes its owner apart
    std::string m_titleBitmap;
    ButtonBitmapInfo m_okInfo;
    ButtonBitmapInfo m_cancelInfo;
    BitmapButton m_okButton;
    BitmapButton m_cancelButton;
    HFONT m_font = nullptr; // owned
    HWND m_window = nullptr; // between the first message and WM_DESTROY
};

template <class T>
class QV_VuzoDlgBase : public VuzoDialogFrame {
public:
    // Returns what EndDialog was given (IDOK after OK, IDCANCEL after Cancel
    // or when the owner went), or -1 when the dialog could not be made.
    INT_PTR doModal(HWND owner, LPARAM param) { return runModal(owner, param, &QV_VuzoDlgBase::dialogProc); }

protected:
    QV_VuzoDlgBase(HWND parent, std::string titleBitmap, int buttonSet)
        : VuzoDialogFrame(parent, std::move(titleBitmap), buttonSet)
    {
    }

private:
    static INT_PTR dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = static_cast<QV_VuzoDlgBase*>(bound(window));
        if (!self)
            return 0;
        INT_PTR result = 0;
        const bool handled = static_cast<T*>(self)->handleMessage(message, wParam, lParam, result);
        if (message == WM_DESTROY)
            self->unbind();
        return handled ? result : 0;
    }
};

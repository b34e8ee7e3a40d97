#pragma once

// The Qt widget of one top-level window: it shows the window's composed
// framebuffer with the Qt fields of its edit controls over it, hands Qt's
// input (Korean compositions of Qt's input methods too), focus and close requests to the window layer as a back end does,
// and shows the tips of its tool tip controls. Owned by the back end; its
// thread only.

#include "platform/base/WinTypes.h"
#include "platform/qt/QtEditControl.h"
#include "platform/ui/ImeComposition.h"

#include <QImage>
#include <QWidget>

class FramebufferWidget : public QWidget {
public:
    explicit FramebufferWidget(HWND window);
    ~FramebufferWidget() override;

    HWND window() const { return m_window; }
    // Shows the cursor the window layer has set, when it changed.
    void showCursor();
    // Makes the Qt fields follow the window's edit controls.
    void followControls() { m_edits.follow(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void deliverMouse(QMouseEvent* event, int kind);
    void deliverKey(QKeyEvent* event, bool press);
    void followGeometry();
    // The syllable of the widget that had the focus last is made final, and
    // the input method forgets it so that no second commit follows.
    static void completeComposition(HWND window);

    HWND m_window;
    QImage m_picture; // reused from paint to paint while the size holds
    void* m_cursor = nullptr; // the window layer's cursor shown last
    QtEditControl m_edits;
    ImeComposition m_ime;
};

#pragma once

// The Qt widget of one top-level window: it shows the window's composed
// framebuffer and hands Qt's input, focus and close requests to the window
// layer as a back end does. Owned by the back end; its thread only.

#include "platform/base/WinTypes.h"

#include <QImage>
#include <QWidget>

class FramebufferWidget : public QWidget {
public:
    explicit FramebufferWidget(HWND window);

    HWND window() const { return m_window; }
    // Shows the cursor the window layer has set, when it changed.
    void showCursor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void deliverMouse(QMouseEvent* event, int kind);
    void deliverKey(QKeyEvent* event, bool press);
    void followGeometry();

    HWND m_window;
    QImage m_picture; // reused from paint to paint while the size holds
    void* m_cursor = nullptr; // the window layer's cursor shown last
};

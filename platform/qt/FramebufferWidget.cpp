/*
 * Sits between Qt and the window layer for one top-level window. Qt's mouse, key and input method
 * events are translated into the layer's input structures and delivered; painting goes the other
 * way, with the window composed into an image that is then drawn. Focus and geometry handlers
 * first compare the two sides, so that a change already known is not sent again. A file-wide
 * pointer remembers the widget focused last, so that a composition can be completed without being
 * told which widget holds it.
 */
#include "platform/qt/FramebufferWidget.h"

#include "platform/base/Cp949.h"
#include "platform/qt/QtKeys.h"
#include "platform/ui/CursorResource.h"
#include "platform/ui/CursorState.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/InputRouting.h"
#include "platform/ui/ToolTipControl.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

// A left drag with Ctrl held gives MK_LBUTTON | MK_CONTROL, 0x0001 | 0x0008 = 0x0009.
WPARAM keysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

MouseInput::Button buttonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseInput::Left;
    case Qt::RightButton:
        return MouseInput::Right;
    case Qt::MiddleButton:
        return MouseInput::Middle;
    default:
        return MouseInput::NoButton;
    }
}

Qt::CursorShape shapeOf(HCURSOR cursor)
{
    using Pair = std::pair<LPCSTR, Qt::CursorShape>;
    static const std::array kShapes { Pair { IDC_ARROW, Qt::ArrowCursor }, Pair { IDC_IBEAM, Qt::IBeamCursor },
        Pair { IDC_WAIT, Qt::WaitCursor }, Pair { IDC_CROSS, Qt::CrossCursor },
        Pair { IDC_SIZENWSE, Qt::SizeFDiagCursor }, Pair { IDC_SIZENESW, Qt::SizeBDiagCursor },
        Pair { IDC_SIZEWE, Qt::SizeHorCursor }, Pair { IDC_SIZENS, Qt::SizeVerCursor },
        Pair { IDC_SIZEALL, Qt::SizeAllCursor } };
    // A cursor without a resource shows as the arrow, while a null cursor hides the pointer.
    const auto resource = cursorResource(cursor);
    if (!resource)
        return cursor ? Qt::ArrowCursor : Qt::BlankCursor;
    // The IDC_ names are small integers in pointer form, hence the comparison by number. A match
    // counts only without a module, since a module's own cursor may carry the same id.
    for (const auto& [name, shape] : kShapes)
        if (!resource->module && reinterpret_cast<std::uintptr_t>(name) == resource->id)
            return shape;
    return Qt::ArrowCursor;
}

// A module's cursor resource as its picture; the arrow when it does not read.
QCursor cursorOf(HCURSOR cursor)
{
    const auto image = cursorImage(cursor);
    if (!image)
        return QCursor(shapeOf(cursor));
    QImage picture(image->width, image->height, QImage::Format_ARGB32);
    // Source rows follow one another without padding: with a width of 32, row 3 begins at pixel
    // 96.
    for (int y = 0; y < image->height; ++y)
        std::copy_n(image->pixels.begin() + static_cast<std::ptrdiff_t>(y) * image->width, image->width,
            reinterpret_cast<std::uint32_t*>(picture.scanLine(y)));
    return QCursor(QPixmap::fromImage(picture), image->hotX, image->hotY);
}

} // namespace

FramebufferWidget::FramebufferWidget(HWND window)
    : m_window(window)
    , m_edits(window, this)
{
    // paintEvent covers the whole widget, so Qt need not clear the background before it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt reports moves only while a button is down.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
}

namespace {

FramebufferWidget* g_composingWidget = nullptr; // the widget focused last; window thread

} // namespace

FramebufferWidget::~FramebufferWidget()
{
    // Left in place, the pointer would dangle in completeComposition. If another widget has taken
    // the focus since, its entry must stay.
    if (g_composingWidget == this)
        g_composingWidget = nullptr;
}

void FramebufferWidget::completeComposition(HWND)
{
    // Losing the focus does not clear g_composingWidget, so a composition left behind in a widget
    // is still found here.
    if (g_composingWidget && g_composingWidget->m_ime.complete())
        QGuiApplication::inputMethod()->reset();
}

void FramebufferWidget::showCursor()
{
    HCURSOR cursor = GetCursor();
    if (cursor == m_cursor)
        return;
    m_cursor = cursor;
    setCursor(cursorOf(cursor));
}

bool FramebufferWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const std::string tip = toolTipTextAt(m_window, POINT { help->pos().x(), help->pos().y() });
    if (tip.empty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), QString::fromStdString(cp949ToUtf8(tip)), this);
    }
    return true;
}

void FramebufferWidget::paintEvent(QPaintEvent*)
{
    if (m_picture.size() != size())
        m_picture = QImage(size(), QImage::Format_RGB32);
    // A widget without width or height gets a null image, which has no pixels to compose into.
    if (m_picture.isNull())
        return;
    auto* pixels = reinterpret_cast<std::uint32_t*>(m_picture.bits());
    // The stride counts pixels, not bytes: 2560 bytes per line make 640.
    const std::ptrdiff_t stride = m_picture.bytesPerLine() / 4;
    // The image is reused, so without the fill anything composeWindow leaves untouched would show
    // the previous paint.
    m_picture.fill(Qt::black);
    composeWindow(m_window, pixels, m_picture.width(), m_picture.height(), stride);
    // The framebuffers keep 0 in the top byte; Qt's 32-bit RGB wants it opaque.
    for (int y = 0; y < m_picture.height(); ++y) {
        std::uint32_t* row = pixels + y * stride;
        for (int x = 0; x < m_picture.width(); ++x)
            row[x] |= 0xFF000000u;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
}

void FramebufferWidget::deliverMouse(QMouseEvent* event, int kind)
{
    const QPoint at = event->position().toPoint();
    // button() is the one that changed, buttons() those down afterwards: releasing the left while
    // the right is held gives Left with MK_RBUTTON.
    const MouseInput input { static_cast<MouseInput::Kind>(kind), buttonOf(event->button()), POINT { at.x(), at.y() },
        keysOf(event->buttons(), event->modifiers()), 0 };
    deliverMouseInput(m_window, input);
    event->accept();
}

void FramebufferWidget::mousePressEvent(QMouseEvent* event) { deliverMouse(event, MouseInput::Press); }

void FramebufferWidget::mouseReleaseEvent(QMouseEvent* event) { deliverMouse(event, MouseInput::Release); }

void FramebufferWidget::mouseDoubleClickEvent(QMouseEvent* event) { deliverMouse(event, MouseInput::DoubleClick); }

void FramebufferWidget::mouseMoveEvent(QMouseEvent* event) { deliverMouse(event, MouseInput::Move); }

void FramebufferWidget::wheelEvent(QWheelEvent* event)
{
    const QPoint at = event->position().toPoint();
    deliverMouseInput(m_window,
        MouseInput { MouseInput::Wheel, MouseInput::NoButton, POINT { at.x(), at.y() },
            keysOf(event->buttons(), event->modifiers()), event->angleDelta().y() });
    event->accept();
}

void FramebufferWidget::deliverKey(QKeyEvent* event, bool press)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    // Alt counts only without Ctrl, because AltGr may arrive as Ctrl+Alt and is then meant to type
    // a character.
    KeyInput input { press, virtualKeyOfQtKey(event->key(), (mods & Qt::KeypadModifier) != 0),
        (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier), event->isAutoRepeat(), {} };
    if (input.virtualKey == 0)
        return;
    const QString text = event->text();
    // Delete types nothing, though Qt gives it a character.
    if (press && !text.isEmpty() && text != QStringLiteral("\x7f"))
        input.text = text.toStdU16String();
    deliverKeyInput(input);
    event->accept();
}

void FramebufferWidget::keyPressEvent(QKeyEvent* event) { deliverKey(event, true); }

void FramebufferWidget::keyReleaseEvent(QKeyEvent* event) { deliverKey(event, false); }

void FramebufferWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // One event can carry both strings: the syllable just finished as the commit, and the next
    // one, still being typed, as the preedit.
    m_ime.deliver(ImeInput { event->commitString().toStdU16String(), event->preeditString().toStdU16String() });
    event->accept();
}

QVariant FramebufferWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The caret is the windows' own; the input method gets the widget's corner.
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        return QRect(0, 0, 1, 1);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void FramebufferWidget::focusInEvent(QFocusEvent*)
{
    // True before the first focus and again after the widget focused last was destroyed. The
    // completer is a static function, so it is not tied to the widget that installs it.
    if (!g_composingWidget)
        setCompositionCompleter(&FramebufferWidget::completeComposition);
    g_composingWidget = this;
    // Focus coming back from one of the window's own fields finds the window still active, as
    // focusOutEvent left it, and is not announced again.
    if (GetActiveWindow() != m_window)
        ::activateWindow(m_window, WA_ACTIVE);
}

void FramebufferWidget::focusOutEvent(QFocusEvent* event)
{
    // The focus that moves into one of the window's own fields, or into a
    // popup over it (a combo box's list), stays in the window.
    QWidget* focus = QApplication::focusWidget();
    const bool intoField = focus && focus != this && isAncestorOf(focus);
    const bool intoPopup = event->reason() == Qt::PopupFocusReason || QApplication::activePopupWidget();
    // If another window has become active already, clearing here would take the activation from
    // that one.
    if (GetActiveWindow() == m_window && !intoField && !intoPopup)
        SetActiveWindow(nullptr);
}

void FramebufferWidget::closeEvent(QCloseEvent* event)
{
    // The window's procedure decides; the default one destroys the window.
    event->ignore();
    // May destroy the window before it returns, so nothing here touches the event or the widget
    // afterwards.
    SendMessageA(m_window, WM_CLOSE, 0, 0);
}

void FramebufferWidget::followGeometry()
{
    RECT r {};
    if (!GetWindowRect(m_window, &r))
        return;
    const QRect g = geometry();
    // Edges of 10 and 650 make a width of 640. When the widget was moved to match its window, the
    // two rectangles agree and nothing is sent back. The flags leave stacking order and activation
    // alone.
    if (g.x() != r.left || g.y() != r.top || g.width() != r.right - r.left || g.height() != r.bottom - r.top)
        SetWindowPos(m_window, nullptr, g.x(), g.y(), g.width(), g.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void FramebufferWidget::moveEvent(QMoveEvent*) { followGeometry(); }

void FramebufferWidget::resizeEvent(QResizeEvent*) { followGeometry(); }

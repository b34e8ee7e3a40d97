/*
 * Turns window messages into key and mouse events and hands them on before it returns. dispatch
 * offers a message to three translators in turn, and the first that knows its type ends the
 * search. Key and IME messages go through deliverKey, which stamps the event with the shared
 * modifier word; mouse messages rebuild a part of that same word from their own flags. Key events
 * reach a copy of the registered list first and then the focused listener, while mouse events go
 * to the one default mouse listener.
 */
#include "engine/scene/QV_InputEventManager.h"

#include "engine/scene/QV_InputListener.h"
#include "platform/base/Cp949.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowMessages.h"

#include <algorithm>
#include <string>

namespace {

// The characters of a key that the input method took, on a US layout:
// without Shift, with Shift.
struct KeyChars {
    unsigned key;
    char plain;
    char shifted;
};

// Letters have no entry, so a lookup of 65 finds nothing and no character is made for it. Key 49
// gives '1', or '!' with Shift.
constexpr KeyChars kKeyChars[] = {
    { 32, ' ', ' ' }, { 48, '0', ')' }, { 49, '1', '!' }, { 50, '2', '@' }, { 51, '3', '#' }, { 52, '4', '$' },
    { 53, '5', '%' }, { 54, '6', '^' }, { 55, '7', '&' }, { 56, '8', '*' }, { 57, '9', '(' }, { 186, ';', ':' },
    { 187, '=', '+' }, { 188, ',', '<' }, { 189, '-', '_' }, { 190, '.', '>' }, { 191, '/', '?' },
    { 192, '`', '~' }, { 219, '[', '{' }, { 220, '\\', '|' }, { 221, ']', '}' }, { 222, '\'', '"' },
};

// A key that is no modifier yields 0, with which both the OR on key down and the masking on key up
// leave the word unchanged.
unsigned modifierBit(WPARAM key)
{
    switch (key) {
    case VK_SHIFT:
        return kInputShift;
    case VK_CONTROL:
        return kInputCtrl;
    case VK_MENU:
        return kInputAlt;
    default:
        return 0;
    }
}

// One character of the ANSI code page, lead byte in bits 8-15 (none below
// 0x100), as one UTF-16 unit; 0 for a code that does not convert.
unsigned compositionUnit(WPARAM code)
{
    // The code is put back in the order lead byte, trail byte: 0xB0A1 becomes the bytes B0 A1,
    // which convert to U+AC00.
    std::string bytes;
    if (code >= 0x100)
        bytes += static_cast<char>((code >> 8) & 0xFF);
    bytes += static_cast<char>(code & 0xFF);
    const std::u16string units = cp949ToUtf16(bytes);
    return units.empty() ? 0u : units.front();
}

} // namespace

bool QV_InputEventManager::dispatch(const MSG& message)
{
    return translateIme(message) || translateKey(message) || translateMouse(message);
}

bool QV_InputEventManager::translateIme(const MSG& m)
{
    if (m.message == WM_IME_STARTCOMPOSITION || m.message == WM_IME_ENDCOMPOSITION || m.message == WM_IME_NOTIFY)
        return true;
    if (m.message != WM_IME_COMPOSITION)
        return false;
    // lParam holds the change flags; with CS_NOMOVECARET set the character goes out as not yet
    // committed.
    deliverKey(QV_KeyEvent::kImeChar, 0, compositionUnit(m.wParam & 0xFFFF), (m.lParam & CS_NOMOVECARET) == 0);
    return true;
}

bool QV_InputEventManager::translateKey(const MSG& m)
{
    const auto key = static_cast<unsigned>(m.wParam);
    switch (m.message) {
    case WM_KEYDOWN:
        m_modifiers |= modifierBit(m.wParam);
        // Each WM_KEYDOWN sets this afresh, so an ordinary key pressed after an IME key clears it
        // before its own key up arrives.
        m_processKeyPending = m.wParam == VK_PROCESSKEY;
        deliverKey(QV_KeyEvent::kKeyDown, key, 0, true);
        return true;
    case WM_KEYUP:
        // The bit goes before the event does: the key up of Shift reports no Shift, while its key
        // down already reports it.
        m_modifiers &= ~modifierBit(m.wParam);
        // The key down carried VK_PROCESSKEY in place of the real key; the key up names the real
        // one, so the character can be found here. It is sent ahead of the key up.
        if (m_processKeyPending)
            synthesizeKeyUpChar(key);
        deliverKey(QV_KeyEvent::kKeyUp, key, 0, true);
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        deliverKey(QV_KeyEvent::kChar, 0, key, true);
        return true;
    case WM_SYSKEYDOWN:
        // A press of Alt alone arrives as this system message and not as WM_KEYDOWN, so the Alt
        // bit has to be kept here too.
        if (m.wParam == VK_MENU)
            m_modifiers |= kInputAlt;
        deliverKey(QV_KeyEvent::kKeyDown, key, 0, true);
        return true;
    case WM_SYSKEYUP:
        if (m.wParam == VK_MENU)
            m_modifiers &= ~kInputAlt;
        deliverKey(QV_KeyEvent::kKeyUp, key, 0, true);
        return true;
    default:
        return false;
    }
}

// Stands in for the WM_CHAR that a key taken by the input method does not bring. With the Shift
// bit set key 50 gives '@', without it '2'; a key outside the table delivers nothing.
void QV_InputEventManager::synthesizeKeyUpChar(unsigned keyCode)
{
    const auto* hit = std::find_if(std::begin(kKeyChars), std::end(kKeyChars),
        [keyCode](const KeyChars& k) { return k.key == keyCode; });
    if (hit == std::end(kKeyChars))
        return;
    const char c = (m_modifiers & kInputShift) ? hit->shifted : hit->plain;
    deliverKey(QV_KeyEvent::kChar, 0, static_cast<unsigned char>(c), true);
}

bool QV_InputEventManager::translateMouse(const MSG& m)
{
    int kind = 0;
    switch (m.message) {
    case WM_MOUSEMOVE: kind = QV_MouseEvent::kMouseMove; break;
    case WM_LBUTTONDOWN: kind = QV_MouseEvent::kLButtonDown; break;
    case WM_LBUTTONUP: kind = QV_MouseEvent::kLButtonUp; break;
    case WM_LBUTTONDBLCLK: kind = QV_MouseEvent::kLButtonDblClk; break;
    case WM_RBUTTONDOWN: kind = QV_MouseEvent::kRButtonDown; break;
    case WM_RBUTTONUP: kind = QV_MouseEvent::kRButtonUp; break;
    case WM_RBUTTONDBLCLK: kind = QV_MouseEvent::kRButtonDblClk; break;
    case WM_MOUSEWHEEL: kind = QV_MouseEvent::kMouseWheel; break;
    default: return false;
    }
    struct Flag {
        WPARAM mk;
        unsigned bit;
    };
    static constexpr Flag kFlags[] = { { MK_SHIFT, kInputShift }, { MK_CONTROL, kInputCtrl },
        { MK_LBUTTON, kInputLeftButton }, { MK_MBUTTON, kInputMiddleButton }, { MK_RBUTTON, kInputRightButton } };
    // The message carries the true state of these five, so a press or release that the key
    // messages missed is put right here. Alt has no entry and keeps what the key messages gave it.
    for (const Flag& f : kFlags)
        m_modifiers = (m.wParam & f.mk) ? (m_modifiers | f.bit) : (m_modifiers & ~f.bit);
    QV_MouseEvent event;
    event.kind = kind;
    event.state = m_modifiers;
    event.x = GET_X_LPARAM(m.lParam);
    event.y = GET_Y_LPARAM(m.lParam);
    // The high word is signed: 0xFF88, one notch towards the user, becomes -120 through the cast
    // to short.
    event.wheel = kind == QV_MouseEvent::kMouseWheel ? static_cast<short>(HIWORD(m.wParam)) : 0;
    m_lastKind = kind;
    deliverMouseEvent(event);
    return true;
}

void QV_InputEventManager::deliverKey(int kind, unsigned keyCode, unsigned character, bool committed)
{
    QV_KeyEvent event;
    event.kind = kind;
    event.modifiers = m_modifiers;
    event.keyCode = keyCode;
    event.character = character;
    event.committed = committed;
    // Set before delivery, so a listener that asks lastKind() while it handles the event gets the
    // kind of that event.
    m_lastKind = kind;
    deliverKeyEvent(event);
}

void QV_InputEventManager::deliverKeyEvent(const QV_KeyEvent& event)
{
    // Walks to the end of the delegate chain, and just the listener found there hears the event. A
    // chain that loops would never end.
    auto deliverTo = [&event](QV_KeyListener* listener) {
        while (listener->keyDelegate)
            listener = listener->keyDelegate;
        switch (event.kind) {
        case QV_KeyEvent::kKeyDown: listener->onKeyDown(event); break;
        case QV_KeyEvent::kKeyUp: listener->onKeyUp(event); break;
        case QV_KeyEvent::kChar: listener->onChar(event); break;
        case QV_KeyEvent::kImeChar: listener->onImeChar(event); break;
        default: break;
        }
    };
    // A copy: a listener may register or remove others as it hears.
    const std::vector<QV_KeyListener*> registered = m_listeners;
    // A listener removed during this round is still in the copy and is still called, so it must
    // live until the round ends.
    for (QV_KeyListener* listener : registered)
        deliverTo(listener);
    // Read after the loop, so a focus that a registered listener has just changed counts for this
    // same event.
    if (m_focus)
        deliverTo(m_focus);
}

void QV_InputEventManager::deliverMouseEvent(const QV_MouseEvent& event)
{
    if (m_defaultMouse)
        m_defaultMouse->dispatch(event);
}

void QV_InputEventManager::addListener(QV_KeyListener* listener)
{
    if (listener && !isRegistered(listener))
        m_listeners.push_back(listener);
}

void QV_InputEventManager::removeListener(QV_KeyListener* listener)
{
    std::erase(m_listeners, listener);
    // Focus does not depend on registration, so it is tested whether or not the list held the
    // listener.
    if (m_focus == listener)
        m_focus = nullptr;
}

bool QV_InputEventManager::isRegistered(const QV_KeyListener* listener) const
{
    return std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end();
}

bool QV_InputEventManager::setFocusListener(QV_KeyListener* listener)
{
    // addListener refuses null, so null counts as not registered and ends up clearing the focus.
    m_focus = isRegistered(listener) ? nullptr : listener;
    return true;
}

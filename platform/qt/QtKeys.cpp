/*
 * Maps a Qt key number to a virtual-key code by ranges where both sides run in sequence, and by
 * two tables elsewhere. The keypad is asked first, because Qt gives its digits and operators the
 * same numbers as the main row's and tells them apart only by the modifier. Whatever the keypad
 * steps do not settle falls through to the main keyboard's rules. The tables are constant, so
 * calls share no changing state.
 */
#include "platform/qt/QtKeys.h"

#include "platform/ui/VirtualKeys.h"

#include <Qt>

#include <algorithm>
#include <array>
#include <utility>

namespace {

using KeyPair = std::pair<int, WPARAM>;

// Keys whose code does not follow from their Qt number.
constexpr std::array kKeys {
    KeyPair { Qt::Key_Escape, VK_ESCAPE },
    KeyPair { Qt::Key_Tab, VK_TAB },
    KeyPair { Qt::Key_Backtab, VK_TAB },
    KeyPair { Qt::Key_Backspace, VK_BACK },
    KeyPair { Qt::Key_Return, VK_RETURN },
    KeyPair { Qt::Key_Enter, VK_RETURN },
    KeyPair { Qt::Key_Insert, VK_INSERT },
    KeyPair { Qt::Key_Delete, VK_DELETE },
    KeyPair { Qt::Key_Pause, VK_PAUSE },
    KeyPair { Qt::Key_Home, VK_HOME },
    KeyPair { Qt::Key_End, VK_END },
    KeyPair { Qt::Key_Left, VK_LEFT },
    KeyPair { Qt::Key_Up, VK_UP },
    KeyPair { Qt::Key_Right, VK_RIGHT },
    KeyPair { Qt::Key_Down, VK_DOWN },
    KeyPair { Qt::Key_PageUp, VK_PRIOR },
    KeyPair { Qt::Key_PageDown, VK_NEXT },
    KeyPair { Qt::Key_Shift, VK_SHIFT },
    KeyPair { Qt::Key_Control, VK_CONTROL },
    KeyPair { Qt::Key_Alt, VK_MENU },
    KeyPair { Qt::Key_AltGr, VK_MENU },
    KeyPair { Qt::Key_Meta, VK_LWIN },
    KeyPair { Qt::Key_Menu, VK_APPS },
    KeyPair { Qt::Key_CapsLock, VK_CAPITAL },
    KeyPair { Qt::Key_NumLock, VK_NUMLOCK },
    KeyPair { Qt::Key_ScrollLock, VK_SCROLL },
    KeyPair { Qt::Key_Space, VK_SPACE },
    KeyPair { Qt::Key_Hangul, VK_HANGUL },
    KeyPair { Qt::Key_Hangul_Hanja, VK_HANJA },
    // The main row shifted, on a US keyboard.
    KeyPair { Qt::Key_Exclam, '1' },
    KeyPair { Qt::Key_At, '2' },
    KeyPair { Qt::Key_NumberSign, '3' },
    KeyPair { Qt::Key_Dollar, '4' },
    KeyPair { Qt::Key_Percent, '5' },
    KeyPair { Qt::Key_AsciiCircum, '6' },
    KeyPair { Qt::Key_Ampersand, '7' },
    KeyPair { Qt::Key_Asterisk, '8' },
    KeyPair { Qt::Key_ParenLeft, '9' },
    KeyPair { Qt::Key_ParenRight, '0' },
    // Punctuation, unshifted and shifted.
    KeyPair { Qt::Key_Semicolon, VK_OEM_1 },
    KeyPair { Qt::Key_Colon, VK_OEM_1 },
    KeyPair { Qt::Key_Equal, VK_OEM_PLUS },
    KeyPair { Qt::Key_Plus, VK_OEM_PLUS },
    KeyPair { Qt::Key_Comma, VK_OEM_COMMA },
    KeyPair { Qt::Key_Less, VK_OEM_COMMA },
    KeyPair { Qt::Key_Minus, VK_OEM_MINUS },
    KeyPair { Qt::Key_Underscore, VK_OEM_MINUS },
    KeyPair { Qt::Key_Period, VK_OEM_PERIOD },
    KeyPair { Qt::Key_Greater, VK_OEM_PERIOD },
    KeyPair { Qt::Key_Slash, VK_OEM_2 },
    KeyPair { Qt::Key_Question, VK_OEM_2 },
    KeyPair { Qt::Key_QuoteLeft, VK_OEM_3 },
    KeyPair { Qt::Key_AsciiTilde, VK_OEM_3 },
    KeyPair { Qt::Key_BracketLeft, VK_OEM_4 },
    KeyPair { Qt::Key_BraceLeft, VK_OEM_4 },
    KeyPair { Qt::Key_Backslash, VK_OEM_5 },
    KeyPair { Qt::Key_Bar, VK_OEM_5 },
    KeyPair { Qt::Key_BracketRight, VK_OEM_6 },
    KeyPair { Qt::Key_BraceRight, VK_OEM_6 },
    KeyPair { Qt::Key_Apostrophe, VK_OEM_7 },
    KeyPair { Qt::Key_QuoteDbl, VK_OEM_7 },
};

// The keypad's keys that have codes of their own; its others (Enter, and
// the moving keys without Num Lock) are the main keyboard's.
constexpr std::array kKeypad {
    KeyPair { Qt::Key_Asterisk, VK_MULTIPLY },
    KeyPair { Qt::Key_Plus, VK_ADD },
    KeyPair { Qt::Key_Minus, VK_SUBTRACT },
    KeyPair { Qt::Key_Period, VK_DECIMAL },
    KeyPair { Qt::Key_Comma, VK_DECIMAL },
    KeyPair { Qt::Key_Slash, VK_DIVIDE },
};

// Searches in order and gives the code of the first match. 0 stands for "not found", so no table
// entry may have 0 as its code.
template<std::size_t N>
WPARAM find(const std::array<KeyPair, N>& table, int key)
{
    auto it = std::find_if(table.begin(), table.end(), [key](const KeyPair& p) { return p.first == key; });
    return it == table.end() ? 0 : it->second;
}

} // namespace

// The order of the steps matters: Key_Asterisk with keypad set is VK_MULTIPLY from kKeypad, while
// without it the search ends in kKeys at '8', the US key that carries the asterisk.
WPARAM virtualKeyOfQtKey(int key, bool keypad)
{
    // Must come before the digit range below, which would turn keypad digits into main row digits.
    // Key_5 on the keypad is 5 past Key_0 and gives VK_NUMPAD0 + 5, 0x65.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<WPARAM>(key - Qt::Key_0);
    // A miss is not the end: keypad Enter is not in kKeypad and goes on to kKeys, where it becomes
    // VK_RETURN.
    if (keypad)
        if (WPARAM code = find(kKeypad, key))
            return code;
    // Letters and digits are Qt's numbers, their ASCII codes.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<WPARAM>(key);
    // Both sides number the function keys in sequence, so F5 is VK_F1 + 4, 0x74. Qt also has keys
    // beyond F24; those miss this range and kKeys, and give 0.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<WPARAM>(key - Qt::Key_F1);
    // Left for the table are the keys with no common sequence. Several Qt keys may share a code,
    // as Key_Backtab and Key_Tab do, because Shift is a key of its own here.
    return find(kKeys, key);
}

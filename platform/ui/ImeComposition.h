#pragma once

// Korean input from an input method, turned into the IME messages of the
// focus: a composition starts with WM_IME_STARTCOMPOSITION, every change of
// the syllable being composed is one WM_IME_COMPOSITION with its CP949 code
// and CS_NOMOVECARET, a commit is WM_IME_COMPOSITION without it (one per
// unit) and WM_IME_ENDCOMPOSITION; a composition cleared without a commit
// ends with the code 0. Text committed outside a composition is WM_CHAR.
// The input method swallows the keys it takes, so no VK_PROCESSKEY key is
// sent. One per top-level window, owned by whoever shows it; window thread.

#include "platform/base/WinTypes.h"

#include <functional>
#include <string>

struct ImeInput {
    std::u16string commit; // the text made final by this change
    std::u16string preedit; // the text being composed after it
};

class ImeComposition {
public:
    // The messages for the change, posted to the focus. Returns the window
    // they went to, or null (no focus: the change is dropped, and a
    // composition that was open is forgotten).
    HWND deliver(const ImeInput& input);
    bool composing() const { return m_composing; }
    // The syllable being composed becomes final now: its commit is sent to
    // the focus (handled before this returns) and the composition ends.
    // Returns the window it went to; null when nothing was composing.
    HWND complete();

private:
    void compose(HWND target, WPARAM code, LPARAM flags);

    bool m_composing = false;
    std::u16string m_preedit;
};

// A UTF-16 unit as the code page's character: a double-byte code with its
// lead byte in bits 8-15, a single byte below 0x100, '?' for none.
WPARAM imeCharacterCode(char16_t unit);

// Asks the input method that composes for window to make its syllable
// final at once, as the back end that owns the composition does it; nothing
// while none is installed. The commit reaches the focus before this returns.
void ImmCompleteComposition(HWND window);
using CompositionCompleter = std::function<void(HWND window)>;
// Installs completer (empty: none); returns the previous one.
CompositionCompleter setCompositionCompleter(CompositionCompleter completer);

/*
 * Translates an input method's commits and preedit text into window messages for the focus.
 * deliver compares each change with the composition it remembers and posts the messages for it,
 * while complete ends that composition at once by sending them. ImmCompleteComposition reaches the
 * back end through one completer shared by the process.
 */
#include "platform/ui/ImeComposition.h"

#include "platform/base/Cp949.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WindowFocus.h"
#include "platform/ui/WindowMessages.h"

#include <utility>

namespace {

constexpr LPARAM kComposingFlags = GCS_COMPSTR | CS_INSERTCHAR | CS_NOMOVECARET;

CompositionCompleter& completerSlot()
{
    static CompositionCompleter completer;
    return completer;
}

} // namespace

WPARAM imeCharacterCode(char16_t unit)
{
    const std::string bytes = utf16ToCp949(std::u16string_view(&unit, 1));
    if (bytes.size() == 1)
        return static_cast<unsigned char>(bytes[0]);
    if (bytes.size() != 2)
        return '?';
    // The bytes go through unsigned char, or one above 0x7F could extend its sign over the code:
    // B0 A1 gives 0xB0A1.
    return (WPARAM { static_cast<unsigned char>(bytes[0]) } << 8) | static_cast<unsigned char>(bytes[1]);
}

void ImeComposition::compose(HWND target, WPARAM code, LPARAM flags)
{
    PostMessageA(target, WM_IME_COMPOSITION, code, flags);
}

HWND ImeComposition::deliver(const ImeInput& in)
{
    HWND target = GetFocus();
    if (!target) {
        m_composing = false;
        m_preedit.clear();
        return nullptr;
    }
    if (!in.commit.empty()) {
        for (char16_t unit : in.commit) {
            if (m_composing)
                compose(target, imeCharacterCode(unit), GCS_RESULTSTR);
            else
                PostMessageA(target, WM_CHAR, unit, 1);
        }
        if (m_composing)
            PostMessageA(target, WM_IME_ENDCOMPOSITION, 0, 0);
        // Closed here, so that preedit text in the same change opens a composition of its own: the
        // posts are then result, end, start, composition.
        m_composing = false;
        m_preedit.clear();
    }
    if (in.preedit.empty()) {
        // Cleared without a commit: the composition is cancelled.
        if (m_composing) {
            compose(target, 0, kComposingFlags);
            PostMessageA(target, WM_IME_ENDCOMPOSITION, 0, 0);
        }
        m_composing = false;
        m_preedit.clear();
        return target;
    }
    if (!m_composing)
        PostMessageA(target, WM_IME_STARTCOMPOSITION, 0, 0);
    // A new composition is always reported, an open one only when its text changed; the last unit
    // stands for the whole preedit.
    if (!m_composing || in.preedit != m_preedit)
        compose(target, imeCharacterCode(in.preedit.back()), kComposingFlags);
    m_composing = true;
    m_preedit = in.preedit;
    return target;
}

HWND ImeComposition::complete()
{
    HWND target = GetFocus();
    const std::u16string preedit = std::move(m_preedit);
    const bool composing = m_composing;
    // Forgotten before anything is sent, as a handler that calls back in here would otherwise
    // commit the same text twice.
    m_composing = false;
    m_preedit.clear();
    if (!composing || !target)
        return nullptr;
    for (char16_t unit : preedit)
        SendMessageA(target, WM_IME_COMPOSITION, imeCharacterCode(unit), GCS_RESULTSTR);
    SendMessageA(target, WM_IME_ENDCOMPOSITION, 0, 0);
    return target;
}

void ImmCompleteComposition(HWND window)
{
    if (const CompositionCompleter& completer = completerSlot())
        completer(window);
}

CompositionCompleter setCompositionCompleter(CompositionCompleter completer)
{
    std::swap(completerSlot(), completer);
    return completer;
}

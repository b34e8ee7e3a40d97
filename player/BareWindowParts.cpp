/*
 * Keeps one plain child window as the screen: createScreen registers its class and makes it
 * hidden, showScreen places and shows it, destroy drops it.
 */
#include "player/BareWindowParts.h"

#include "platform/ui/Window.h"
#include "platform/ui/WindowPlacement.h"

namespace {

constexpr const char* kScreenClass = "VuzoPlayerScreen";

bool registerScreenClass()
{
    // The static runs the registration once, at the first call; a failure is remembered too and is
    // not tried again.
    static const bool registered = [] {
        WNDCLASSA screen {};
        screen.lpfnWndProc = DefWindowProcA;
        screen.lpszClassName = kScreenClass;
        return RegisterClassA(&screen) != 0;
    }();
    return registered;
}

} // namespace

BareWindowParts::~BareWindowParts()
{
    destroy();
}

HWND BareWindowParts::createScreen(HWND player, const RECT& rect)
{
    if (!registerScreenClass())
        return nullptr;
    // Without WS_VISIBLE the window stays hidden until showScreen.
    m_screen = CreateWindowExA(0, kScreenClass, "", WS_CHILD | WS_CLIPSIBLINGS, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, player, nullptr, nullptr, nullptr);
    return m_screen;
}

void BareWindowParts::showScreen(const RECT& rect)
{
    if (!m_screen)
        return;
    MoveWindow(m_screen, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    // SW_SHOWNA shows the screen without activating it.
    ShowWindow(m_screen, SW_SHOWNA);
}

void BareWindowParts::destroy()
{
    // The parent may have destroyed its child already, so a kept handle is tested before use.
    if (m_screen && IsWindow(m_screen))
        DestroyWindow(m_screen);
    m_screen = nullptr;
}

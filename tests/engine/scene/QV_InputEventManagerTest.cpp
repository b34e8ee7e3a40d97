#include "engine/scene/QV_InputEventManager.h"

#include "engine/scene/QV_InputListener.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowMessages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes every event it hears as "name kind modifiers key char committed"
// or "name kind state x y wheel".
class RecordingListener : public QV_KeyListener, public QV_MouseListener {
public:
    RecordingListener(const char* n, Log& l)
        : name(n)
        , log(l)
    {
    }
    void onKeyDown(const QV_KeyEvent& e) override { key(e); }
    void onKeyUp(const QV_KeyEvent& e) override { key(e); }
    void onChar(const QV_KeyEvent& e) override { key(e); }
    void onImeChar(const QV_KeyEvent& e) override { key(e); }
    void onLButtonDblClk(const QV_MouseEvent& e) override { mouse(e); }
    void onLButtonDown(const QV_MouseEvent& e) override { mouse(e); }
    void onLButtonUp(const QV_MouseEvent& e) override { mouse(e); }
    void onRButtonDblClk(const QV_MouseEvent& e) override { mouse(e); }
    void onRButtonDown(const QV_MouseEvent& e) override { mouse(e); }
    void onRButtonUp(const QV_MouseEvent& e) override { mouse(e); }
    void onMouseMove(const QV_MouseEvent& e) override { mouse(e); }
    void onMouseWheel(const QV_MouseEvent& e) override { mouse(e); }

    std::string name;
    Log& log;

private:
    void key(const QV_KeyEvent& e)
    {
        char line[96];
        std::snprintf(line, sizeof line, "%s k%d m%02x v%u c%04x %d", name.c_str(), e.kind, e.modifiers, e.keyCode,
            e.character, e.committed ? 1 : 0);
        log.push_back(line);
    }
    void mouse(const QV_MouseEvent& e)
    {
        char line[96];
        std::snprintf(line, sizeof line, "%s k%d s%02x %d,%d w%d", name.c_str(), e.kind, e.state, e.x, e.y, e.wheel);
        log.push_back(line);
    }
};

struct Message {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct Case {
    const char* name;
    std::vector<Message> messages;
    Log expected;
    bool taken = true; // every message of the case
};

// The composition code of "한" in CP949 (0xC7D1) and its UTF-16 unit (U+D55C).
constexpr WPARAM kHan = 0xC7D1;

const Case kCases[] = {
    { "Shift alone", { { WM_KEYDOWN, VK_SHIFT, 0 }, { WM_KEYUP, VK_SHIFT, 0 } },
        { "focus k1 m40 v16 c0000 1", "focus k2 m00 v16 c0000 1" } },
    { "the key-up of 5 with Shift after a key the input method took",
        { { WM_KEYDOWN, VK_SHIFT, 0 }, { WM_KEYDOWN, VK_PROCESSKEY, 0 }, { WM_KEYUP, '5', 0 } },
        { "focus k1 m40 v16 c0000 1", "focus k1 m40 v229 c0000 1", "focus k3 m40 v0 c0025 1",
            "focus k2 m40 v53 c0000 1" } },
    { "every key-up until the next key-down is looked up",
        { { WM_KEYDOWN, VK_PROCESSKEY, 0 }, { WM_KEYUP, VK_OEM_2, 0 }, { WM_KEYUP, VK_SPACE, 0 },
            { WM_KEYDOWN, 'A', 0 }, { WM_KEYUP, '1', 0 } },
        { "focus k1 m00 v229 c0000 1", "focus k3 m00 v0 c002f 1", "focus k2 m00 v191 c0000 1",
            "focus k3 m00 v0 c0020 1", "focus k2 m00 v32 c0000 1", "focus k1 m00 v65 c0000 1",
            "focus k2 m00 v49 c0000 1" } },
    { "a letter after 229 gives no character", { { WM_KEYDOWN, VK_PROCESSKEY, 0 }, { WM_KEYUP, 'G', 0 } },
        { "focus k1 m00 v229 c0000 1", "focus k2 m00 v71 c0000 1" } },
    { "characters", { { WM_CHAR, 'a', 0 }, { WM_SYSCHAR, 'm', 0 }, { WM_CHAR, 0xD55C, 0 } },
        { "focus k3 m00 v0 c0061 1", "focus k3 m00 v0 c006d 1", "focus k3 m00 v0 cd55c 1" } },
    { "Alt as a system key and as a plain one",
        { { WM_SYSKEYDOWN, VK_MENU, 0 }, { WM_SYSKEYDOWN, 'F', 0 }, { WM_SYSKEYUP, VK_MENU, 0 },
            { WM_KEYDOWN, VK_MENU, 0 }, { WM_KEYUP, VK_MENU, 0 } },
        { "focus k1 m01 v18 c0000 1", "focus k1 m01 v70 c0000 1", "focus k2 m00 v18 c0000 1",
            "focus k1 m01 v18 c0000 1", "focus k2 m00 v18 c0000 1" } },
    { "Ctrl", { { WM_KEYDOWN, VK_CONTROL, 0 }, { WM_KEYDOWN, 'T', 0 }, { WM_KEYUP, VK_CONTROL, 0 } },
        { "focus k1 m10 v17 c0000 1", "focus k1 m10 v84 c0000 1", "focus k2 m00 v17 c0000 1" } },
    { "a composition still moving and one committed",
        { { WM_IME_STARTCOMPOSITION, 0, 0 }, { WM_IME_COMPOSITION, kHan, GCS_COMPSTR | CS_INSERTCHAR | CS_NOMOVECARET },
            { WM_IME_COMPOSITION, kHan, GCS_RESULTSTR }, { WM_IME_ENDCOMPOSITION, 0, 0 }, { WM_IME_NOTIFY, 1, 0 } },
        { "focus k4 m00 v0 cd55c 0", "focus k4 m00 v0 cd55c 1" } },
    { "a single-byte composition code is one character", { { WM_IME_COMPOSITION, 'k', GCS_RESULTSTR } },
        { "focus k4 m00 v0 c006b 1" } },
    { "mouse buttons and keys rewrite the state word but Alt",
        { { WM_SYSKEYDOWN, VK_MENU, 0 }, { WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, pointLParam(5, -3) },
            { WM_MOUSEMOVE, MK_LBUTTON | MK_MBUTTON | MK_CONTROL, pointLParam(6, 7) },
            { WM_LBUTTONUP, 0, pointLParam(6, 7) }, { WM_LBUTTONDBLCLK, MK_LBUTTON, pointLParam(1, 2) },
            { WM_RBUTTONDOWN, MK_RBUTTON, pointLParam(1, 2) }, { WM_RBUTTONUP, 0, pointLParam(1, 2) },
            { WM_RBUTTONDBLCLK, MK_RBUTTON, pointLParam(1, 2) } },
        { "focus k1 m01 v18 c0000 1", "mouse k19 s43 5,-3 w0", "mouse k25 s17 6,7 w0", "mouse k20 s01 6,7 w0",
            "mouse k18 s03 1,2 w0", "mouse k22 s09 1,2 w0", "mouse k23 s01 1,2 w0", "mouse k21 s09 1,2 w0" } },
    { "the wheel at a screen point with a signed delta",
        { { WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), pointLParam(700, 500) },
            { WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120), pointLParam(-20, 30) } },
        { "mouse k26 s00 700,500 w-240", "mouse k26 s10 -20,30 w120" } },
};

const Case kRefused[] = {
    { "the middle button", { { WM_MBUTTONDOWN, MK_MBUTTON, 0 }, { WM_MBUTTONUP, 0, 0 } }, {}, false },
    { "other messages", { { WM_PAINT, 0, 0 }, { WM_COMMAND, 1, 0 }, { WM_TIMER, 1, 0 } }, {}, false },
};

TEST(QV_InputEventManager, TurnsMessagesIntoEventsForTheFocusAndTheMouseListener)
{
    for (std::span<const Case> table : { std::span<const Case>(kCases), std::span<const Case>(kRefused) })
        for (const Case& c : table) {
            SCOPED_TRACE(c.name);
            Log log;
            RecordingListener focus("focus", log);
            RecordingListener mouse("mouse", log);
            QV_InputEventManager manager;
            manager.setFocusListener(&focus);
            manager.setDefaultMouseListener(&mouse);
            for (const Message& m : c.messages)
                EXPECT_EQ(manager.dispatch(MSG { nullptr, m.message, m.wParam, m.lParam }), c.taken);
            EXPECT_EQ(log, c.expected);
        }
}

TEST(QV_InputEventManager, WithoutListenersMessagesAreStillTaken)
{
    QV_InputEventManager manager;
    EXPECT_TRUE(manager.dispatch(MSG { nullptr, WM_SYSKEYDOWN, VK_MENU, 0 }));
    EXPECT_TRUE(manager.dispatch(MSG { nullptr, WM_LBUTTONDOWN, MK_LBUTTON, 0 }));
    EXPECT_EQ(manager.modifiers(), kInputAlt | kInputLeftButton);
    EXPECT_EQ(manager.lastKind(), QV_MouseEvent::kLButtonDown);
}

TEST(QV_InputEventManager, DelegateChainsEndAtTheirLastListener)
{
    Log log;
    RecordingListener first("first", log);
    RecordingListener second("second", log);
    RecordingListener last("last", log);
    first.keyDelegate = &second;
    second.keyDelegate = &last;
    first.mouseDelegate = &second;
    second.mouseDelegate = &last;
    QV_InputEventManager manager;
    manager.setFocusListener(&first);
    manager.setDefaultMouseListener(&first);
    manager.dispatch(MSG { nullptr, WM_CHAR, 'x', 0 });
    manager.dispatch(MSG { nullptr, WM_RBUTTONDOWN, MK_RBUTTON, pointLParam(3, 4) });
    EXPECT_EQ(log, (Log { "last k3 m00 v0 c0078 1", "last k22 s08 3,4 w0" }));
}

TEST(QV_InputEventManager, RegisteredListenersHearFirstAndAreNeverFocused)
{
    Log log;
    RecordingListener a("a", log);
    RecordingListener b("b", log);
    RecordingListener focus("focus", log);
    QV_InputEventManager manager;
    manager.addListener(&a);
    manager.addListener(&b);
    manager.addListener(&a);
    EXPECT_TRUE(manager.setFocusListener(&focus));
    EXPECT_EQ(manager.focusListener(), &focus);
    manager.dispatch(MSG { nullptr, WM_KEYDOWN, 'Q', 0 });
    EXPECT_EQ(log, (Log { "a k1 m00 v81 c0000 1", "b k1 m00 v81 c0000 1", "focus k1 m00 v81 c0000 1" }));

    // A registered listener hears everything already: it leaves none focused.
    EXPECT_TRUE(manager.setFocusListener(&b));
    EXPECT_EQ(manager.focusListener(), nullptr);
    log.clear();
    manager.dispatch(MSG { nullptr, WM_KEYUP, 'Q', 0 });
    EXPECT_EQ(log, (Log { "a k2 m00 v81 c0000 1", "b k2 m00 v81 c0000 1" }));

    manager.setFocusListener(&focus);
    manager.removeListener(&a);
    manager.removeListener(&focus);
    EXPECT_EQ(manager.focusListener(), nullptr);
    EXPECT_FALSE(manager.isRegistered(&a));
    EXPECT_TRUE(manager.isRegistered(&b));
}

TEST(QV_InputEventManager, TheDefaultDispatchCallsTheSlotOfTheKind)
{
    // Kinds without a slot of their own (16, 17, 24) and those out of range reach nothing.
    Log log;
    RecordingListener listener("l", log);
    for (int kind : { 0, 15, 16, 17, 18, 24, 25, 26, 27 }) {
        QV_MouseEvent event;
        event.kind = kind;
        listener.dispatch(event);
    }
    EXPECT_EQ(log, (Log { "l k18 s00 0,0 w0", "l k25 s00 0,0 w0", "l k26 s00 0,0 w0" }));
}

} // namespace

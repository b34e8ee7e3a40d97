// The keyboard map and the typed text.

#include "player/PlayerKeys.h"

#include "player/TypedText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Action = PlayerKeyAction;

// The key codes are spelled as numbers, so the table doesn't lean on the names that the code under
// test may use. Each row passes the four inputs to one call and no state is carried over, so rows
// can be added or moved freely.
TEST(PlayerKeysTest, EveryKeyOfTheMapAsksForItsCommand)
{
    // The movie flag chooses which column counts. Without a movie, Space pauses at state 1 and
    // plays at 2 or 3. With a movie only the clip matters: 0 and 1 play, 2 pauses and 3 does
    // nothing. The movie rows pair the clip with a state that would give another answer: clip 0
    // comes with state 1, which alone would mean Pause.
    const struct {
        const char* name;
        WPARAM key;
        bool movie;
        int state;
        int clip;
        Action action;
    } cases[] = {
        { "Esc", 27, false, 1, 0, Action::Stop },
        { "Space while playing", 32, false, 1, 0, Action::Pause },
        { "Space while paused", 32, false, 3, 0, Action::Play },
        { "Space while stopped", 32, false, 2, 0, Action::Play },
        { "Space, a stopped clip", 32, true, 1, 0, Action::Play },
        { "Space, a paused clip", 32, true, 1, 1, Action::Play },
        { "Space, a playing clip", 32, true, 2, 2, Action::Pause },
        { "Space, a clip waiting", 32, true, 2, 3, Action::None },
        { "PageUp", 33, false, 1, 0, Action::PreviousScene },
        { "Left", 37, false, 1, 0, Action::PreviousScene },
        { "P", 80, false, 1, 0, Action::PreviousScene },
        { "PageDown", 34, false, 1, 0, Action::NextScene },
        { "Right", 39, false, 1, 0, Action::NextScene },
        { "N", 78, false, 1, 0, Action::NextScene },
        { "End", 35, false, 1, 0, Action::LastScene },
        { "Home", 36, false, 1, 0, Action::FirstScene },
        { "Up", 38, false, 1, 0, Action::VolumeUp },
        { "Down", 40, false, 1, 0, Action::VolumeDown },
        { "M", 77, false, 1, 0, Action::ToggleMute },
        { "Enter", 13, false, 1, 0, Action::None },
        { "A", 65, false, 1, 0, Action::None },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(playerKeyAction(c.key, c.movie, c.state, c.clip), c.action);
    }
}

// A full buffer of sixteen is emptied before the new key is looked at, so 'Q' leaves "Q" and
// Space, which is not kept, leaves nothing. Lower-case 'a' is 97, outside the letters' codes 65 to
// 90.
TEST(TypedTextTest, LettersAndDigitsAreKeptUpToSixteen)
{
    const struct {
        const char* name;
        std::string before;
        WPARAM key;
        std::string after;
    } cases[] = {
        { "a letter", "", 'A', "A" },
        { "a digit", "AB", '7', "AB7" },
        { "a key that is neither", "AB", 32, "AB" },
        { "lower-case codes are no letters", "AB", 'a', "AB" },
        { "Enter empties", "ABC", 13, "" },
        { "Esc empties", "ABC", 27, "" },
        { "the sixteenth", "ABCDEFGHIJKLMNO", 'P', "ABCDEFGHIJKLMNOP" },
        { "a full buffer starts again", "ABCDEFGHIJKLMNOP", 'Q', "Q" },
        { "a full buffer empties on any key", "ABCDEFGHIJKLMNOP", 32, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TypedText typed;
        for (char ch : c.before)
            typed.key(static_cast<WPARAM>(ch));
        // The starting text is typed key by key, so a row's before may hold only characters that
        // the buffer keeps, sixteen at most; otherwise the row stops here.
        ASSERT_EQ(typed.text(), c.before);
        typed.key(c.key);
        EXPECT_EQ(typed.text(), c.after);
    }
}

} // namespace

/*
 * Checks how one line of an editor script turns into a command or an error. parseScriptLine hands
 * back an optional command beside an error text: a good line fills the command, a bad one only the
 * error, a blank one neither. The command's kind decides which other fields a test reads, such as
 * arguments for a method or point and to for a drag. parseKeyChord is also tested alone and
 * answers a bad chord with an empty optional.
 */
#include "host/EditorScript.h"

#include "platform/base/MessageBox.h"
#include "platform/ui/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorScript, MethodsTakeTheirWordsAsArguments)
{
    struct Case {
        const char* line;
        const char* name;
        std::vector<std::string> arguments;
    };
    // Blanks around the line and a trailing carriage return do not reach the arguments. Quotes
    // keep blanks inside one word, a quoted empty word still counts as an argument, and a
    // backslash inside quotes lets a quote or another backslash stand for itself.
    const Case cases[] = {
        { "GetItemList", "GetItemList", {} },
        { "  AddItem k1 CA http://a/b.png  ", "AddItem", { "k1", "CA", "http://a/b.png" } },
        { R"(AddItem k "two words" u "" "a \"q\" \\")", "AddItem", { "k", "two words", "u", "", R"(a "q" \)" } },
        { "OpenURL 앨범.kvz\r", "OpenURL", { "앨범.kvz" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ScriptLine got = parseScriptLine(c.line);
        // ASSERT rather than EXPECT, because the lines below dereference the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(got.command) << got.error;
        EXPECT_EQ(got.command->kind, ScriptCommand::Method);
        EXPECT_EQ(got.command->name, c.name);
        EXPECT_EQ(got.command->arguments, c.arguments);
    }
}

TEST(EditorScript, ActionsAndAnswers)
{
    ScriptLine key = parseScriptLine("Key Ctrl+Shift+a");
    ASSERT_TRUE(key.command);
    EXPECT_EQ(key.command->kind, ScriptCommand::Key);
    EXPECT_EQ(key.command->key, WPARAM { 'A' });
    EXPECT_TRUE(key.command->ctrl && key.command->shift && !key.command->alt);

    // Only the first blank after Type separates. The rest is taken as written, so the second
    // blank, the quotes and both trailing blanks stay in the text.
    const ScriptLine type = parseScriptLine("Type  안녕 \"x\"  ");
    ASSERT_TRUE(type.command);
    EXPECT_EQ(type.command->kind, ScriptCommand::Type);
    EXPECT_EQ(type.command->text, " 안녕 \"x\"  ");

    const ScriptLine click = parseScriptLine("click 300 -2");
    ASSERT_TRUE(click.command);
    EXPECT_EQ(click.command->kind, ScriptCommand::Click);
    EXPECT_EQ(click.command->point.x, 300);
    EXPECT_EQ(click.command->point.y, -2);

    struct Drag {
        const char* line;
        POINT from, to;
        bool ctrl, shift;
    };
    // Modifiers stand before the numbers, in either order and with case ignored. The last row uses
    // both ends of the accepted range, -32768 and 32767; BadLinesSayWhy tries the values just past
    // them.
    const Drag drags[] = { { "Drag 10 20 -30 40", { 10, 20 }, { -30, 40 }, false, false },
        { "drag ctrl 1 2 3 4", { 1, 2 }, { 3, 4 }, true, false },
        { "Drag Shift Ctrl 5 6 7 8", { 5, 6 }, { 7, 8 }, true, true },
        { "Drag -32768 32767 32767 -32768", { -32768, 32767 }, { 32767, -32768 }, false, false } };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.line);
        const ScriptLine got = parseScriptLine(d.line);
        ASSERT_TRUE(got.command) << got.error;
        EXPECT_EQ(got.command->kind, ScriptCommand::Drag);
        const ScriptCommand& c = *got.command;
        // Flattened into vectors so that one comparison covers both points and a failure prints
        // all four numbers.
        EXPECT_EQ((std::vector<LONG> { c.point.x, c.point.y, c.to.x, c.to.y }),
            (std::vector<LONG> { d.from.x, d.from.y, d.to.x, d.to.y }));
        EXPECT_EQ(got.command->ctrl, d.ctrl);
        EXPECT_EQ(got.command->shift, d.shift);
        EXPECT_FALSE(got.command->alt);
    }

    const std::pair<const char*, int> buttons[] = { { "Answer Yes", IDYES }, { "Answer no", IDNO },
        { "Answer OK", IDOK }, { "Answer Cancel", IDCANCEL } };
    for (const auto& [line, button] : buttons) {
        SCOPED_TRACE(line);
        const ScriptLine got = parseScriptLine(line);
        ASSERT_TRUE(got.command);
        EXPECT_EQ(got.command->kind, ScriptCommand::AnswerButton);
        EXPECT_EQ(got.command->value, button);
    }
    const std::pair<const char*, std::vector<std::string>> files[] = { { "File \"/tmp/a b.kvz\"", { "/tmp/a b.kvz" } },
        { "file /p/c.jpg /p/a.jpg \"/p/b b.jpg\"", { "/p/c.jpg", "/p/a.jpg", "/p/b b.jpg" } } };
    for (const auto& [line, paths] : files) {
        SCOPED_TRACE(line);
        const ScriptLine got = parseScriptLine(line);
        ASSERT_TRUE(got.command) << got.error;
        EXPECT_EQ(got.command->kind, ScriptCommand::AnswerFile);
        EXPECT_EQ(got.command->arguments, paths);
    }
    const ScriptLine menu = parseScriptLine("Menu 32807");
    ASSERT_TRUE(menu.command);
    EXPECT_EQ(menu.command->kind, ScriptCommand::AnswerMenu);
    EXPECT_EQ(menu.command->value, 32807);
    // Red goes in the lowest byte, as in a COLORREF: 0 + (128 << 8) + (255 << 16) = 0xFF8000.
    const ScriptLine colour = parseScriptLine("Colour 0 128 255");
    ASSERT_TRUE(colour.command);
    EXPECT_EQ(colour.command->kind, ScriptCommand::AnswerColour);
    EXPECT_EQ(colour.command->value, 0xFF8000);
}

TEST(EditorScript, KeyChords)
{
    struct Case {
        const char* chord;
        WPARAM key; // 0: no key
        bool ctrl, shift, alt;
    };
    // Function keys count up from VK_F1, so F24 is VK_F1 + 23 and the last one accepted. An
    // unknown modifier, a plus with no key after it and two letters in a row give no chord.
    const Case cases[] = {
        { "Ctrl+T", 'T', true, false, false },
        { "Esc", VK_ESCAPE, false, false, false },
        { "alt+F4", VK_F1 + 3, false, false, true },
        { "Shift+Tab", VK_TAB, false, true, false },
        { "PageDown", VK_NEXT, false, false, false },
        { "7", '7', false, false, false },
        { "F24", VK_F1 + 23, false, false, false },
        { "F25", 0, false, false, false },
        { "Meta+T", 0, false, false, false },
        { "Ctrl+", 0, false, false, false },
        { "TT", 0, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chord);
        const std::optional<ScriptCommand> got = parseKeyChord(c.chord);
        ASSERT_EQ(got.has_value(), c.key != 0);
        if (got) {
            EXPECT_EQ(got->key, c.key);
            EXPECT_EQ(got->ctrl, c.ctrl);
            EXPECT_EQ(got->shift, c.shift);
            EXPECT_EQ(got->alt, c.alt);
        }
    }
}

TEST(EditorScript, BadLinesSayWhy)
{
    // Each line breaks one rule: too few or too many words, a modifier that is not taken or comes
    // after the numbers, a number out of range, an empty path, or a quote left open or followed
    // directly by more text.
    const char* lines[] = { "Key", "Key Ctrl+Q+", "Key Ctrl+T Ctrl+B", "Type", "Type ", "Click 1", "Click a 2",
        "Click 1 2 3", "Click Ctrl 1 2", "Drag 1 2 3", "Drag 1 2 3 x", "Drag Alt 1 2 3 4", "Drag Ctrl",
        "Drag 1 2 3 4 Ctrl", "Click 0 32768", "Click -32769 0", "Drag 0 0 2147483647 0",
        "Drag 30 40 -2147483648 2147483647", "Answer Maybe", "Answer", "File", "File a \"\"", "Menu x", "Menu -1", "Colour 1 2", "Colour 1 2 256", "Colour -1 0 0", "AddItem \"open", "AddItem \"a\"b" };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const ScriptLine got = parseScriptLine(line);
        EXPECT_FALSE(got.command);
        EXPECT_FALSE(got.error.empty());
        EXPECT_EQ(got.error.find('\n'), std::string::npos);
    }
    // A blank line is not a mistake: both the command and the error stay empty, which is how a
    // caller tells it from a bad line.
    for (const char* blank : { "", "   ", "\t\r" }) {
        const ScriptLine got = parseScriptLine(blank);
        EXPECT_FALSE(got.command);
        EXPECT_TRUE(got.error.empty());
    }
}

} // namespace

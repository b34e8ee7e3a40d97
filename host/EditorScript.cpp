/*
 * Turns one line of a script into a command, or into the reason it is none, without touching a
 * window or the control. parseScriptLine splits the line into words and picks a parser by the
 * first word, ignoring case: parseAction for keys, typing and mouse, parseAnswer for queued
 * answers. A line with another first word becomes a method call with the remaining words as
 * arguments. The functions keep no state between calls, and the tables they share are constant.
 */
#include "host/EditorScript.h"

#include "platform/base/MessageBox.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <strings.h>

namespace {

// The words of a line in order. When error is set, words holds just those read before the fault,
// so the caller checks error first.
struct Words {
    std::vector<std::string> words;
    std::string error;
};

// Carriage return counts as a space, so a line from a file with CRLF endings does not gain a stray
// character on its last word.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// One quoted word from line at i (on its opening quote); i ends past it.
bool readQuoted(std::string_view line, std::size_t& i, std::string& word)
{
    for (++i; i < line.size(); ++i) {
        if (line[i] == '"') {
            ++i;
            // A closing quote has to end the word: "a b" followed by a space or the line's end is
            // accepted, "a"b is refused.
            return i == line.size() || isSpace(line[i]);
        }
        // A backslash is dropped only before a quote or another backslash. Elsewhere it stays, so
        // "C:\new" keeps its single backslash and \" gives a plain quote.
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
            ++i;
        word += line[i];
    }
    return false;
}

// An opening quote matters only at the start of a word; in the middle of an unquoted word it is an
// ordinary character. A pair of quotes with nothing between them gives an empty word, which still
// counts as an argument.
Words splitWords(std::string_view line)
{
    Words out;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        if (i == line.size())
            return out;
        std::string word;
        if (line[i] == '"') {
            if (!readQuoted(line, i, word)) {
                out.error = "unclosed quote or text after a closing quote";
                return out;
            }
        } else {
            while (i < line.size() && !isSpace(line[i]))
                word += line[i++];
        }
        out.words.push_back(std::move(word));
    }
}

// Compares without regard to ASCII case. The lengths are compared first because a view need not
// end in a null, and so that a prefix does not match.
bool same(std::string_view a, const char* b)
{
    return a.size() == std::strlen(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// The whole text has to be a decimal number that fits an int: "-12" gives -12, while "", "+5",
// "12x" and an overflowing value give none.
std::optional<int> number(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

struct NamedKey {
    const char* name;
    WPARAM key;
};

constexpr NamedKey kNamedKeys[] = { { "Esc", VK_ESCAPE }, { "Escape", VK_ESCAPE }, { "Tab", VK_TAB },
    { "Enter", VK_RETURN }, { "Space", VK_SPACE }, { "Backspace", VK_BACK }, { "Delete", VK_DELETE },
    { "Insert", VK_INSERT }, { "Home", VK_HOME }, { "End", VK_END }, { "PageUp", VK_PRIOR }, { "PageDown", VK_NEXT },
    { "Left", VK_LEFT }, { "Up", VK_UP }, { "Right", VK_RIGHT }, { "Down", VK_DOWN } };

std::optional<WPARAM> keyNamed(std::string_view name)
{
    // Letter keys have the code of the upper-case letter, so clearing bit 0x20 maps 'a' (0x61) to
    // 'A' (0x41). Shift is not implied by an upper-case letter; the chord has to name it.
    if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return static_cast<WPARAM>(name[0] & ~0x20);
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<WPARAM>(name[0]);
    // Two characters at least, so a lone F has already been taken as the letter. F12 gives VK_F1 +
    // 11, which is VK_F12; F0 and F25 fall through to the names and match none.
    if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
        const std::optional<int> n = number(name.substr(1));
        if (n && *n >= 1 && *n <= 24)
            return VK_F1 + static_cast<WPARAM>(*n - 1);
    }
    for (const NamedKey& k : kNamedKeys)
        if (same(name, k.name))
            return k.key;
    return std::nullopt;
}

struct NamedButton {
    const char* name;
    int button;
};

// Read in both directions: parseAnswer looks up the button by name, buttonName the name by button.
constexpr NamedButton kButtons[] = { { "OK", IDOK }, { "Cancel", IDCANCEL }, { "Yes", IDYES }, { "No", IDNO } };

ScriptLine failure(std::string error)
{
    return ScriptLine { std::nullopt, std::move(error) };
}

// Called for Key, Type, Click and Drag only, so what is neither Key, Type nor Drag is treated as
// Click. The tail is the raw line after the verb, which Type alone uses.
ScriptLine parseAction(const std::string& verb, std::vector<std::string> rest, std::string_view tail)
{
    ScriptCommand c;
    if (same(verb, "Key")) {
        if (rest.size() != 1)
            return failure("Key takes one chord, such as Ctrl+T");
        std::optional<ScriptCommand> chord = parseKeyChord(rest[0]);
        if (!chord)
            return failure("no key " + rest[0]);
        return ScriptLine { chord, {} };
    }
    if (same(verb, "Type")) {
        // Taken from the raw line rather than the split words, so quotes and runs of spaces inside
        // the text are typed as written.
        if (tail.empty())
            return failure("Type takes the text to type");
        c.kind = ScriptCommand::Type;
        c.text = std::string(tail);
        return ScriptLine { c, {} };
    }
    const bool drag = same(verb, "Drag");
    // A drag's leading words name the keys held while it runs.
    while (drag && !rest.empty() && (same(rest.front(), "Ctrl") || same(rest.front(), "Shift"))) {
        (same(rest.front(), "Ctrl") ? c.ctrl : c.shift) = true;
        rest.erase(rest.begin());
    }
    std::vector<int> numbers;
    for (const std::string& word : rest)
        if (const std::optional<int> n = number(word))
            numbers.push_back(*n);
    // Words that are not numbers were left out of numbers, so a size that differs from rest shows
    // that one was there. "Click 10 x" has two words but one number and is refused.
    if (numbers.size() != rest.size() || numbers.size() != (drag ? 4u : 2u))
        return failure(drag ? "Drag takes Ctrl or Shift if held, then four whole numbers: X Y where it starts, "
                              "X Y where it ends"
                            : "Click takes two whole numbers, X and Y");
    // A mouse message carries 16-bit coordinates; points beyond them would
    // also overflow as they are mapped into a window that holds the capture.
    if (std::any_of(numbers.begin(), numbers.end(), [](int n) { return n < -32768 || n > 32767; }))
        return failure(verb + ": a point's X and Y lie from -32768 to 32767");
    c.kind = drag ? ScriptCommand::Drag : ScriptCommand::Click;
    c.point = POINT { numbers[0], numbers[1] };
    if (drag)
        c.to = POINT { numbers[2], numbers[3] };
    return ScriptLine { c, {} };
}

ScriptLine parseAnswer(const std::string& verb, const std::vector<std::string>& rest)
{
    ScriptCommand c;
    if (same(verb, "Answer")) {
        for (const NamedButton& b : kButtons)
            if (rest.size() == 1 && same(rest[0], b.name)) {
                c.kind = ScriptCommand::AnswerButton;
                c.value = b.button;
                return ScriptLine { c, {} };
            }
        return failure("Answer takes one button: OK, Cancel, Yes or No");
    }
    if (same(verb, "File")) {
        if (rest.empty() || std::any_of(rest.begin(), rest.end(), [](const std::string& p) { return p.empty(); }))
            return failure("File takes one path, or several for a multiple selection");
        c.kind = ScriptCommand::AnswerFile;
        c.arguments = rest;
        return ScriptLine { c, {} };
    }
    if (same(verb, "Colour")) {
        int colour = 0;
        // The count is part of the loop condition, so rest[i] is never read past the end; a wrong
        // count skips the loop and is reported after it.
        for (std::size_t i = 0; rest.size() == 3 && i < 3; ++i) {
            const std::optional<int> channel = number(rest[i]);
            if (!channel || *channel < 0 || *channel > 255)
                return failure("Colour takes three numbers from 0 to 255: red, green and blue");
            // Red goes in the lowest byte: 255 0 128 gives 255 | 0 << 8 | 128 << 16, which is
            // 0x8000FF.
            colour |= *channel << (8 * i);
        }
        if (rest.size() != 3)
            return failure("Colour takes three numbers from 0 to 255: red, green and blue");
        c.kind = ScriptCommand::AnswerColour;
        c.value = colour;
        return ScriptLine { c, {} };
    }
    // Menu is the one verb left here, as parseScriptLine passes no other. Zero is accepted as a
    // command number.
    const std::optional<int> id = rest.size() == 1 ? number(rest[0]) : std::nullopt;
    if (!id || *id < 0)
        return failure("Menu takes one command number");
    c.kind = ScriptCommand::AnswerMenu;
    c.value = *id;
    return ScriptLine { c, {} };
}

// The line after its first word, spaces around it dropped.
std::string_view tailAfterVerb(std::string_view line)
{
    std::size_t i = 0;
    while (i < line.size() && isSpace(line[i]))
        ++i;
    while (i < line.size() && !isSpace(line[i]))
        ++i;
    // Just one separator is skipped, so further spaces before the text belong to it: with two
    // spaces after Type, the first typed character is a space.
    if (i < line.size())
        ++i;
    std::string_view tail = line.substr(i);
    while (!tail.empty() && (tail.back() == '\r' || tail.back() == '\n'))
        tail.remove_suffix(1);
    return tail;
}

} // namespace

std::optional<ScriptCommand> parseKeyChord(std::string_view chord)
{
    ScriptCommand c;
    c.kind = ScriptCommand::Key;
    while (true) {
        // The search starts at the second character, so each modifier has at least one character.
        // "Ctrl+Shift+T" sheds "Ctrl", then "Shift", and leaves "T" for keyNamed; "Ctrl+" leaves
        // an empty name, which is no key.
        const std::size_t plus = chord.find('+', 1);
        if (plus == std::string_view::npos)
            break;
        const std::string_view modifier = chord.substr(0, plus);
        if (same(modifier, "Ctrl"))
            c.ctrl = true;
        else if (same(modifier, "Shift"))
            c.shift = true;
        else if (same(modifier, "Alt"))
            c.alt = true;
        else
            return std::nullopt;
        chord.remove_prefix(plus + 1);
    }
    const std::optional<WPARAM> key = keyNamed(chord);
    if (!key)
        return std::nullopt;
    c.key = *key;
    return c;
}

ScriptLine parseScriptLine(std::string_view line)
{
    Words split = splitWords(line);
    if (!split.error.empty())
        return failure(split.error);
    // A blank line returns neither command nor error, and this check also makes front() below
    // valid.
    if (split.words.empty())
        return {};
    const std::string verb = split.words.front();
    std::vector<std::string> rest(split.words.begin() + 1, split.words.end());
    if (same(verb, "Key") || same(verb, "Type") || same(verb, "Click") || same(verb, "Drag"))
        return parseAction(verb, std::move(rest), tailAfterVerb(line));
    if (same(verb, "Answer") || same(verb, "File") || same(verb, "Menu") || same(verb, "Colour"))
        return parseAnswer(verb, rest);
    // An unknown verb is not an error at this stage; whether the control has such a method is
    // found out when the command is run.
    ScriptCommand c;
    c.kind = ScriptCommand::Method;
    c.name = verb;
    c.arguments = std::move(rest);
    return ScriptLine { c, {} };
}

const char* buttonName(int button)
{
    for (const NamedButton& b : kButtons)
        if (b.button == button)
            return b.name;
    // Reached for a button outside the table, such as one a user's own message box may return.
    return "?";
}

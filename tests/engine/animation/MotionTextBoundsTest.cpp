#include "engine/animation/Animater.h"
#include "engine/animation/ParamControl.h"
#include "engine/animation/PreferredData.h"
#include "engine/animation/Shader.h"
#include "engine/animation/TimeMap.h"
#include "tests/engine/animation/MotionTextFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// What one reader makes of a text: whether it reads, and its object as a
// text to compare with the object as it was.
struct Reading {
    bool ok;
    std::string object;
    MotionTextError error;
};

std::string shown(const MotionDescription& d)
{
    return describe(d);
}

std::string shown(const PreferredData& p)
{
    std::string out;
    for (std::size_t i = 0; i < p.keys.size(); ++i)
        out += p.keys[i] + "=" + p.values[i] + ";";
    return out;
}

std::string shown(const TimeMap& m)
{
    return m.name() + " " + std::to_string(m.segments.size());
}

// An animater's or a shader's name, the size of its program and its controls.
template<typename Program>
std::string shown(const Program& p, std::size_t programSize, const ParamConfiguration& c)
{
    return p.name() + " " + std::to_string(programSize) + " " + std::to_string(c.controls.size());
}

// Each reader starts from an object that no text here gives, so a refusal
// that changed it shows.
using Reader = std::function<Reading(const std::string&)>;

Reading readDescription(const std::string& text)
{
    MotionDescription d;
    d.name = "before";
    MotionStreamKit kit(text);
    const bool ok = kit.readDescription(d);
    return { ok, shown(d), kit.error() };
}

Reading readPreferred(const std::string& text)
{
    PreferredData p;
    p.keys = { "before" };
    p.values = { "before" };
    MotionStreamKit kit(text);
    const bool ok = kit.readPreferred(p);
    return { ok, shown(p), kit.error() };
}

// An animater or a shader, with the kit's reader of it.
template<typename Program>
Reading readProgram(const std::string& text, bool (MotionStreamKit::*read)(Program&, ParamConfiguration&))
{
    Program p;
    p.setName("before", true);
    ParamConfiguration c;
    c.controls.resize(1);
    MotionStreamKit kit(text);
    const bool ok = (kit.*read)(p, c);
    if constexpr (std::is_same_v<Program, Animater>)
        return { ok, shown(p, p.entries.size(), c), kit.error() };
    else
        return { ok, shown(p, p.units.size(), c), kit.error() };
}

Reading readAnimater(const std::string& text)
{
    return readProgram<Animater>(text, &MotionStreamKit::readAnimater);
}

Reading readShader(const std::string& text)
{
    return readProgram<Shader>(text, &MotionStreamKit::readShader);
}

Reading readMapper(const std::string& text)
{
    TimeMap m;
    m.setName("before", false);
    MotionStreamKit kit(text);
    const bool ok = kit.readMapper(m);
    return { ok, shown(m), kit.error() };
}

const std::string kBefore[] = { "0 [] [before]", "before=before;", "before 0 1", "before 0 1", "before 0" };

std::string lines(const std::string& line, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += line + "\n";
    return out;
}

// A text, its reader, and the lines after which the text may end (as
// counts of its lines): every other cut at a line's end breaks a section.
struct Whole {
    const char* name;
    Reader read;
    int before; // index in kBefore
    std::vector<std::string> textLines;
    std::set<std::size_t> endings;
};

const Whole kWholes[] = {
    { "a composite description", readDescription, 0,
        { "# effect", "vector lab animater fx", "3", "g1 order 1 0 1 a 0 0", "g2 blend 1 0 1 0.5 b 0 0", "g3 order 1 0 0" },
        { 0, 1, 2, 6 } },
    { "preferred settings", readPreferred, 1, { "animater l n", "preferred 2", "k1 v1", "k2 v2" }, { 0, 1, 4 } },
    { "an animater program", readAnimater, 2,
        { "animater lab walk", "2", "matd_translate 0 1 5 0 0", "matf_scale 0 1", "one_", "# a comment", "one_", "one_",
            "configuration 1", "size 1 1 minmax 0 1 slider 0 1", "Size" },
        { 0, 8, 11 } },
    { "a shader program", readShader, 3,
        { "shader lab shine", "2", "source cycleimage 2 1 a repeat repeat one", "b clamp clamp gray", "endunit",
            "layerf_alpha 0 1", "linear_", "endunit", "configuration 1", "alpha 2 1 1 minmax 0 1 edit 0" },
        // The end of the text may end the last unit, but not an operation's function lines.
        { 0, 5, 7, 8, 10 } },
    { "a stagger map", readMapper, 4, { "mapper lab m", "2", "value 0 0.5 1", "line 0.5 1 0 1" }, { 0, 4 } },
};

std::string joined(const std::vector<std::string>& textLines, std::size_t n)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += textLines[i] + "\n";
    return out;
}

} // namespace

// A text cut at the end of any line inside a counted section is refused,
// its object as it was; cut between sections it reads. Cut at any byte it
// never reads past its end.
TEST_F(MotionText, TruncatedSectionsAreRefusedWhole)
{
    for (const Whole& w : kWholes) {
        for (std::size_t n = 0; n <= w.textLines.size(); ++n) {
            SCOPED_TRACE(std::string(w.name) + " cut after line " + std::to_string(n));
            const Reading r = w.read(joined(w.textLines, n));
            const bool reads = w.endings.count(n) != 0;
            EXPECT_EQ(r.ok, reads) << r.error.message;
            if (!reads) {
                EXPECT_EQ(r.object, kBefore[w.before]);
                EXPECT_NE(r.error.message.find("the text ends before"), std::string::npos) << r.error.message;
            }
        }
        const std::string text = joined(w.textLines, w.textLines.size());
        for (std::size_t cut = 0; cut < text.size(); ++cut) {
            // In a separate buffer, so that a read past the cut is an overflow.
            const std::string part = text.substr(0, cut);
            const Reading r = w.read(part);
            if (!r.ok) {
                ASSERT_EQ(r.object, kBefore[w.before]) << w.name << " cut at byte " << cut;
            }
        }
    }
}

TEST_F(MotionText, ALineLongerThan255CharactersIsRefused)
{
    const std::string longest(kMaxMotionLineBytes - 12, 'x');
    const struct {
        const char* name;
        std::string text;
        bool ok;
        int line;
    } cases[] = {
        { "a first line of 255", "animater lab " + std::string(kMaxMotionLineBytes - 13, 'n') + "\n", true, 0 },
        { "a first line of 256", "animater lab " + std::string(kMaxMotionLineBytes - 12, 'n') + "\n", false, 1 },
        { "a long comment", "# " + std::string(300, 'c') + "\nanimater lab walk\n", false, 1 },
        { "a long blank line", std::string(256, ' ') + "\nanimater lab walk\n", false, 1 },
        { "a long last line without its end", "animater lab walk\n" + std::string(256, 'z'), true, 0 },
        { "a long group line", "vector l animater n\n1\ng order 1 0 1 " + longest + "\n", false, 3 },
        { "the carriage return counts", "animater lab " + std::string(kMaxMotionLineBytes - 13, 'n') + "\r\n", false, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading r = readDescription(c.text);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.error.line, c.line);
        if (!c.ok) {
            EXPECT_EQ(r.object, kBefore[0]);
            EXPECT_NE(r.error.message.find("longer than 255"), std::string::npos) << r.error.message;
        }
    }
    // A description reads its first line only: a long line after it is not its concern.
    EXPECT_TRUE(readDescription("animater lab walk\n" + std::string(256, 'z') + "\n").ok);
    // Sections are read line by line: a long line before the section refuses it too.
    EXPECT_FALSE(readMapper(std::string(256, 'z') + "\nmapper l m\n0\n").ok);
}

TEST_F(MotionText, CountsPastTheirCapsAreRefused)
{
    const struct {
        const char* name;
        Reader read;
        int before;
        std::string atCap;
        std::string pastCap;
    } cases[] = {
        { "groups", readDescription, 0, "vector l animater n\n256\n" + lines("g order 1 0 0", 256),
            "vector l animater n\n257\n" + lines("g order 1 0 0", 257) },
        { "items", readDescription, 0, "vector l animater n\n1\ng order 1 0 64\n",
            "vector l animater n\n1\ng order 1 0 65\n" },
        { "preferred settings", readPreferred, 1, "preferred 256\n" + lines("k v", 256),
            "preferred 257\n" + lines("k v", 257) },
        { "entries", readAnimater, 2, "animater l n\n256\n" + lines("mats_scale 0 1 1 1 1", 256),
            "animater l n\n257\n" + lines("mats_scale 0 1 1 1 1", 257) },
        { "units", readShader, 3, "shader l n\n64\n" + lines("endunit", 64), "shader l n\n65\n" + lines("endunit", 65) },
        { "a unit's layer operations", readShader, 3, "shader l n\n1\n" + lines("layers_r 0 1 1", 256),
            "shader l n\n1\n" + lines("layers_r 0 1 1", 257) },
        { "a unit's texture-coordinate operations", readShader, 3, "shader l n\n1\n" + lines("tcs_scale 0 1 1 1 1", 256),
            "shader l n\n1\n" + lines("tcs_scale 0 1 1 1 1", 257) },
        { "cycle images", readShader, 3, "shader l n\n1\nsource cycleimage 256 1 a\n" + lines("b", 255),
            "shader l n\n1\nsource cycleimage 257 1 a\n" + lines("b", 256) },
        { "segments", readMapper, 4, "mapper l m\n256\n" + lines("value 0 1 0", 256),
            "mapper l m\n257\n" + lines("value 0 1 0", 257) },
        { "controls", readAnimater, 2, "animater l n\n0\nconfiguration 256\n" + lines("c 0 minmax 0 1 edit 0", 256),
            "animater l n\n0\nconfiguration 257\n" + lines("c 0 minmax 0 1 edit 0", 257) },
        { "address indexes", readAnimater, 2, "animater l n\n0\nconfiguration 1\nc 16 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 edit 0\n",
            "animater l n\n0\nconfiguration 1\nc 17 1 edit 0\n" },
        { "labels", readAnimater, 2, "animater l n\n0\nconfiguration 1\nc 0 minmax 0 1 edit 64\n" + lines("label", 64),
            "animater l n\n0\nconfiguration 1\nc 0 minmax 0 1 edit 65\n" + lines("label", 65) },
        { "the largest count", readDescription, 0, "vector l animater n\n0\n", "vector l animater n\n2147483647\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading at = c.read(c.atCap);
        EXPECT_TRUE(at.ok) << at.error.message;
        const Reading past = c.read(c.pastCap);
        EXPECT_FALSE(past.ok);
        EXPECT_EQ(past.object, kBefore[c.before]);
        EXPECT_NE(past.error.message.find("past its cap"), std::string::npos) << past.error.message;
        EXPECT_GT(past.error.line, 0);
    }
}

TEST_F(MotionText, ARefusedKitReadsNothingMore)
{
    MotionStreamKit kit("vector l animater n\n2\ng order 1 0 0\n");
    MotionDescription d;
    EXPECT_FALSE(kit.readDescription(d));
    EXPECT_EQ(kit.error().line, 3);
    PreferredData p;
    p.keys = { "k" };
    p.values = { "v" };
    EXPECT_FALSE(kit.readPreferred(p));
    EXPECT_EQ(p.keys, (std::vector<std::string> { "k" }));
    EXPECT_EQ(kit.error().line, 3) << "the first refusal's";
}

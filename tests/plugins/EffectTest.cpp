// The effect module's catalogue as the effect registry lists it, and every
// one of its effects, run through the registry's tasks as the players run
// them: one row per entry.

#include "engine/animation/EffectRegistry.h"
#include "platform/base/Cp949.h"
#include "plugins/PluginExports.h"
#include "tests/plugins/GuardedPicture.h"
#include "tools/support/RegistryEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What a larger source shows: its middle part, as a smaller one would (most
// effects); more of it (zooms, the wall); or a window that travels over it
// from one place at progress 0 to another at 1 (pans), each given as the
// part of the room the source leaves on each axis.
enum class Larger { Centre, Whole, Window };

// Fractions of the spare room: 0 is the left or top edge, 1 the right or bottom, 0.5 the middle.
struct Place {
    double x, y;
};

// What the catalogue holds, in its order.
struct Expected {
    // 0 is an image effect, 1 a transition. The name alone does not identify an entry: "null",
    // "fade_black" and "fade_white" occur in both kinds.
    int kind;
    const char* category;
    const char* name;
    std::uint32_t option;
    Larger larger;
    // Set in the Larger::Window rows; the test reads them for no other kind of row.
    Place start = {}, end = {};
};

constexpr std::uint32_t kTarget = EFFECT_SIZE_TARGET;
constexpr std::uint32_t kLarger = EFFECT_SIZE_ONE_AND_HALF;

// The order is part of the test: an entry's flat index is its place among the rows of its kind, so
// slide_v is image effect 1 and fade is transition 1. An effect added to the module needs its row
// at the same place, or the listing and the indexes after it fail.
constexpr Expected kCatalogue[] = {
    { 0, "system", "null", kTarget, Larger::Centre },
    { 0, "root", "slide_v", kLarger, Larger::Window, { 0.5, 0 }, { 0.5, 1 } },
    { 0, "root", "zoomin_50", kLarger, Larger::Whole },
    { 0, "root", "multi_vision", kTarget, Larger::Whole },
    { 0, "root", "brightness1d", kTarget, Larger::Centre },
    { 0, "root", "mosaic", kTarget, Larger::Centre },
    { 0, "root", "wave1", kTarget, Larger::Centre },
    { 0, "root", "snow", kTarget, Larger::Centre },
    { 0, "root", "water_r", kTarget, Larger::Centre },
    { 0, "이동과 확대", "zoomout_50", kLarger, Larger::Whole },
    { 0, "이동과 확대", "pan_down", kLarger, Larger::Window, { 0.5, 1 }, { 0.5, 0 } },
    { 0, "이동과 확대", "pan_left", kLarger, Larger::Window, { 0, 0.5 }, { 1, 0.5 } },
    { 0, "이동과 확대", "pan_right", kLarger, Larger::Window, { 1, 0.5 }, { 0, 0.5 } },
    { 0, "이동과 확대", "kenburns", EFFECT_SIZE_DOUBLE, Larger::Whole },
    { 0, "이동과 확대", "scroll_h", EFFECT_SIZE_TARGET_HEIGHT, Larger::Window, { 0, 0.5 }, { 1, 0.5 } },
    { 0, "이동과 확대", "scroll_v", EFFECT_SIZE_TARGET_WIDTH, Larger::Window, { 0.5, 0 }, { 0.5, 1 } },
    { 0, "색감", "fade_black", kTarget, Larger::Centre },
    { 0, "색감", "fade_white", kTarget, Larger::Centre },
    { 0, "색감", "gray_color", kTarget, Larger::Centre },
    { 0, "색감", "sepia", kTarget, Larger::Centre },
    { 0, "색감", "vignette", kTarget, Larger::Centre },
    { 0, "색감", "old_film", kTarget, Larger::Centre },
    { 0, "흐림과 물결", "blur_in", kTarget, Larger::Centre },
    { 0, "흐림과 물결", "wave2", kTarget, Larger::Centre },
    { 1, "system", "null", kTarget, Larger::Centre },
    { 1, "root", "fade", kTarget, Larger::Centre },
    { 1, "페이드", "fade_black", kTarget, Larger::Centre },
    { 1, "페이드", "fade_white", kTarget, Larger::Centre },
    { 1, "페이드", "dissolve", kTarget, Larger::Centre },
    { 1, "닦아내기", "wipe_right", kTarget, Larger::Centre },
    { 1, "닦아내기", "wipe_left", kTarget, Larger::Centre },
    { 1, "닦아내기", "wipe_down", kTarget, Larger::Centre },
    { 1, "닦아내기", "wipe_up", kTarget, Larger::Centre },
    { 1, "닦아내기", "wipe_diag", kTarget, Larger::Centre },
    { 1, "닦아내기", "clock", kTarget, Larger::Centre },
    { 1, "도형", "iris_circle", kTarget, Larger::Centre },
    { 1, "도형", "iris_box", kTarget, Larger::Centre },
    { 1, "도형", "blinds_h", kTarget, Larger::Centre },
    { 1, "도형", "blinds_v", kTarget, Larger::Centre },
    { 1, "도형", "checker", kTarget, Larger::Centre },
    { 1, "도형", "split_v", kTarget, Larger::Centre },
    { 1, "도형", "split_h", kTarget, Larger::Centre },
    { 1, "밀기와 덮기", "push_left", kTarget, Larger::Centre },
    { 1, "밀기와 덮기", "push_right", kTarget, Larger::Centre },
    { 1, "밀기와 덮기", "push_up", kTarget, Larger::Centre },
    { 1, "밀기와 덮기", "push_down", kTarget, Larger::Centre },
    { 1, "밀기와 덮기", "slide_left", kTarget, Larger::Centre },
    { 1, "밀기와 덮기", "slide_right", kTarget, Larger::Centre },
    { 1, "밀기와 덮기", "slide_up", kTarget, Larger::Centre },
    { 1, "밀기와 덮기", "slide_down", kTarget, Larger::Centre },
    { 1, "확대와 회전", "zoom_in", kTarget, Larger::Centre },
    { 1, "확대와 회전", "zoom_out", kTarget, Larger::Centre },
    { 1, "확대와 회전", "cube_h", kTarget, Larger::Centre },
    { 1, "확대와 회전", "cube_v", kTarget, Larger::Centre },
};

// GoogleTest finds this by the argument's namespace and prints it for a failing parameter, in
// place of the bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os)
{
    *os << (e.kind == 0 ? "image effect " : "transition ") << e.name;
}

// The keys of the effect panel, which must all be image effects.
constexpr const char* kPanelKeys[] = { "null", "slide_v", "zoomin_50", "multi_vision", "brightness1d", "mosaic",
    "wave1", "snow", "water_r" };

// The registry with the built module loaded, as the set-up loads it.
const EffectRegistry& installedEffects()
{
    // The static runs the loading once, at the first call, and the tests share the result. A
    // failed load is reported there and not tried again; the registry is returned all the same,
    // and the lookups then fail.
    static const EffectRegistry* registry = [] {
        const std::string path = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
        EffectRegistry* r = EffectRegistry::instance();
        if (!r->load(path.c_str()))
            ADD_FAILURE() << "cannot load " << path;
        return r;
    }();
    return *registry;
}

// The effect as the registry gives it, under its listed name.
RegistryEffect installedEffect(int kind, const char* name)
{
    // Looked up by kind and name. A missing effect throws, which GoogleTest records as a failure
    // of the running test, so no caller has to check for an empty result.
    const std::optional<RegistryEffect> e = findRegistryEffect(installedEffects(), kind, name);
    if (!e)
        throw std::runtime_error(std::string("the registry has no ") + name);
    return *e;
}

// Parameter texts that a package effect could bring: the entry's own, none,
// and hostile ones.
std::vector<std::string> paramTexts(const RegistryEffect& e)
{
    // The odd values cover a negative count, a radius beyond 64 bits, a block of 0, letters in
    // place of digits, a doubled "=", a key of 3000 letters and bytes that are not text. An effect
    // must still draw within its target with each of them.
    return { e.param, "",
        "count=-5 cells=99999 radius=100000000000000000000 block=0 seed=abc size=7x drops==3 waves=-0 lift=65",
        std::string(3000, 'a') + "=1 amplitude=64 density=400", "\x01\xff=\x80;;,,  =5 corner=3 cell=64" };
}

EffectState stateOf(const RegistryEffect& e, const std::string& param, const GuardedPicture& target,
    const GuardedPicture& source)
{
    // The state is made for one target and one source; draws that use it later should have
    // pictures of the same sizes.
    return startEffect(e, param.c_str(), target.desc(), source.desc());
}

// The main task at a fixed frame time.
void runMain(const RegistryEffect& e, EffectState state, float p, GuardedPicture& target, const GuardedPicture& a,
    const GuardedPicture& b)
{
    // The frame time is the same in each call, so an effect that moves with time draws the same
    // picture again and two draws can be compared pixel by pixel.
    drawEffect(e, state, p, 1234u, target.desc(), a.desc(), b.desc());
}

// Sources of a side: as large as the target, larger, smaller, one pixel, and
// wide and flat.
struct Sizes {
    const char* name;
    int w, h;
};
// A 95 x 73 source leaves 34 columns and 26 rows over this target. Both are even, so its centred
// part starts exactly at 17, 13 with no rounding to agree on.
constexpr int kW = 61, kH = 47;
// The first two are also used by position in the transition test, so "same" and "larger" must stay
// in front. "flat" is wider than the target but lower, so it is cropped on one axis and falls
// short on the other.
constexpr Sizes kSourceSizes[] = { { "same", kW, kH }, { "larger", 95, 73 }, { "smaller", 40, 30 }, { "pixel", 1, 1 },
    { "flat", 200, 9 } };
// Besides the range from 0 to 1 this holds values below and above it and NAN, which a plain
// comparison with the limits does not catch.
const float kProgress[] = { -1.0f, 0.0f, 0.13f, 0.5f, 0.77f, 1.0f, 2.0f, NAN };

class EffectEntryTest : public testing::TestWithParam<Expected> {
protected:
    RegistryEffect entry() const { return installedEffect(GetParam().kind, GetParam().name); }
    // What the entry draws on a target of kW x kH from sources made of seeds 1 and 2.
    std::vector<std::uint32_t> draw(float p, const GuardedPicture& a, const GuardedPicture& b, bool bottomUp = false,
        const std::string* param = nullptr) const
    {
        // A new target for each draw, so nothing from an earlier picture can hide a pixel that the
        // effect leaves out.
        GuardedPicture target(kW, kH, bottomUp);
        const RegistryEffect e = entry();
        // The state is started from a alone; b reaches the effect with the main task. Without a
        // param of its own the call uses the entry's listed one.
        runMain(e, stateOf(e, param ? *param : e.param, target, a), p, target, a, b);
        return target.pixels();
    }
};

// Test names must be unique within a suite; the prefix keeps the "fade_black" of the image effects
// apart from that of the transitions.
std::string nameOf(const testing::TestParamInfo<Expected>& info)
{
    return std::string(info.param.kind == 0 ? "image_" : "transition_") + info.param.name;
}

} // namespace

// The dialog's listing, category by category, is the module's order.
TEST(EffectCatalogue, ListsEveryEntryInOrder)
{
    for (int kind : { 0, 1 }) {
        std::vector<std::string> expected, listed;
        for (const auto& c : kCatalogue)
            if (c.kind == kind)
                expected.emplace_back(c.name);
        for (const RegistryEffect& e : registryEffects(installedEffects(), kind))
            listed.emplace_back(e.name);
        // Comparing the whole lists catches a missing, an added and a misplaced entry alike.
        EXPECT_EQ(listed, expected) << "kind " << kind;
    }
    // A negative index means not found, so a key that exists only as a transition would fail here.
    for (const char* key : kPanelKeys)
        EXPECT_GE(installedEffects().findEffectIndex(0, key), 0) << key;
    // At least twenty transitions besides "null".
    EXPECT_GE(registryEffects(installedEffects(), 1).size(), 21u);
}

TEST(EffectCatalogue, NamesCategoriesAndDescriptionsAsTheDialogShowsThem)
{
    for (int kind : { 0, 1 }) {
        // Made anew for each kind, since a name may occur once in both.
        std::set<std::string> names;
        bool hasRoot = false;
        for (const RegistryEffect& e : registryEffects(installedEffects(), kind)) {
            SCOPED_TRACE(e.name);
            const std::string name = e.name, category = e.category, desc = e.desc;
            std::string lower = name;
            for (char& c : lower)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Names are compared in lower case, so "Fade" beside "fade" would be refused; insert
            // reports false for the second.
            EXPECT_TRUE(names.insert(lower).second) << "names must differ without regard to case";
            // "null" is the player's fallback, kept out of the dialog.
            EXPECT_EQ(category == "system", name == "null");
            hasRoot = hasRoot || category == "root";
            // Descriptions, and the names of the categories the dialog
            // shows as folders, are Korean in CP949.
            for (const std::string* text : { &desc, &category }) {
                // These two are keys that the program tests for and not texts to show, so they may
                // stay in Latin letters.
                if (*text == "root" || *text == "system")
                    continue;
                const std::u16string wide = cp949ToUtf16(*text);
                // U+FFFD is the replacement character, looked for here as the mark of bytes that
                // do not convert from CP949.
                EXPECT_EQ(wide.find(u'\uFFFD'), std::u16string::npos) << cp949ToUtf8(*text);
                bool hangul = false;
                // The range holds the composed Hangul syllables. One of them is enough, so a text
                // may also contain digits, spaces or Latin words.
                for (char16_t c : wide)
                    hangul = hangul || (c >= 0xAC00 && c <= 0xD7A3);
                EXPECT_TRUE(hangul) << cp949ToUtf8(*text);
            }
        }
        EXPECT_TRUE(hasRoot);
    }
}

namespace {

// The entry's index among the plug-in effects of its kind.
int flatIndexOf(const Expected& entry)
{
    // Rows of the other kind are skipped without being counted, so the first transition gets 0
    // although 24 image effects stand before it.
    int index = 0;
    for (const auto& c : kCatalogue) {
        if (c.kind != entry.kind)
            continue;
        if (std::string(c.name) == entry.name)
            return index;
        ++index;
    }
    return -1;
}

} // namespace

// What the effect dialogs ask by name and the scene player by flat index.
TEST_P(EffectEntryTest, TheRegistryFindsItByNameAndByIndex)
{
    const EffectRegistry& r = installedEffects();
    const Expected& c = GetParam();
    const int index = r.findEffectIndex(c.kind, c.name);
    // An ASSERT, as the calls by index below would otherwise ask for a different effect or for a
    // negative position.
    ASSERT_EQ(index, flatIndexOf(c));
    const EffectMainTask main = r.getMainTask(c.kind, c.name);
    // The tasks found by name and by index must be the same, so both ways lead to one entry.
    EXPECT_EQ(r.getMainTaskAt(index, c.kind), main);
    EXPECT_EQ(r.getPreTaskAt(index, c.kind), r.getPreTask(c.kind, c.name));
    // The last argument is a mask over the option's bits; with all bits set the option comes back
    // complete.
    EXPECT_EQ(r.getOptionAt(index, c.kind, 0xFFFFFFFFu), r.getEffectOption(c.kind, c.name, 0xFFFFFFFFu));
    const char* param = r.getEffectParam(c.kind, c.name);
    ASSERT_NE(param, nullptr);
    // This call takes the kind first and the index second, the reverse of getMainTaskAt and
    // getPreTaskAt. Both are integers, so a swap would compile and ask for another entry.
    EXPECT_STREQ(r.getParamAt(c.kind, index), param);

    // Listed in its category, with a description.
    std::vector<std::string> members;
    // The categories are searched by name and all members collected, so an entry listed twice in
    // its category is found as well as one not listed.
    for (int i = 0; i < r.getCategoryCount(c.kind); ++i) {
        if (std::string(r.getCategoryName(c.kind, i)) != c.category)
            continue;
        for (int j = 0; j < r.getCategoryEffectCount(c.kind, i); ++j)
            members.emplace_back(r.getCategoryEffectName(c.kind, i, j));
    }
    EXPECT_EQ(std::count(members.begin(), members.end(), c.name), 1) << cp949ToUtf8(c.category);
    const char* desc = r.getEffectDesc(c.kind, c.name);
    ASSERT_NE(desc, nullptr);
    EXPECT_STRNE(desc, "");

    // A main task of its kind's signature. The parameter text reaches the
    // effect only through a pre task; the state is a value, with no post
    // task to release it.
    EXPECT_TRUE(c.kind == 0 ? main.image && !main.transition : main.transition && !main.image);
    if (*param != '\0') {
        EXPECT_NE(r.getPreTask(c.kind, c.name), nullptr) << param;
    }
    EXPECT_EQ(r.getPostTask(c.kind, c.name), nullptr);

    // Its option is a size the scene player knows, with no other bits.
    const std::uint32_t option = r.getEffectOption(c.kind, c.name, 0xFFFFFFFFu);
    EXPECT_EQ(option, c.option);
    // Two separate rules: no bit outside the size mask, and no value in the mask above the largest
    // size. With both kept, asking through the mask must give the same option as asking for all
    // bits.
    EXPECT_EQ(option & ~EFFECT_SIZE_MASK, 0u) << std::hex << option;
    EXPECT_LE(option, static_cast<std::uint32_t>(EFFECT_SIZE_DOUBLE)) << std::hex << option;
    EXPECT_EQ(r.getEffectOption(c.kind, c.name, EFFECT_SIZE_MASK), option);
}

// Each entry is drawn 400 times here: five source sizes, two row orders, five parameter texts and
// eight progress values.
TEST_P(EffectEntryTest, StaysInsideAGuardedTargetAndFillsIt)
{
    const RegistryEffect e = entry();
    for (const Sizes& s : kSourceSizes)
        for (bool bottomUp : { false, true })
            for (const std::string& param : paramTexts(e)) {
                // The second source has its rows in the opposite order to the first, so a
                // transition that used one picture's row step for both would be caught.
                GuardedPicture a(s.w, s.h, bottomUp), b(s.w, s.h, !bottomUp);
                a.fillPattern(1);
                b.fillPattern(2);
                for (float p : kProgress) {
                    // The parameter is cut to 40 characters, as one of the texts is over 3000
                    // long.
                    SCOPED_TRACE(testing::Message() << s.name << (bottomUp ? " bottom-up" : "") << " progress " << p
                                                    << " param \"" << param.substr(0, 40) << "\"");
                    GuardedPicture target(kW, kH, bottomUp);
                    runMain(e, stateOf(e, param, target, a), p, target, a, b);
                    // Intact guards mean that nothing was written outside the target, and the next
                    // check asks the same of the two sources. The last asks that no pixel is left
                    // without full alpha, also where the source is one pixel and cannot cover the
                    // target.
                    ASSERT_TRUE(target.guardsIntact());
                    ASSERT_TRUE(a.guardsIntact() && b.guardsIntact());
                    ASSERT_EQ(target.pixelsNotOpaque(), 0);
                }
            }
}

TEST_P(EffectEntryTest, DrawsTheSamePictureIntoABottomUpTarget)
{
    GuardedPicture a(kW, kH, false), b(kW, kH, false), upA(kW, kH, true), upB(kW, kH, true);
    a.fillPattern(1);
    b.fillPattern(2);
    // The same pictures as a and b, stored with their rows the other way round.
    upA.copyPixels(a);
    upB.copyPixels(b);
    for (float p : { 0.0f, 0.3f, 0.5f, 1.0f }) {
        SCOPED_TRACE(p);
        // First the target's row order changes and then that of the sources, so a failure tells
        // which side was misread. The comparison relies on pixels() giving the rows in picture
        // order for both layouts.
        EXPECT_EQ(draw(p, a, b, true), draw(p, a, b, false));
        EXPECT_EQ(draw(p, upA, upB, false), draw(p, a, b, false));
    }
}

// Compares a draw from a 95 x 73 source with one from its middle part, cut to the target's size.
TEST_P(EffectEntryTest, ShowsALargerSourceAsItsKindDoes)
{
    GuardedPicture a(95, 73, false), b(95, 73, false), midA(kW, kH, false), midB(kW, kH, false);
    a.fillPattern(1);
    b.fillPattern(2);
    midA.copyCentreOf(a);
    midB.copyCentreOf(b);
    switch (GetParam().larger) {
    case Larger::Centre:
        for (float p : { 0.0f, 0.3f, 0.5f, 1.0f }) {
            SCOPED_TRACE(p);
            EXPECT_EQ(draw(p, a, b), draw(p, midA, midB));
        }
        break;
    case Larger::Whole:
        // Only a difference is asked for, at half way, since a zoom may well meet the middle part
        // at one of its ends.
        EXPECT_NE(draw(0.5f, a, b), draw(0.5f, midA, midB));
        break;
    case Larger::Window:
        // Just the two ends are checked, as the table does not say how the window travels between
        // them.
        for (const auto& [p, at] : { std::pair { 0.0f, GetParam().start }, std::pair { 1.0f, GetParam().end } }) {
            SCOPED_TRACE(p);
            // For slide_v x is 0.5 * 34 = 17 at both ends, while y goes from 0 to 1 * 26 = 26, so
            // the window starts at the top and ends at the bottom row of the source.
            const int x = static_cast<int>(at.x * (95 - kW)), y = static_cast<int>(at.y * (73 - kH));
            GuardedPicture window(kW, kH, false);
            for (int row = 0; row < kH; ++row)
                for (int col = 0; col < kW; ++col)
                    window.set(col, row, a.at(col + x, row + y));
            // At its ends a pan must show the source unchanged, pixel for pixel, with no scaling
            // or blending.
            EXPECT_EQ(draw(p, a, b), window.pixels());
        }
        break;
    }
}

// Progress below 0 draws as 0 and above 1 as 1, infinities included. NAN counts as the start.
TEST_P(EffectEntryTest, ClampsItsProgress)
{
    GuardedPicture a(kW, kH, false), b(kW, kH, false);
    a.fillPattern(1);
    b.fillPattern(2);
    const auto atStart = draw(0.0f, a, b), atEnd = draw(1.0f, a, b);
    EXPECT_EQ(draw(-0.5f, a, b), atStart);
    EXPECT_EQ(draw(NAN, a, b), atStart);
    EXPECT_EQ(draw(-INFINITY, a, b), atStart);
    EXPECT_EQ(draw(1.5f, a, b), atEnd);
    EXPECT_EQ(draw(INFINITY, a, b), atEnd);
}

// The threads share the state and both sources and have a target each, so an effect that kept
// working data in a global or changed its input could give wrong pixels here.
TEST_P(EffectEntryTest, GivesTheSamePixelsFromTwoThreadsAtOnce)
{
    GuardedPicture a(kW, kH, false), b(kW, kH, false);
    a.fillPattern(1);
    b.fillPattern(2);
    const auto expected = draw(0.5f, a, b);
    const RegistryEffect e = entry();
    GuardedPicture probe(kW, kH, false);
    // The probe is there for its size and format; the state is started once and then used for the
    // targets of both threads, which are made alike.
    const EffectState state = stateOf(e, e.param, probe, a);
    // Plain bools, so each thread writes an element of its own. They are read after both joins,
    // and the expectations stay on the test's own thread.
    bool same[2] = { true, true };
    auto work = [&](int which) {
        GuardedPicture target(kW, kH, false);
        // Repeated so that the two threads really overlap; a single draw could be over before the
        // other thread starts.
        for (int i = 0; i < 40; ++i) {
            runMain(e, state, 0.5f, target, a, b);
            same[which] = same[which] && target.pixels() == expected;
        }
    };
    std::thread first(work, 0), second(work, 1);
    first.join();
    second.join();
    EXPECT_TRUE(same[0]);
    EXPECT_TRUE(same[1]);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EffectEntryTest, testing::ValuesIn(kCatalogue), nameOf);

// Every transition ends exactly on its pictures: the outgoing one at 0 and
// the incoming one at 1, also when they are larger than the target.
class TransitionTest : public EffectEntryTest { };

// A larger picture must appear by its middle part at both ends, so that the cut to or from the
// still picture does not jump.
TEST_P(TransitionTest, StartsOnTheOutgoingAndEndsOnTheIncomingPicture)
{
    for (const Sizes& s : { kSourceSizes[0], kSourceSizes[1] }) {
        SCOPED_TRACE(s.name);
        GuardedPicture a(s.w, s.h, false), b(s.w, s.h, false), midA(kW, kH, false), midB(kW, kH, false);
        a.fillPattern(1);
        b.fillPattern(2);
        midA.copyCentreOf(a);
        midB.copyCentreOf(b);
        EXPECT_EQ(draw(0.0f, a, b), midA.pixels());
        EXPECT_EQ(draw(1.0f, a, b), midB.pixels());
        // Half way it shows something of both, or the colour it passes through.
        const auto half = draw(0.5f, a, b);
        EXPECT_NE(half, midA.pixels());
        EXPECT_NE(half, midB.pixels());
    }
}

// "null" is left out because it is a plain cut: at 0.5 it already shows the incoming picture,
// which the half-way check forbids.
std::vector<Expected> transitions()
{
    std::vector<Expected> out;
    for (const auto& c : kCatalogue)
        if (c.kind == 1 && std::string(c.name) != "null")
            out.push_back(c);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TransitionTest, testing::ValuesIn(transitions()), nameOf);

TEST(NullEffects, TheImageEffectIsTheIdentityAndTheTransitionACut)
{
    GuardedPicture a(kW, kH, false), b(kW, kH, false), large(95, 73, true), middle(kW, kH, false);
    a.fillPattern(1);
    b.fillPattern(2);
    large.fillPattern(3);
    middle.copyCentreOf(large);
    const RegistryEffect image = installedEffect(0, "null"), cut = installedEffect(1, "null");
    // 0.49 and 0.5 stand on the two sides of the cut: the first still shows a, the second b.
    for (float p : { 0.0f, 0.49f, 0.5f, 1.0f }) {
        SCOPED_TRACE(p);
        GuardedPicture target(kW, kH, false);
        // The state is 0, as no pre task is run for the null effects. The three draws go into one
        // target, so each must replace all of the picture before it.
        runMain(image, 0, p, target, a, b);
        EXPECT_EQ(target.pixels(), a.pixels());
        runMain(image, 0, p, target, large, b);
        EXPECT_EQ(target.pixels(), middle.pixels());
        runMain(cut, 0, p, target, a, b);
        EXPECT_EQ(target.pixels(), p < 0.5f ? a.pixels() : b.pixels());
    }
}

TEST(NullEffects, ASmallerSourceIsCentredOnBlack)
{
    GuardedPicture small(20, 11, false), target(kW, kH, true);
    small.fillPattern(4);
    const RegistryEffect image = installedEffect(0, "null");
    runMain(image, 0, 0.5f, target, small, small);
    // On the 61 x 47 target this gives 20 and 18, with odd room rounded down: the picture covers
    // columns 20 to 39 and rows 18 to 28, and the rest must be opaque black.
    const int x0 = (kW - 20) / 2, y0 = (kH - 11) / 2;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inside = x >= x0 && x < x0 + 20 && y >= y0 && y < y0 + 11;
            ASSERT_EQ(target.at(x, y), inside ? small.at(x - x0, y - y0) : 0xFF000000u) << x << "," << y;
        }
}

namespace {

// The mean of each channel over a part of the picture, each channel's sum
// divided by the pixels and rounded down.
std::uint32_t meanOver(const GuardedPicture& p, int x0, int y0, int x1, int y1)
{
    // The end column and row are not included. The part must hold at least one pixel, as an empty
    // one would divide by zero.
    std::uint32_t sums[4] = {};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c)
                sums[c] += (p.at(x, y) >> (8 * c)) & 0xFFu;
    const auto n = static_cast<std::uint32_t>((x1 - x0) * (y1 - y0));
    std::uint32_t out = 0;
    for (int c = 0; c < 4; ++c)
        out |= sums[c] / n << (8 * c);
    return out;
}

// The fourth channel, alpha, is compared as well.
int largestChannelGap(std::uint32_t a, std::uint32_t b)
{
    int gap = 0;
    for (int c = 0; c < 32; c += 8)
        gap = std::max(gap, std::abs(static_cast<int>((a >> c) & 0xFFu) - static_cast<int>((b >> c) & 0xFFu)));
    return gap;
}

} // namespace

// Compares progress 0 of the effect with a slow reference blur worked out here, first down the
// columns and then along the rows.
TEST(FilterEffects, TheBlurStartsAsABoxBlurOfItsRadius)
{
    const RegistryEffect blur = installedEffect(0, "blur_in");
    // Wider than the runs the blur sums its rows in.
    for (const Sizes& s : { Sizes { "small", 23, 17 }, Sizes { "wide", 2100, 9 }, Sizes { "narrower than the box", 3, 2 } }) {
        SCOPED_TRACE(s.name);
        // The source and the target have opposite row orders, so the blur has to handle both in
        // one run. columns holds the reference after its first pass.
        GuardedPicture source(s.w, s.h, false), target(s.w, s.h, true), columns(s.w, s.h, false);
        source.fillPattern(5);
        // A radius of 4 makes a box of 9 pixels, from -4 to 4, hence the division by 9 in both
        // passes.
        const std::string param = "radius=4";
        runMain(blur, stateOf(blur, param, target, source), 0.0f, target, source, source);
        // The box, one axis at a time, the edge pixels repeated.
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                // Clamping the row repeats the edge pixels, so there are always nine samples. In a
                // column 2 high, the pixel at y = 0 takes row 0 five times and row 1 four times.
                std::uint32_t sums[4] = {};
                for (int k = -4; k <= 4; ++k)
                    for (int c = 0; c < 4; ++c)
                        sums[c] += (source.at(x, std::clamp(y + k, 0, s.h - 1)) >> (8 * c)) & 0xFFu;
                std::uint32_t p = 0;
                for (int c = 0; c < 4; ++c)
                    p |= sums[c] / 9 << (8 * c);
                columns.set(x, y, p);
            }
        int worst = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) {
                // The second pass reads columns and not the source, and it rounds down again; both
                // roundings belong to the expected result.
                std::uint32_t sums[4] = {};
                for (int k = -4; k <= 4; ++k)
                    for (int c = 0; c < 4; ++c)
                        sums[c] += (columns.at(std::clamp(x + k, 0, s.w - 1), y) >> (8 * c)) & 0xFFu;
                std::uint32_t p = 0;
                for (int c = 0; c < 4; ++c)
                    p |= sums[c] / 9 << (8 * c);
                // Keeps the largest gap in any channel over the whole picture, so one pixel that
                // is far off is enough to fail.
                worst = std::max(worst, largestChannelGap(target.at(x, y), p));
            }
        // Its fixed-point means round up by at most one in each pass.
        EXPECT_LE(worst, 2);
    }
}

// At progress 0 the blocks have their full size of 8, and each pixel must be the exact mean of its
// block.
TEST(FilterEffects, TheMosaicStartsAsBlocksOfMeansLaidFromTheMiddle)
{
    const RegistryEffect mosaic = installedEffect(0, "mosaic");
    GuardedPicture source(kW, kH, false), target(kW, kH, false);
    source.fillPattern(6);
    runMain(mosaic, stateOf(mosaic, "block=8", target, source), 0.0f, target, source, source);
    // The middle column and row (30 and 23) start blocks.
    auto blockStart = [](int v, int middle) {
        // Rounds down on both sides of the middle. With middle 30, x = 29 gives d = -1 and the
        // block at 22, x = 22 gives d = -8 and still 22, and x = 21 gives d = -9 and 14. A plain d
        // / 8 rounds towards zero and would join -7 to 7 into one block.
        const int d = v - middle;
        return middle + 8 * (d >= 0 ? d / 8 : -((-d + 7) / 8));
    };
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // The first block may start outside the picture: x = 0 gives -2, so after clipping it
            // holds columns 0 to 5. The last starts at 54 and is cut at 61, which leaves 7
            // columns. The mean is taken over the pixels that exist.
            const int x0 = blockStart(x, kW / 2), y0 = blockStart(y, kH / 2);
            const std::uint32_t mean = meanOver(source, std::max(x0, 0), std::max(y0, 0), std::min(x0 + 8, kW),
                std::min(y0 + 8, kH));
            ASSERT_EQ(target.at(x, y), mean) << x << "," << y;
        }
}

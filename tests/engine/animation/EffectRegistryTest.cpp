/*
 * Checks the effect registry over a plug-in module built for the tests. Set-up loads that
 * catalogue into the single registry and tear-down destroys it, so package effects added by one
 * test do not reach the next. The expected tasks are looked up among the module's own exports and
 * compared with what the registry hands out, by name or by flat index. Package effects go in as
 * raw record bytes, and the last test takes the scene's way in, through the installed lookup.
 */
#include "engine/animation/EffectRegistry.h"
#include "engine/animation/RegistryLoader.h"
#include "engine/scene/EffectLookup.h"
#include "engine/scene/ItemLookup.h"
#include "engine/scene/PluginModules.h"
#include "tests/engine/animation/ModuleLoaded.h"
#include "tests/support/PackageEffectRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One path for the registry's load, the fixture's own handle and the check after the unload, so
// that all three mean the same module.
const std::string kCataloguePath = std::string(VUZO_MODULE_VARIANTS) + "/catalogue/effect.so";

// The registry over the test catalogue (EffectTestModule.cpp), and the
// module held once more so that its tasks can be asked for.
class EffectRegistryTest : public testing::Test {
protected:
    void SetUp() override
    {
        registry = EffectRegistry::instance();
        ASSERT_TRUE(registry->load(kCataloguePath.c_str()));
        module = LoadLibraryA(kCataloguePath.c_str());
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override
    {
        // Modules are counted by reference: the fixture gives up its own hold, then the registry
        // goes with its hold. Only when both are released can the check below find the module
        // gone, so a registry that kept its reference fails every test here.
        FreeLibrary(module);
        EffectRegistry::destroyInstance();
        EXPECT_FALSE(isLoaded(kCataloguePath));
    }

    // The module's exports of those names, with the tasks' signatures.
    EffectPreTaskFn preTask(const char* name) const { return moduleFunction<EffectPreTaskFn>(module, name); }
    EffectPostTaskFn postTask(const char* name) const { return moduleFunction<EffectPostTaskFn>(module, name); }
    // Kind 0 fills the image task and any other kind the transition task, so a comparison also
    // tells whether the registry put the task on the right side.
    EffectMainTask mainTask(int kind, const char* name) const
    {
        EffectMainTask main;
        if (kind == 0)
            main.image = moduleFunction<ImageEffectMainTaskFn>(module, name);
        else
            main.transition = moduleFunction<TransitionMainTaskFn>(module, name);
        return main;
    }

    // Returns the registry's own answer, so the tests use it for accepted and for refused records
    // alike.
    bool addPackage(const PackageEffectFields& fields, int kind = 0, const char* key = "item-key")
    {
        return registry->addPackageEffect(kind, packageEffectRecord(fields), key);
    }

    // The names of one category in the registry's order, copied as strings, so that one comparison
    // checks count, names and order. An index outside the categories gives an empty list, its
    // count being 0.
    std::vector<std::string> category(int kind, int i) const
    {
        std::vector<std::string> out;
        for (int j = 0; j < registry->getCategoryEffectCount(kind, i); ++j)
            out.emplace_back(registry->getCategoryEffectName(kind, i, j));
        return out;
    }

    // Not owned: destroyInstance ends it, and a test that calls that must fetch the pointer again
    // before using it.
    EffectRegistry* registry = nullptr;
    // A second reference to the module the registry loaded; the exports looked up below are valid
    // while it is held.
    HMODULE module = nullptr;
};

// Makes a null text comparable and keeps it apart from an empty one: null becomes "(null)", ""
// stays "". Two texts are then compared by content, not by address.
std::string textOr(const char* s, const char* none = "(null)")
{
    return s ? s : none;
}

} // namespace

TEST_F(EffectRegistryTest, CategoriesGroupTheEffectsAndEndWithThePackageOnes)
{
    ASSERT_EQ(registry->getCategoryCount(0), 2);
    EXPECT_STREQ(registry->getCategoryName(0, 0), "basic");
    EXPECT_STREQ(registry->getCategoryName(0, 1), "motion");
    // "Basic" joins "basic".
    EXPECT_EQ(category(0, 0), (std::vector<std::string> { "Fade", "Wipe" }));
    // A place within a category is not the flat index: Wipe is the second effect of "basic" but
    // has flat index 2, since Zoom, of "motion", stands at 1.
    EXPECT_EQ(category(0, 1), (std::vector<std::string> { "Zoom" }));
    EXPECT_EQ(registry->getCategoryName(0, 2), nullptr) << "no package category without package effects";
    EXPECT_EQ(registry->getCategoryEffectCount(0, 2), 0);

    // The fields are name, description, base and parameter text. Glow is added before Blur and is
    // listed before it, so the package category keeps the order of adding.
    ASSERT_TRUE(addPackage({ "Glow", "glow desc", "Zoom", "glow param" }));
    ASSERT_TRUE(addPackage({ "Blur", "blur desc", "Fade", "" }));
    ASSERT_EQ(registry->getCategoryCount(0), 3);
    EXPECT_STREQ(registry->getCategoryName(0, 2), "package");
    EXPECT_EQ(category(0, 2), (std::vector<std::string> { "Glow", "Blur" }));
    // The transitions have no package effects.
    EXPECT_EQ(registry->getCategoryCount(1), 1);
    EXPECT_EQ(category(1, 0), (std::vector<std::string> { "Cross" }));
    EXPECT_EQ(registry->getCategoryName(1, 1), nullptr);

    // With two plug-in categories and the package one, the valid i are 0 to 2; "basic" and the
    // package category hold two effects each, so j = 2 is just past the end of both. The last two
    // rows have kinds that do not exist.
    const struct {
        int kind, i, j;
    } outside[] = { { 0, 3, 0 }, { 0, -1, 0 }, { 0, 0, 2 }, { 0, 0, -1 }, { 0, 2, 2 }, { 2, 0, 0 }, { -1, 0, 0 } };
    for (const auto& o : outside) {
        SCOPED_TRACE(std::to_string(o.kind) + " " + std::to_string(o.i) + " " + std::to_string(o.j));
        EXPECT_EQ(registry->getCategoryEffectName(o.kind, o.i, o.j), nullptr);
    }
    EXPECT_EQ(registry->getCategoryCount(2), 0);
    EXPECT_EQ(registry->getCategoryEffectCount(0, 3), 0);
}

TEST_F(EffectRegistryTest, PlugInEffectsAreFoundByNameWithoutRegardToCase)
{
    // The index is the flat one within the kind. A name of the other kind, a mere prefix such as
    // "Fad", an empty name and an unknown kind all give -1, null texts, an empty task and option
    // 0.
    const struct {
        int kind;
        const char* name;
        int index;
        const char* desc;
        const char* main;
        std::uint32_t option; // under 0xFFFFFFFF
    } cases[] = {
        { 0, "Fade", 0, "fade desc", "fade_main", 0x00000001 },
        { 0, "fade", 0, "fade desc", "fade_main", 0x00000001 },
        { 0, "ZOOM", 1, "zoom desc", "zoom_main", 0x30000005 },
        { 0, "wIpE", 2, "wipe desc", "wipe_main", 0x10000000 },
        { 1, "cross", 0, "cross desc", "cross_main", 0x00000002 },
        { 0, "Cross", -1, nullptr, nullptr, 0 },
        { 1, "Fade", -1, nullptr, nullptr, 0 },
        { 0, "Fad", -1, nullptr, nullptr, 0 },
        { 0, "", -1, nullptr, nullptr, 0 },
        { 2, "Fade", -1, nullptr, nullptr, 0 },
        { -1, "Fade", -1, nullptr, nullptr, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.name);
        EXPECT_EQ(registry->findEffectIndex(c.kind, c.name), c.index);
        EXPECT_EQ(textOr(registry->getEffectDesc(c.kind, c.name)), textOr(c.desc));
        EXPECT_EQ(registry->getMainTask(c.kind, c.name), c.main ? mainTask(c.kind, c.main) : EffectMainTask {});
        EXPECT_EQ(registry->getEffectOption(c.kind, c.name, 0xFFFFFFFF), c.option);
        // The last argument is a mask over the option: for Zoom 0x30000005 under 0xF0000000 leaves
        // 0x30000000, for Fade 0x00000001 leaves 0.
        EXPECT_EQ(registry->getEffectOption(c.kind, c.name, 0xF0000000), c.option & 0xF0000000);
    }
    EXPECT_EQ(registry->findEffectIndex(0, nullptr), -1);
    EXPECT_EQ(registry->getEffectDesc(0, nullptr), nullptr);
    EXPECT_STREQ(registry->getEffectParam(0, "zoom"), "zoom param");
    // Tasks the module names and exports, names it does not export, and none.
    EXPECT_EQ(registry->getPreTask(0, "Fade"), preTask("fade_pre"));
    EXPECT_EQ(registry->getPostTask(0, "Fade"), postTask("fade_post"));
    // The equality above would also hold with null on both sides; this shows that a real task was
    // found.
    EXPECT_NE(registry->getPreTask(0, "Fade"), nullptr);
    EXPECT_EQ(registry->getPreTask(0, "Wipe"), nullptr);
    EXPECT_EQ(registry->getPreTask(0, "Zoom"), nullptr);
    EXPECT_EQ(registry->getPostTask(0, "Zoom"), nullptr);
}

// A package effect named like a plug-in effect hides it by name, takes the
// tasks and option of its base and keeps its own description and parameter
// text; its flat index follows every plug-in effect.
TEST_F(EffectRegistryTest, APackageEffectShadowsAPlugInEffectOfItsName)
{
    ASSERT_TRUE(addPackage({ "FADE", "package fade", "zoom", "package param" }));
    // The three plug-in effects take 0 to 2, so the first package effect gets 3.
    EXPECT_EQ(registry->findEffectIndex(0, "fade"), 3);
    EXPECT_STREQ(registry->getEffectDesc(0, "Fade"), "package fade");
    EXPECT_STREQ(registry->getEffectParam(0, "Fade"), "package param");
    // The base is written "zoom" in the record and still finds "Zoom": bases are matched without
    // regard to case too.
    EXPECT_EQ(registry->getMainTask(0, "Fade"), mainTask(0, "zoom_main"));
    EXPECT_EQ(registry->getPreTask(0, "Fade"), nullptr) << "the base has no pre task";
    EXPECT_EQ(registry->getPostTask(0, "Fade"), nullptr);
    // Tells the base's option from the hidden effect's: Fade's own 0x00000001 would give 0 under
    // this mask.
    EXPECT_EQ(registry->getEffectOption(0, "Fade", 0xF0000000), 0x30000000u);
    // The plug-in effect itself is still there by index, and other kinds are untouched.
    EXPECT_EQ(registry->findEffectIndex(0, "Zoom"), 1);
    EXPECT_EQ(registry->findEffectIndex(1, "Fade"), -1);

    const struct {
        int index;
        const char* pre;
        const char* main;
        const char* param;
        std::uint32_t option;
    } byIndex[] = {
        { 0, "fade_pre", "fade_main", "fade param", 0x00000001 },
        { 1, nullptr, "zoom_main", "zoom param", 0x30000005 },
        { 2, nullptr, "wipe_main", "", 0x10000000 },
        { 3, nullptr, "zoom_main", "package param", 0x30000005 },
        { 4, nullptr, nullptr, nullptr, 0 },
        { -1, nullptr, nullptr, nullptr, 0 },
        { 1000, nullptr, nullptr, nullptr, 0 },
    };
    for (const auto& c : byIndex) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(registry->getPreTaskAt(c.index, 0), c.pre ? preTask(c.pre) : nullptr);
        EXPECT_EQ(registry->getMainTaskAt(c.index, 0), c.main ? mainTask(0, c.main) : EffectMainTask {});
        // Mind the order of the arguments: getParamAt takes the kind first, the other calls by
        // index take the index first. Index 2 has an empty text, an index outside has none, and
        // textOr keeps the two apart.
        EXPECT_EQ(textOr(registry->getParamAt(0, c.index)), textOr(c.param));
        EXPECT_EQ(registry->getOptionAt(c.index, 0, 0xFFFFFFFF), c.option);
    }
    EXPECT_FALSE(registry->getMainTaskAt(0, 2));
    EXPECT_EQ(registry->getMainTaskAt(0, 1), mainTask(1, "cross_main"));
}

TEST_F(EffectRegistryTest, PackageEffectsAreAddedOncePerNameAndKind)
{
    ASSERT_TRUE(addPackage({ "Glow", "first", "Fade", "" }));
    // The name differs only in case, so it counts as taken; the refusal leaves the first effect's
    // description and the count as they were.
    EXPECT_FALSE(addPackage({ "GLOW", "second", "Zoom", "" }));
    EXPECT_STREQ(registry->getEffectDesc(0, "glow"), "first");
    EXPECT_EQ(registry->getCategoryEffectCount(0, 2), 1);
    // The same name in the transitions is another effect; kinds past them have none.
    EXPECT_TRUE(addPackage({ "Glow", "a transition", "Cross", "" }, 1));
    // The base is looked up within the effect's own kind: "Cross" exists only among the
    // transitions.
    EXPECT_EQ(registry->getMainTask(1, "glow"), mainTask(1, "cross_main"));
    EXPECT_FALSE(addPackage({ "Other", "", "Fade", "" }, 2));
    EXPECT_FALSE(addPackage({ "Other", "", "Fade", "" }, -1));
    // A base that no plug-in effect has gives no tasks and no option; a base
    // that is itself a package effect is not followed.
    ASSERT_TRUE(addPackage({ "Lost", "lost desc", "NoSuchEffect", "p" }));
    // Both records are accepted although their bases give nothing; the missing base shows only in
    // the empty task and the zero option.
    ASSERT_TRUE(addPackage({ "Chained", "", "Glow", "" }));
    for (const char* name : { "Lost", "Chained" }) {
        SCOPED_TRACE(name);
        EXPECT_GE(registry->findEffectIndex(0, name), 3);
        EXPECT_FALSE(registry->getMainTask(0, name));
        EXPECT_FALSE(registry->getMainTaskAt(registry->findEffectIndex(0, name), 0));
        EXPECT_EQ(registry->getEffectOption(0, name, 0xFFFFFFFF), 0u);
    }
    EXPECT_STREQ(registry->getEffectDesc(0, "lost"), "lost desc");
}

// Records are read from the bytes the item cache holds, no further; a
// refused one adds nothing.
TEST_F(EffectRegistryTest, HostileRecordsAreRefused)
{
    // Fills a 64-byte text field to its last byte, leaving no room for the NUL; 63 characters are
    // the most that fit.
    const std::string full64(64, 'x');
    auto record = [](const PackageEffectFields& f) { return packageEffectRecord(f); };
    // Shortens a copy of the record. The size must lie below the record's length, since resize
    // would otherwise append zero bytes, which could pass for a NUL. The parameter text starts at
    // 196, so 199 keeps "abc" and drops its NUL.
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size);
        return bytes;
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool added;
    } cases[] = {
        { "the shortest record", record({ "Short", "", "Fade", "" }), true },
        { "a long parameter text", record({ "Long", "", "Fade", std::string(5000, 'p') }), true },
        { "63 name bytes and a NUL", record({ std::string(63, 'n'), "", "Fade", "" }), true },
        { "empty", {}, false },
        { "the fixed fields only", cut(record({ "A", "", "Fade", "" }), 196), false },
        { "cut inside the name", cut(record({ "A", "", "Fade", "" }), 10), false },
        { "a name without its NUL", record({ full64, "", "Fade", "" }), false },
        { "a description without its NUL", record({ "B", full64, "Fade", "" }), false },
        { "a base without its NUL", record({ "C", "", full64, "" }), false },
        { "a parameter text without its NUL", cut(record({ "D", "", "Fade", "abc" }), 199), false },
        { "an empty name", record({ "", "d", "Fade", "" }), false },
    };
    // A running total: it reaches 3 with the accepted records at the top and must stay there
    // through every refused one, so a record that is refused but still listed is caught.
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry->addPackageEffect(0, c.bytes, "key"), c.added);
        added += c.added ? 1 : 0;
        EXPECT_EQ(registry->getCategoryEffectCount(0, 2), added);
    }
    EXPECT_EQ(registry->getEffectParam(0, "long"), std::string(5000, 'p'));
}

// The registry keeps copies: the record's memory may go once it is added.
TEST_F(EffectRegistryTest, APackageEffectOutlivesItsRecord)
{
    {
        std::vector<std::uint8_t> bytes = packageEffectRecord({ "Kept", "kept desc", "Zoom", "kept param" });
        ASSERT_TRUE(registry->addPackageEffect(0, bytes, "kept-key"));
        // Overwritten before it is freed, so a registry that still pointed into the record would
        // show wrong text at once, rather than old bytes that happened to survive.
        std::fill(bytes.begin(), bytes.end(), std::uint8_t { 0xEE });
    }
    EXPECT_STREQ(registry->getCategoryEffectName(0, 2, 0), "Kept");
    EXPECT_STREQ(registry->getEffectDesc(0, "kept"), "kept desc");
    EXPECT_STREQ(registry->getParamAt(0, 3), "kept param");
    EXPECT_EQ(registry->getMainTask(0, "kept"), mainTask(0, "zoom_main"));
}

// The scene reaches the registry through the lookup that installRegistryLoader installs.
TEST_F(EffectRegistryTest, TheSceneAddsAndAsksThroughTheInstalledLookup)
{
    installRegistryLoader();
    EffectLookup* lookup = effectLookup();
    ASSERT_NE(lookup, nullptr);
    EXPECT_TRUE(lookup->addPackageEffect(0, packageEffectRecord({ "Scene", "", "Zoom", "" }), "scene-key"));
    EXPECT_EQ(registry->findEffectIndex(0, "scene"), 3);
    EXPECT_EQ(lookup->effectOption(0, "SCENE", 0xF0000000), 0x30000000u);
    EXPECT_EQ(lookup->effectOption(0, "Wipe", 0xF0000000), 0x10000000u);
    EXPECT_EQ(lookup->effectOption(0, "none", 0xF0000000), 0u);
    EXPECT_EQ(lookup->effectOption(0, nullptr, 0xF0000000), 0u);
    // The lookup stays installed while its registry is gone. It must then refuse the record and
    // answer 0, and not create a new registry on the way.
    EffectRegistry::destroyInstance();
    EXPECT_FALSE(lookup->addPackageEffect(0, packageEffectRecord({ "Late", "", "Zoom", "" }), "late-key"));
    EXPECT_EQ(lookup->effectOption(0, "Scene", 0xF0000000), 0u);
    EXPECT_EQ(EffectRegistry::existing(), nullptr) << "the lookup makes no registry";
    // The hooks outlive the fixture, so they are cleared here for the tests that follow.
    setEffectLookup(nullptr);
    setItemLookup(nullptr);
    setPluginModuleLoader(nullptr);
    // The member still points at the destroyed registry. A new one is made and loaded to bring
    // back the state that set-up left, which tear-down then takes apart as usual.
    registry = EffectRegistry::instance();
    ASSERT_TRUE(registry->load(kCataloguePath.c_str()));
}

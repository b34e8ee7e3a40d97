/*
 * Checks that the four plugin registries load good modules, refuse bad ones whole and free what
 * they drop, and that the installed modules hold the expected entries. Most registry tests run the
 * same steps over kRegistries, asking isLoaded() by path whether a module is still mapped. The
 * registries are shared by the whole process, so a test that fills one must empty or destroy it
 * before it ends. The last tests go through the hooks that installRegistryLoader sets, first the
 * item lookup and then a whole session set-up in which one allocation after another fails.
 */
#include "engine/animation/EffectRegistry.h"
#include "engine/animation/FuncRegistry.h"
#include "engine/animation/ItemRegistry.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/RegistryLoader.h"
#include "engine/scene/ItemLookup.h"
#include "engine/scene/PluginModules.h"
#include "engine/scene/Session.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/animation/AllocationFault.h"
#include "tests/engine/animation/ModuleLoaded.h"
#include "tests/support/InstallationCopy.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One registry behind a common face, so that a test can loop over all four although FuncRegistry
// is used through static functions and the others through an instance.
struct Registry {
    const char* name;
    std::string file; // below the installation folder
    std::function<bool(const char*)> load;
    std::function<void()> unloadAndDelete;
};

// The load functions call instance() each time, so a load after unloadAndDelete starts with a new
// registry instead of a stale pointer.
const Registry kRegistries[] = {
    { "func", "resource/func.so", [](const char* p) { return FuncRegistry::load(p); },
        [] { FuncRegistry::unloadAll(); } },
    { "effect", "resource/effect.so", [](const char* p) { return EffectRegistry::instance()->load(p); },
        [] { EffectRegistry::destroyInstance(); } },
    { "motion", "resource/motion.so", [](const char* p) { return MotionRegistry::instance()->load(p); },
        [] { MotionRegistry::destroyInstance(); } },
    { "item", "item.so", [](const char* p) { return ItemRegistry::instance()->load(p); },
        [] { ItemRegistry::destroyInstance(); } },
};

// "resource/func.so" gives "func.so". Without a slash rfind returns npos, and npos + 1 wraps to 0,
// so "item.so" comes back whole.
std::string fileName(const std::string& file)
{
    return file.substr(file.rfind('/') + 1);
}

} // namespace

TEST(PluginRegistry, LoadsTheInstalledModulesAndFreesThem)
{
    for (const auto& r : kRegistries) {
        SCOPED_TRACE(r.name);
        const std::string path = std::string(VUZO_INSTALLATION) + "/" + r.file;
        ASSERT_TRUE(r.load(path.c_str()));
        EXPECT_TRUE(isLoaded(path));
        // The module must be gone right after this, which shows that the registry held the last
        // reference to it.
        r.unloadAndDelete();
        EXPECT_FALSE(isLoaded(path));
    }
}

TEST(PluginRegistry, RefusesBadModulesAndFreesThem)
{
    const char* variants[] = { "wrong-type", "type-suffix", "missing-export" };
    for (const auto& r : kRegistries) {
        for (const char* variant : variants) {
            SCOPED_TRACE(std::string(r.name) + " " + variant);
            const std::string path = std::string(VUZO_MODULE_VARIANTS) + "/" + variant + "/" + fileName(r.file);
            EXPECT_FALSE(r.load(path.c_str()));
            // Asked before unloadAndDelete, so it is the refusal itself that must have freed the
            // module, not the clean-up after it.
            EXPECT_FALSE(isLoaded(path));
            r.unloadAndDelete();
        }
        SCOPED_TRACE(std::string(r.name) + " missing file");
        EXPECT_FALSE(r.load("/no/such/module.so"));
        r.unloadAndDelete();
    }
}

TEST(PluginRegistry, RefusesModulesThatCountTooManyEntries)
{
    // The bounds on both sides of the cap: 4096 entries load and 4097 do not. The good module is
    // loaded first, so its entries come on top of the 4096, and the cap is therefore not one on
    // the registry's total.
    const struct {
        const char* variant;
        bool loads;
    } counts[] = {
        { "count-4096", true },
        { "count-4097", false },
        { "count-INT_MAX", false },
        { "count-grows", false }, // asked again after every entry, it is never reached
    };
    for (const auto& r : kRegistries) {
        const std::string good = std::string(VUZO_INSTALLATION) + "/" + r.file;
        for (const auto& c : counts) {
            SCOPED_TRACE(std::string(r.name) + " " + c.variant);
            const std::string path = std::string(VUZO_MODULE_VARIANTS) + "/" + c.variant + "/" + fileName(r.file);
            ASSERT_TRUE(r.load(good.c_str()));
            EXPECT_EQ(r.load(path.c_str()), c.loads);
            EXPECT_EQ(isLoaded(path), c.loads);
            // Whether the second module was taken or refused, the first one must stay.
            EXPECT_TRUE(isLoaded(good));
            r.unloadAndDelete();
            EXPECT_FALSE(isLoaded(path));
        }
    }
}

TEST(PluginRegistry, RefusesFuncModulesWhoseValueSizesAreOutOfRange)
{
    // Just the func registry has value sizes, so this runs apart from kRegistries. 127 is the
    // largest size that loads; 128 and a negative size refuse the whole module.
    const struct {
        const char* variant;
        bool loads;
    } sizes[] = {
        { "value-size-127", true },
        { "value-size-128", false },
        { "value-size-INT_MAX", false },
        { "value-size-minus1", false },
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.variant);
        const std::string path = std::string(VUZO_MODULE_VARIANTS) + "/" + c.variant + "/func.so";
        EXPECT_EQ(FuncRegistry::load(path.c_str()), c.loads);
        EXPECT_EQ(isLoaded(path), c.loads);
        FuncRegistry::unloadAll();
        EXPECT_FALSE(isLoaded(path));
    }
}

TEST(PluginRegistry, FunctionsAreTheModulesOwnExportsWithValueSizesInRange)
{
    // The test loads the module itself, because addFunction takes a handle and not a path. This
    // way single functions can be offered with sizes that the module does not report.
    HMODULE m = LoadLibraryA((std::string(VUZO_INSTALLATION) + "/resource/func.so").c_str());
    ASSERT_NE(m, nullptr);
    const struct {
        const char* name;
        int valueSize;
        bool added;
    } cases[] = {
        { "zero_", 0, true },
        { "one_", kMaxFuncValueSize, true },
        { "one_", kMaxFuncValueSize + 1, false },
        { "one_", -1, false },
        // Found by the loader through the module's dependencies, not exported by it.
        { "sinf", 0, false },
        { "abort", 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.valueSize));
        EXPECT_EQ(FuncRegistry::addFunction(m, c.name, c.valueSize), c.added);
    }
    // Emptied while the module is still held, so that no added function outlasts the code it
    // points to.
    FuncRegistry::unloadAll();
    FreeLibrary(m);
}

TEST(PluginRegistry, ARefusedModuleLeavesEarlierOnesLoaded)
{
    const std::string good = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
    const std::string bad = std::string(VUZO_MODULE_VARIANTS) + "/missing-export/effect.so";
    EffectRegistry* effects = EffectRegistry::instance();
    ASSERT_TRUE(effects->load(good.c_str()));
    EXPECT_FALSE(effects->load(bad.c_str()));
    EXPECT_TRUE(isLoaded(good));
    // unloadAll frees the modules but keeps the registry object, which destroyInstance then
    // removes.
    effects->unloadAll();
    EXPECT_FALSE(isLoaded(good));
    EffectRegistry::destroyInstance();
}

TEST(PluginRegistry, RegistriesAreSingletonsUntilDestroyed)
{
    MotionRegistry* motions = MotionRegistry::instance();
    EXPECT_EQ(MotionRegistry::instance(), motions);
    // existing() returns the registry without creating it, unlike instance(), so it can show that
    // none is left.
    EXPECT_EQ(MotionRegistry::existing(), motions);
    MotionRegistry::destroyInstance();
    EXPECT_EQ(MotionRegistry::existing(), nullptr);
    // No effect registry was made in this test, so this also relies on earlier tests in the
    // process having destroyed theirs.
    EXPECT_EQ(EffectRegistry::existing(), nullptr);
    EffectRegistry::instance();
    EffectRegistry::destroyInstance();
    EXPECT_EQ(EffectRegistry::existing(), nullptr);
    ItemRegistry::instance();
    ItemRegistry::destroyInstance();
    EXPECT_EQ(ItemRegistry::existing(), nullptr);
    // Destroying a registry that does not exist does nothing.
    ItemRegistry::destroyInstance();
    EXPECT_EQ(ItemRegistry::existing(), nullptr);
}

TEST(PluginRegistry, AnAllocationFailureLeavesTheRegistryAsItWas)
{
    // A second module of each type: a copy of the installed one, loaded apart from it.
    TempDir dir;
    for (const auto& r : kRegistries) {
        const std::string good = std::string(VUZO_INSTALLATION) + "/" + r.file;
        const std::string second = dir.file(std::string(r.name) + ".so");
        fs::copy_file(good, second);
        long at = 0;
        // Each round fails a later allocation of the second load, until a round ends with the
        // fault unfired. That round is the one in which the load must succeed, and it ends the
        // loop.
        for (bool fired = true; fired; ++at) {
            SCOPED_TRACE(std::string(r.name) + ", allocation " + std::to_string(at));
            // Loaded before the fault is armed, so that the failure always strikes with one good
            // module already in the registry.
            ASSERT_TRUE(r.load(good.c_str()));
            AllocationFault fault(at);
            bool loaded = false;
            try {
                // Counting lives just inside the try block, so the allocations of the checks and
                // traces around the load neither count nor fail.
                AllocationFault::Counting counting(fault);
                loaded = r.load(second.c_str());
            } catch (const std::bad_alloc&) {
            }
            fired = fault.fired();
            // A load may report the failure by returning false or by throwing bad_alloc; loaded
            // stays false in both cases.
            EXPECT_EQ(loaded, !fired);
            EXPECT_EQ(isLoaded(second), loaded);
            EXPECT_TRUE(isLoaded(good));
            r.unloadAndDelete();
            EXPECT_FALSE(isLoaded(good));
            EXPECT_FALSE(isLoaded(second));
            // Stops the loop if the fault should fire in every round.
            ASSERT_LT(at, 10000);
        }
        // The loop increments once even when the first round's fault does not fire, so at would be
        // 1 if there was nothing to fail.
        EXPECT_GT(at, 1) << "the load allocated nothing";
    }
}

namespace {

// Holds an installed module open for a test's scope, without a registry, so that its exports can
// be called directly. The handle is null when the load failed, so tests check it before they use
// get().
struct ModuleFile {
    explicit ModuleFile(const std::string& file)
        : handle(LoadLibraryA((std::string(VUZO_INSTALLATION) + "/" + file).c_str()))
    {
    }
    ~ModuleFile() { FreeLibrary(handle); }
    ModuleFile(const ModuleFile&) = delete;
    ModuleFile& operator=(const ModuleFile&) = delete;
    // F must match the export's real signature, since nothing here checks it against the module.
    template<typename F>
    F get(const char* name) const
    {
        return moduleFunction<F>(handle, name);
    }
    HMODULE handle;
};

// Lists one kind's names in index order. They are copied into strings, so the list stays valid
// after the module is freed.
std::vector<std::string> names(const ModuleFile& m, const char* sizeExport, const char* nameExport, int kind)
{
    auto size = m.get<GetEntrySizeFn>(sizeExport);
    auto name = m.get<GetEntryTextFn>(nameExport);
    std::vector<std::string> out;
    if (!size || !name)
        return out;
    for (int i = 0; i < size(kind); ++i)
        out.emplace_back(name(kind, i));
    return out;
}

} // namespace

TEST(PluginModules, HoldTheEntriesTheSystemNeeds)
{
    ModuleFile func("resource/func.so");
    ASSERT_NE(func.handle, nullptr);
    EXPECT_STREQ(func.get<GetPluginTypeFn>("getPluginType")(), "PARAMETER");
    auto funcName = func.get<GetFuncNameFn>("getFuncName");
    std::vector<std::string> functions;
    for (int i = 0; i < func.get<GetFuncSizeFn>("getFuncSize")(); ++i)
        functions.emplace_back(funcName(i));
    // The whole list is compared, so order counts too: a function added, dropped or moved in the
    // module has to be changed here as well.
    EXPECT_EQ(functions,
        (std::vector<std::string> { "zero_", "one_", "linear_", "lerp_", "easein_", "easeout_", "sine_", "step_" }));
    EXPECT_EQ(func.get<ParamFunctionFn>("zero_")(0.5f, nullptr), 0.0f);
    EXPECT_EQ(func.get<ParamFunctionFn>("one_")(0.5f, nullptr), 1.0f);

    ModuleFile effect("resource/effect.so");
    ASSERT_NE(effect.handle, nullptr);
    EXPECT_STREQ(effect.get<GetPluginTypeFn>("getPluginType")(), "EFFECT");
    // The players fall back on the "null" effects of both kinds.
    for (int kind : { 0, 1 })
        EXPECT_EQ(names(effect, "getEffectSize", "getEffectName", kind).front(), "null");
    EXPECT_STREQ(effect.get<GetEntryTextFn>("getEffectDesc")(0, 0), "효과 없음"); // CP949 bytes

    ModuleFile motion("resource/motion.so");
    ASSERT_NE(motion.handle, nullptr);
    EXPECT_STREQ(motion.get<GetPluginTypeFn>("getPluginType")(), "MOTION");
    // The players fall back on the "null" motions, and the four stagger maps come first.
    for (int kind : { 0, 1 })
        EXPECT_EQ(names(motion, "getMotionSize", "getMotionName", kind).front(), "null");
    const auto maps = names(motion, "getMotionSize", "getMotionName", 2);
    ASSERT_GE(maps.size(), 4u);
    // Just the first four are compared, so the module may append maps after them but not reorder
    // these.
    EXPECT_EQ(std::vector<std::string>(maps.begin(), maps.begin() + 4),
        (std::vector<std::string> { "IDENTITY", "REVERSE", "HIGH_PEAK", "LOW_PEAK" }));
    auto resource = motion.get<GetResourceFn>("getResource");
    // The map is listed as "HIGH_PEAK", so this also shows that names match whatever their case.
    // An unknown name, an unknown kind and a null name each give null.
    EXPECT_NE(resource(2, "high_peak"), nullptr);
    EXPECT_EQ(resource(2, "null"), nullptr);
    EXPECT_EQ(resource(7, "null"), nullptr);
    EXPECT_EQ(resource(0, nullptr), nullptr);

    ModuleFile item("item.so");
    ASSERT_NE(item.handle, nullptr);
    EXPECT_STREQ(item.get<GetPluginTypeFn>("getPluginType")(), "ItemClass1");
    EXPECT_EQ(names(item, "getItemSize", "getItemName", 0),
        (std::vector<std::string> { "test-mask", "ellipse", "rounded_rect", "heart", "star", "cloud", "soft_rect",
            "soft_oval", "soft_diamond" }));
    // Kind 1 is empty in this module: its items are of kinds 0 and 2.
    EXPECT_EQ(names(item, "getItemSize", "getItemName", 1), (std::vector<std::string> {}));
    EXPECT_EQ(names(item, "getItemSize", "getItemName", 2),
        (std::vector<std::string> { "test-backdrop", "paper_cream", "paper_kraft", "linen", "denim", "gingham",
            "sky_gradient", "sunset_gradient", "rose_gradient" }));
    EXPECT_EQ(item.get<GetResourceFn>("getResource")(0, "none"), nullptr);
}

namespace {

GetResourceFn resourceOf(HMODULE module)
{
    return moduleFunction<GetResourceFn>(module, "getResource");
}

} // namespace

TEST(PluginRegistry, ItemsAreFoundByKindAndNameInTheirOwnModule)
{
    const std::string firstPath = std::string(VUZO_INSTALLATION) + "/item.so";
    const std::string secondPath = std::string(VUZO_MODULE_VARIANTS) + "/renamed/item.so";
    ItemRegistry* items = ItemRegistry::instance();
    EXPECT_EQ(items->findItem(0, "test-mask"), nullptr);
    ASSERT_TRUE(items->load(firstPath.c_str()));
    ASSERT_TRUE(items->load(secondPath.c_str()));
    // The registry's modules, held once more while the test asks them.
    HMODULE first = LoadLibraryA(firstPath.c_str());
    HMODULE second = LoadLibraryA(secondPath.c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // name is what the registry is asked for, ownName the spelling in the module that should
    // answer. The cases without an owner cover the right name under another kind, kinds out of
    // range, a mere prefix, and an empty or null name.
    const struct {
        int kind;
        const char* name;
        HMODULE owner; // null: not found
        const char* ownName;
    } cases[] = {
        { 0, "test-mask", first, "test-mask" },
        { 0, "TEST-Mask", first, "test-mask" },
        { 2, "test-backdrop", first, "test-backdrop" },
        { 0, "second-test-mask", second, "second-test-mask" },
        { 2, "Second-Test-Backdrop", second, "second-test-backdrop" },
        { 2, "test-mask", nullptr, nullptr },
        { 0, "test-backdrop", nullptr, nullptr },
        { 1, "test-mask", nullptr, nullptr },
        { 3, "test-mask", nullptr, nullptr },
        { -1, "test-mask", nullptr, nullptr },
        { 0, "test", nullptr, nullptr },
        { 0, "", nullptr, nullptr },
        { 0, nullptr, nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + (c.name ? c.name : "(null)"));
        // The expected value is the owning module's own pointer. Equality is by address, so an
        // equal item from the other module would not pass.
        const char* expected = c.owner ? resourceOf(c.owner)(c.kind, c.ownName) : nullptr;
        if (c.owner) {
            ASSERT_NE(expected, nullptr);
        }
        EXPECT_EQ(items->findItem(c.kind, c.name), expected);
    }
    FreeLibrary(second);
    FreeLibrary(first);
    items->unloadAll();
    // The registry still exists here but is empty, so the lookup must give null and not a pointer
    // into a freed module.
    EXPECT_EQ(items->findItem(0, "test-mask"), nullptr);
    ItemRegistry::destroyInstance();
}

// The scene reaches the items through the lookup that installRegistryLoader
// installs, as records bounded by what they say.
TEST(PluginRegistry, TheSceneFindsItemsThroughTheInstalledLookup)
{
    installRegistryLoader();
    ASSERT_NE(itemLookup(), nullptr);
    EXPECT_EQ(itemLookup()->findItem(kItemMask, "test-mask"), nullptr) << "no item registry yet";
    EXPECT_TRUE(findItemMask("test-mask").empty());
    ASSERT_TRUE(ItemRegistry::instance()->load((std::string(VUZO_INSTALLATION) + "/item.so").c_str()));

    // A 4 x 2 mask: its 16-byte header and room for two bytes a pixel.
    const auto mask = findItemMask("test-mask");
    // 16 + 2 * 4 * 2 is 32 bytes. The width is read at byte 4 and the height at byte 8.
    ASSERT_EQ(mask.size(), 16u + 2 * 4 * 2);
    EXPECT_EQ(mask[4], 4);
    EXPECT_EQ(mask[8], 2);
    // The same address as the lookup's: the record is a view into the module, not a copy, so it
    // must not be used after the registry is destroyed.
    EXPECT_EQ(mask.data(), itemLookup()->findItem(kItemMask, "test-mask"));
    // A 3 x 2 24-bit bitmap: 14 + 40 header bytes and two rows of 12.
    const auto backdrop = findItemBackdrop("test-backdrop");
    // A row of 3 pixels takes 9 bytes, padded to 12 as BMP rows are to a multiple of four, so 54 +
    // 2 * 12 is 78.
    ASSERT_EQ(backdrop.size(), 78u);
    EXPECT_EQ(backdrop[0], 'B');
    EXPECT_EQ(backdrop[1], 'M');
    EXPECT_TRUE(findItemBackdrop("test-mask").empty());
    EXPECT_TRUE(findItemMask("test-backdrop").empty());

    ItemRegistry::destroyInstance();
    // The lookup stays installed after the registry is gone and must answer null again. Both hooks
    // are then cleared, as they would otherwise carry over into later tests.
    EXPECT_EQ(itemLookup()->findItem(kItemMask, "test-mask"), nullptr);
    setItemLookup(nullptr);
    setPluginModuleLoader(nullptr);
}

namespace {

// The registries' own loader, with the allocations counted only while it
// loads, and the module it was last asked for.
class CountingLoader : public PluginModuleLoader {
public:
    CountingLoader(PluginModuleLoader* registries, const AllocationFault& fault)
        : m_registries(registries)
        , m_fault(fault)
    {
    }
    bool load(PluginModule module, const char* path) override
    {
        // Set before the load, so that it names the failing module even when the load throws.
        last = module;
        // Ends on return or throw, so the session's own work between loads, such as showing the
        // message, is not made to fail.
        AllocationFault::Counting counting(m_fault);
        return m_registries->load(module, path);
    }
    void unloadAll() override { m_registries->unloadAll(); }

    PluginModule last = PluginModule::Func;

private:
    PluginModuleLoader* m_registries; // the installed one, which lives as long as the process
    const AllocationFault& m_fault;
};

class RegistryLoaderTest : public testing::Test {
protected:
    // Declared before install, which refers to it: members are initialised in the order of their
    // declaration.
    InstallationCopy installation { VUZO_INSTALLATION };
    const std::string& install = installation.folder();

    // The test installs loaders that are local to its loop. Clearing the hook here also covers a
    // failed ASSERT, which leaves the test early.
    void TearDown() override { setPluginModuleLoader(nullptr); }
};

} // namespace

TEST_F(RegistryLoaderTest, AnAllocationFailureFailsTheSetUpWithEveryRegistryEmpty)
{
    installRegistryLoader();
    // Fetched before the loop puts its own loader in the hook, so that each round wraps the real
    // one and not the wrapper of the round before.
    PluginModuleLoader* registries = pluginModuleLoader();
    const std::string modules[] = { install + "/resource/func.so", install + "/resource/effect.so",
        install + "/resource/motion.so", install + "/item.so" };
    // Indexed by the PluginModule value of the last load, so the order must follow that enum.
    const char* messages[] = { "Func 모듈을 로드하지 못했습니다 - 재설치하세요", "Effect 모듈을 로드하지 못했습니다 - 재설치하세요",
        "Motion 모듈을 로드하지 못했습니다 - 재설치하세요", "Item 모듈을 로드하지 못했습니다 - 재설치하세요" };
    long at = 0;
    for (bool fired = true; fired; ++at) {
        SCOPED_TRACE("allocation " + std::to_string(at));
        AllocationFault fault(at);
        CountingLoader loader(registries, fault);
        setPluginModuleLoader(&loader);
        RecordingMessageBox boxes;
        bool ok = false;
        // The failure must come back as false with a message box; a bad_alloc that escapes
        // initSession fails the test.
        ASSERT_NO_THROW(ok = initSession());
        fired = fault.fired();
        EXPECT_EQ(ok, !fired);
        const auto calls = boxes.calls();
        ASSERT_EQ(calls.size(), fired ? 1u : 0u);
        if (fired) {
            EXPECT_EQ(calls[0].text, messages[static_cast<int>(loader.last)]);
            // Checked before releaseSession, so the failed set-up must itself have removed the
            // registries and freed the modules loaded before the failure.
            EXPECT_EQ(EffectRegistry::existing(), nullptr);
            EXPECT_EQ(MotionRegistry::existing(), nullptr);
            EXPECT_EQ(ItemRegistry::existing(), nullptr);
            for (const auto& module : modules)
                EXPECT_FALSE(isLoaded(module)) << module;
        }
        // Called after a failed set-up as well as a successful one. In the successful last round
        // this is what frees the four modules.
        releaseSession();
        for (const auto& module : modules)
            EXPECT_FALSE(isLoaded(module)) << module;
        ASSERT_LT(at, 10000);
    }
    EXPECT_GT(at, 4) << "loading the modules allocated next to nothing";
}

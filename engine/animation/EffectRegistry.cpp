/*
 * Keeps two sources of effects per kind: those exported by plugin modules, with their task
 * functions, and package effects, which carry their own name, description and parameters but
 * borrow tasks and options from the plugin effect named by base. load fills the plugin lists,
 * addPackageEffect the package lists. Lookups by name try the packages first; indexes count the
 * plugin effects first and the packages after them. m_packageLock guards the package lists only:
 * the plugin lists are read without it, so load and unloadAll must not run beside a lookup.
 */
#include "engine/animation/EffectRegistry.h"

#include <strings.h>

namespace {

// The export that a task name names, with the task's signature; null for
// no name or a name the module does not export.
template<typename Task>
Task task(HMODULE module, const char* name)
{
    return name && *name ? moduleFunction<Task>(module, name) : nullptr;
}

} // namespace

// The initialiser makes this a definition; without the braces an explicit specialisation of a
// static data member would only declare it.
template<>
std::unique_ptr<EffectRegistry> RegistrySingleton<EffectRegistry>::s_owner {};

EffectRegistry::~EffectRegistry()
{
    unloadAll();
}

bool EffectRegistry::load(const char* path)
{
    // Owns the module until it is moved into m_modules, so a refusal on the way frees it again.
    PluginModulePtr module(LoadLibraryA(path));
    if (!module)
        return false;
    if (!pluginTypeIs(module.get(), "EFFECT"))
        return false;
    HMODULE m = module.get();
    // Resolved in this order; the first missing one refuses the module.
    Exports e;
    if (!(e.getEffectSize = moduleFunction<GetEntrySizeFn>(m, "getEffectSize"))
        || !(e.getEffectCategory = moduleFunction<GetEntryTextFn>(m, "getEffectCategory"))
        || !(e.getEffectName = moduleFunction<GetEntryTextFn>(m, "getEffectName"))
        || !(e.getEffectDesc = moduleFunction<GetEntryTextFn>(m, "getEffectDesc"))
        || !(e.getPreTaskName = moduleFunction<GetEntryTextFn>(m, "getPreTaskName"))
        || !(e.getMainTaskName = moduleFunction<GetEntryTextFn>(m, "getMainTaskName"))
        || !(e.getPostTaskName = moduleFunction<GetEntryTextFn>(m, "getPostTaskName"))
        || !(e.getParam = moduleFunction<GetEntryTextFn>(m, "getParam"))
        || !(e.getOption = moduleFunction<GetOptionFn>(m, "getOption")))
        return false;
    // Read into copies of the lists, which replace them once the whole
    // module has been read.
    Lists lists;
    for (int kind = 0; kind < kKinds; ++kind) {
        lists.effects[kind] = m_effects[kind];
        lists.categories[kind] = m_categories[kind];
        bool refused = false;
        for (int index = 0; belowPluginCount(index, e.getEffectSize(kind), &refused); ++index)
            addEffect(e, m, kind, index, &lists);
        // One refused count discards the whole module, together with the kinds already read.
        if (refused)
            return false;
    }
    // Done before the swaps: growing the vector can throw, and after the swaps the lists would
    // already hold strings of a module about to be freed.
    m_modules.reserve(m_modules.size() + 1);
    for (int kind = 0; kind < kKinds; ++kind) {
        m_effects[kind].swap(lists.effects[kind]);
        m_categories[kind].swap(lists.categories[kind]);
    }
    m_exports = e;
    m_modules.push_back(std::move(module));
    return true;
}

void EffectRegistry::addEffect(const Exports& e, HMODULE module, int kind, int index, Lists* lists)
{
    EffectEntry entry {};
    entry.name = pluginText(e.getEffectName(kind, index));
    entry.desc = pluginText(e.getEffectDesc(kind, index));
    // A task that is not named or not exported stays null and does not refuse the module, unlike
    // the nine exports that load requires.
    entry.preTask = task<EffectPreTaskFn>(module, e.getPreTaskName(kind, index));
    const char* mainName = e.getMainTaskName(kind, index);
    // Kind 0 holds the image effects, whose main task has another signature than a transition's.
    // Whoever calls the task has to use the member that matches the kind asked for.
    if (kind == 0)
        entry.mainTask.image = task<ImageEffectMainTaskFn>(module, mainName);
    else
        entry.mainTask.transition = task<TransitionMainTaskFn>(module, mainName);
    entry.postTask = task<EffectPostTaskFn>(module, e.getPostTaskName(kind, index));
    entry.param = pluginText(e.getParam(kind, index));
    entry.option = e.getOption(kind, index);
    lists->effects[kind].push_back(entry);
    addCategoryMember(&lists->categories[kind], e.getEffectCategory(kind, index), pluginText(e.getEffectName(kind, index)));
}

void EffectRegistry::unloadAll()
{
    // The plugin entries go before the modules that hold their strings and functions. Package
    // effects stay: while no plugin effect with their base name is loaded, their tasks come back
    // null and their options 0.
    for (int kind = 0; kind < kKinds; ++kind) {
        m_effects[kind].clear();
        m_categories[kind].clear();
    }
    m_exports = {};
    freeModules(&m_modules);
}

namespace {

bool validKind(int kind)
{
    return kind >= 0 && kind < EffectRegistry::kKinds;
}

std::size_t at(int kind)
{
    return static_cast<std::size_t>(kind);
}

bool sameName(const char* a, const char* b)
{
    return strcasecmp(a, b) == 0;
}

constexpr const char* kPackageCategory = "package";

} // namespace

const EffectEntry* EffectRegistry::pluginEffect(int kind, const char* name) const
{
    if (!validKind(kind) || !name)
        return nullptr;
    // Only plugin effects are searched, in load order, so the earliest of two equal names wins.
    for (const EffectEntry& e : m_effects[at(kind)]) {
        if (sameName(e.name, name))
            return &e;
    }
    return nullptr;
}

const PackageEffect* EffectRegistry::packageEffect(int kind, const char* name) const
{
    if (!validKind(kind) || !name)
        return nullptr;
    std::scoped_lock lock(m_packageLock);
    for (const PackageEffect& p : m_packageEffects[at(kind)]) {
        if (sameName(p.name.c_str(), name))
            return &p;
    }
    return nullptr;
}

const EffectEntry* EffectRegistry::taskEntry(int kind, const char* name) const
{
    // A package effect hides a plugin effect of the same name. Its base is looked up among the
    // plugin effects of the same kind, so packages do not chain, and a base that is not loaded
    // gives null with no second try under the package's name.
    if (const PackageEffect* p = packageEffect(kind, name))
        return pluginEffect(kind, p->base.c_str());
    return pluginEffect(kind, name);
}

const EffectEntry* EffectRegistry::pluginAt(int kind, int index) const
{
    if (!validKind(kind) || index < 0 || static_cast<std::size_t>(index) >= m_effects[at(kind)].size())
        return nullptr;
    return &m_effects[at(kind)][static_cast<std::size_t>(index)];
}

const PackageEffect* EffectRegistry::packageAt(int kind, int index) const
{
    if (!validKind(kind) || index < 0)
        return nullptr;
    const std::size_t plugins = m_effects[at(kind)].size();
    if (static_cast<std::size_t>(index) < plugins)
        return nullptr;
    // Package positions start where the plugin list ends: with 40 plugin effects, index 41 is j =
    // 1, the second package.
    const std::size_t j = static_cast<std::size_t>(index) - plugins;
    std::scoped_lock lock(m_packageLock);
    return j < m_packageEffects[at(kind)].size() ? &m_packageEffects[at(kind)][j] : nullptr;
}

int EffectRegistry::getCategoryCount(int kind) const
{
    if (!validKind(kind))
        return 0;
    std::scoped_lock lock(m_packageLock);
    // The package effects of a kind share one extra category, counted only while there is at least
    // one of them.
    return static_cast<int>(m_categories[at(kind)].size()) + (m_packageEffects[at(kind)].empty() ? 0 : 1);
}

const char* EffectRegistry::getCategoryName(int kind, int i) const
{
    if (!validKind(kind) || i < 0)
        return nullptr;
    const auto& categories = m_categories[at(kind)];
    if (static_cast<std::size_t>(i) < categories.size())
        return categories[static_cast<std::size_t>(i)].name;
    // The extra category sits just past the plugin ones: with 3 of those, index 3 is "package" and
    // index 4 gives null. getCategoryCount takes m_packageLock itself, so it is called here
    // without holding the lock.
    return static_cast<std::size_t>(i) == categories.size() && getCategoryCount(kind) > i ? kPackageCategory : nullptr;
}

int EffectRegistry::getCategoryEffectCount(int kind, int i) const
{
    if (!validKind(kind) || i < 0)
        return 0;
    const auto& categories = m_categories[at(kind)];
    if (static_cast<std::size_t>(i) < categories.size())
        return static_cast<int>(categories[static_cast<std::size_t>(i)].members.size());
    // An index equal to the size goes on to the package list, whose size is 0 when no package
    // exists, in step with getCategoryCount, which then leaves the category out.
    if (static_cast<std::size_t>(i) > categories.size())
        return 0;
    std::scoped_lock lock(m_packageLock);
    return static_cast<int>(m_packageEffects[at(kind)].size());
}

const char* EffectRegistry::getCategoryEffectName(int kind, int i, int j) const
{
    if (!validKind(kind) || i < 0 || j < 0)
        return nullptr;
    const auto& categories = m_categories[at(kind)];
    const auto member = static_cast<std::size_t>(j);
    if (static_cast<std::size_t>(i) < categories.size()) {
        const auto& members = categories[static_cast<std::size_t>(i)].members;
        return member < members.size() ? members[member] : nullptr;
    }
    if (static_cast<std::size_t>(i) > categories.size())
        return nullptr;
    // Here i equals the number of plugin categories, so j counts the package effects in the order
    // they were added.
    std::scoped_lock lock(m_packageLock);
    const auto& packages = m_packageEffects[at(kind)];
    return member < packages.size() ? packages[member].name.c_str() : nullptr;
}

int EffectRegistry::findEffectIndex(int kind, const char* name) const
{
    if (!validKind(kind) || !name)
        return -1;
    {
        // Packages come first, as in taskEntry, so that a name leads to the same effect through
        // its index as directly. The lock ends with this block, since the plugin search below does
        // not touch the package list.
        std::scoped_lock lock(m_packageLock);
        const auto& packages = m_packageEffects[at(kind)];
        for (std::size_t j = 0; j < packages.size(); ++j) {
            // The inverse of packageAt: 40 plugin effects and j = 1 give index 41. Loading another
            // module lengthens the plugin list and shifts these indexes, so one should not be kept
            // across a load.
            if (sameName(packages[j].name.c_str(), name))
                return static_cast<int>(m_effects[at(kind)].size() + j);
        }
    }
    const auto& effects = m_effects[at(kind)];
    for (std::size_t i = 0; i < effects.size(); ++i) {
        if (sameName(effects[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

const char* EffectRegistry::getEffectDesc(int kind, const char* name) const
{
    // The text is the package's own, unlike tasks and options, which come from its base.
    if (const PackageEffect* p = packageEffect(kind, name))
        return p->desc.c_str();
    const EffectEntry* e = pluginEffect(kind, name);
    return e ? e->desc : nullptr;
}

const char* EffectRegistry::getEffectParam(int kind, const char* name) const
{
    if (const PackageEffect* p = packageEffect(kind, name))
        return p->param.c_str();
    const EffectEntry* e = pluginEffect(kind, name);
    return e ? e->param : nullptr;
}

EffectPreTaskFn EffectRegistry::getPreTask(int kind, const char* name) const
{
    const EffectEntry* e = taskEntry(kind, name);
    return e ? e->preTask : nullptr;
}

EffectMainTask EffectRegistry::getMainTask(int kind, const char* name) const
{
    const EffectEntry* e = taskEntry(kind, name);
    return e ? e->mainTask : EffectMainTask {};
}

EffectPostTaskFn EffectRegistry::getPostTask(int kind, const char* name) const
{
    const EffectEntry* e = taskEntry(kind, name);
    return e ? e->postTask : nullptr;
}

std::uint32_t EffectRegistry::getEffectOption(int kind, const char* name, std::uint32_t mask) const
{
    const EffectEntry* e = taskEntry(kind, name);
    // An option of 0x13 under mask 0x10 gives 0x10. A result of 0 can mean an unknown effect as
    // well as one with none of the masked bits set.
    return e ? static_cast<std::uint32_t>(e->option) & mask : 0;
}

const EffectEntry* EffectRegistry::taskEntryAt(int kind, int index) const
{
    // Lookups by index hide nothing: a plugin effect that shares its name with a package is still
    // reached through its own index.
    if (const EffectEntry* e = pluginAt(kind, index))
        return e;
    const PackageEffect* p = packageAt(kind, index);
    return p ? pluginEffect(kind, p->base.c_str()) : nullptr;
}

// Takes index before kind, the reverse of taskEntryAt and getParamAt; both are ints, so a call
// with the two swapped still compiles.
EffectPreTaskFn EffectRegistry::getPreTaskAt(int index, int kind) const
{
    const EffectEntry* e = taskEntryAt(kind, index);
    return e ? e->preTask : nullptr;
}

EffectMainTask EffectRegistry::getMainTaskAt(int index, int kind) const
{
    const EffectEntry* e = taskEntryAt(kind, index);
    return e ? e->mainTask : EffectMainTask {};
}

const char* EffectRegistry::getParamAt(int kind, int index) const
{
    if (const EffectEntry* e = pluginAt(kind, index))
        return e->param;
    // A package gives its own parameters even while its base is not loaded, when getMainTaskAt has
    // only an empty task for it.
    const PackageEffect* p = packageAt(kind, index);
    return p ? p->param.c_str() : nullptr;
}

std::uint32_t EffectRegistry::getOptionAt(int index, int kind, std::uint32_t mask) const
{
    const EffectEntry* e = taskEntryAt(kind, index);
    return e ? static_cast<std::uint32_t>(e->option) & mask : 0;
}

bool EffectRegistry::addPackageEffect(int kind, std::span<const std::uint8_t> definition, const char* key)
{
    if (!validKind(kind))
        return false;
    // Read before the lock is taken, so that lookups on other threads do not wait for the parsing.
    std::optional<PackageEffect> effect = readPackageEffect(definition, key ? key : "");
    if (!effect)
        return false;
    std::scoped_lock lock(m_packageLock);
    auto& packages = m_packageEffects[at(kind)];
    // Only package names have to be unique within a kind, without regard to case. One that equals
    // a plugin effect's name is accepted and from then on hides that effect from lookups by name.
    for (const PackageEffect& p : packages) {
        if (sameName(p.name.c_str(), effect->name.c_str()))
            return false;
    }
    packages.push_back(std::move(*effect));
    return true;
}

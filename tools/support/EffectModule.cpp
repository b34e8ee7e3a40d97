/*
 * Loads an effect module, copies its catalogue into entries and runs the tasks they name. open
 * checks the module's type and exports before it reads any entry; find then looks one up by name,
 * and the run functions call its tasks in order. The entries hold addresses inside the module, so
 * the EffectModule must outlive their use.
 */
#include "tools/support/EffectModule.h"

#include <cstring>
#include <strings.h>

namespace {

// Gives an untyped export address its function type. Nothing checks the match, so the caller must
// pick the type that fits the entry's kind.
template<typename F>
F task(void* f)
{
    return reinterpret_cast<F>(f);
}

// A std::string must not be built from a null pointer, so a null text becomes an empty one.
std::string copyOf(const char* s)
{
    return s ? s : "";
}

} // namespace

std::unique_ptr<EffectModule> EffectModule::open(const std::string& path, std::string* error)
{
    HMODULE m = LoadLibraryA(path.c_str());
    if (!m) {
        *error = "cannot load " + path + ": " + lastModuleError();
        return nullptr;
    }
    // From here the object owns the handle, so each early return below unloads the module through
    // the destructor.
    std::unique_ptr<EffectModule> module(new EffectModule());
    module->m_module = m;
    auto type = moduleFunction<GetPluginTypeFn>(m, "getPluginType");
    if (!type || std::strcmp(type(), "EFFECT") != 0) {
        *error = path + " is not an effect module";
        return nullptr;
    }
    auto size = moduleFunction<GetEntrySizeFn>(m, "getEffectSize");
    const char* textNames[] = { "getEffectCategory", "getEffectName", "getEffectDesc", "getPreTaskName",
        "getMainTaskName", "getPostTaskName", "getParam" };
    GetEntryTextFn text[7] = {};
    for (int i = 0; i < 7; ++i)
        text[i] = moduleFunction<GetEntryTextFn>(m, textNames[i]);
    auto option = moduleFunction<GetOptionFn>(m, "getOption");
    // Clearing size lets one test below report any missing export.
    for (auto* f : text)
        if (!f)
            size = nullptr;
    if (!size || !option) {
        *error = path + " lacks an effect module's exports";
        return nullptr;
    }
    for (int kind = 0; kind < 2; ++kind)
        for (int i = 0; i < size(kind); ++i) {
            // Entries are added in index order, so an entry's place in its list equals its index.
            EffectModuleEntry e;
            e.kind = kind;
            e.index = i;
            e.category = copyOf(text[0](kind, i));
            e.name = copyOf(text[1](kind, i));
            e.desc = copyOf(text[2](kind, i));
            e.preName = copyOf(text[3](kind, i));
            e.mainName = copyOf(text[4](kind, i));
            e.postName = copyOf(text[5](kind, i));
            e.param = copyOf(text[6](kind, i));
            e.option = option(kind, i);
            e.pre = e.preName.empty() ? nullptr : GetProcAddress(m, e.preName.c_str());
            e.main = e.mainName.empty() ? nullptr : GetProcAddress(m, e.mainName.c_str());
            e.post = e.postName.empty() ? nullptr : GetProcAddress(m, e.postName.c_str());
            module->m_entries[kind].push_back(std::move(e));
        }
    return module;
}

EffectModule::~EffectModule()
{
    if (m_module)
        FreeLibrary(m_module);
}

const EffectModuleEntry* EffectModule::find(int kind, const std::string& name) const
{
    // The first match wins when names repeat.
    for (const auto& e : entries(kind))
        if (strcasecmp(e.name.c_str(), name.c_str()) == 0)
            return &e;
    return nullptr;
}

bool runImageEffect(const EffectModuleEntry& e, float progress, unsigned timeMs, const RendererDesc* target,
    const RendererDesc* source)
{
    if (!e.main)
        return false;
    // The state is 0 without a pre task. The pre task gets the source here, but the target in
    // runTransition.
    const EffectState state = e.pre ? task<ImageEffectPreTaskFn>(e.pre)(source, e.param.c_str()) : 0;
    task<ImageEffectMainTaskFn>(e.main)(state, progress, timeMs, target, source);
    if (e.post)
        task<EffectPostTaskFn>(e.post)(state);
    return true;
}

bool runTransition(const EffectModuleEntry& e, float progress, const RendererDesc* target, const RendererDesc* from,
    const RendererDesc* to)
{
    if (!e.main)
        return false;
    const EffectState state = e.pre ? task<TransitionPreTaskFn>(e.pre)(target, e.param.c_str()) : 0;
    task<TransitionMainTaskFn>(e.main)(state, progress, target, from, to);
    if (e.post)
        task<EffectPostTaskFn>(e.post)(state);
    return true;
}

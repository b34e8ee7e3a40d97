#include "engine/animation/PluginModule.h"

#include "plugins/PluginExports.h"

#include <cstring>
#include <strings.h>

bool pluginTypeIs(HMODULE module, const char* type)
{
    auto getPluginType = moduleFunction<GetPluginTypeFn>(module, "getPluginType");
    if (!getPluginType)
        return false;
    const char* answer = getPluginType();
    return answer && std::strcmp(answer, type) == 0;
}

void freeModules(std::vector<PluginModulePtr>* modules)
{
    for (auto& module : *modules)
        module.reset();
    modules->clear();
}

void addCategoryMember(std::vector<EffectCategory>* categories, const char* category, const char* member)
{
    category = pluginText(category);
    for (auto& c : *categories) {
        if (strcasecmp(c.name, category) == 0) {
            c.members.push_back(member);
            return;
        }
    }
    categories->push_back({ category, { member } });
}

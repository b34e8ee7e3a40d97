// Parameter texts, as effect packages bring them, handed to the pre task of
// every effect of the built module, loaded into the effect registry, whose
// main task then draws with the state into a guarded target from guarded
// sources.

#include "engine/animation/EffectRegistry.h"
#include "fuzz/GuardedTarget.h"
#include "tools/support/RegistryEffect.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The effects of both kinds that have a pre task to read the text.
const std::vector<RegistryEffect>& readers()
{
    static const std::vector<RegistryEffect> listed = [] {
        const std::string path = std::string(VUZO_INSTALLATION) + "/resource/effect.so";
        EffectRegistry* registry = EffectRegistry::instance();
        if (!registry->load(path.c_str())) {
            std::fprintf(stderr, "cannot load %s\n", path.c_str());
            std::abort();
        }
        std::vector<RegistryEffect> out;
        for (int kind : { 0, 1 })
            for (const RegistryEffect& e : registryEffects(*registry, kind))
                if (e.pre)
                    out.push_back(e);
        return out;
    }();
    return listed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    GuardedTarget a(23, 17, false), b(23, 17, true);
    for (const RegistryEffect& e : readers()) {
        GuardedTarget target(19, 13, e.kind == 1);
        const EffectState state = startEffect(e, text.c_str(), &target.desc, &a.desc);
        drawEffect(e, state, 0.5f, 777u, &target.desc, &a.desc, &b.desc);
        finishEffect(e, state);
        if (!target.guardsIntact() || !a.guardsIntact() || !b.guardsIntact())
            __builtin_trap();
    }
    return 0;
}

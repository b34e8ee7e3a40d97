// Parameter texts, as effect packages bring them, handed to the pre task of
// every effect of the built module, whose main task then draws with the
// state into a guarded target from guarded sources.

#include "fuzz/GuardedTarget.h"
#include "tools/support/EffectModule.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

const EffectModule& installed()
{
    static const std::unique_ptr<EffectModule> module = [] {
        std::string error;
        auto m = EffectModule::open(std::string(VUZO_INSTALLATION) + "/resource/effect.so", &error);
        if (!m) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return m;
    }();
    return *module;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    GuardedTarget a(23, 17, false), b(23, 17, true);
    for (int kind : { 0, 1 })
        for (const auto& e : installed().entries(kind)) {
            if (!e.pre)
                continue;
            GuardedTarget target(19, 13, kind == 1);
            const RendererDesc* seen = kind == 0 ? &a.desc : &target.desc;
            const EffectState state = reinterpret_cast<ImageEffectPreTaskFn>(e.pre)(seen, text.c_str());
            if (kind == 0)
                reinterpret_cast<ImageEffectMainTaskFn>(e.main)(state, 0.5f, 777u, &target.desc, &a.desc);
            else
                reinterpret_cast<TransitionMainTaskFn>(e.main)(state, 0.5f, &target.desc, &a.desc, &b.desc);
            if (!target.guardsIntact() || !a.guardsIntact() || !b.guardsIntact())
                __builtin_trap();
        }
    return 0;
}

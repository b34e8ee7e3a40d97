// The motion text on outside bytes: every reader over the same text, the
// objects they fill evaluated, and a description that the writer takes read
// back to the same text. The installed func module is loaded, so functions
// take the values it registers.

#include "engine/animation/Animater.h"
#include "engine/animation/FuncRegistry.h"
#include "engine/animation/MotionDescription.h"
#include "engine/animation/MotionStreamKit.h"
#include "engine/animation/ParamControl.h"
#include "engine/animation/PreferredData.h"
#include "engine/animation/Shader.h"
#include "engine/animation/TimeMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr float kTimes[] = { -0.5f, 0.0f, 0.5f, 1.0f, 2.5f };

void evaluate(Animater& a)
{
    a.setSize(16);
    for (float t : kTimes)
        (void)a.evaluate(1, t);
}

void evaluate(Shader& s)
{
    for (ShaderUnit& unit : s.units) {
        for (float t : kTimes) {
            int u = 0;
            int v = 0;
            int channel = 0;
            (void)unit.currentSource(1, t, &u, &v, &channel);
            (void)unit.evaluateTexCoords(1, t);
            (void)unit.evaluateColour(1, t);
        }
    }
}

void evaluate(const TimeMap& m)
{
    for (float t : kTimes) {
        (void)m.evaluate(0, t);
        (void)m.unitDelay(7, 3, t, 2);
        (void)m.unitAdvance(7, 6, t, 1);
    }
}

// Written, read and written again, a description gives the same text.
void roundTrip(const MotionDescription& d)
{
    std::string text;
    if (!MotionStreamKit::writeDescription(d, &text))
        return;
    MotionDescription back;
    MotionStreamKit kit(text);
    if (!kit.readDescription(back))
        __builtin_trap();
    std::string again;
    if (!MotionStreamKit::writeDescription(back, &again) || again != text)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuncRegistry::load(VUZO_INSTALLATION "/resource/func.so");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    {
        // As an effect is loaded: the description, then its settings.
        MotionStreamKit kit(text);
        MotionDescription d;
        PreferredData p;
        if (kit.readDescription(d))
            roundTrip(d);
        kit.readPreferred(p);
    }
    {
        MotionStreamKit kit(text);
        Animater a;
        ParamConfiguration c;
        if (kit.readAnimater(a, c))
            evaluate(a);
    }
    {
        MotionStreamKit kit(text);
        Shader s;
        ParamConfiguration c;
        if (kit.readShader(s, c))
            evaluate(s);
    }
    {
        MotionStreamKit kit(text);
        TimeMap m;
        if (kit.readMapper(m))
            evaluate(m);
    }
    return 0;
}

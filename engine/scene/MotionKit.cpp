#include "engine/scene/MotionKit.h"

#include <atomic>

namespace {

std::atomic<MotionKit*> g_kit { nullptr };

} // namespace

void setMotionKit(MotionKit* kit)
{
    g_kit.store(kit);
}

MotionKit* motionKit()
{
    return g_kit.load();
}

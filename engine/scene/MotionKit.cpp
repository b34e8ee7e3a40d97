/*
 * Holds the process-wide kit pointer in an atomic, and turns an item's transform and sizes into
 * the eleven numbers its motion reads.
 */
#include "engine/scene/MotionKit.h"

#include "engine/scene/QV_Component.h"
#include "platform/base/CheckedMath.h"

#include <atomic>

namespace {

std::atomic<MotionKit*> g_kit { nullptr };

int saturated(long long value)
{
    return saturatingToInt(static_cast<double>(value));
}

} // namespace

void setMotionKit(MotionKit* kit)
{
    g_kit.store(kit);
}

MotionKit* motionKit()
{
    return g_kit.load();
}

MotionParameters motionParametersOf(const QV_Component& item)
{
    int x = 0;
    int y = 0;
    Matrix4::transformPoint(&item.transform(), &x, &y);
    const QV_Component* slide = item.root();
    // On no slide the rooms go negative: x 10, width 30 give -10 and -40.
    return motionParametersOf(
        x, y, item.getWidth(), item.getHeight(), slide ? slide->getWidth() : 0, slide ? slide->getHeight() : 0);
}

MotionParameters motionParametersOf(
    int x, int y, long long w, long long h, long long slideWidth, long long slideHeight)
{
    // The long long operands widen each sum before it is narrowed. A 30 by 20 box at (10, 5) on a
    // 100 by 80 slide gives 0, 40, 25, 90, 75, 100, 80, 10, 5, 60, 55.
    return { 0, saturated(x + w), saturated(y + h), saturated(slideWidth - x), saturated(slideHeight - y),
        saturated(slideWidth), saturated(slideHeight), x, y, saturated(slideWidth - w - x),
        saturated(slideHeight - h - y) };
}

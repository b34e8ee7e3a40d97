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
    const long long w = item.getWidth();
    const long long h = item.getHeight();
    const QV_Component* slide = item.root();
    const long long slideWidth = slide ? slide->getWidth() : 0;
    const long long slideHeight = slide ? slide->getHeight() : 0;
    return { 0, saturated(x + w), saturated(y + h), saturated(slideWidth - x), saturated(slideHeight - y),
        saturated(slideWidth), saturated(slideHeight), x, y, saturated(slideWidth - w - x),
        saturated(slideHeight - h - y) };
}

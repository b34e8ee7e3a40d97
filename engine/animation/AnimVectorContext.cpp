#include "engine/animation/AnimVectorContext.h"

#include "engine/animation/AnimVectorInst.h"
#include "engine/animation/Animater.h"
#include "engine/animation/MotionDescription.h"
#include "engine/animation/PreferredData.h"
#include "engine/graphics/surface/TextureManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// What a pre or post action shows: 0 the unit unanimated, 2 nothing.
void applyAction(int action, bool* active, bool* visible)
{
    if (action == 0 || action == 2)
        *active = false;
    if (action == 2)
        *visible = false;
}

} // namespace

void AnimVectorContext::setDefaults()
{
    std::string name = std::move(siMapperName);
    static_cast<AnimContextSettings&>(*this) = AnimContextSettings();
    siMapperName = std::move(name);
}

void AnimVectorContext::readConfiguration(const PreferredData& preferred)
{
    std::string v;
    auto number = [&](const char* key, float* field) {
        if (preferred.getValue(key, &v))
            *field = static_cast<float>(std::atof(v.c_str()));
    };
    auto integer = [&](const char* key, int* field) {
        if (preferred.getValue(key, &v))
            *field = std::atoi(v.c_str());
    };
    number("origin_x", &originX);
    number("origin_y", &originY);
    number("duration", &duration);
    integer("repeat", &repeatCount);
    number("sleep", &repeatInterval);
    integer("si_type", &siMapperType);
    if (preferred.getValue("si_map", &v))
        siMapperName = v;
    integer("preact", &preAction);
    integer("postact", &postAction);
    integer("mode", &mode);
}

void AnimVectorContext::setMapper(int type, std::string name)
{
    siMapperType = type;
    siMapperName = type == -1 ? std::string() : std::move(name);
}

void AnimVectorContext::assign(const AnimVectorContext& other)
{
    if (&other == this)
        return;
    static_cast<AnimContextSettings&>(*this) = other;
}

void AnimVectorContext::setGroupTiming(const MotionDescription& description)
{
    const float step = duration;
    groupTiming.clear();
    float total = 0.0f;
    for (const VectorGroup& g : description.groups) {
        GroupTiming& slot = groupTiming.emplace_back();
        slot.slotStart = total;
        slot.activeLength = step * g.lengthFactor;
        slot.slotLength = step * g.lengthFactor + step * g.holdFactor;
        slot.activeEnd = slot.slotStart + slot.activeLength;
        slot.slotEnd = slot.slotStart + slot.slotLength;
        total += slot.slotLength;
    }
    boundDuration = total;
    endTime = total + startTime;
    // A run of no length has no rest to measure.
    sleepFraction = total > 0.0f ? repeatInterval / total : 0.0f;
    repeatLength = (sleepFraction + 1.0f) * static_cast<float>(repeatCount) - sleepFraction;
}

void AnimVectorContext::setEndMatrices(std::vector<int> sizes, std::span<const std::vector<Animater*>> groups)
{
    std::sort(sizes.begin(), sizes.end());
    sizeBreaks = std::move(sizes);
    endMatrices.assign(sizeBreaks.size(), {});
    for (std::size_t k = 0; k < sizeBreaks.size(); ++k) {
        Matrix4 m = identityMatrix;
        for (const std::vector<Animater*>& group : groups) {
            for (Animater* animater : group) {
                // The end states take no environment: the element's is not known here.
                animater->setSize(sizeBreaks[k]);
                animater->setEnvironment(nullptr);
                const Matrix4 end = animater->evaluate(1, 1.0f);
                Matrix4::multiply(&m, &end);
            }
            endMatrices[k].push_back(m);
        }
    }
}

AnimVectorContext::~AnimVectorContext()
{
    releaseTextures();
}

void AnimVectorContext::releaseTextures()
{
    if (textures.store) {
        for (const auto& [name, channel] : textures.names)
            textures.store->release(name.c_str(), textures.rendererKind, channel);
    }
    textures = {};
}

void AnimVectorContext::releaseBinding()
{
    releaseTextures();
    endMatrices.clear();
    sizeBreaks.clear();
    groupTiming.clear();
    mapper.reset();
    owner = nullptr;
}

bool AnimVectorContext::repeatFinished(float* t) const
{
    if (repeatCount == 1 || (repeatCount != 0 && *t >= repeatLength))
        return true;
    *t = static_cast<float>(std::fmod(static_cast<double>(*t), 1.0 + static_cast<double>(sleepFraction)));
    return false;
}

bool AnimVectorContext::mapUnitTime(float* t, int index, int count, bool* visible) const
{
    if (mapper && siMapperType == 0)
        *t = mapper->unitDelay(count, index, *t, 2);
    else if (mapper && siMapperType == 1 && *t >= 0.0f)
        *t = mapper->unitAdvance(count, index, *t, 2);
    bool active = true;
    *visible = true;
    if (*t < 0.0f) {
        applyAction(preAction, &active, visible);
        *t = 0.0f;
    } else if (*t > 1.0f && repeatFinished(t)) {
        applyAction(postAction, &active, visible);
        *t = 1.0f;
    }
    return active;
}

int AnimVectorContext::groupAt(float t, float* fraction) const
{
    *fraction = 1.0f;
    if (groupTiming.empty())
        return -1;
    const float s = t * boundDuration;
    for (std::size_t g = 0; g < groupTiming.size(); ++g) {
        const GroupTiming& slot = groupTiming[g];
        if (slot.slotEnd > s) {
            if (s < slot.activeEnd && slot.activeLength != 0.0f)
                *fraction = (s - slot.slotStart) / slot.activeLength;
            return static_cast<int>(g);
        }
    }
    return static_cast<int>(groupTiming.size()) - 1;
}

const Matrix4& AnimVectorContext::baseMatrix(int group, int size) const
{
    if (group <= 0 || endMatrices.empty())
        return identityMatrix;
    std::size_t k = 0;
    while (k + 1 < sizeBreaks.size() && size > sizeBreaks[k])
        ++k;
    const std::vector<Matrix4>& ends = endMatrices[std::min(k, endMatrices.size() - 1)];
    const auto previous = static_cast<std::size_t>(group - 1);
    return previous < ends.size() ? ends[previous] : identityMatrix;
}

int AnimVectorContext::itemCount(int group) const
{
    return owner ? owner->builtItemCount(group) : 0;
}

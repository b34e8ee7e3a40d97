#pragma once

// One use of an effect on an element: where its origin lies in the element,
// when it starts, how long a step lasts, how it repeats, what the element
// shows before and after, and how the start is staggered over the element's
// units; and, while it is bound to an effect, the timing of the effect's
// groups and their end states. Owned by the motion block or preview that
// plays it; used on that block's thread.

#include "engine/animation/TimeMap.h"
#include "engine/graphics/raster/Matrix4.h"
#include "platform/xml/XmlDom.h"

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class Animater;
class AnimVectorInst;
class PreferredData;
class TextureManager;
struct MotionDescription;

// The settings of a context, which its XML form holds.
struct AnimContextSettings {
    float originX = 0.5f; // fractions of the element's width and height
    float originY = 0.5f;
    // Before the start and after the end: 0 shown unanimated, 2 hidden, any
    // other value shown in the first or last animated state.
    int preAction = 0;
    int postAction = 0;
    float startTime = 0.0f; // seconds after the element's own time zero
    float duration = 3.0f; // a group step's seconds, bound or not
    int repeatCount = 0; // 0 endless
    float repeatInterval = 0.0f; // seconds of rest between repetitions
    // -1 no stagger; 0 units start later, 1 earlier, by the map's value.
    int siMapperType = -1;
    std::string siMapperName; // the stagger map's resource name
    int mode = 0; // handed to the render context when a shader is drawn
};

// The textures that a binding with sources registered, released with it:
// (name, channel) pairs of the store, which outlives the render interface
// that they were registered through.
struct BoundTextures {
    std::shared_ptr<TextureManager> store;
    int rendererKind = 0;
    std::vector<std::pair<std::string, int>> names;
};

// Where one group stands in the run, in seconds.
struct GroupTiming {
    float slotStart = 0.0f;
    float activeLength = 0.0f;
    float slotLength = 0.0f;
    float activeEnd = 0.0f;
    float slotEnd = 0.0f;
};

class AnimVectorContext : public AnimContextSettings {
public:
    AnimVectorContext() = default;
    // Releases the textures a binding left registered.
    ~AnimVectorContext();
    AnimVectorContext(const AnimVectorContext&) = delete;
    AnimVectorContext& operator=(const AnimVectorContext&) = delete;

    float getStartTime() const { return startTime; }
    float getDuration() const { return duration; }
    int getRepeatCount() const { return repeatCount; }
    float getRepeatInterval() const { return repeatInterval; }

    // The settings' defaults; the map's name stays.
    void setDefaults();
    // The settings the preferred data names ("origin_x", "origin_y",
    // "duration", "repeat", "sleep", "si_type", "si_map", "preact",
    // "postact", "mode"), read as atof and atoi read them.
    void readConfiguration(const PreferredData& preferred);
    // Type -1 takes no name.
    void setMapper(int type, std::string name);
    // The settings of other; the owner, the binding and the map stay this
    // context's own (a copy bound to another effect would unbind the wrong one).
    void assign(const AnimVectorContext& other);

    // An "animContext" element. Every attribute but "mode" is required: a
    // missing one raises E_POINTER with the context as it was.
    void readXml(const XmlNode& element);
    XmlNode writeXml(const XmlDocument& document) const;

    // Binding: the timing of the description's groups from the step length,
    // the whole length (boundDuration) and the repeat arithmetic. The step
    // length stays, so binding again gives the same timing.
    void setGroupTiming(const MotionDescription& description);
    // Binding: the size breaks (sorted here), and for each the end state of
    // every group, from the animaters of each group in item order.
    void setEndMatrices(std::vector<int> sizes, std::span<const std::vector<Animater*>> groups);
    // What a binding left: timing, size breaks, end matrices, map, the
    // textures it registered (released) and the owner.
    void releaseBinding();

    // Unit index of count at the normalised time t (changed in place):
    // staggers it, then folds it into the repeats; false while the unit is
    // not animated, with visible telling whether it shows.
    bool mapUnitTime(float* t, int index, int count, bool* visible) const;
    // The group playing at the normalised time t and how far it has come;
    // -1 (fraction 1) without groups.
    int groupAt(float t, float* fraction) const;
    // The end state of the groups before group for a unit of that size;
    // identity for the first group or without end matrices.
    const Matrix4& baseMatrix(int group, int size) const;
    // The items of group in the owner's built data; 0 unbound or outside the groups.
    int itemCount(int group) const;

    std::vector<int> sizeBreaks; // ascending
    std::vector<std::vector<Matrix4>> endMatrices; // per size break, per group
    std::vector<GroupTiming> groupTiming;
    std::unique_ptr<TimeMap> mapper;
    BoundTextures textures;
    AnimVectorInst* owner = nullptr; // the effect it is bound to, which outlives the binding
    float boundDuration = 0.0f; // the whole length of the bound effect's groups
    float endTime = 0.0f;
    float sleepFraction = 0.0f; // the rest as a share of the whole length
    float repeatLength = 0.0f; // every repetition with its rests, on the normalised axis

private:
    void releaseTextures();
    // Folds t past the end into its repetition; true when the run is over.
    bool repeatFinished(float* t) const;
};

#pragma once

// One effect as the system plays it: its description (groups of animaters
// or shaders of the motion module), its preferred settings, and while any
// context is bound to it the animaters or shaders built from it, shared by
// those contexts and freed with the last of them. Owned by the motion block
// or preview that plays it; loading, binding and evaluation happen on the
// owner's drawing thread, never at the same time.

#include "engine/animation/MotionDescription.h"
#include "engine/animation/ParamControl.h"
#include "engine/animation/PreferredData.h"
#include "platform/xml/XmlDom.h"

#include <memory>
#include <string_view>
#include <vector>

class AnimationProgram;
class AnimVectorContext;
class Animater;
class RenderInterfaceEx;
class Shader;

class AnimVectorInst {
public:
    static constexpr int kAnimater = MotionDescription::kAnimater;
    static constexpr int kShader = MotionDescription::kShader;

    AnimVectorInst();
    virtual ~AnimVectorInst();
    AnimVectorInst(const AnimVectorInst&) = delete;
    AnimVectorInst& operator=(const AnimVectorInst&) = delete;

    // The effect of that name from the motion registry: a shader effect for
    // the section "shader" (exact), an animater effect for any other. False
    // when the registry has no such effect or its text is refused, leaving
    // an empty description; false, unchanged, while a context is bound.
    bool load(std::string_view section, const char* effectName);
    // Null without a description.
    const char* getName() const;

    // Binds context to the effect: builds it for the first binding, loads the
    // context's stagger map, times the groups and works out the end
    // matrices for the sizes (sorted). A context bound already stays bound
    // once: it is unbound first.
    void bind(AnimVectorContext& context, std::vector<int> sizes);
    // The same without sizes, then registers the images of the built
    // shaders' sources (not "null") with ri; the context records what was
    // registered and its unbinding releases exactly that.
    void bindWithSources(AnimVectorContext& context, RenderInterfaceEx* ri);
    // Nothing for a context that is not bound to this effect; the last
    // unbinding frees what was built.
    void unbind(AnimVectorContext& context);

    // An "animVector" element (else false, unchanged): its text replaces the
    // description, whose kind the instance takes. False, unchanged, when the
    // text is refused or a context is bound.
    bool readXml(const XmlNode& element);
    // "animVector" with "iid" and the description as motion text; an empty
    // "iid" and text when there is no description or it cannot be written so
    // that it reads back the same.
    XmlNode writeXml(const XmlDocument& document) const;

    // Built data, for evaluation: the items of a group (0 outside), and one
    // item's animater or shader (null outside or of the other kind).
    int builtItemCount(int group) const;
    Animater* builtAnimater(int group, int item) const;
    Shader* builtShader(int group, int item) const;

    int kind = kAnimater;
    int useCount = 0;
    std::unique_ptr<MotionDescription> description;
    PreferredData preferred;

private:
    struct BuiltItem {
        std::unique_ptr<AnimationProgram> program; // an Animater or a Shader, by kind
        ParamConfiguration configuration;
    };

    void build();
    // Steps that every binding takes: build, map, owner, timing.
    void bindCommon(AnimVectorContext& context);
    AnimationProgram* builtProgram(int group, int item) const;

    std::vector<std::vector<BuiltItem>> m_built;
};

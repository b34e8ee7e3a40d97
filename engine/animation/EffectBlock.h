#pragma once

// What every motion block holds: an effect of the motion module by name
// and kind (animater or shader), how its element is cut into units, the
// playback context and the loaded effect; and the XML form they share
// ("basis", "animContext", "animVector"). The base of the clip-art and the
// text-box blocks; used on their item's thread and, while they play, on the
// scheduler's worker under the render interface's section.

#include "engine/animation/AnimVectorContext.h"
#include "engine/animation/AnimVectorInst.h"
#include "platform/xml/XmlDom.h"

#include <memory>
#include <string>
#include <string_view>

class EffectBlock {
public:
    // How an element is cut into units.
    static constexpr int kChar = 0;
    static constexpr int kWord = 1;
    static constexpr int kLine = 2;
    static constexpr int kBlock = 3;

    // kind: AnimVectorInst::kAnimater or kShader, fixed for the block's life.
    explicit EffectBlock(int kind);
    virtual ~EffectBlock();
    EffectBlock(const EffectBlock&) = delete;
    EffectBlock& operator=(const EffectBlock&) = delete;

    int kind() const { return m_kind; }
    const std::string& effectName() const { return m_name; }
    AnimVectorInst& effect() const { return *m_effect; }
    // Whether the context is bound to the block's effect.
    bool bound() const { return context.owner == m_effect.get(); }

    // The playback settings a block starts with: from 0 s for 3 s, once,
    // without stagger, hidden before and held at the end after, about the
    // middle.
    void resetContext();
    // Stores the name, unbinds, then loads the effect of that name and kind;
    // on success the context takes the defaults and the effect's preferred
    // settings. False when the motion module has no such effect.
    bool loadEffect(std::string_view name);
    void unbindContext();

    // An element named name with "basis" (the unit word), "animContext" and
    // "animVector", in that order.
    XmlNode writeBlockXml(std::u16string_view name, const XmlDocument& document) const;
    // Reads those three children whole before anything changes: a missing
    // one raises ComError E_POINTER; an effect of the other kind (other than
    // an empty one, which takes the block's) or a text that does not read
    // answers false. An unknown unit word keeps the unit kind. The block is
    // unbound and takes the effect's name.
    bool readBlockXml(const XmlNode& element);

    int unitKind = kChar;
    AnimVectorContext context;

protected:
    std::string m_name;

private:
    int m_kind;
    std::unique_ptr<AnimVectorInst> m_effect;
};

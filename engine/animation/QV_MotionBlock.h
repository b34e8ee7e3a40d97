#pragma once

// The motion block of a clip-art item: one effect of the motion module
// with its playback settings, kept in the album document as the item's
// "animater" element and played on the item as one unit. Made by the
// motion kit that the registry loader installs, owned by its item; the
// item's thread, and the scheduler's worker between start and stop.

#include "engine/animation/EffectBlock.h"
#include "engine/scene/ComponentMotion.h"

class QV_MotionBlock : public ComponentMotion, public EffectBlock {
public:
    // kind: AnimVectorInst::kAnimater (clip-art items) or kShader; reset.
    explicit QV_MotionBlock(int kind);

    // The "null" effect, the unit kind "char" and the block's playback
    // settings (hidden before its start, held at its end); the mode stays
    // what the "null" effect left.
    void reset();

    bool setEffect(std::string_view name) override;
    std::string getNameCopy() const override;
    XmlNode writeXml(std::u16string_view name, const XmlDocument& document) const override;
    bool readXml(const XmlNode& element) override;
    // Bound once with each place's height as a size break; bound again
    // after unbinding itself.
    void bind(std::span<const MotionSizePlace> places) override;
    void unbind() override;
    // The item as one unit of its height's size, its origin fractions taken
    // inside width by height, placed at its own origin.
    bool evaluate(const MotionParameters& parameters, RenderInterface* ri, float seconds, int width,
        int height) override;
};

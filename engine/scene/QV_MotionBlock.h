#pragma once

// The motion of a clip-art item, held by value in the item: its motion's
// name and its "animater" element. The element belongs to the motion
// machinery; until that machinery reads and writes it, the element read is
// kept as it stands and written back unchanged. Playback reaches the
// machinery through the installed MotionKit. The item's thread, and the
// scheduler's worker between start and stop.

#include "engine/scene/MotionKit.h"
#include "platform/xml/XmlDom.h"

#include <span>
#include <string>
#include <string_view>

class QV_MotionBlock {
public:
    QV_MotionBlock() = default;
    QV_MotionBlock(const QV_MotionBlock&) = delete;
    QV_MotionBlock& operator=(const QV_MotionBlock&) = delete;

    // The motion by name; true.
    // FIXME: the motion registry answers false for an unknown name, and the
    // name is written into the block's element, once motion blocks exist.
    bool setEffect(std::string_view name);
    // "null" without a motion.
    std::string getNameCopy() const;

    // The element as it was read, in document under its own name, or an
    // empty element named name when none was read.
    XmlNode toXml(const XmlDocument& document, std::u16string_view name) const;
    // A copy of element is kept and the name forgotten; a null element
    // empties the block.
    void readXml(const XmlNode& element);

    // Through the installed kit; without one nothing is bound and the item
    // is drawn as it stands.
    void bind(std::span<const MotionSizePlace> places);
    void unbind();
    bool evaluate(const MotionParameters& parameters, RenderInterface* renderInterface, float seconds, int width,
        int height);

private:
    std::string m_name;
    XmlDocument m_kept; // the kept element's own document
    XmlNode m_element; // null when none was read
};

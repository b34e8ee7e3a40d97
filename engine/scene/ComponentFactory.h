#pragma once

// Builds the component that an album-document element describes. The
// factory itself holds nothing; it is created on first use and deleted by
// the process teardown. The creators of the component kinds are installed
// process-wide (by the code of each kind, at set-up) and stay installed
// across teardown. Any thread; creation and installation may run at once.

#include "platform/xml/XmlDom.h"

#include <memory>
#include <vector>

class QV_Component;

// The kinds the factory can build, each named by one or two element names.
enum class ComponentKind {
    textBox, // "textbox"
    rasterClipArt, // "clipart", "rasterClipart"
    vectorClipArt, // "vectorClipart"
    textBalloon, // "textBalloon"
};

class ComponentFactory {
public:
    // A new component of one kind, plainly constructed with the given parent.
    using Creator = std::unique_ptr<QV_Component> (*)(QV_Component* parent);

    static ComponentFactory* instance();
    // Deletes the factory when it exists; the next instance() makes a new one.
    static void destroyInstance();
    static bool exists();

    // Installs, or with null removes, the creator of a kind.
    static void setCreator(ComponentKind kind, Creator creator);

    ComponentFactory(const ComponentFactory&) = delete;
    ComponentFactory& operator=(const ComponentFactory&) = delete;

    // The component for the element's name (compared exactly), after its
    // readXml; null for a null node, a node that is no element, a name of no
    // kind, or a kind without a creator. A malformed element raises the
    // ComError of its reading.
    std::unique_ptr<QV_Component> create(const XmlNode& element, QV_Component* parent) const;
    // create of every child node of container in order, keeping what it
    // returns; empty for a null container. A text box that does not read is
    // left out and reported in a message box; any other malformed element
    // raises, and what was made so far is deleted.
    std::vector<std::unique_ptr<QV_Component>> createAll(const XmlNode& container, QV_Component* parent) const;

private:
    // The creator's new component for the element, not yet read.
    std::unique_ptr<QV_Component> make(const XmlNode& element, QV_Component* parent) const;

    ComponentFactory() = default;
    ~ComponentFactory() = default;
    friend struct std::default_delete<ComponentFactory>;
};

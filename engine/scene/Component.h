#pragma once

// The composite tree that holds all scene content: Component is the abstract
// node, Composite a node with an ordered child list, Leaf a node that never
// has children. A child list borrows its children: it never deletes one
// unless an erasing call is made with Disposal::destroy, so the class that
// owns the children deletes each of them exactly once, through such a call.
// A tree is used by one thread at a time.

#include "engine/scene/Visitor.h"

#include <list>

class RenderInterface;

class Component;
using ChildList = std::list<Component*>;
// A position in a child list; the end position lies after the last child.
using ChildIterator = ChildList::iterator;
using ConstChildIterator = ChildList::const_iterator;

// What an erasing call does with the children it takes out of the list.
enum class Disposal : bool {
    keep, // only the pointers move (a child changes parent)
    destroy, // the children are deleted; null pointers are skipped
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual ChildIterator begin() = 0;
    virtual ChildIterator end() = 0;
    virtual ConstChildIterator end() const = 0;
    virtual ConstChildIterator begin() const = 0;
    virtual bool addChild(Component* child) = 0;
    virtual bool addChildFront(Component* child) = 0;
    // Positions belong to this node's own list; source ranges may belong to any list.
    virtual ChildIterator insertChild(ChildIterator position, Component* child) = 0;
    virtual void insertChildren(ChildIterator position, ChildIterator first, ChildIterator last) = 0;
    virtual ChildIterator eraseChildren(ChildIterator first, ChildIterator last, Disposal disposal) = 0;
    virtual ChildIterator eraseChild(ChildIterator position, Disposal disposal) = 0;
    // Never grows the list; with destroy, the pointer being overwritten must
    // not be the one that replaces it.
    virtual bool assignChildren(ChildIterator destination, ChildIterator first, ChildIterator last, Disposal disposal) = 0;
    virtual bool replaceChild(ChildIterator position, Component* child, Disposal disposal) = 0;
    virtual ChildIterator findChild(const Component* child) = 0;
    virtual void removeAllChildren(Disposal disposal) = 0;
    virtual int childCount() const = 0;
    virtual bool isComposite() const = 0;
    // Calls one visitor operation for this node alone.
    virtual void accept(Visitor& visitor);
    virtual void draw(RenderInterface* renderInterface, int x, int y);
    virtual int getHeight() const;
    virtual int getWidth() const;
};

class Composite : public Component {
public:
    // Leaves every child alive.
    ~Composite() override = default;

    ChildIterator begin() override;
    ChildIterator end() override;
    ConstChildIterator end() const override;
    ConstChildIterator begin() const override;
    bool addChild(Component* child) override;
    bool addChildFront(Component* child) override;
    ChildIterator insertChild(ChildIterator position, Component* child) override;
    void insertChildren(ChildIterator position, ChildIterator first, ChildIterator last) override;
    ChildIterator eraseChildren(ChildIterator first, ChildIterator last, Disposal disposal) override;
    ChildIterator eraseChild(ChildIterator position, Disposal disposal) override;
    bool assignChildren(ChildIterator destination, ChildIterator first, ChildIterator last, Disposal disposal) override;
    bool replaceChild(ChildIterator position, Component* child, Disposal disposal) override;
    ChildIterator findChild(const Component* child) override;
    void removeAllChildren(Disposal disposal) override;
    int childCount() const override;
    bool isComposite() const override;

private:
    ChildList m_children; // borrowed pointers, see above
};

class Leaf : public Component {
public:
    // Every child-list request answers the one shared, always empty list.
    ChildIterator begin() override;
    ChildIterator end() override;
    ConstChildIterator end() const override;
    ConstChildIterator begin() const override;
    bool addChild(Component* child) override;
    bool addChildFront(Component* child) override;
    ChildIterator insertChild(ChildIterator position, Component* child) override;
    void insertChildren(ChildIterator position, ChildIterator first, ChildIterator last) override;
    ChildIterator eraseChildren(ChildIterator first, ChildIterator last, Disposal disposal) override;
    ChildIterator eraseChild(ChildIterator position, Disposal disposal) override;
    bool assignChildren(ChildIterator destination, ChildIterator first, ChildIterator last, Disposal disposal) override;
    bool replaceChild(ChildIterator position, Component* child, Disposal disposal) override;
    ChildIterator findChild(const Component* child) override;
    void removeAllChildren(Disposal disposal) override;
    int childCount() const override;
    bool isComposite() const override;
};

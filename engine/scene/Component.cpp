/*
 * Gives composites a real list of borrowed child pointers, and leaves the same interface with
 * nothing behind it, so callers can walk and edit a tree without asking which sort of node they
 * hold. Composite's calls work directly on its std::list, whose iterators stay valid while other
 * entries come and go. Where a call is told to destroy, it deletes the child first and drops or
 * overwrites the pointer afterwards. Leaf's calls store nothing and answer false, zero or the end
 * of one shared empty list.
 */
#include "engine/scene/Component.h"

#include <vector>

namespace {

// Never changed: a leaf's begin and end are both its end position.
ChildList& emptyList()
{
    // Built on the first call and shared by all leaves, so begin() and end() taken from a leaf
    // compare equal.
    static ChildList list;
    return list;
}

} // namespace

void Component::accept(Visitor& visitor)
{
    visitor.visitComponent(this);
}

void Component::draw(RenderInterface*, int, int)
{
}

int Component::getHeight() const
{
    return 0;
}

int Component::getWidth() const
{
    return 0;
}

// --- Composite -------------------------------------------------------------

ChildIterator Composite::begin()
{
    return m_children.begin();
}

ChildIterator Composite::end()
{
    return m_children.end();
}

ConstChildIterator Composite::end() const
{
    return m_children.end();
}

ConstChildIterator Composite::begin() const
{
    return m_children.begin();
}

bool Composite::addChild(Component* child)
{
    m_children.push_back(child);
    return true;
}

bool Composite::addChildFront(Component* child)
{
    m_children.push_front(child);
    return true;
}

ChildIterator Composite::insertChild(ChildIterator position, Component* child)
{
    return m_children.insert(position, child);
}

void Composite::insertChildren(ChildIterator position, ChildIterator first, ChildIterator last)
{
    // The range may lie in this very list, which std::list::insert does not allow.
    std::vector<Component*> pointers(first, last);
    // Only pointers are copied, so a child taken from this list now stands in it twice. To finish
    // a move, erase the old entries with Disposal::keep; their iterators survive this insertion.
    m_children.insert(position, pointers.begin(), pointers.end());
}

ChildIterator Composite::eraseChildren(ChildIterator first, ChildIterator last, Disposal disposal)
{
    if (disposal == Disposal::destroy)
        for (ChildIterator it = first; it != last; ++it)
            delete *it;
    // After a destroying loop the entries hold dangling pointers until this line removes them;
    // erase touches the list nodes, not the children.
    return m_children.erase(first, last);
}

ChildIterator Composite::eraseChild(ChildIterator position, Disposal disposal)
{
    if (disposal == Disposal::destroy)
        delete *position;
    return m_children.erase(position);
}

bool Composite::assignChildren(ChildIterator destination, ChildIterator first, ChildIterator last, Disposal disposal)
{
    // Stops at the shorter side: three sources over the last two children replace two, the third
    // is ignored, and the result is still true.
    for (; first != last && destination != m_children.end(); ++first, ++destination) {
        if (disposal == Disposal::destroy)
            delete *destination;
        *destination = *first;
    }
    return true;
}

bool Composite::replaceChild(ChildIterator position, Component* child, Disposal disposal)
{
    if (disposal == Disposal::destroy)
        delete *position;
    *position = child;
    return true;
}

ChildIterator Composite::findChild(const Component* child)
{
    // A linear search by address that answers the first match, or end() when there is none.
    ChildIterator last = end();
    for (ChildIterator it = begin(); it != last; ++it)
        if (*it == child)
            return it;
    return last;
}

void Composite::removeAllChildren(Disposal disposal)
{
    if (disposal == Disposal::destroy) {
        // The loop steps on from each entry after deleting its child, so a child's destructor must
        // not take its own entry out of this list.
        ChildIterator last = end();
        for (ChildIterator it = begin(); it != last; ++it)
            delete *it;
    }
    m_children.clear();
}

int Composite::childCount() const
{
    return static_cast<int>(m_children.size());
}

bool Composite::isComposite() const
{
    return true;
}

// --- Leaf ------------------------------------------------------------------

ChildIterator Leaf::begin()
{
    // Begin is also the end position, so a loop over a leaf's children runs zero times.
    return emptyList().end();
}

ChildIterator Leaf::end()
{
    return emptyList().end();
}

ConstChildIterator Leaf::end() const
{
    return emptyList().cend();
}

ConstChildIterator Leaf::begin() const
{
    return emptyList().cend();
}

bool Leaf::addChild(Component*)
{
    // False means the child was not stored, so it remains the caller's to keep or delete.
    return false;
}

bool Leaf::addChildFront(Component*)
{
    return false;
}

ChildIterator Leaf::insertChild(ChildIterator, Component*)
{
    return emptyList().end();
}

void Leaf::insertChildren(ChildIterator, ChildIterator, ChildIterator)
{
}

ChildIterator Leaf::eraseChildren(ChildIterator, ChildIterator, Disposal)
{
    return emptyList().end();
}

ChildIterator Leaf::eraseChild(ChildIterator, Disposal)
{
    return emptyList().end();
}

bool Leaf::assignChildren(ChildIterator, ChildIterator, ChildIterator, Disposal)
{
    return false;
}

bool Leaf::replaceChild(ChildIterator, Component*, Disposal)
{
    return false;
}

ChildIterator Leaf::findChild(const Component*)
{
    return emptyList().end();
}

void Leaf::removeAllChildren(Disposal)
{
}

int Leaf::childCount() const
{
    return 0;
}

bool Leaf::isComposite() const
{
    return false;
}

#pragma once

// Whoever shows a scene's item list without owning it (the slide): the album
// document tells it before it deletes any of its lists, so that it stops
// showing the list and forgets the items in it first. Told on the thread
// that edits the album.

#include <memory>
#include <vector>

class QV_Component;

class ComponentListBorrower {
public:
    virtual ~ComponentListBorrower() = default;
    // The list and its items are still alive during the call and deleted
    // right after it.
    virtual void onListGoing(const std::vector<std::unique_ptr<QV_Component>>& list) = 0;
};

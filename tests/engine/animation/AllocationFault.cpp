/*
 * Swaps in malloc-based global new and delete for the whole program and makes one chosen
 * allocation fail. AllocationFault arms a per-thread state, Counting switches the numbering on,
 * and the replaced operator new forms all go through allocate, which counts down and throws.
 * Constructing a fault resets the state and destroying it clears it, so a second live fault would
 * overwrite the first.
 */
#include "tests/engine/animation/AllocationFault.h"

#include <cstdlib>
#include <new>

namespace {

struct FaultState {
    bool armed = false;
    bool counting = false;
    bool fired = false;
    long remaining = 0;
};

thread_local FaultState t_fault;

void* allocate(std::size_t size)
{
    FaultState& f = t_fault;
    // The countdown is the last operand, so it moves only while armed, counting and unfired. With
    // failAt 2 two allocations pass and the third finds 0.
    if (f.armed && f.counting && !f.fired && f.remaining-- == 0) {
        f.fired = true;
        throw std::bad_alloc();
    }
    // malloc may return null for 0 bytes, which would look like exhaustion here.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void* allocateOrNull(std::size_t size) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

AllocationFault::AllocationFault(long failAt)
{
    t_fault = { true, false, false, failAt };
}

AllocationFault::~AllocationFault()
{
    t_fault = {};
}

bool AllocationFault::fired() const
{
    return t_fault.fired;
}

AllocationFault::Counting::Counting(const AllocationFault&)
{
    t_fault.counting = true;
}

AllocationFault::Counting::~Counting()
{
    t_fault.counting = false;
}

// The replaceable global allocation functions (the aligned forms keep the
// library's own; nothing here allocates over-aligned types).
void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

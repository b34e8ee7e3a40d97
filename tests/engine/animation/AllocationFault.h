#pragma once

// Running out of memory on purpose. AllocationFault.cpp replaces the global
// allocation functions of the test program that it is built into: while an
// AllocationFault lives, the allocations made on this thread inside a
// Counting scope are numbered from 0, and number failAt throws
// std::bad_alloc, once. Test thread only; one fault at a time.

class AllocationFault {
public:
    explicit AllocationFault(long failAt);
    ~AllocationFault();
    AllocationFault(const AllocationFault&) = delete;
    AllocationFault& operator=(const AllocationFault&) = delete;

    // Whether the failure has been thrown.
    bool fired() const;

    // The code under test runs in one of these (left by an exception too).
    class Counting {
    public:
        explicit Counting(const AllocationFault& fault);
        ~Counting();
        Counting(const Counting&) = delete;
        Counting& operator=(const Counting&) = delete;
    };
};

#pragma once

// What animaters and shaders share: numbers that can be read and written one
// at a time through an address. Used on the thread that fills or evaluates
// the object.

#include <cstdint>
#include <span>

// The indexes that walk down an object's lists to one number, first word
// first; each kind of object says what its words mean.
using ParamAddress = std::span<const std::uint32_t>;

class Configurable {
public:
    virtual ~Configurable() = default;
    // The number at address; 0 for an address that names none.
    virtual float getParameter(ParamAddress address) const = 0;
    // Stores value at address; an address that names no number changes nothing.
    virtual void setParameter(ParamAddress address, float value) = 0;
};

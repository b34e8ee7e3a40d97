#pragma once

// What animaters and shaders share: a name and a label (kept, never
// interpreted), a program that setName may clear, and numbers read and
// written through the addresses that each kind resolves. Used on the thread
// that fills or evaluates the object.

#include "engine/animation/Configurable.h"

#include <string>

class AnimationProgram : public Configurable {
public:
    float getParameter(ParamAddress address) const final;
    void setParameter(ParamAddress address, float value) final;

    // With clear, the program goes first.
    void setName(std::string name, bool clear);
    void setLabel(std::string label) { m_label = std::move(label); }
    const std::string& name() const { return m_name; }
    const std::string& label() const { return m_label; }

protected:
    // The number that address names, or null.
    virtual const float* number(ParamAddress address) const = 0;
    virtual void clearProgram() = 0;

private:
    std::string m_name;
    std::string m_label;
};

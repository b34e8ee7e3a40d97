#pragma once

// One step of editing as an object: applied again, and described for
// tracing. Whoever builds a command owns it; window thread only.

#include <string>

class QV_Command {
public:
    virtual ~QV_Command() = default;
    virtual void apply() = 0;
    virtual void reapply() = 0;
    virtual std::string describe() const = 0;
};

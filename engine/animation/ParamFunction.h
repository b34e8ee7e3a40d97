#pragma once

// One function slot of an operation: a function of normalised time from the
// func modules, named and found through the registry, with its own values.
// Owned by its operation; used on the thread that fills or evaluates it.

#include "plugins/PluginExports.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class ParamFunction {
public:
    // Names the slot in every case. True when the registry knows the name:
    // the values are then as many zeros as the function takes. False leaves
    // no function (the slot evaluates to 0) and the values as they were.
    bool setFunction(std::string_view name);
    // The function at t, given the values (null in their place when there are
    // none); 0 without a function.
    float evaluate(float t) const;

    const std::string& name() const { return m_name; }
    bool hasFunction() const { return m_function != nullptr; }
    std::span<float> values() { return m_values; }
    std::span<const float> values() const { return m_values; }

private:
    std::string m_name;
    ParamFunctionFn m_function = nullptr; // the module's, loaded while the registry holds it
    std::vector<float> m_values;
};

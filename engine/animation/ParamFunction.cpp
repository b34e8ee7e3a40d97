#include "engine/animation/ParamFunction.h"

#include "engine/animation/FuncRegistry.h"

bool ParamFunction::setFunction(std::string_view name)
{
    m_name = name;
    m_function = FuncRegistry::findFunction(name);
    if (!m_function)
        return false;
    m_values.assign(static_cast<std::size_t>(FuncRegistry::findValueSize(name)), 0.0f);
    return true;
}

float ParamFunction::evaluate(float t) const
{
    if (!m_function)
        return 0.0f;
    return m_function(t, m_values.empty() ? nullptr : m_values.data());
}

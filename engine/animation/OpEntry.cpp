#include "engine/animation/OpEntry.h"

#include "engine/animation/NormalisedTime.h"

#include <algorithm>

float OpEntry::fraction(float t) const
{
    return progressFraction(t, start(), m_duration);
}

float OpEntry::function(std::size_t i, float x) const
{
    return i < m_functions.size() ? m_functions[i].evaluate(x) : 0.0f;
}

const float* OpEntry::number(ParamAddress words) const
{
    if (m_op < 0 || words.empty())
        return nullptr;
    if (!m_takesFunctions)
        return words[0] < m_params.size() ? &m_params[words[0]] : nullptr;
    if (words.size() < 2 || words[0] >= m_functions.size())
        return nullptr;
    std::span<const float> values = m_functions[words[0]].values();
    return words[1] < values.size() ? &values[words[1]] : nullptr;
}

bool OpEntry::set(std::span<const OpInfo> table, int index, bool defaultFunctions)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        return false;
    const OpInfo& info = table[static_cast<std::size_t>(index)];
    m_params.resize(static_cast<std::size_t>(info.paramCount), 0.0f);
    m_params[0] = 0.0f;
    m_params[1] = 1.0f;
    std::copy_n(info.defaults.begin(), std::min<std::size_t>(info.defaults.size(), m_params.size() - 2),
        m_params.begin() + 2);
    m_functions.resize(static_cast<std::size_t>(info.functionCount));
    if (defaultFunctions) {
        for (ParamFunction& f : m_functions)
            f.setFunction(index == 8 ? "one_" : "zero_");
    }
    m_op = index;
    m_takesFunctions = (info.kind % 2) != 0;
    m_duration = 1.0f;
    return true;
}

int opIndexByName(std::span<const OpInfo> table, std::string_view name)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

#pragma once

// What the operations of animaters and shaders share: an index into their
// family's table, the parameters (start and end on the normalised time axis
// first), the function slots and the length on that axis. Owned by its
// program; used on the thread that fills or evaluates it.

#include "engine/animation/Configurable.h"
#include "engine/animation/ParamFunction.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// One row of an operation table.
struct OpInfo {
    std::string_view name;
    std::string_view description;
    int paramCount; // start and end included
    int functionCount;
    int kind; // odd: the operation takes functions, even: plain parameters
    // The values written from params[2] on when the operation is set.
    std::array<float, 6> defaults;
};

// Defaults shared by the tables: none; a rotation's angle 0 about the z axis;
// the z axis of a rotation whose angle is a function; scale 1.
inline constexpr std::array<float, 6> kOpNoDefaults {};
inline constexpr std::array<float, 6> kOpRotateAboutZ { 0.0f, 0.0f, 0.0f, 1.0f };
inline constexpr std::array<float, 6> kOpFunctionAxisZ { 0.0f, 0.0f, 1.0f };
inline constexpr std::array<float, 6> kOpUnitScale { 1.0f, 1.0f, 1.0f };

class OpEntry {
public:
    // The operation's index in its table; -1 until one is set.
    int op() const { return m_op; }
    std::span<float> params() { return m_params; }
    std::span<const float> params() const { return m_params; }
    std::span<ParamFunction> functions() { return m_functions; }
    std::span<const ParamFunction> functions() const { return m_functions; }
    // End minus start, which the reader sets after the parameters; 1 by default.
    float duration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

    float start() const { return m_params.empty() ? 0.0f : m_params[0]; }
    // How far the operation has come at t (0 to 1).
    float fraction(float t) const;
    // Function slot i at x; 0 for a slot that does not exist or has no function.
    float function(std::size_t i, float x) const;
    // The number that words address below the entry: a parameter index for
    // plain parameters; a function slot and a value index in it for functions.
    // Null when they name none.
    const float* number(ParamAddress words) const;
    float* number(ParamAddress words) { return const_cast<float*>(std::as_const(*this).number(words)); }

protected:
    // Sets operation index of table with its defaults, naming every function
    // slot "one_" (index 8) or "zero_" when defaultFunctions; false, with the
    // entry unchanged, for an index outside the table.
    bool set(std::span<const OpInfo> table, int index, bool defaultFunctions);

private:
    int m_op = -1;
    bool m_takesFunctions = false;
    std::vector<float> m_params;
    std::vector<ParamFunction> m_functions;
    float m_duration = 1.0f;
};

// The number that words address in a list of operations: word 0 the
// operation, the rest below it (OpEntry::number); null when they name none.
template<typename Op>
const float* opNumber(const std::vector<Op>& ops, ParamAddress words)
{
    if (words.empty() || words[0] >= ops.size())
        return nullptr;
    return ops[words[0]].number(words.subspan(1));
}

// The row of table named name (exact), or -1.
int opIndexByName(std::span<const OpInfo> table, std::string_view name);

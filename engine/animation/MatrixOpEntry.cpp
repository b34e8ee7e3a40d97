#include "engine/animation/MatrixOpEntry.h"

#include "engine/animation/NormalisedTime.h"

#include <cmath>

namespace {

constexpr OpInfo kTable[] = {
    { "mats_translate", "matrix translate <static>", 5, 0, 0, kOpNoDefaults },
    { "matd_translate", "matrix translate <dynamic>", 5, 0, 0, kOpNoDefaults },
    { "matf_translate", "matrix translate <function>", 2, 3, 1, kOpNoDefaults },
    { "mats_translatex", "matrix translate by size <static>", 5, 0, 0, kOpNoDefaults },
    { "matd_translatex", "matrix translate by size <dynamic>", 5, 0, 0, kOpNoDefaults },
    { "matf_translatex", "matrix translate by size <function>", 2, 3, 1, kOpNoDefaults },
    { "mats_translatee", "matrix translate by env <static>", 8, 0, 0, kOpNoDefaults },
    { "matd_translatee", "matrix translate by env <dynamic>", 8, 0, 0, kOpNoDefaults },
    { "matf_translatee", "matrix translate by env <function>", 5, 3, 1, kOpNoDefaults },
    { "mats_rotate", "matrix rotate <static>", 6, 0, 0, kOpRotateAboutZ },
    { "matd_rotate", "matrix rotate <dynamic>", 6, 0, 0, kOpRotateAboutZ },
    { "matf_rotate", "matrix rotate <function>", 5, 1, 1, kOpFunctionAxisZ },
    { "mats_scale", "matrix scale <static>", 5, 0, 0, kOpUnitScale },
    { "matd_scale", "matrix scale <dynamic>", 5, 0, 0, kOpUnitScale },
    { "matf_scale", "matrix scale <function>", 2, 3, 1, kOpUnitScale },
};

using Entry = OpEntry;
using Env = AnimEnvironment;

void translate(Matrix4& m, float x, float y, float z)
{
    Matrix4::translate(&m, x, y, z, 1);
}

// The environment value that index value v selects (index trunc(v + 0.1));
// 0 for an index outside the environment.
float envValue(const Env& env, float v)
{
    const float index = std::trunc(v + 0.1f);
    if (!(index >= 0.0f && index < static_cast<float>(env.size())))
        return 0.0f;
    return static_cast<float>(env[static_cast<std::size_t>(index)]);
}

void staticTranslate(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    if (t >= e.start())
        translate(m, e.params()[2], e.params()[3], e.params()[4]);
}

void dynamicTranslate(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    const float f = e.fraction(t);
    translate(m, f * e.params()[2], f * e.params()[3], f * e.params()[4]);
}

void functionTranslate(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    const float f = e.fraction(t);
    translate(m, e.function(0, f), e.function(1, f), e.function(2, f));
}

void staticTranslateBySize(const Entry& e, float t, Matrix4& m, int size, const Env*)
{
    const auto s = static_cast<float>(size);
    if (t >= e.start())
        translate(m, s * e.params()[2], s * e.params()[3], s * e.params()[4]);
}

void dynamicTranslateBySize(const Entry& e, float t, Matrix4& m, int size, const Env*)
{
    const float fs = e.fraction(t) * static_cast<float>(size);
    translate(m, fs * e.params()[2], fs * e.params()[3], fs * e.params()[4]);
}

void functionTranslateBySize(const Entry& e, float t, Matrix4& m, int size, const Env*)
{
    const float f = e.fraction(t);
    const auto s = static_cast<float>(size);
    translate(m, s * e.function(0, f), s * e.function(1, f), s * e.function(2, f));
}

void staticTranslateByEnv(const Entry& e, float t, Matrix4& m, int, const Env* env)
{
    if (!env || t < e.start())
        return;
    auto p = e.params();
    translate(m, envValue(*env, p[2]) * p[5], envValue(*env, p[3]) * p[6], envValue(*env, p[4]) * p[7]);
}

void dynamicTranslateByEnv(const Entry& e, float t, Matrix4& m, int, const Env* env)
{
    if (!env)
        return;
    const float f = e.fraction(t);
    auto p = e.params();
    translate(m, f * envValue(*env, p[2]) * p[5], f * envValue(*env, p[3]) * p[6], f * envValue(*env, p[4]) * p[7]);
}

// Compares the fraction, not the time, with the start, as the motions were made.
void functionTranslateByEnv(const Entry& e, float t, Matrix4& m, int, const Env* env)
{
    const float f = e.fraction(t);
    if (!env || f < e.start())
        return;
    auto p = e.params();
    translate(m, e.function(0, f) * envValue(*env, p[2]), e.function(1, f) * envValue(*env, p[3]),
        e.function(2, f) * envValue(*env, p[4]));
}

void staticRotate(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    auto p = e.params();
    if (t >= e.start())
        Matrix4::rotate(&m, p[2] * kRadiansPerDegree, p[3], p[4], p[5], 1);
}

void dynamicRotate(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    auto p = e.params();
    Matrix4::rotate(&m, e.fraction(t) * p[2] * kRadiansPerDegree, p[3], p[4], p[5], 1);
}

void functionRotate(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    auto p = e.params();
    Matrix4::rotate(&m, e.function(0, e.fraction(t)) * kRadiansPerDegree, p[2], p[3], p[4], 1);
}

void staticScale(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    if (t >= e.start())
        Matrix4::scale(&m, e.params()[2], e.params()[3], e.params()[4], 1);
}

// Grows from scale 0 at the start.
void dynamicScale(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    const float f = e.fraction(t);
    Matrix4::scale(&m, f * e.params()[2], f * e.params()[3], f * e.params()[4], 1);
}

void functionScale(const Entry& e, float t, Matrix4& m, int, const Env*)
{
    const float f = e.fraction(t);
    Matrix4::scale(&m, e.function(0, f), e.function(1, f), e.function(2, f), 1);
}

using ApplyFn = void (*)(const OpEntry& entry, float t, Matrix4& m, int size, const Env* env);

constexpr ApplyFn kApply[] = {
    staticTranslate, dynamicTranslate, functionTranslate,
    staticTranslateBySize, dynamicTranslateBySize, functionTranslateBySize,
    staticTranslateByEnv, dynamicTranslateByEnv, functionTranslateByEnv,
    staticRotate, dynamicRotate, functionRotate,
    staticScale, dynamicScale, functionScale,
};
static_assert(std::size(kApply) == std::size(kTable));

} // namespace

std::span<const OpInfo> MatrixOpEntry::table() { return kTable; }

bool MatrixOpEntry::setOp(int index, bool defaultFunctions)
{
    return set(kTable, index, defaultFunctions);
}

bool MatrixOpEntry::setOpByName(std::string_view name, bool defaultFunctions)
{
    return setOp(opIndexByName(kTable, name), defaultFunctions);
}

void MatrixOpEntry::apply(float t, Matrix4& m, int size, const AnimEnvironment* env) const
{
    applyOperation(op(), *this, t, m, size, env);
}

void MatrixOpEntry::applyOperation(int index, const OpEntry& entry, float t, Matrix4& m, int size,
    const AnimEnvironment* env)
{
    if (index >= 0 && static_cast<std::size_t>(index) < std::size(kApply))
        kApply[static_cast<std::size_t>(index)](entry, t, m, size, env);
}

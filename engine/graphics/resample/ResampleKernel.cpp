/*
 * Computes filter weights from a signed distance in source pixels and lists each function with its
 * support and traits in a constant table. The functions for gaussian, bessel and sinc have no
 * cut-off of their own, so whoever sums the weights must stop at the support. Callers reach the
 * table as a span, by name or through the engine's fixed choice.
 */
#include "engine/graphics/resample/ResampleKernel.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Half-open, so a sample midway between two pixels counts once: -0.5 gives 1 and 0.5 gives 0.
double box(double x)
{
    return (x >= -0.5 && x < 0.5) ? 1.0 : 0.0;
}

double triangle(double x)
{
    x = std::fabs(x);
    return x < 1.0 ? 1.0 - x : 0.0;
}

double quadratic(double x)
{
    x = std::fabs(x);
    if (x < 0.5)
        return 0.75 - x * x;
    if (x < 1.5)
        return 0.5 * (x - 1.5) * (x - 1.5);
    return 0.0;
}

double cubicBSpline(double x)
{
    x = std::fabs(x);
    if (x < 1.0)
        return (3.0 * x * x * x - 6.0 * x * x + 4.0) / 6.0;
    if (x < 2.0)
        return (2.0 - x) * (2.0 - x) * (2.0 - x) / 6.0;
    return 0.0;
}

// Dips below zero between 1 and 2, for example -0.0625 at 1.5, so filtered values can overshoot
// the input range.
double catmullRom(double x)
{
    x = std::fabs(x);
    if (x < 1.0)
        return (3.0 * x * x * x - 5.0 * x * x + 2.0) / 2.0;
    if (x < 2.0)
        return (-x * x * x + 5.0 * x * x - 8.0 * x + 4.0) / 2.0;
    return 0.0;
}

double gaussian(double x)
{
    return std::exp(-2.0 * x * x) * std::sqrt(2.0 / std::numbers::pi);
}

// The quotient is undefined at 0; pi / 4 is its limit there.
double bessel(double x)
{
    if (x == 0.0)
        return std::numbers::pi / 4.0;
    return ::j1(std::numbers::pi * x) / (2.0 * x);
}

double sinc(double x)
{
    if (x == 0.0)
        return 1.0;
    double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double lanczos(double x)
{
    return std::fabs(x) < 3.0 ? sinc(x) * sinc(x / 3.0) : 0.0;
}

// The order matters: catromKernel picks its entry by position.
constexpr std::array<ResampleKernel, 10> kKernels = { {
    { "point", box, 0.0, true, true, 1.0, 1.0 },
    { "box", box, 0.5, true, true, 1.0, 1.0 },
    { "triangle", triangle, 1.0, true, true, 1.0, 1.0 },
    { "quadratic", quadratic, 1.5, false, true, 1.0, 1.0 },
    { "cubic", cubicBSpline, 2.0, false, true, 1.0, 1.0 },
    { "catrom", catmullRom, 2.0, true, false, 1.0, 1.0 },
    { "gaussian", gaussian, 1.25, false, true, 1.0, 1.0 },
    { "bessel", bessel, 3.2383, false, false, 1.0, 1.0 },
    { "sinc", sinc, 4.0, true, false, 1.0, 1.0 },
    { "lanczos", lanczos, 3.0, true, false, 1.0, 1.0 },
} };

} // namespace

std::span<const ResampleKernel> resampleKernels()
{
    return kKernels;
}

// The whole name must match, including case.
const ResampleKernel* findResampleKernel(std::string_view name)
{
    for (const auto& k : kKernels) {
        if (name == k.name)
            return &k;
    }
    return nullptr;
}

const ResampleKernel& catromKernel()
{
    return kKernels[5];
}

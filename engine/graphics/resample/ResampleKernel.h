#pragma once

// The table of resampling kernels: ten filters with their support in source
// pixels at scale 1. Immutable; any thread.

#include <span>
#include <string_view>

struct ResampleKernel {
    const char* name;
    double (*weight)(double x);
    double support;
    bool interpolating; // 1 at 0 and 0 at the other integers
    bool nonNegative; // no negative lobes
    double reduceScale; // kernel width factor when the axis shrinks
    double enlargeScale; // and when it grows
};

std::span<const ResampleKernel> resampleKernels();

// Null for an unknown name.
const ResampleKernel* findResampleKernel(std::string_view name);

// The kernel that every scaling of the engine uses.
const ResampleKernel& catromKernel();

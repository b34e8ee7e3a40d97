/*
 * Supplies the table of texture-coordinate operations and has MatrixOpEntry compute them. One
 * operation index serves both arrays: kTable gives its word, description and layout, kMatrixOp the
 * matrix operation to run.
 */
#include "engine/animation/TexCoordOp.h"

#include "engine/animation/MatrixOpEntry.h"

namespace {

constexpr OpInfo kTable[] = {
    { "tcs_translate", "texture coordinate translate <static>", 5, 0, 0, kOpNoDefaults },
    { "tcd_translate", "texture coordinate translate <dynamic>", 5, 0, 0, kOpNoDefaults },
    { "tcf_translate", "texture coordinate translate <function>", 2, 3, 1, kOpNoDefaults },
    { "tcs_rotate", "texture coordinate ratate <static>", 6, 0, 0, kOpRotateAboutZ },
    { "tcd_rotate", "texture coordinate ratate <dynamic>", 6, 0, 0, kOpRotateAboutZ },
    { "tcf_rotate", "texture coordinate ratate <function>", 5, 1, 1, kOpFunctionAxisZ },
    { "tcs_scale", "texture coordinate scale <static>", 5, 0, 0, kOpUnitScale },
    { "tcd_scale", "texture coordinate scale <dynamic>", 5, 0, 0, kOpUnitScale },
    { "tcf_scale", "texture coordinate scale <function>", 2, 3, 1, kOpUnitScale },
};

// The animater operation that each one computes, with neither size nor environment.
constexpr int kMatrixOp[] = { 0, 1, 2, 9, 10, 11, 12, 13, 14 };
// Checks the lengths only; an entry added or moved in one table needs the same change in the
// other. Index 3, "tcs_rotate", runs matrix operation 9.
static_assert(std::size(kMatrixOp) == std::size(kTable));

} // namespace

std::span<const OpInfo> TexCoordOp::table() { return kTable; }

bool TexCoordOp::setOp(int index, bool defaultFunctions)
{
    return set(kTable, index, defaultFunctions);
}

void TexCoordOp::apply(float t, Matrix4& m) const
{
    // A negative op() means no operation and would index outside kMatrixOp, so m is left as it
    // came.
    if (op() >= 0)
        MatrixOpEntry::applyOperation(kMatrixOp[static_cast<std::size_t>(op())], *this, t, m, 0, nullptr);
}

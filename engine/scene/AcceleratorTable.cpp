/*
 * Finds constant accelerator tables by resource name and hands out a pointer to static data, so a
 * handle stays valid for the whole run and nobody frees it. Row order matters wherever two rows
 * share a key and modifiers.
 */
#include "engine/scene/AcceleratorTable.h"

#include <cstring>

namespace {

constexpr BYTE kCtrl = kAccelControl;
constexpr BYTE kCtrlShift = kAccelControl | kAccelShift;

constexpr Accelerator kZestra[] = {
    { 'M', kCtrl, 108 },
    { 'O', kCtrl, 114 },
    { 'S', kCtrlShift, 132 },
    { 'T', kCtrl, 123 },
    { 'B', kCtrl, 124 },
    { 'E', kCtrl, 142 },
    { 'O', kCtrlShift, 127 },
    { 'C', kCtrl, 233 },
    { 'C', kCtrlShift, 236 },
    { 'X', kCtrl, 235 },
    { kKeyEscape, 0, 232 },
    { 'I', kCtrlShift, 109 },
    { 'I', kCtrl, 125 },
    { 'L', kCtrl, 141 },
    { 'V', kCtrl, 234 },
    { 'V', kCtrlShift, 237 },
    { 'P', kCtrl, 144 },
    { 'R', kCtrl, 143 },
    { 'R', kCtrlShift, 32807 },
    { 'A', kCtrlShift, 136 },
    { 'K', kCtrl, 148 },
    { 'T', kCtrlShift, 110 },
    // The resource's second entry for these keys; the first one wins.
    { 'A', kCtrlShift, 131 },
};

constexpr AcceleratorTable kTables[] = { { "A_ZESTRA", kZestra } };

} // namespace

HACCEL loadAcceleratorTable(const char* name)
{
    if (!name)
        return nullptr;
    // The comparison is exact and case-sensitive: "A_ZESTRA" finds its table, "a_zestra" falls
    // through to the null below.
    for (const auto& table : kTables)
        if (std::strcmp(table.name, name) == 0)
            return &table;
    return nullptr;
}

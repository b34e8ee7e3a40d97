/*
 * Numbers format names by their place in one process-wide vector: index 0 is 0xC000, index 1 is
 * 0xC001. Names are only appended, so a number stays valid once it is given out. The public
 * functions take the lock, and findLocked relies on its caller holding it.
 */
#include "platform/base/ClipboardFormats.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr std::size_t kMaxRegisteredFormats = 0x4000; // 0xC000 to 0xFFFF

std::mutex g_mutex;
std::vector<std::string> g_names; // guarded by g_mutex; index + 0xC000 is the number

// The number of name under the lock, 0 when it is not registered.
UINT findLocked(const char* name)
{
    for (std::size_t i = 0; i < g_names.size(); ++i)
        if (strcasecmp(g_names[i].c_str(), name) == 0)
            return kFirstRegisteredFormat + static_cast<UINT>(i);
    return 0;
}

} // namespace

UINT RegisterClipboardFormatA(const char* name)
{
    if (!name || !*name)
        return 0;
    std::scoped_lock lock(g_mutex);
    // Search and append share one lock, or two threads could register the same name twice. The
    // spelling registered first is the one kept.
    if (const UINT known = findLocked(name))
        return known;
    if (g_names.size() >= kMaxRegisteredFormats)
        return 0;
    g_names.emplace_back(name);
    return kFirstRegisteredFormat + static_cast<UINT>(g_names.size() - 1);
}

int GetClipboardFormatNameA(UINT format, char* name, int maxCount)
{
    if (!name || maxCount <= 0)
        return 0;
    name[0] = '\0';
    std::scoped_lock lock(g_mutex);
    // The lower bound comes first, as the subtraction is unsigned and would wrap. With two names,
    // 0xC001 passes and 0xC002 does not.
    if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= g_names.size())
        return 0;
    const std::string& found = g_names[format - kFirstRegisteredFormat];
    const std::size_t n = std::min(found.size(), static_cast<std::size_t>(maxCount - 1));
    std::memcpy(name, found.data(), n);
    name[n] = '\0';
    return static_cast<int>(n);
}

UINT registeredClipboardFormat(const char* name)
{
    if (!name || !*name)
        return 0;
    std::scoped_lock lock(g_mutex);
    return findLocked(name);
}

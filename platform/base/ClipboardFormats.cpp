#include "platform/base/ClipboardFormats.h"

#include <mutex>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr std::size_t kMaxRegisteredFormats = 0x4000; // 0xC000 to 0xFFFF

std::mutex g_mutex;
std::vector<std::string> g_names; // guarded by g_mutex; index + 0xC000 is the number

} // namespace

UINT RegisterClipboardFormatA(const char* name)
{
    if (!name || !*name)
        return 0;
    std::scoped_lock lock(g_mutex);
    for (std::size_t i = 0; i < g_names.size(); ++i)
        if (strcasecmp(g_names[i].c_str(), name) == 0)
            return kFirstRegisteredFormat + static_cast<UINT>(i);
    if (g_names.size() >= kMaxRegisteredFormats)
        return 0;
    g_names.emplace_back(name);
    return kFirstRegisteredFormat + static_cast<UINT>(g_names.size() - 1);
}

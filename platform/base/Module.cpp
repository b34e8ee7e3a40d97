#include "platform/base/Module.h"

#include "platform/base/Cp949.h"
#include "platform/base/Files.h"

#include <dlfcn.h>
#include <link.h>
#include <string>

namespace {
thread_local std::string t_lastError;

void noteError()
{
    const char* e = dlerror();
    t_lastError = e ? e : "";
}
} // namespace

HMODULE LoadLibraryA(const char* path)
{
    if (!path || !*path)
        return nullptr;
    void* h = dlopen(systemPath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h)
        noteError();
    return static_cast<HMODULE>(h);
}

FARPROC GetProcAddress(HMODULE module, const char* name)
{
    if (!module || !name)
        return nullptr;
    dlerror();
    void* sym = dlsym(module, name);
    if (!sym) {
        noteError();
        return nullptr;
    }
    // dlsym also finds the symbols of the module's dependencies (libc, libm):
    // only the module's own exports count.
    Dl_info info;
    link_map* owner = nullptr;
    link_map* own = nullptr;
    if (dladdr1(sym, &info, reinterpret_cast<void**>(&owner), RTLD_DL_LINKMAP) == 0
        || dlinfo(module, RTLD_DI_LINKMAP, &own) != 0 || !owner || owner != own) {
        t_lastError = std::string(name) + ": not exported by the module itself";
        return nullptr;
    }
    return sym;
}

int FreeLibrary(HMODULE module)
{
    if (!module)
        return 0;
    return dlclose(module) == 0 ? 1 : 0;
}

const char* lastModuleError()
{
    return t_lastError.c_str();
}

std::string modulePathOf(const void* address)
{
    Dl_info info {};
    if (!dladdr(address, &info) || !info.dli_fname)
        return {};
    return utf8ToCp949(info.dli_fname);
}

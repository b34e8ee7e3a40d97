#pragma once

// Loading modules (ELF shared objects) over dlopen. Any thread.

#include <string>

struct ModuleHandle;
using HMODULE = ModuleHandle*;
using HINSTANCE = HMODULE;
using FARPROC = void*;

// path is CP949. Null when the module cannot be loaded.
HMODULE LoadLibraryA(const char* path);
FARPROC GetProcAddress(HMODULE module, const char* name);
int FreeLibrary(HMODULE module);

// The path (CP949) of the module that holds address, as it was loaded;
// empty when none does.
std::string modulePathOf(const void* address);

// The loader's text for the last failure of this thread (UTF-8), empty when none.
const char* lastModuleError();

// A symbol as a function pointer of type F, or null.
template<typename F>
F moduleFunction(HMODULE module, const char* name)
{
    return reinterpret_cast<F>(GetProcAddress(module, name));
}

#pragma once

// Whether the process still holds a module, asked without loading it.

#include <dlfcn.h>

#include <string>

inline bool isLoaded(const std::string& path)
{
    void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return false;
    dlclose(h);
    return true;
}

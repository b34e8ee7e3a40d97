#pragma once

// A fresh folder for one test, removed with everything in it at the end.

#include <string>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // UTF-8 (test folders use ASCII names, so this is also the CP949 path).
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

void writeBytes(const std::string& path, const void* data, std::size_t size);
template<typename Container>
void writeBytes(const std::string& path, const Container& c)
{
    writeBytes(path, c.data(), c.size() * sizeof(c[0]));
}

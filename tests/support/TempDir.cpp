/*
 * Gives tests folders, environment values and files that are put in place on construction or call.
 * The two classes undo their change in the destructor, so nested ScopedEnv objects for one name
 * unwind in reverse order.
 */
#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

TempDir::TempDir()
{
    std::string base;
    if (const char* t = std::getenv("VUZO_TEST_TMP"); t && *t)
        base = t;
    else if (const char* t2 = std::getenv("TMPDIR"); t2 && *t2)
        base = t2;
    else
        base = "/tmp";
    std::filesystem::create_directories(base);
    // mkdtemp overwrites the six X in place, so the template has to be a writable string.
    std::string tmpl = base + "/vuzo-XXXXXX";
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
}

TempDir::~TempDir()
{
    // With an error code these calls report failure without throwing out of the destructor.
    std::error_code ec;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(m_path, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value)
    : m_name(name)
{
    // Copied at once, as setenv may invalidate the pointer. m_had tells a variable set to empty
    // from one not set.
    if (const char* old = std::getenv(name)) {
        m_had = true;
        m_old = old;
    }
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_had)
        setenv(m_name.c_str(), m_old.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

void writeBytes(const std::string& path, const void* data, std::size_t size)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw std::runtime_error("cannot write " + path);
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

/*
 * Copies just the resource folder and item.so from the build, then writes settings whose
 * InstallDir value ends in a slash, unlike folder().
 */
#include "tests/support/InstallationCopy.h"

#include <filesystem>

namespace fs = std::filesystem;

InstallationCopy::InstallationCopy(const std::string& built)
    : m_folder(m_root.path() + "/install")
    , m_config("XDG_CONFIG_HOME", m_root.path() + "/config")
{
    fs::create_directories(m_folder + "/work");
    fs::copy(built + "/resource", m_folder + "/resource", fs::copy_options::recursive);
    fs::copy_file(built + "/item.so", m_folder + "/item.so");
    writeSettings("InstallDir=" + m_folder + "/\n");
}

void InstallationCopy::writeSettings(const std::string& text) const
{
    // Folders that already exist are no error here, so the text can be replaced repeatedly.
    fs::create_directories(m_root.path() + "/config/Corvantis");
    writeBytes(m_root.path() + "/config/Corvantis/Vuzo.conf", text);
}

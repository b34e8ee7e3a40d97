#pragma once

// A copy of a built installation (the plug-in modules and an empty work
// folder) in a fresh temporary folder, and a settings folder whose product
// key names the copy; XDG_CONFIG_HOME points at it while the object lives.

#include "tests/support/TempDir.h"

#include <string>

class InstallationCopy {
public:
    // built: the build's installation folder.
    explicit InstallationCopy(const std::string& built);
    InstallationCopy(const InstallationCopy&) = delete;
    InstallationCopy& operator=(const InstallationCopy&) = delete;

    // The copy, without a trailing '/'.
    const std::string& folder() const { return m_folder; }
    // The temporary folder that holds the copy and the settings.
    const std::string& root() const { return m_root.path(); }
    // Replaces the text of the settings file.
    void writeSettings(const std::string& text) const;

private:
    TempDir m_root;
    std::string m_folder;
    ScopedEnv m_config;
};

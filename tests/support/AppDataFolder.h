#pragma once
// A private per-user application-data folder for the calling test process.
//
// The shell takes that folder (CSIDL_APPDATA) from the user's registry, not from the APPDATA
// environment variable, so a test cannot move it by setting APPDATA. This scope object points
// the process's HKEY_CURRENT_USER at a key of its own whose "User Shell Folders" name the given
// folder; the program's code keeps calling the shell as it does in production. While it lives,
// everything else the process reads or writes under HKEY_CURRENT_USER goes to that key too.
#include <windows.h>

#include <string>

namespace testsupport {

class ScopedAppDataFolder {
public:
    // appData is created when missing.
    explicit ScopedAppDataFolder(const std::wstring& appData);
    ~ScopedAppDataFolder();
    ScopedAppDataFolder(const ScopedAppDataFolder&) = delete;
    ScopedAppDataFolder& operator=(const ScopedAppDataFolder&) = delete;

    bool Active() const { return m_active; }
    const std::wstring& Folder() const { return m_appData; }

private:
    std::wstring m_appData;
    std::wstring m_keyPath;
    HKEY m_key = nullptr;
    bool m_active = false;
};

}  // namespace testsupport

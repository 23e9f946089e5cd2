/*
 * Fills a scratch registry key with an AppData value and redirects the process's HKEY_CURRENT_USER
 * to it. Failing to create either key leaves m_active false, so Active() tells whether the
 * redirection took hold. The destructor drops the redirection and deletes the key.
 */
#include "tests/support/AppDataFolder.h"

#include <shlobj.h>

#include <atomic>

namespace testsupport {

ScopedAppDataFolder::ScopedAppDataFolder(const std::wstring& appData) : m_appData(appData)
{
    static std::atomic<unsigned> counter{0};
    SHCreateDirectoryExW(nullptr, appData.c_str(), nullptr);
    // The process id and the counter keep keys of parallel processes and of several objects apart,
    // as in 4120-1 and 4120-2.
    m_keyPath = L"Software\\Ombrix\\QuorilTestUsers\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, m_keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                        nullptr) != ERROR_SUCCESS) {
        m_key = nullptr;
        return;
    }
    HKEY folders = nullptr;
    if (RegCreateKeyExW(m_key, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", 0,
                        nullptr, 0, KEY_ALL_ACCESS, nullptr, &folders, nullptr) != ERROR_SUCCESS)
        return;
    RegSetValueExW(folders, L"AppData", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(appData.c_str()),
                   static_cast<DWORD>((appData.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(folders);
    m_active = RegOverridePredefKey(HKEY_CURRENT_USER, m_key) == ERROR_SUCCESS;
}

ScopedAppDataFolder::~ScopedAppDataFolder()
{
    // The redirection ends first, because m_keyPath is relative to the real HKEY_CURRENT_USER.
    if (m_active)
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (m_key) {
        RegCloseKey(m_key);
        RegDeleteTreeW(HKEY_CURRENT_USER, m_keyPath.c_str());
    }
}

}  // namespace testsupport

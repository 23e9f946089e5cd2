/*
 * Turns the system's version record into a WINDOWS_VERSION code. GetWindowsVersionCode asks for
 * the extended record and, if that is refused, for the short one. ClassifyWindowsVersion sorts by
 * platform and hands extended NT records to ClassifyNT; an NT system with just the short record is
 * classified by its product type in the registry.
 */
#include "common/WindowsVersion.h"

#include <cwchar>

namespace {

// Reads wProductType and wSuiteMask, so the record must be the extended one. A 5.1 workstation
// with VER_SUITE_PERSONAL gives wvWinXPHome. Versions without a code of their own differ by type:
// a 6.0 workstation gives wvUnknown, a 6.0 server wvNTServer.
int ClassifyNT(const OSVERSIONINFOEXW& info)
{
    DWORD major = info.dwMajorVersion;
    DWORD minor = info.dwMinorVersion;
    if (info.wProductType == VER_NT_WORKSTATION) {
        if (major == 4)
            return wvNTWorkstation;
        if (major == 5 && minor == 0)
            return wvNTWorkstation;
        if (major == 5 && minor == 1)
            return (info.wSuiteMask & VER_SUITE_PERSONAL) ? wvWinXPHome : wvWinXPProfessional;
        return wvUnknown;
    }
    if (info.wProductType == VER_NT_SERVER) {
        if (major != 5)
            return wvNTServer;
        if (minor == 0)
            return wvWin2000Server;
        if (minor == 2)
            return wvWinServer2003;
        return wvNTServer;
    }
    return wvUnknown;
}

int ProductTypeFromRegistry()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\ProductOptions", 0,
                      KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return wvUnknown;
    wchar_t value[40 + 1] = {};  // 80 bytes, and room for a terminating NUL the value may lack
    // The size is in bytes: 80 bytes are 40 characters, which leaves the last element of value
    // zero. A longer value makes the query fail and ends as wvUnknown.
    DWORD bytes = 80;
    LONG read = RegQueryValueExW(key, L"ProductType", nullptr, nullptr, reinterpret_cast<BYTE*>(value), &bytes);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || bytes > 80)
        return wvUnknown;
    return ClassifyNTProductType(value);
}

}  // namespace

int ClassifyNTProductType(const wchar_t* productType)
{
    if (_wcsicmp(productType, L"WINNT") == 0)
        return wvNTWorkstation;
    if (_wcsicmp(productType, L"LANMANNT") == 0 || _wcsicmp(productType, L"SERVERNT") == 0)
        return wvNTServer;
    return wvUnknown;
}

int ClassifyWindowsVersion(const OSVERSIONINFOEXW& info, bool extended)
{
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        return wvWin32s;
    case VER_PLATFORM_WIN32_WINDOWS:
        if (info.dwMajorVersion != 4)
            return wvUnknown;
        if (info.dwMinorVersion == 0)
            return wvWin95;
        if (info.dwMinorVersion == 10)
            return wvWin98;
        if (info.dwMinorVersion == 90)
            return wvWinMe;
        return wvUnknown;
    case VER_PLATFORM_WIN32_NT:
        return extended ? ClassifyNT(info) : wvUnknown;
    default:
        return wvUnknown;
    }
}

int GetWindowsVersionCode()
{
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    bool extended = true;
    if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) {
        // The record is cleared and offered again with the smaller size, which a system that does
        // not know the extended structure accepts.
        info = OSVERSIONINFOEXW{};
        info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
        extended = false;
        if (!GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info)))
            return wvUnknown;
    }
    if (info.dwPlatformId == VER_PLATFORM_WIN32_NT && !extended)
        return ProductTypeFromRegistry();
    return ClassifyWindowsVersion(info, extended);
}

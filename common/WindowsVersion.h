#pragma once
// The Windows version the program runs on, as the toolbar tells its bitmaps apart.
#include <windows.h>

// Windows version codes.
enum WINDOWS_VERSION {
    wvUnknown = 0,
    wvWin32s = 1,
    wvWin95 = 2,
    wvWin98 = 3,
    wvWinMe = 4,
    wvNTWorkstation = 5,
    wvNTServer = 6,
    wvWin2000Server = 8,
    wvWinXPHome = 9,
    wvWinXPProfessional = 10,
    wvWinServer2003 = 11,
};

// The WINDOWS_VERSION of this system; wvUnknown when it cannot be told.
int GetWindowsVersionCode();

// The code for a version record the system returned: 'extended' when it filled the whole
// OSVERSIONINFOEXW (product type and suite mask are then valid). An NT record without the
// extended part gives wvUnknown here; GetWindowsVersionCode then asks the registry.
int ClassifyWindowsVersion(const OSVERSIONINFOEXW& info, bool extended);

// The code for the registry's product type of an NT system without the extended record.
int ClassifyNTProductType(const wchar_t* productType);

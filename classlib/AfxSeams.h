#pragma once
// The calls of the system that tests must never make for real: power actions, starting other
// programs and documents, and the current local time. Production code calls them only through
// this table; a test puts its own functions in and puts the previous ones back.
#include <windows.h>

#include <functional>

struct AfxSystemCalls {
    BOOL(WINAPI* pfnExitWindowsEx)(UINT flags, DWORD reason);
    BOOL(WINAPI* pfnSetSystemPowerState)(BOOL suspend, BOOL force);
    HINSTANCE(WINAPI* pfnShellExecuteW)(HWND owner, LPCWSTR operation, LPCWSTR file, LPCWSTR parameters,
                                        LPCWSTR directory, INT showCommand);
    UINT(WINAPI* pfnWinExec)(LPCSTR commandLine, UINT showCommand);
};

// The table in use; it starts with the system's functions.
AfxSystemCalls& AfxGetSystemCalls();
// The system's own functions, for putting back.
AfxSystemCalls AfxDefaultSystemCalls();

// The current local time; the system clock unless a test has set a source.
void AfxGetCurrentLocalTime(SYSTEMTIME& now);
// Sets the source of the current local time (an empty function goes back to the clock) and
// returns the previous one.
using AfxLocalTimeSource = std::function<void(SYSTEMTIME& now)>;
AfxLocalTimeSource AfxSetLocalTimeSource(AfxLocalTimeSource source);

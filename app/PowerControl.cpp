/*
 * Asks Windows to shut down, log off, stand by or hibernate, holding the shutdown privilege while
 * a CPowerControl object lives. The constructor enables the privilege and the destructor disables
 * it, both through the same static method. CarryOutExitAction turns an action number into one such
 * object and one forced request. The token calls go through a replaceable table, the power calls
 * through the class library's own table.
 */
#include "app/PowerControl.h"

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxSeams.h"
#include "classlib/AfxString.h"

namespace {

// The code of a failed step; a step that failed without saying why still counts as failed.
DWORD FailureCode()
{
    DWORD error = GetLastError();
    return error != 0 ? error : ERROR_GEN_FAILURE;
}

void ShowPrivilegeFailure(DWORD error)
{
    CString text;
    text.Format(L"The operation failed with error 0x%.8X.", error);
    AfxShowMessageBox(nullptr, text, L"Error", MB_ICONERROR);
}

}  // namespace

CPowerControl::TokenCalls CPowerControl::DefaultTokenCalls()
{
    return TokenCalls{::OpenProcessToken, ::LookupPrivilegeValueW, ::AdjustTokenPrivileges};
}

// Returns the live table by reference, so a replacement placed in it holds for later calls;
// DefaultTokenCalls builds a fresh one.
CPowerControl::TokenCalls& CPowerControl::GetTokenCalls()
{
    static TokenCalls calls = DefaultTokenCalls();
    return calls;
}

CPowerControl::CPowerControl()
{
    EnableShutdownPrivilege(true);
}

CPowerControl::~CPowerControl()
{
    EnableShutdownPrivilege(false);
}

bool CPowerControl::EnableShutdownPrivilege(bool enable)
{
    const TokenCalls& calls = GetTokenCalls();
    HANDLE token = nullptr;
    DWORD error = 0;
    if (!calls.pfnOpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, &token)) {
        error = FailureCode();
    } else {
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        // The privilege's LUID is looked up by name because its value is local to the running
        // system.
        if (!calls.pfnLookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege", &privileges.Privileges[0].Luid)) {
            error = FailureCode();
        } else {
            privileges.Privileges[0].Attributes = enable ? SE_PRIVILEGE_ENABLED : 0;
            // ERROR_NOT_ALL_ASSIGNED comes back with a TRUE result, so the last error decides.
            SetLastError(0);
            BOOL adjusted = calls.pfnAdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
            if (!adjusted || GetLastError() != 0)
                error = FailureCode();
        }
        // The code is already kept in error, since closing the handle could change the last error.
        CloseHandle(token);
    }
    if (error == 0)
        return true;
    ShowPrivilegeFailure(error);
    return false;
}

bool CPowerControl::ShutDown(bool force)
{
    return AfxGetSystemCalls().pfnExitWindowsEx(EWX_SHUTDOWN | (force ? EWX_FORCEIFHUNG : 0), 0) == 1;
}

bool CPowerControl::LogOff(bool force)
{
    return AfxGetSystemCalls().pfnExitWindowsEx(EWX_LOGOFF | (force ? EWX_FORCEIFHUNG : 0), 0) == 1;
}

bool CPowerControl::Standby(bool force)
{
    return AfxGetSystemCalls().pfnSetSystemPowerState(TRUE, force ? TRUE : FALSE) != 0;
}

bool CPowerControl::Hibernate(bool force)
{
    return AfxGetSystemCalls().pfnSetSystemPowerState(FALSE, force ? TRUE : FALSE) != 0;
}

void CPowerControl::CarryOutExitAction(int action)
{
    if (action < 1 || action > 4)
        return;
    // Made only after the range check, because construction already adjusts the token. It lives
    // until the function returns, so the privilege outlasts the request.
    CPowerControl power;
    switch (action) {
    case 1:
        power.ShutDown(true);
        break;
    case 2:
        power.Standby(true);
        break;
    case 3:
        power.Hibernate(true);
        break;
    case 4:
        power.LogOff(true);
        break;
    }
}

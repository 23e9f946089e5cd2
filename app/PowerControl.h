#pragma once
// The power action carried out when the program ends: while a CPowerControl exists the
// process holds the shutdown privilege.
#include <windows.h>

class CPowerControl {
public:
    CPowerControl();
    ~CPowerControl();
    CPowerControl(const CPowerControl&) = delete;
    CPowerControl& operator=(const CPowerControl&) = delete;

    // A failure shows its error code in a box and gives false.
    static bool EnableShutdownPrivilege(bool enable);

    // Each gives true when the system accepted the request.
    bool ShutDown(bool force);
    bool LogOff(bool force);
    bool Standby(bool force);
    bool Hibernate(bool force);

    // The exit action of the command line (1 shut down, 2 stand by, 3 hibernate, 4 log off),
    // forced; any other value does nothing and touches no privilege.
    static void CarryOutExitAction(int action);

    // The calls of the system that adjust the privilege. A test puts its own in to see them
    // fail, as they do for a user without the privilege, and puts the previous ones back.
    struct TokenCalls {
        BOOL(WINAPI* pfnOpenProcessToken)(HANDLE process, DWORD access, PHANDLE token);
        BOOL(WINAPI* pfnLookupPrivilegeValueW)(LPCWSTR system, LPCWSTR name, PLUID luid);
        BOOL(WINAPI* pfnAdjustTokenPrivileges)(HANDLE token, BOOL disableAll, PTOKEN_PRIVILEGES newState,
                                               DWORD bufferLength, PTOKEN_PRIVILEGES previousState,
                                               PDWORD returnLength);
    };
    static TokenCalls& GetTokenCalls();
    static TokenCalls DefaultTokenCalls();
};

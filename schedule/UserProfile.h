#pragma once
// CUserProfile: the user the program works for; the new-task dialog shows the interactive
// user as a task's default account.
#include <windows.h>

#include "common/ErrorInfo.h"

class CUserProfile {
public:
    // The interactive user's name, logon domain and logon server, each into a caller buffer
    // of 1024 wide characters. On failure (2517 with the status) the buffers stay as they were.
    CErrorInfo GetLogonUser(LPWSTR user, LPWSTR domain, LPWSTR server);

    static constexpr int kBufferLength = 1024;
};

// The program's one user profile.
CUserProfile& GetUserProfile();

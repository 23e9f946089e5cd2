/*
 * Asks the workstation service who is logged on and copies the three names into the caller's
 * buffers, each of which must hold kBufferLength characters; a failure comes back as an error
 * record.
 */
#include "schedule/UserProfile.h"

#include <lm.h>

#include <cwchar>

#include "res/resource.h"

namespace {

void CopyName(LPWSTR target, LPCWSTR source)
{
    wcsncpy(target, source ? source : L"", CUserProfile::kBufferLength - 1);
    // wcsncpy adds no terminator when the source fills the count, so a name of 1023 or more
    // characters is cut and ended here.
    target[CUserProfile::kBufferLength - 1] = L'\0';
}

}  // namespace

CErrorInfo CUserProfile::GetLogonUser(LPWSTR user, LPWSTR domain, LPWSTR server)
{
    LPBYTE buffer = nullptr;
    const NET_API_STATUS status = NetWkstaUserGetInfo(nullptr, 1, &buffer);
    CErrorInfo result;
    if (status != NERR_Success) {
        if (buffer) {
            NetApiBufferFree(buffer);
        }
        result.Set(IDS_ERR_LOGON_USER, L"", status);
        return result;
    }
    const auto* info = reinterpret_cast<const WKSTA_USER_INFO_1*>(buffer);
    CopyName(user, info->wkui1_username);
    CopyName(domain, info->wkui1_logon_domain);
    CopyName(server, info->wkui1_logon_server);
    // The names point into this buffer, so it can be freed only after the copies.
    NetApiBufferFree(buffer);
    return result;
}

CUserProfile& GetUserProfile()
{
    static CUserProfile profile;
    return profile;
}

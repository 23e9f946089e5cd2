/*
 * Holds the replaceable table of system calls, handed out by reference without a lock, and a
 * replaceable clock guarded by g_timeLock.
 */
#include "classlib/AfxSeams.h"

#include <shellapi.h>

#include <mutex>

namespace {

AfxSystemCalls g_calls = AfxDefaultSystemCalls();

std::mutex g_timeLock;
AfxLocalTimeSource g_timeSource;

}  // namespace

AfxSystemCalls AfxDefaultSystemCalls()
{
    AfxSystemCalls calls;
    calls.pfnExitWindowsEx = ::ExitWindowsEx;
    calls.pfnSetSystemPowerState = ::SetSystemPowerState;
    calls.pfnShellExecuteW = ::ShellExecuteW;
    calls.pfnWinExec = ::WinExec;
    return calls;
}

AfxSystemCalls& AfxGetSystemCalls() { return g_calls; }

void AfxGetCurrentLocalTime(SYSTEMTIME& now)
{
    // Copied under the lock and called outside it, so a source may itself call
    // AfxSetLocalTimeSource without a deadlock.
    AfxLocalTimeSource source;
    {
        std::lock_guard<std::mutex> guard(g_timeLock);
        source = g_timeSource;
    }
    if (source)
        source(now);
    else
        GetLocalTime(&now);
}

AfxLocalTimeSource AfxSetLocalTimeSource(AfxLocalTimeSource source)
{
    std::lock_guard<std::mutex> guard(g_timeLock);
    std::swap(g_timeSource, source);
    return source;
}

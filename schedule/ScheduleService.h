#pragma once
// The start of the Task Scheduler's service "Schedule" when it does not run.
#include <windows.h>

#include <functional>

// 0 when the service runs at the end, else a Win32 error code. Blocks while the service
// starts, as long as its wait hints allow.
DWORD EnsureScheduleServiceRunning();

// The calls the start makes on an opened service, so that the wait can be followed without a
// real service. Each returns FALSE on failure with the error in GetLastError().
struct SCHEDULE_SERVICE_CALLS {
    std::function<BOOL(SERVICE_STATUS&)> query;
    std::function<BOOL()> start;
    std::function<void(DWORD milliseconds)> sleep;
    std::function<DWORD()> tickCount;
};

// Steps after the service was opened: 0 when it runs already or runs after the start.
DWORD StartServiceAndWait(const SCHEDULE_SERVICE_CALLS& calls);
// The pause between two looks at a starting service: a tenth of its wait hint, but 1000 ms
// when that is below 1000 ms or above 10000 ms.
DWORD GetServiceStartPollInterval(DWORD waitHint);

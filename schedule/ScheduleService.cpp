/*
 * Starts the Schedule service if needed and waits until it runs or stops making progress.
 * EnsureScheduleServiceRunning opens the service and wraps the system calls in
 * SCHEDULE_SERVICE_CALLS; StartServiceAndWait does the waiting through those calls alone, apart
 * from GetLastError.
 */
#include "schedule/ScheduleService.h"

#include <memory>
#include <type_traits>

namespace {

struct ServiceHandleCloser {
    void operator()(SC_HANDLE handle) const { CloseServiceHandle(handle); }
};
using ServiceHandle = std::unique_ptr<std::remove_pointer_t<SC_HANDLE>, ServiceHandleCloser>;

}  // namespace

DWORD GetServiceStartPollInterval(DWORD waitHint)
{
    // A hint of 25000 gives 2500 ms; 5000 gives a tenth of 500, so 1000 ms; 200000 gives 20000, so
    // again 1000 ms.
    const DWORD tenth = waitHint / 10;
    return (tenth < 1000 || tenth > 10000) ? 1000 : tenth;
}

DWORD StartServiceAndWait(const SCHEDULE_SERVICE_CALLS& calls)
{
    SERVICE_STATUS status{};
    if (!calls.query(status)) {
        return GetLastError();
    }
    if (status.dwCurrentState == SERVICE_RUNNING) {
        return 0;
    }
    if (!calls.start()) {
        return GetLastError();
    }
    calls.query(status);
    // The difference of two unsigned ticks stays right when the counter wraps to 0.
    DWORD startTick = calls.tickCount();
    DWORD checkPoint = status.dwCheckPoint;
    while (status.dwCurrentState == SERVICE_START_PENDING) {
        calls.sleep(GetServiceStartPollInterval(status.dwWaitHint));
        if (!calls.query(status)) {
            break;
        }
        // A higher checkpoint means progress and restarts the clock, so the hint limits each
        // stretch without progress, not the whole start.
        if (status.dwCheckPoint > checkPoint) {
            checkPoint = status.dwCheckPoint;
            startTick = calls.tickCount();
        } else if (calls.tickCount() - startTick > status.dwWaitHint) {
            break;
        }
    }
    if (status.dwCurrentState == SERVICE_RUNNING) {
        return 0;
    }
    // A service that gave up starting without a system error must not read as running.
    const DWORD error = GetLastError();
    return error != 0 ? error : ERROR_SERVICE_REQUEST_TIMEOUT;
}

DWORD EnsureScheduleServiceRunning()
{
    ServiceHandle service;
    {
        // The manager handle is needed only to open the service and closes at the end of this
        // block; the service handle stays valid without it.
        ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
        if (!manager) {
            return GetLastError();
        }
        service.reset(OpenServiceW(manager.get(), L"Schedule", SERVICE_QUERY_STATUS | SERVICE_START));
        if (!service) {
            return GetLastError();
        }
    }
    SC_HANDLE handle = service.get();
    SCHEDULE_SERVICE_CALLS calls;
    calls.query = [handle](SERVICE_STATUS& status) { return QueryServiceStatus(handle, &status); };
    calls.start = [handle]() { return StartServiceW(handle, 0, nullptr); };
    calls.sleep = [](DWORD milliseconds) { Sleep(milliseconds); };
    calls.tickCount = []() { return GetTickCount(); };
    return StartServiceAndWait(calls);
}

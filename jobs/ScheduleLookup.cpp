#include "jobs/Settings.h"

// Until the Task Scheduler lookup joins, a job has no scheduled tasks.
CErrorInfo CSettings::LoadScheduleInfo(const CString& jobName, const CString& modulePath)
{
    (void)jobName;
    (void)modulePath;
    return CErrorInfo(0, 0);
}

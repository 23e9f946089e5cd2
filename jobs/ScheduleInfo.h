#pragma once
// CScheduleInfo: one scheduled task of a job, as the Task Scheduler showed it when the job was
// loaded. Nothing of it is stored in the job file.
#include <windows.h>

#include <vector>

#include "classlib/AfxString.h"

class CScheduleInfo {
public:
    CScheduleInfo() = default;
    CScheduleInfo(const CScheduleInfo&) = default;
    CScheduleInfo& operator=(const CScheduleInfo&) = default;

    // One text per trigger, in trigger order: "%d. %s" with the trigger's index (from 0) and
    // the Task Scheduler's description of it.
    std::vector<CString> m_arrTriggerTexts;
    // The name as the Task Scheduler's enumeration gives it (with the ".job" extension).
    CString m_strTaskName;
    // Local time; all members zero when the task has no next run.
    SYSTEMTIME m_stNextRunTime{};
};

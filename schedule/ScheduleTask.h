#pragma once
// CScheduleTask: the description of one scheduled task, filled through its setters and turned
// into a Task Scheduler work item by Create.
#include <windows.h>
#include <mstask.h>

#include <vector>

#include "classlib/AfxString.h"
#include "schedule/ScheduleTrigger.h"

class CScheduleTask {
public:
    CScheduleTask() = default;
    virtual ~CScheduleTask() = default;

    void SetApplication(LPCWSTR text) { m_strApplication = text ? text : L""; }
    void SetParameters(LPCWSTR text) { m_strParameters = text ? text : L""; }
    void SetWorkingDirectory(LPCWSTR text) { m_strWorkingDir = text ? text : L""; }
    void SetComment(LPCWSTR text) { m_strComment = text ? text : L""; }
    void SetNoStartOnBatteries(BOOL value) { m_bNoStartOnBatteries = value; }
    void SetWakeToRun(BOOL value) { m_bWakeToRun = value; }
    // An empty account becomes the user the program runs as; an empty password means none.
    BOOL SetAccount(CString account, CString password);
    void AddTrigger(const SCHEDULE_TRIGGER& trigger) { m_triggers.push_back(trigger); }

    // Writes the task 'name' with every trigger; an existing task of that name is kept with
    // failIfExists (0x80070050), else replaced. S_OK on success; E_FAIL, with nothing done,
    // without a name, an application or a trigger.
    HRESULT Create(LPCWSTR name, BOOL failIfExists);

    CString m_strApplication;
    CString m_strParameters;
    CString m_strWorkingDir;
    CString m_strComment;
    bool m_bHasPassword = false;
    CString m_strAccount;
    CString m_strPassword;
    std::vector<SCHEDULE_TRIGGER> m_triggers;
    BOOL m_bNoStartOnBatteries = FALSE;
    BOOL m_bWakeToRun = FALSE;
};

// The Task Scheduler's record for one trigger; 'today' (local) dates the event triggers.
TASK_TRIGGER MakeTaskTrigger(const SCHEDULE_TRIGGER& trigger, const SYSTEMTIME& today);
// The task flags for the choices; 'ntFamily' adds the interactive flag and, without a
// password, the flag that runs the task only while the user is logged on.
DWORD MakeTaskFlags(BOOL noStartOnBatteries, BOOL wakeToRun, bool ntFamily, bool hasPassword);
// Whether the platform's version query reports the NT platform.
bool IsNtPlatform();

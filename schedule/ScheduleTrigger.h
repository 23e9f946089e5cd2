#pragma once
// One trigger of a scheduled task as the schedule dialogs describe it; CScheduleTask turns it
// into the Task Scheduler's TASK_TRIGGER.
#include <windows.h>

class CTime;

enum TRIGGER_KIND : int {
    tkOnce = 1,
    tkDaily = 2,
    tkWeekly = 3,
    tkMonthlyDate = 4,
    tkMonthlyDow = 5,
    tkAtLogon = 6,
    tkOnIdle = 7,
    tkAtSystemStart = 8,
};

struct SCHEDULE_TRIGGER {
    SYSTEMTIME m_stStart{};  // date and time of day; second and millisecond always 0
    SYSTEMTIME m_stEnd{};    // year 0: no end date
    WORD m_wDaysOfWeek = 0;  // Sunday 0x1 ... Saturday 0x40
    WORD m_wWeek = 0;        // 1 first ... 4 fourth, 5 last
    WORD m_wMonths = 0;      // bit 0 January ... bit 11 December
    WORD m_wInterval = 0;    // days of a daily trigger, weeks of a weekly one
    int m_nTriggerKind = 0;  // a TRIGGER_KIND; 0 until set
    WORD m_wIdleMinutes = 0;
    WORD m_wIdleDeadline = 0;

    // Everything but the idle words back to 0.
    void Clear();
    void SetStart(const SYSTEMTIME& start);
    void SetStart(const CTime& start);
    void SetKind(int kind) { m_nTriggerKind = kind; }
    void SetInterval(WORD interval) { m_wInterval = interval; }
    void SetDaysOfWeek(WORD days) { m_wDaysOfWeek = days; }
    void SetWeek(WORD week) { m_wWeek = week; }
    // A mask of 0 means every month.
    void SetMonths(WORD months) { m_wMonths = months == 0 ? 0xFFF : months; }
    void SetIdleWait(WORD minutes, WORD deadline)
    {
        m_wIdleMinutes = minutes;
        m_wIdleDeadline = deadline;
    }
};

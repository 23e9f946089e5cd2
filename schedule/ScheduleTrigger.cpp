/*
 * Resets a trigger and stores its start; both SetStart overloads end in the SYSTEMTIME one, so
 * seconds and milliseconds are dropped in one place: 08:30:45 becomes 08:30:00.
 */
#include "schedule/ScheduleTrigger.h"

#include "classlib/AfxDateTime.h"

void SCHEDULE_TRIGGER::Clear()
{
    m_stStart = SYSTEMTIME{};
    m_stEnd = SYSTEMTIME{};
    m_wDaysOfWeek = 0;
    m_wWeek = 0;
    m_wMonths = 0;
    m_wInterval = 0;
    m_nTriggerKind = 0;
}

void SCHEDULE_TRIGGER::SetStart(const SYSTEMTIME& start)
{
    m_stStart = start;
    m_stStart.wSecond = 0;
    m_stStart.wMilliseconds = 0;
}

void SCHEDULE_TRIGGER::SetStart(const CTime& start)
{
    SYSTEMTIME local{};
    start.GetAsSystemTime(local);
    SetStart(local);
}

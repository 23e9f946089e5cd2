/*
 * Describes a task's trigger in words. GetTaskTriggerText asks the Task Scheduler first and turns
 * to FormatTriggerText only when that text is not implemented. The formatter picks a resource
 * string by trigger type and fills it with times, dates, and day and month names in the user's
 * locale, the lists being built from bit masks by the small helpers.
 */
#include "schedule/TriggerText.h"

#include "common/ResStrings.h"
#include "res/resource.h"
#include "schedule/ComPtr.h"

namespace {

CString TimeText(WORD hour, WORD minute)
{
    // The date is a fixed filler; only the hour and minute reach the text.
    SYSTEMTIME time{};
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDay = 1;
    time.wHour = hour;
    time.wMinute = minute;
    wchar_t text[128] = {};
    GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &time, nullptr, text, ARRAYSIZE(text));
    return text;
}

CString DateText(WORD year, WORD month, WORD day)
{
    SYSTEMTIME date{};
    date.wYear = year;
    date.wMonth = month;
    date.wDay = day;
    // The buffer starts zeroed, so a date the system rejects, such as month 0, gives an empty text
    // instead of garbage.
    wchar_t text[128] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, text, ARRAYSIZE(text));
    return text;
}

CString LocaleText(LCTYPE type)
{
    wchar_t text[128] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, type, text, ARRAYSIZE(text));
    return text;
}

void AppendListItem(CString& list, const CString& item)
{
    // The separator goes in front of every item but the first, so a list never starts or ends with
    // one.
    if (!list.IsEmpty()) {
        list += LoadResString(IDS_TRIGGER_LIST_SEPARATOR);
    }
    list += item;
}

// The weekdays of a mask (Sunday 0x1 ... Saturday 0x40), from Monday to Sunday.
CString WeekdaysText(WORD days)
{
    static const int kOrder[] = {1, 2, 3, 4, 5, 6, 0};  // bit numbers, Monday first
    CString list;
    for (int i = 0; i < 7; ++i) {
        if (days & (1u << kOrder[i])) {
            // The locale's day names start at Monday while the mask starts at Sunday, so i picks
            // the name and kOrder[i] the bit. For 0x41, i = 5 tests bit 6 and adds Saturday, then
            // i = 6 tests bit 0 and adds Sunday.
            AppendListItem(list, LocaleText(LOCALE_SDAYNAME1 + i));
        }
    }
    return list;
}

CString MonthsText(WORD months)
{
    // Only the twelve month bits count; the four above them are ignored. An empty mask falls
    // through to the loop and gives an empty list.
    if ((months & 0xFFF) == 0xFFF) {
        return LoadResString(IDS_TRIGGER_EVERY_MONTH);
    }
    CString list;
    for (int i = 0; i < 12; ++i) {
        if (months & (1u << i)) {
            AppendListItem(list, LocaleText(LOCALE_SMONTHNAME1 + i));
        }
    }
    return list;
}

CString DaysOfMonthText(DWORD days)
{
    CString list;
    for (int i = 0; i < 31; ++i) {
        // Bit 0 is day 1, so a mask of 0x4001 has bits 0 and 14 set and lists 1 and 15.
        if (days & (1ul << i)) {
            CString day;
            day.Format(L"%d", i + 1);
            AppendListItem(list, day);
        }
    }
    return list;
}

}  // namespace

CString FormatTriggerText(const TASK_TRIGGER& trigger)
{
    const CString at = TimeText(trigger.wStartHour, trigger.wStartMinute);
    const CString begin = DateText(trigger.wBeginYear, trigger.wBeginMonth, trigger.wBeginDay);
    CString text;
    switch (trigger.TriggerType) {
    case TASK_TIME_TRIGGER_ONCE:
        // The arguments must keep the order and types of the placeholders in the resource string;
        // changing one side alone breaks the text. The same holds for the other Format calls.
        text.Format(LoadResString(IDS_TRIGGER_ONCE).GetString(), at, begin);
        break;
    case TASK_TIME_TRIGGER_DAILY:
        // An interval of 0 or 1 takes the plain wording without a number; the weekly case does the
        // same.
        if (trigger.Type.Daily.DaysInterval > 1) {
            text.Format(LoadResString(IDS_TRIGGER_DAILY_N).GetString(), at, static_cast<int>(trigger.Type.Daily.DaysInterval), begin);
        } else {
            text.Format(LoadResString(IDS_TRIGGER_DAILY).GetString(), at, begin);
        }
        break;
    case TASK_TIME_TRIGGER_WEEKLY:
        if (trigger.Type.Weekly.WeeksInterval > 1) {
            text.Format(LoadResString(IDS_TRIGGER_WEEKLY_N).GetString(), at, WeekdaysText(trigger.Type.Weekly.rgfDaysOfTheWeek),
                        static_cast<int>(trigger.Type.Weekly.WeeksInterval), begin);
        } else {
            text.Format(LoadResString(IDS_TRIGGER_WEEKLY).GetString(), at, WeekdaysText(trigger.Type.Weekly.rgfDaysOfTheWeek), begin);
        }
        break;
    case TASK_TIME_TRIGGER_MONTHLYDATE:
        text.Format(LoadResString(IDS_TRIGGER_MONTHLY_DATE).GetString(), at, DaysOfMonthText(trigger.Type.MonthlyDate.rgfDays),
                    MonthsText(trigger.Type.MonthlyDate.rgfMonths), begin);
        break;
    case TASK_TIME_TRIGGER_MONTHLYDOW: {
        const WORD week = trigger.Type.MonthlyDOW.wWhichWeek;
        // The five week strings need consecutive resource numbers: week 5 loads
        // IDS_TRIGGER_WEEK_FIRST + 4. A week outside 1 to 5 leaves its place in the sentence
        // empty.
        const CString weekText = (week >= 1 && week <= 5) ? LoadResString(IDS_TRIGGER_WEEK_FIRST + week - 1) : CString();
        text.Format(LoadResString(IDS_TRIGGER_MONTHLY_DOW).GetString(), at, weekText, WeekdaysText(trigger.Type.MonthlyDOW.rgfDaysOfTheWeek),
                    MonthsText(trigger.Type.MonthlyDOW.rgfMonths), begin);
        break;
    }
    case TASK_EVENT_TRIGGER_ON_IDLE:
        text = LoadResString(IDS_TRIGGER_ON_IDLE);
        break;
    case TASK_EVENT_TRIGGER_AT_SYSTEMSTART:
        text = LoadResString(IDS_TRIGGER_AT_SYSTEM_START);
        break;
    case TASK_EVENT_TRIGGER_AT_LOGON:
        text = LoadResString(IDS_TRIGGER_AT_LOGON);
        break;
    default:
        text = LoadResString(IDS_TRIGGER_UNKNOWN);
        break;
    }
    return text;
}

HRESULT GetTaskTriggerText(ITask* task, WORD index, CString& text)
{
    CoTaskText own;
    HRESULT hr = task->GetTriggerString(index, own.Put());
    if (SUCCEEDED(hr)) {
        text = own.GetOrEmpty();
        return hr;
    }
    // Only "not implemented" leads to the program's own wording; any other failure goes back to
    // the caller with text unchanged.
    if (hr != E_NOTIMPL) {
        return hr;
    }
    ComPtr<ITaskTrigger> trigger;
    if (FAILED(hr = task->GetTrigger(index, trigger.Put()))) {
        return hr;
    }
    TASK_TRIGGER data{};
    // The Task Scheduler expects the structure's size to be filled in before the call.
    data.cbTriggerSize = sizeof(data);
    if (FAILED(hr = trigger->GetTrigger(&data))) {
        return hr;
    }
    text = FormatTriggerText(data);
    return S_OK;
}

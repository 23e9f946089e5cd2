#include "schedule/SchedulePanel.h"

#include <commctrl.h>

#include "common/TimeFormat.h"

WORD ReadLeadingNumber(const CString& text)
{
    const wchar_t* p = text.GetString();
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    // Unsigned arithmetic wraps like the 16-bit cut does, so a long run of digits cannot overflow.
    unsigned value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        value = value * 10u + static_cast<unsigned>(*p - L'0');
    if (negative)
        value = 0u - value;
    return static_cast<WORD>(value);
}

WORD ReadNumberEdit(const CWnd& edit)
{
    CString text;
    edit.GetWindowText(text);
    return ReadLeadingNumber(text);
}

void SetNumberEdit(CWnd& edit, int value)
{
    CString text;
    text.Format(L"%d", value);
    edit.SetWindowText(text.GetString());
}

void GuardNumberEdit(CWnd& edit, int nMin, int nMax, CString& lastAccepted)
{
    if (!edit.IsWindow())
        return;
    CString text;
    edit.GetWindowText(text);
    if (text.IsEmpty())
        return;
    const int value = static_cast<short>(ReadLeadingNumber(text));
    if (value < nMin || value > nMax)
        edit.SetWindowText(lastAccepted.GetString());
    else
        lastAccepted = text;
}

void SetStartTimeFormat(CWnd& picker)
{
    const CString format = GetTimeFormatNoSeconds();
    picker.SendMessage(DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format.GetString()));
}

SYSTEMTIME ReadStartTime(const CWnd& picker)
{
    SYSTEMTIME time = {};
    picker.SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
    time.wSecond = 0;
    return time;
}

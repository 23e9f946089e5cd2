#include "schedule/SchedulePanel.h"

#include <commctrl.h>

#include <algorithm>

#include "common/TimeFormat.h"

namespace
{
struct LeadingNumber
{
    unsigned wrapped = 0;    // the number modulo 2^32, whose low 16 bits are the 16-bit cut
    long long clamped = 0;   // the number itself, held at +-kLimit beyond that
};

constexpr long long kLimit = 1000000000LL;

LeadingNumber ParseLeadingNumber(const CString& text)
{
    const wchar_t* p = text.GetString();
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-')
        negative = *p++ == L'-';
    // Unsigned arithmetic wraps like the 16-bit cut does, so a long run of digits cannot overflow.
    LeadingNumber number;
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        number.wrapped = number.wrapped * 10u + static_cast<unsigned>(*p - L'0');
        number.clamped = std::min(number.clamped * 10 + (*p - L'0'), kLimit);
    }
    if (negative) {
        number.wrapped = 0u - number.wrapped;
        number.clamped = -number.clamped;
    }
    return number;
}
}  // namespace

WORD ReadLeadingNumber(const CString& text) { return static_cast<WORD>(ParseLeadingNumber(text).wrapped); }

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
    // The whole number counts here, not its 16-bit cut: a pasted 65537 would otherwise pass
    // as 1 while the edit shows 65537.
    const long long value = ParseLeadingNumber(text).clamped;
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

/*
 * Reads the user's time format and separator from the locale and cuts out the seconds together
 * with the separator before them.
 */
#include "common/TimeFormat.h"

#include <windows.h>

CString RemoveSecondsFromTimeFormat(const CString& format, const CString& separator)
{
    CString result = format;
    // The longer form goes first: searching H:mm:ss for ":s" first would leave H:mms.
    for (const wchar_t* seconds : {L"ss", L"s"}) {
        CString part = separator + seconds;
        int at = result.Find(part.GetString());
        if (at >= 0) {
            result.Delete(at, part.GetLength());
            return result;
        }
    }
    return result;
}

CString GetTimeFormatNoSeconds()
{
    wchar_t format[64] = {};
    wchar_t separator[64] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, format, 64);
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, 64);
    return RemoveSecondsFromTimeFormat(format, separator);
}

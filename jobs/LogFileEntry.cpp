// The listing of a job's run logs. A log is named by its run's start time, "%Y%m%d%H%M%S"
// followed by ".htm", so the list needs nothing but the folder.
#include "jobs/LogFileEntry.h"

#include <string>

#include "common/PathHelpers.h"
#include "jobs/Settings.h"

namespace {

// The decimal number made by the leading digits of a group of characters; 0 without any.
WORD LeadingNumber(const std::wstring& text, size_t first, size_t count)
{
    WORD value = 0;
    for (size_t i = first; i < first + count && text[i] >= L'0' && text[i] <= L'9'; ++i)
        value = static_cast<WORD>(value * 10 + (text[i] - L'0'));
    return value;
}

}  // namespace

CErrorInfo CSettings::GetLogFiles(std::vector<CLogFileEntry>& entries) const
{
    const std::wstring folder = GetDataFolder() + L"\\" + m_strName.str() + L"\\Logs\\";
    WIN32_FIND_DATAW fd{};
    HANDLE hFind = FindFirstFileW((folder + L"*.htm").c_str(), &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return CErrorInfo(0, 0);
    do {
        const std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..")
            continue;
        size_t dot = name.rfind(L'.');
        if (dot == std::wstring::npos || dot < 14)
            continue;
        size_t start = dot - 14;
        SYSTEMTIME st{};
        st.wYear = LeadingNumber(name, start, 4);
        st.wMonth = LeadingNumber(name, start + 4, 2);
        st.wDay = LeadingNumber(name, start + 6, 2);
        st.wHour = LeadingNumber(name, start + 8, 2);
        st.wMinute = LeadingNumber(name, start + 10, 2);
        st.wSecond = LeadingNumber(name, start + 12, 2);
        CLogFileEntry entry;
        if (!SystemTimeToVariantTime(&st, &entry.m_dtRun.m_dt))
            entry.m_dtRun.SetStatus(COleDateTime::invalid);
        entry.m_strRunTime = entry.m_dtRun.Format(0, LANG_USER_DEFAULT);
        entry.m_strFilePath = folder + name;
        entries.push_back(entry);
    } while (FindNextFileW(hFind, &fd));
    FindClose(hFind);
    return CErrorInfo(0, 0);
}

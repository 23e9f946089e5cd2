// The texts the user interface and the run report show for a job, all made from its fields.
#include "jobs/JobTexts.h"

#include <iterator>

#include "common/ResStrings.h"
#include "common/VastrelAppBase.h"
#include "jobs/Settings.h"
#include "res/resource.h"

namespace {

// Turns the numbers, flags and dates of a job record into text for the user, with nearly all
// wording taken from string resources. Codes pass through range checks, tables or switches,
// because a loaded record can hold any number; an unknown code mostly gives an empty text. Dates
// share one formatter, and the last-changed, last-run and next-run texts first test whether there
// is a date to show. ConvertSyncMethod stands apart: it translates between the wizard's choices
// and the single method number that the method texts read.
CString ResText(UINT id)
{
    CVastrelAppBase* app = GetVastrelApp();
    return app ? app->GetResString(id) : LoadResString(id);
}

// A date that is valid and falls in 1899 is the zero date of a field nobody has set yet.
bool IsUnsetDate(const COleDateTime& date)
{
    // An invalid or null date does not count as unset, so callers format it instead of showing
    // their default text.
    if (date.GetStatus() != COleDateTime::valid)
        return false;
    SYSTEMTIME st{};
    // Day 0.0 of a COleDateTime is 30 December 1899. Testing only the year also catches a value
    // with a time part, such as 0.5 for noon that day.
    return VariantTimeToSystemTime(date.m_dt, &st) && st.wYear == 1899;
}

bool IsZeroSystemTime(const SYSTEMTIME& st)
{
    // The day of the week is left out, so a record with only that member set still counts as zero.
    return st.wYear == 0 && st.wMonth == 0 && st.wDay == 0 && st.wHour == 0 && st.wMinute == 0 &&
           st.wSecond == 0 && st.wMilliseconds == 0;
}

}  // namespace

CString GetDateText(const COleDateTime& date)
{
    return date.Format(0, LANG_USER_DEFAULT);
}

int CSettings::GetStatusTextId(int status, bool reportForm)
{
    struct Ids {
        int report;
        int list;
    };
    // The row position is the status number stored in the job file: status 2 picks the
    // SYNCHRONISED pair. Reordering rows would change the text of jobs already saved.
    static const Ids ids[] = {
        {IDS_RUN_STATUS_NEVER_RUN, IDS_JOB_STATUS_NEVER_RUN},
        {IDS_RUN_STATUS_ROOT_NOT_LISTED, IDS_JOB_STATUS_ROOT_NOT_LISTED},
        {IDS_RUN_STATUS_SYNCHRONISED, IDS_JOB_STATUS_SYNCHRONISED},
        {IDS_RUN_STATUS_STOPPED, IDS_JOB_STATUS_STOPPED},
        {IDS_RUN_STATUS_FAILURES, IDS_JOB_STATUS_FAILURES},
        {IDS_RUN_STATUS_UNATTENDED, IDS_JOB_STATUS_UNATTENDED},
        {IDS_RUN_STATUS_UNATTENDED_FAILURES, IDS_JOB_STATUS_UNATTENDED_FAILURES},
    };
    if (status < 0 || status >= static_cast<int>(std::size(ids)))
        return status;
    return reportForm ? ids[status].report : ids[status].list;
}

// The pointers swap roles with toMethod: when true, only *method is written; when false, *method
// is read and the other three are outputs.
void CSettings::ConvertSyncMethod(bool toMethod, int* method, int* direction, int* twoWayRule, bool* mirror)
{
    if (toMethod) {
        switch (*direction) {
        // Each one-way direction owns two neighbouring methods, the higher one mirroring:
        // direction 1 gives 7 without the mirror box and 8 with it.
        case 0:
            *method = *mirror ? 6 : 5;
            break;
        case 1:
            *method = *mirror ? 8 : 7;
            break;
        case 2:
            // A rule outside 0 to 4 leaves *method as the caller set it, as an unknown direction
            // does, so it needs a value beforehand.
            if (*twoWayRule >= 0 && *twoWayRule <= 4)
                *method = *twoWayRule;
            break;
        default:
            break;
        }
        return;
    }
    *twoWayRule = 0;
    *mirror = true;
    // The cases override the defaults set just above: method 7 ends as direction 1, rule 0, mirror
    // off, while method 3 ends as direction 2, rule 3, mirror on.
    switch (*method) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        *direction = 2;
        *twoWayRule = *method;
        break;
    case 5:
    case 6:
        *direction = 0;
        *mirror = *method == 6;
        break;
    case 7:
    case 8:
        *direction = 1;
        *mirror = *method == 8;
        break;
    // An unknown method keeps the caller's direction, but the rule and mirror have already been
    // reset.
    default:
        break;
    }
}

bool CSettings::HasPowerAction() const
{
    // This range must match the cases in GetPowerActionText.
    return m_nPowerAction >= 1 && m_nPowerAction <= 4;
}

CString CSettings::GetSyncMethodKindText() const
{
    if (m_nMethod >= 0 && m_nMethod <= 4)
        return ResText(IDS_METHOD_KIND_TWO_WAY);
    if (m_nMethod == 5 || m_nMethod == 6)
        return ResText(IDS_METHOD_KIND_LEFT_TO_RIGHT);
    if (m_nMethod == 7 || m_nMethod == 8)
        return ResText(IDS_METHOD_KIND_RIGHT_TO_LEFT);
    return CString();
}

CString CSettings::GetSyncMethodText() const
{
    // Index by SYNC_METHOD; the two update methods have no detail.
    static const UINT details[] = {IDS_METHOD_COPY_MISSING, IDS_METHOD_NEWER_WINS,  IDS_METHOD_OLDER_WINS,
                                   IDS_METHOD_SMALLER_WINS, IDS_METHOD_LARGER_WINS, 0,
                                   IDS_METHOD_MIRROR_RIGHT, 0,                      IDS_METHOD_MIRROR_LEFT};
    // The range tests come first so that the table is never indexed out of bounds; the 0 entries
    // for methods 5 and 7 stop here too.
    if (m_nMethod < 0 || m_nMethod >= static_cast<int>(std::size(details)) || details[m_nMethod] == 0)
        return CString();
    return ResText(details[m_nMethod]);
}

CString CSettings::GetSubFoldersText() const
{
    return ResText(m_bSubFolders ? IDS_SUBFOLDERS_INCLUDED : IDS_SUBFOLDERS_EXCLUDED);
}

CString CSettings::GetRecycleBinText() const
{
    return ResText(m_bRecycleBin ? IDS_DELETE_TO_RECYCLE_BIN : IDS_DELETE_FOR_GOOD);
}

CString CSettings::GetLogLevelText() const
{
    switch (m_nLogLevel) {
    case 0:
        return ResText(IDS_LOG_EVERY_OPERATION);
    case 1:
        return ResText(IDS_LOG_ERRORS_ONLY);
    default:
        return CString();
    }
}

CString CSettings::GetPowerActionText() const
{
    switch (m_nPowerAction) {
    case 1:
        return ResText(IDS_POWER_SHUT_DOWN);
    case 2:
        return ResText(IDS_POWER_STAND_BY);
    case 3:
        return ResText(IDS_POWER_HIBERNATE);
    case 4:
        return ResText(IDS_POWER_LOG_OFF);
    default:
        return CString();
    }
}

CString CSettings::GetSizeUnitText(int unit)
{
    static const UINT units[] = {IDS_SIZE_UNIT_BYTES, IDS_SIZE_UNIT_KB, IDS_SIZE_UNIT_MB, IDS_SIZE_UNIT_GB};
    if (unit < 0 || unit >= static_cast<int>(std::size(units)))
        return CString();
    // This only names the unit; no size is converted.
    return ResText(units[unit]);
}

CString CSettings::GetCreatedText() const
{
    return GetDateText(m_dtCreated);
}

CString CSettings::GetModifiedText(const CString& defaultText) const
{
    return IsUnsetDate(m_dtModified) ? defaultText : GetDateText(m_dtModified);
}

CString CSettings::GetLastRunText(const CString& defaultText) const
{
    return IsUnsetDate(m_dtLastRun) ? defaultText : GetDateText(m_dtLastRun);
}

CString CSettings::GetNextRunText(const CString& defaultText) const
{
    if (IsZeroSystemTime(m_stNextRun))
        return defaultText;
    COleDateTime next;
    SYSTEMTIME st = m_stNextRun;
    // Writing m_dt directly does not update the status, so a failed conversion has to be marked by
    // hand before formatting.
    if (!SystemTimeToVariantTime(&st, &next.m_dt))
        next.SetStatus(COleDateTime::invalid);
    return GetDateText(next);
}

CString CSettings::GetDateFilterText() const
{
    CString text;
    if (!m_bDateFilter)
        return text;
    // An unknown mode gives the same empty text as a filter that is off.
    switch (m_nDateMode) {
    case 0:
        text.Format(ResText(IDS_DATE_FILTER_BEFORE), GetDateText(m_dtDate1));
        break;
    case 1:
        text.Format(ResText(IDS_DATE_FILTER_AFTER), GetDateText(m_dtDate1));
        break;
    case 2:
        text.Format(ResText(IDS_DATE_FILTER_BETWEEN), GetDateText(m_dtDate1), GetDateText(m_dtDate2));
        break;
    default:
        break;
    }
    return text;
}

CString CSettings::GetSizeFilterText() const
{
    CString text;
    if (!m_bSizeFilter)
        return text;
    switch (m_nSizeMode) {
    case 0:
        text.Format(ResText(IDS_SIZE_FILTER_SMALLER), m_strSize1, GetSizeUnitText(m_nSizeUnit1));
        break;
    case 1:
        text.Format(ResText(IDS_SIZE_FILTER_LARGER), m_strSize1, GetSizeUnitText(m_nSizeUnit1));
        break;
    case 2:
        // The arguments must follow the placeholders of the resource string: sizes "10" and "5"
        // with units 1 and 2 are passed as 10, KB, 5, MB.
        text.Format(ResText(IDS_SIZE_FILTER_BETWEEN), m_strSize1, GetSizeUnitText(m_nSizeUnit1), m_strSize2,
                    GetSizeUnitText(m_nSizeUnit2));
        break;
    default:
        break;
    }
    return text;
}

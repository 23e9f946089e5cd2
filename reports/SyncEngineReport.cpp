// The run log of the engine's last run: its file name and its head. The sections follow in
// SyncEngineReportSections.cpp.
#include <cmath>

#include "classlib/AfxDateTime.h"
#include "common/PathHelpers.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "common/VastrelAppBase.h"
#include "engine/SyncEngine.h"
#include "reports/HtmlReportFile.h"
#include "reports/ReportFormats.h"
#include "reports/SiteAddress.h"
#include "res/resource.h"

namespace {

// A time the engine has not set holds the zero date (30 December 1899).
bool IsUnset(const COleDateTime& time)
{
    // Only a valid time can count as unset, and the year alone decides: the zero date lies in
    // 1899, and no real run does.
    return time.GetStatus() == COleDateTime::valid && time.GetYear() == 1899;
}

CString TimeText(const COleDateTime& time) { return time.Format(0, LANG_USER_DEFAULT); }

// A template taking a reference accepts both plain and atomic counters, as an atomic cannot be
// copied; the cast reads its value once.
template <typename Counter>
CString Number(const Counter& counter)
{
    CString text;
    text.Format(L"%d", static_cast<int>(counter));
    return text;
}

// Used for the filter rows of the head, so that an empty filter shows a readable text instead of a
// blank.
CString OrDefault(const CString& text, const CString& fallback) { return text.IsEmpty() ? fallback : text; }

}  // namespace

// Besides building the path this fixes the start time when none is set, so that later calls give
// the same name. A start at 14:07:09 on 5 March 2024 gives "20240305140709.htm" in the job's
// "Logs" folder.
std::wstring CSyncEngine::GetLogFilePath()
{
    if (IsUnset(m_dtSyncStart))
        m_dtSyncStart = COleDateTime::GetCurrentTime();
    return GetDataFolder() + L"\\" + m_job.m_strName.str() + L"\\Logs\\" +
           m_dtSyncStart.Format(L"%Y%m%d%H%M%S").str() + L".htm";
}

CErrorInfo CSyncEngine::WriteReport()
{
    CVastrelAppBase& app = *GetVastrelApp();
    const CString yes = app.GetResString(IDS_YES);
    const CString no = app.GetResString(IDS_NO);
    const CString notSet = app.GetResString(IDS_NOT_SET);

    CHtmlReportFile file;
    file.Append(CString(L'\xFEFF'));
    CErrorInfo result = file.LoadTemplate(IDR_HTML_REPORT, L"Report Template", false);
    if (!result.Succeeded())
        return result;

    // The log of a run that never synchronised is named and dated by the time it is written.
    if (IsUnset(m_dtSyncStart))
        m_dtSyncStart = COleDateTime::GetCurrentTime();

    CString elapsed = notSet;
    if (!IsUnset(m_dtSyncStart) && !IsUnset(m_dtSyncEnd)) {
        const double seconds = std::round((m_dtSyncEnd - m_dtSyncStart).m_span * 86400.0);
        elapsed = HtmlText(COleDateTimeSpan(seconds / 86400.0).Format(app.GetResString(IDS_ELAPSED_TIME_FORMAT)));
    }

    const CString methodDetail = m_job.GetSyncMethodText();
    CString status = app.GetResString(CSettings::GetStatusTextId(m_job.m_nStatus, true));
    if (m_job.m_nStatus == lrsRootFolderFailed || m_job.m_nStatus == lrsSynchronizedWithFailures ||
        m_job.m_nStatus == lrsSynchronizedUnattendedWithFailures)
        status = RedText(status);

    // Replaced one after the other in this order, so a value that holds a later placeholder's
    // name has it replaced as well. What the job, the file system or the locale gave goes in
    // as HTML text; the program's own strings and the status's red type go in as they are.
    const struct {
        const wchar_t* placeholder;
        CString value;
    } values[] = {
        {L"|PRODUCT_NAME|", LoadProductString(false) + L" " + FormatFileVersion(L"%d.%d")},
        {L"|SITE_URL|", GetSitePageUrl(CString())},
        {L"|JOB_NAME|", HtmlText(m_job.m_strName)},
        {L"|CREATE_DATE|", HtmlText(m_job.GetCreatedText())},
        {L"|MODIFY_DATE|", HtmlText(m_job.GetModifiedText(notSet))},
        {L"|LEFT_FOLDER|", HtmlText(m_job.m_strLeftFolder)},
        {L"|RIGHT_FOLDER|", HtmlText(m_job.m_strRightFolder)},
        {L"|SYNC_METHOD|", m_job.GetSyncMethodKindText()},
        {L"|SYNC_OPTION1|", methodDetail.IsEmpty() ? CString() : L"*" + methodDetail},
        {L"|INCLUDE_SUBDIRECTORY|", m_job.m_bSubFolders ? yes : no},
        {L"|RECYCLE_BIN|", m_job.m_bRecycleBin ? yes : no},
        {L"|JOB_STATUS|", status},
        {L"|SKIPPED_FILES_NO|", Number(m_nFailedFileOps)},
        {L"|STARTED_AT|", HtmlText(TimeText(m_dtSyncStart))},
        {L"|FINISHED_AT|", IsUnset(m_dtSyncEnd) ? notSet : HtmlText(TimeText(m_dtSyncEnd))},
        {L"|ELAPSED_TIME|", elapsed},
        {L"|LEFT_FILES_NO|", Number(m_nLeftFiles)},
        {L"|RIGHT_FILES_NO|", Number(m_nRightFiles)},
        {L"|LEFT_FOLDER_NO|", Number(m_nLeftFolders)},
        {L"|RIGHT_FOLDER_NO|", Number(m_nRightFolders)},
        {L"|IDS_LB_J_I_COPIED_TO_LEFT|", app.GetResString(IDS_LB_J_I_COPIED_TO_LEFT)},
        {L"|IDS_LB_J_I_COPIED_TO_RIGHT|", app.GetResString(IDS_LB_J_I_COPIED_TO_RIGHT)},
        {L"|IDS_LB_J_I_DELETED_LEFT_FILES|", app.GetResString(IDS_LB_J_I_DELETED_LEFT_FILES)},
        {L"|IDS_LB_J_I_DELETED_RIGHT_FILES|", app.GetResString(IDS_LB_J_I_DELETED_RIGHT_FILES)},
        {L"|COPIED_FILES_TO_LEFT_NO|", Number(m_nCopiedToLeft)},
        {L"|COPIED_FILES_TO_RIGHT_NO|", Number(m_nCopiedToRight)},
        {L"|DELETED_FILES_ON_LEFT_NO|", Number(m_nDeletedLeftFiles)},
        {L"|DELETED_FILES_ON_RIGHT_NO|", Number(m_nDeletedRightFiles)},
        {L"|IDS_LB_J_I_MOVED_FILES_TO_LEFT|", app.GetResString(IDS_LB_J_I_MOVED_FILES_TO_LEFT)},
        {L"|IDS_LB_J_I_MOVED_FILES_TO_RIGHT|", app.GetResString(IDS_LB_J_I_MOVED_FILES_TO_RIGHT)},
        {L"|IDS_LB_J_I_FILE_OVERWRITTEN_TO_LEFT|", app.GetResString(IDS_LB_J_I_FILE_OVERWRITTEN_TO_LEFT)},
        {L"|IDS_LB_J_I_FILE_OVERWRITTEN_TO_RIGHT|", app.GetResString(IDS_LB_J_I_FILE_OVERWRITTEN_TO_RIGHT)},
        {L"|MOVED_FILES_TO_LEFT_NO|", Number(m_nMovedToLeft)},
        {L"|MOVED_FILES_TO_RIGHT_NO|", Number(m_nMovedToRight)},
        {L"|FILE_OVERWRITTEN_ON_LEFT_NO|", Number(m_nOverwrittenLeft)},
        {L"|FILE_OVERWRITTEN_ON_RIGHT_NO|", Number(m_nOverwrittenRight)},
        {L"|IDS_LB_J_I_CREATED_FOLDER_ON_LEFT|", app.GetResString(IDS_LB_J_I_CREATED_FOLDER_ON_LEFT)},
        {L"|IDS_LB_J_I_CREATED_FOLDER_ON_RIGHT|", app.GetResString(IDS_LB_J_I_CREATED_FOLDER_ON_RIGHT)},
        {L"|IDS_LB_J_I_DELETED_LEFT_FOLDER|", app.GetResString(IDS_LB_J_I_DELETED_LEFT_FOLDER)},
        {L"|IDS_LB_J_I_DELETED_RIGHT_FOLDER|", app.GetResString(IDS_LB_J_I_DELETED_RIGHT_FOLDER)},
        {L"|CREATED_FOLDER_ON_LEFT_NO|", Number(m_nCreatedFoldersLeft)},
        {L"|CREATED_FOLDER_ON_RIGHT_NO|", Number(m_nCreatedFoldersRight)},
        {L"|DELETED_LEFT_FOLDER_NO|", Number(m_nRemovedFoldersLeft)},
        {L"|DELETED_RIGHT_FOLDER_NO|", Number(m_nRemovedFoldersRight)},
        {L"|INCLUDE_FILES|", OrDefault(HtmlText(m_job.m_strIncludeFiles), L"*.*")},
        {L"|INCLUDE_FOLDERS|", OrDefault(HtmlText(m_job.m_strIncludeFolders), L"*.*")},
        {L"|EXCLUDE_FILES|", OrDefault(HtmlText(m_job.m_strExcludeFiles), notSet)},
        {L"|EXCLUDE_FOLDERS|", OrDefault(HtmlText(m_job.m_strExcludeFolders), notSet)},
        {L"|FILE_DATE|", OrDefault(HtmlText(m_job.GetDateFilterText()), notSet)},
        {L"|FILE_SIZE|", OrDefault(HtmlText(m_job.GetSizeFilterText()), notSet)},
    };
    for (const auto& item : values)
        file.ReplaceAll(item.placeholder, item.value);

    result = file.SaveAs(GetLogFilePath().c_str());
    if (!result.Succeeded())
        return result;
    result = WriteSkippedFoldersSection(file);
    if (!result.Succeeded())
        return result;
    for (const int kind : kReportKindOrder) {
        result = WriteActionSection(file, kind);
        if (!result.Succeeded())
            return result;
    }
    file.Append(L"</BODY></HTML>");
    return file.Flush();
}

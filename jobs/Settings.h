#pragma once
// CSettings: one sync job, and its job file "SyncJobSettings.snc" in the job's folder under
// the data folder. The job's scheduled tasks are not stored: they are looked up when the job
// is loaded.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AfxArchive.h"
#include "classlib/AfxDateTime.h"
#include "classlib/AfxObject.h"
#include "classlib/AfxString.h"
#include "common/ErrorInfo.h"
#include "jobs/ScheduleInfo.h"

class CLogFileEntry;

class CSettings : public CObject {
    DECLARE_SERIAL(CSettings)
public:
    // The format word every job file starts with.
    static constexpr int kFileFormat = 0x40000000;
    static constexpr const wchar_t* kFileName = L"SyncJobSettings.snc";

    // A new job: empty texts, zero dates, the date bounds at the current time.
    CSettings();
    CSettings(const CSettings& other) = default;
    CSettings& operator=(const CSettings& other) = default;
    ~CSettings() override = default;

    // Stores the 29 stored fields or loads them into the record (each as soon as it is read).
    // A malformed or short stream is message 2009 (loading) or 2010 (storing) with the file's
    // path; failures of the file itself are thrown on as CFileException*.
    CErrorInfo SerializeSettings(CArchive& ar);

    // Writes the job file into the folder m_strName under the data folder, creating the folder
    // first. The file is written beside the old one and replaces it in one step, so a failed
    // save leaves the previous file whole. Failures: 2003 (folder), 2001 (file), 2010.
    CErrorInfo Save();

    // Reads a job file into this freshly constructed record, then looks up the job's scheduled
    // tasks (also after a failed read). Failures: 2002 (file), 2009 (damaged file, also one
    // whose name cannot be a job's folder name).
    CErrorInfo Load(const std::wstring& path);

    // Reads a job file of the previous version (no format word, power action or log level).
    CErrorInfo LoadOldFormat(const CString& path);

    // Appends the job's scheduled tasks to m_arrSchedules and lowers m_stNextRun to the
    // earliest next run among them; 2520 when the Task Scheduler cannot be used.
    CErrorInfo LoadScheduleInfo(const CString& jobName, const CString& modulePath);

    // True for a name that can be the name of a job's folder: not empty, not "." or "..", and
    // without "\", "/" or ":".
    static bool IsUsableJobName(const CString& name);
    // True for a usable job name that stands for exactly one folder right below the data
    // folder: no wildcard or other character the file system does not keep in a name, and no
    // blank or dot at its end (which the file system drops, so that "Job." would be the folder
    // of the job "Job"). Only such a job's folder is written, deleted or renamed.
    static bool IsPlainFolderName(const CString& name);

    // ---- texts of the job (jobs/JobTexts.cpp) and its run logs (jobs/LogFileEntry.cpp)
    // String id of the status text: the run log's form or the jobs list's form; an unknown
    // status is returned as it is.
    static int GetStatusTextId(int status, bool reportForm);
    // The wizard's direction (0 left to right, 1 right to left, 2 both ways), two-way rule and
    // mirror box to a SYNC_METHOD (toMethod true) or back.
    static void ConvertSyncMethod(bool toMethod, int* method, int* direction, int* twoWayRule, bool* mirror);
    bool HasPowerAction() const;
    CString GetSyncMethodKindText() const;
    CString GetSyncMethodText() const;
    CString GetSubFoldersText() const;
    CString GetRecycleBinText() const;
    CString GetLogLevelText() const;
    CString GetPowerActionText() const;
    static CString GetSizeUnitText(int unit);
    CString GetCreatedText() const;
    // The default while the date has not been set (a date in 1899).
    CString GetModifiedText(const CString& defaultText) const;
    CString GetLastRunText(const CString& defaultText) const;
    // The default while no task has a next run.
    CString GetNextRunText(const CString& defaultText) const;
    // Empty when the filter is off.
    CString GetDateFilterText() const;
    CString GetSizeFilterText() const;
    // Appends one entry per run log in the job's "Logs" folder, in the file system's order.
    CErrorInfo GetLogFiles(std::vector<CLogFileEntry>& entries) const;

    int m_nVersion;
    CString m_strName;
    COleDateTime m_dtCreated;
    COleDateTime m_dtModified;
    COleDateTime m_dtLastRun;
    CString m_strLeftFolder;
    CString m_strRightFolder;
    int m_nStatus;        // LAST_RUN_STATUS
    bool m_bSubFolders;
    int m_nMethod;        // SYNC_METHOD
    bool m_bReserved1;
    bool m_bRecycleBin;
    bool m_bReserved2;
    CString m_strIncludeFiles;
    CString m_strExcludeFiles;
    CString m_strIncludeFolders;
    CString m_strExcludeFolders;
    bool m_bDateFilter;
    bool m_bSizeFilter;
    int m_nDateMode;      // FILTER_MODE
    int m_nSizeMode;      // FILTER_MODE
    COleDateTime m_dtDate1;
    COleDateTime m_dtDate2;
    CString m_strSize1;
    CString m_strSize2;
    int m_nSizeUnit1;     // SIZE_UNIT
    int m_nSizeUnit2;     // SIZE_UNIT
    int m_nPowerAction;   // POWER_ACTION
    int m_nLogLevel;      // LOG_LEVEL

    std::vector<CScheduleInfo> m_arrSchedules;
    SYSTEMTIME m_stNextRun;  // all zero: no task has a next run

private:
    void StoreFields(CArchive& ar) const;
    // oldFormat: the previous version's fields 2 to 27 only.
    void LoadFields(CArchive& ar, bool oldFormat);
    CErrorInfo ReadFile(const std::wstring& path, bool oldFormat);
};

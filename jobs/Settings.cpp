#include "jobs/Settings.h"

#include "classlib/AfxFile.h"
#include "common/PathHelpers.h"
#include "common/ProgramFile.h"
#include "res/resource.h"

IMPLEMENT_SERIAL(CSettings, CObject, 1)

namespace {

DWORD OsError(const CFileException* e) { return e->m_lOsError == -1 ? 0 : static_cast<DWORD>(e->m_lOsError); }

// Beside the job file while a save writes it.
constexpr const wchar_t* kTempFileName = L"SyncJobSettings.tmp";

// Bools are written as 0 or 1 whatever byte they were read from.
void StoreBool(CArchive& ar, bool value) { ar << static_cast<BYTE>(value ? 1 : 0); }

}  // namespace

CSettings::CSettings()
    : m_nVersion(kFileFormat),
      m_nStatus(0),
      m_bSubFolders(false),
      m_nMethod(0),
      m_bReserved1(false),
      m_bRecycleBin(false),
      m_bReserved2(false),
      m_bDateFilter(false),
      m_bSizeFilter(false),
      m_nDateMode(0),
      m_nSizeMode(0),
      m_dtDate1(COleDateTime::GetCurrentTime()),
      m_dtDate2(m_dtDate1),
      m_nSizeUnit1(0),
      m_nSizeUnit2(0),
      m_nPowerAction(0),
      m_nLogLevel(0),
      m_stNextRun{}
{
}

bool CSettings::IsUsableJobName(const CString& name)
{
    if (name.IsEmpty() || name == L"." || name == L"..")
        return false;
    return name.FindOneOf(L"\\/:") < 0;
}

bool CSettings::IsPlainFolderName(const CString& name)
{
    if (!IsUsableJobName(name))
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] < 32 || wcschr(L"*?\"<>|", name[i]) != nullptr)
            return false;
    wchar_t last = name[name.GetLength() - 1];
    return last != L' ' && last != L'.';
}

void CSettings::StoreFields(CArchive& ar) const
{
    ar << static_cast<int>(kFileFormat);
    ar << m_strName << m_dtCreated << m_dtModified << m_dtLastRun;
    ar << m_strLeftFolder << m_strRightFolder << m_nStatus;
    StoreBool(ar, m_bSubFolders);
    ar << m_nMethod;
    StoreBool(ar, m_bReserved1);
    StoreBool(ar, m_bRecycleBin);
    StoreBool(ar, m_bReserved2);
    ar << m_strIncludeFiles << m_strExcludeFiles << m_strIncludeFolders << m_strExcludeFolders;
    StoreBool(ar, m_bDateFilter);
    StoreBool(ar, m_bSizeFilter);
    ar << m_nDateMode << m_nSizeMode << m_dtDate1 << m_dtDate2 << m_strSize1 << m_strSize2;
    ar << m_nSizeUnit1 << m_nSizeUnit2 << m_nPowerAction << m_nLogLevel;
}

void CSettings::LoadFields(CArchive& ar, bool oldFormat)
{
    if (!oldFormat)
        ar >> m_nVersion;
    // The name becomes a folder under the data folder: a name that is no plain folder name
    // would let a later save or deletion reach outside the job's own folder, or a run write
    // into the folder of another job ("Job." is the folder of "Job").
    CString name;
    ar >> name;
    if (!IsPlainFolderName(name))
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
    m_strName = name;
    ar >> m_dtCreated >> m_dtModified >> m_dtLastRun;
    ar >> m_strLeftFolder >> m_strRightFolder >> m_nStatus;
    ar >> m_bSubFolders >> m_nMethod >> m_bReserved1 >> m_bRecycleBin >> m_bReserved2;
    ar >> m_strIncludeFiles >> m_strExcludeFiles >> m_strIncludeFolders >> m_strExcludeFolders;
    ar >> m_bDateFilter >> m_bSizeFilter >> m_nDateMode >> m_nSizeMode >> m_dtDate1 >> m_dtDate2;
    ar >> m_strSize1 >> m_strSize2 >> m_nSizeUnit1 >> m_nSizeUnit2;
    if (oldFormat) {
        m_nPowerAction = 0;
        m_nLogLevel = 0;
    } else {
        ar >> m_nPowerAction >> m_nLogLevel;
    }
}

CErrorInfo CSettings::SerializeSettings(CArchive& ar)
{
    CErrorInfo result(0, 0);
    try {
        if (ar.IsStoring())
            StoreFields(ar);
        else
            LoadFields(ar, false);
    } catch (CArchiveException* e) {
        e->Delete();
        result.Set(ar.IsStoring() ? IDS_ERR_WRITE_JOB_FILE : IDS_ERR_READ_JOB_FILE, ar.m_strFileName.str(), 0);
    }
    return result;
}

CErrorInfo CSettings::ReadFile(const std::wstring& path, bool oldFormat)
{
    CErrorInfo result(0, 0);
    try {
        CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, 4096);
        if (oldFormat) {
            try {
                LoadFields(ar, true);
            } catch (CArchiveException* e) {
                e->Delete();
                result.Set(IDS_ERR_READ_JOB_FILE, ar.m_strFileName.str(), 0);
            }
        } else {
            result = SerializeSettings(ar);
        }
        ar.Close();
        file.Close();
    } catch (CFileException* e) {
        result.Set(IDS_ERR_LOAD_JOB_FILE, path, OsError(e));
        e->Delete();
    }
    return result;
}

CErrorInfo CSettings::Load(const std::wstring& path)
{
    CErrorInfo result = ReadFile(path, false);
    LoadScheduleInfo(m_strName, GetModulePath(false));
    return result;
}

CErrorInfo CSettings::LoadOldFormat(const CString& path) { return ReadFile(path.str(), true); }

CErrorInfo CSettings::Save()
{
    std::wstring folder = GetDataFolder() + L"\\" + m_strName.str();
    CErrorInfo result(0, 0);
    // "Job." is the folder of the job "Job", and "..." or an empty name reach the data folder
    // itself or the one above it: such a job would overwrite a file that is not its own.
    if (!IsPlainFolderName(m_strName)) {
        result.Set(IDS_ERR_CREATE_FOLDER, folder, ERROR_INVALID_NAME);
        return result;
    }
    result = CreateFolderPath(folder);
    if (!result.Succeeded())
        return result;
    std::wstring path = folder + L"\\" + kFileName;

    // The record goes into a file of its own beside the job file first; only a completely
    // written file replaces the job file, so a crash or a full disk never leaves a job file cut
    // short. That file always has the same name: a save that was killed leaves no more than
    // it, and the next save takes it over. It is held from its creation until it has become
    // the job file, shared only for reading and for the move, so that a second save at the
    // same time waits and never writes into it or moves it away.
    const std::wstring temp = folder + L"\\" + kTempFileName;
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD error = 0;
    for (int attempt = 0; attempt < 500; ++attempt) {
        h = CreateFileW(temp.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        error = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (error != ERROR_SHARING_VIOLATION)
            break;
        Sleep(10);
    }
    if (h == INVALID_HANDLE_VALUE) {
        result.Set(IDS_ERR_SAVE_JOB_FILE, path, error);
        return result;
    }
    CFile file(h);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        result = SerializeSettings(ar);
        ar.Close();
        file.Flush();
    } catch (CFileException* e) {
        result.Set(IDS_ERR_SAVE_JOB_FILE, path, OsError(e));
        e->Delete();
    }
    if (result.Succeeded()) {
        // Another instance that holds the job file with writing denied keeps it: the save fails
        // as opening the file for writing would.
        HANDLE held = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        error = held == INVALID_HANDLE_VALUE ? GetLastError() : 0;
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        if (error != 0 && error != ERROR_FILE_NOT_FOUND)
            result.Set(IDS_ERR_SAVE_JOB_FILE, path, error);
        else if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            result.Set(IDS_ERR_SAVE_JOB_FILE, path, GetLastError());
    }
    if (!result.Succeeded()) {
        // Gone when it is closed, before another save can have made a file of that name.
        FILE_DISPOSITION_INFO disposition{};
        disposition.DeleteFile = TRUE;
        SetFileInformationByHandle(file.m_hFile, FileDispositionInfo, &disposition, sizeof(disposition));
    }
    file.Abort();
    return result;
}

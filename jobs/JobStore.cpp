// The job store: the job folders under the data folder, their loading, deletion and renaming,
// and the import of the previous version's jobs.
#include "jobs/JobStore.h"

#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "classlib/AfxMessageBox.h"
#include "common/PathHelpers.h"
#include "common/ProgramFile.h"
#include "res/resource.h"
#include "schedule/JobTasks.h"

namespace {

const wchar_t kJobFileName[] = L"SyncJobSettings.snc";
const wchar_t kOldJobsFolder[] = L"\\Ombrix\\Quoril 1.2\\";

// A FindFirstFileW search, closed when it goes out of scope.
class CFindSearch {
public:
    explicit CFindSearch(const std::wstring& pattern) : m_hFind(FindFirstFileW(pattern.c_str(), &m_data)) {}
    ~CFindSearch()
    {
        if (m_hFind != INVALID_HANDLE_VALUE)
            FindClose(m_hFind);
    }
    CFindSearch(const CFindSearch&) = delete;
    CFindSearch& operator=(const CFindSearch&) = delete;

    bool Found() const { return m_hFind != INVALID_HANDLE_VALUE; }
    bool Next() { return FindNextFileW(m_hFind, &m_data) != FALSE; }
    std::wstring Name() const { return m_data.cFileName; }
    bool IsDots() const
    {
        const wchar_t* n = m_data.cFileName;
        return n[0] == L'.' && (n[1] == 0 || (n[1] == L'.' && n[2] == 0));
    }

private:
    WIN32_FIND_DATAW m_data{};
    HANDLE m_hFind;
};

bool EqualIgnoringCase(const CString& a, const CString& b)
{
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

std::wstring JobFolder(const CString& name)
{
    return GetDataFolder() + L"\\" + name.str();
}

// The shell's operations take lists of paths that end with two zero characters.
std::wstring PathList(const std::wstring& path)
{
    std::wstring list = path;
    list.push_back(L'\0');
    return list;
}

int ShellRename(const std::wstring& from, const std::wstring& to)
{
    std::wstring source = PathList(from);
    std::wstring target = PathList(to);
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_RENAME;
    op.pFrom = source.c_str();
    op.pTo = target.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
    return SHFileOperationW(&op);
}

// Some shells refuse to rename a folder to a name that differs only in letter case, because
// the target "exists" already (it is the source). Going through a free temporary name gives
// the new spelling; when the second step fails, the folder gets its old name back.
int RenameThroughFreeName(const std::wstring& from, const std::wstring& to, int directResult)
{
    std::wstring temporary;
    for (int n = 1;; ++n) {
        temporary = from + L".rename-" + std::to_wstring(n);
        if (GetFileAttributesW(temporary.c_str()) == INVALID_FILE_ATTRIBUTES)
            break;
    }
    if (ShellRename(from, temporary) != 0)
        return directResult;
    int result = ShellRename(temporary, to);
    if (result != 0)
        ShellRename(temporary, from);
    return result;
}

CString ResultText(const CErrorInfo& info)
{
    return CString(info.m_szMessage);
}

}  // namespace

CErrorInfo LoadJobByName(const CString& name, CSettings& job)
{
    const std::wstring path = JobFolder(name) + L"\\" + kJobFileName;
    // The name comes from a command line or another instance's notice: anything but a plain
    // folder name could reach a job file outside the job's own folder.
    if (!CSettings::IsPlainFolderName(name)) {
        CErrorInfo refused(0, 0);
        refused.Set(IDS_ERR_LOAD_JOB_FILE, path, ERROR_INVALID_NAME);
        return refused;
    }
    return job.Load(path);
}

CErrorInfo LoadAllJobs(std::vector<CSettings>& jobs)
{
    jobs.clear();
    CErrorInfo result(0, 0);
    const std::wstring dataFolder = GetDataFolder();
    CFindSearch entries(dataFolder + L"\\*.*");
    if (!entries.Found())
        return result;
    do {
        if (entries.IsDots())
            continue;
        const std::wstring folder = dataFolder + L"\\" + entries.Name();
        CFindSearch jobFiles(folder + L"\\*.snc");
        if (!jobFiles.Found())
            continue;
        CSettings job;
        result = job.Load(folder + L"\\" + jobFiles.Name());
        if (result.m_nMessageId != 0)
            AfxMessageBox(ResultText(result), MB_OK);
        else
            jobs.push_back(job);
    } while (entries.Next());
    return result;
}

CErrorInfo DeleteJobFolder(const CSettings& job, bool toRecycleBin)
{
    CErrorInfo result(0, 0);
    // The folder is made from the job's name; anything but a plain name would hand the shell
    // the data folder itself or a folder outside it.
    if (!CSettings::IsPlainFolderName(job.m_strName)) {
        result.Set(IDS_ERR_DELETE_JOB_FOLDER, job.m_strName.str(), ERROR_INVALID_NAME);
        return result;
    }
    // The tasks go first: a job whose tasks could not all be deleted is kept whole, so that the
    // user still sees it and the tasks left, rather than tasks that go on starting a job that
    // no longer exists.
    const HRESULT tasksResult = DeleteJobTasks(job.m_strName, GetModulePath(false));
    if (tasksResult != S_OK) {
        result.Set(IDS_ERR_DELETE_JOB_TASKS, job.m_strName.str(), static_cast<DWORD>(tasksResult));
        return result;
    }
    std::wstring source = PathList(JobFolder(job.m_strName));
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = source.c_str();
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION;
    if (toRecycleBin)
        op.fFlags |= FOF_ALLOWUNDO;
    int shellResult = SHFileOperationW(&op);
    if (shellResult != 0)
        result.Set(IDS_ERR_DELETE_JOB_FOLDER, job.m_strName.str(), static_cast<DWORD>(shellResult));
    return result;
}

CErrorInfo RenameJobFolder(const CString& newName, const CString& oldName)
{
    CErrorInfo result(0, 0);
    if (newName == oldName)
        return result;
    if (!CSettings::IsPlainFolderName(newName) || !CSettings::IsPlainFolderName(oldName)) {
        result.Set(IDS_ERR_RENAME_JOB_FOLDER, oldName.str(), ERROR_INVALID_NAME);
        return result;
    }
    const std::wstring from = JobFolder(oldName);
    const std::wstring to = JobFolder(newName);
    int shellResult = ShellRename(from, to);
    if (shellResult != 0 && EqualIgnoringCase(newName, oldName))
        shellResult = RenameThroughFreeName(from, to, shellResult);
    if (shellResult != 0)
        result.Set(IDS_ERR_RENAME_JOB_FOLDER, oldName.str(), static_cast<DWORD>(shellResult));
    return result;
}

CErrorInfo RenameJob(const CString& newName, const CString& oldName)
{
    CErrorInfo result(0, 0);
    if (newName == oldName)
        return result;
    result = RenameJobFolder(newName, oldName);
    if (result.m_nMessageId != 0)
        return result;
    auto tasksResult = RenameJobTasks(newName, oldName, GetModulePath(false));
    if (tasksResult != 0)
        result.Set(IDS_ERR_RENAME_JOB_TASKS, std::wstring(), static_cast<DWORD>(tasksResult));
    return result;
}

bool ImportOldJobs(bool checkOnly)
{
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    const std::wstring base = std::wstring(appData) + kOldJobsFolder;
    CFindSearch entries(base + L"*.*");
    if (!entries.Found())
        return false;
    bool found = false;
    do {
        if (entries.IsDots())
            continue;
        CFindSearch jobFiles(base + entries.Name() + L"\\*.snc");
        if (!jobFiles.Found())
            continue;
        found = true;
        if (checkOnly)
            continue;
        CSettings job;
        CErrorInfo result = job.LoadOldFormat(CString(base + entries.Name() + L"\\" + jobFiles.Name()));
        if (result.m_nMessageId == 0)
            result = job.Save();
        if (result.m_nMessageId != 0)
            AfxMessageBox(ResultText(result), MB_OK);
    } while (entries.Next());
    return found;
}

bool OfferImportOldJobs()
{
    if (!ImportOldJobs(true))
        return false;
    if (AfxMessageBox(L"There are old sync jobs created using Quoril 1.2, do you want to import it to this version?",
                      MB_YESNO) != IDYES)
        return false;
    ImportOldJobs(false);
    AfxMessageBox(L"Importing jobs to new version has finished", MB_OK);
    return true;
}

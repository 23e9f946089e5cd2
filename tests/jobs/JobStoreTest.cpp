// The job store on a data folder of the test's own: loading one or all jobs, deleting and
// renaming a job's folder with its scheduled tasks, importing the previous version's jobs and
// listing a job's run logs.
#include <gtest/gtest.h>

#include <windows.h>
#include <initguid.h>
#include <mstask.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "classlib/AfxArchive.h"
#include "classlib/AfxFile.h"
#include "classlib/AfxMessageBox.h"
#include "common/PathHelpers.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "jobs/JobStore.h"
#include "jobs/LogFileEntry.h"
#include "jobs/Settings.h"
#include "res/resource.h"
#include "schedule/JobTasks.h"
#include "tests/support/CaseNames.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestFolders.h"

namespace {

using testsupport::PathExists;
using testsupport::ReadFileBytes;
using testsupport::ReadTree;
using testsupport::TreeEntry;

// Runs the job store against real folders, job files and scheduled tasks rather than fakes. The
// common fixture moves the application-data folder to a scratch folder, records and answers the
// message boxes, and puts both back afterwards. A test typically saves jobs, calls a store
// function and then checks the returned error record together with the folder tree, the recorded
// boxes and the tasks. Tests that need scheduled tasks make a separate helper object, which
// deletes its tasks when the test ends. Parameterised fixtures derived from the common one repeat
// the same steps over bad names, rename cases, answers and log names.
struct ShownBox {
    std::wstring text;
    // The flags the box was called with. Tests mask them with 0xF, which keeps the button set
    // (MB_OK is 0, MB_YESNO is 4) and drops the icon bits.
    UINT type;
};

// A name no other test process uses, so that scheduled tasks and trash items never clash.
std::wstring UniqueName(const std::wstring& stem)
{
    // The counter separates names within one process, where the process id stays the same: in
    // process 1234 the first two calls, with "Old" and "Taken", give "Old 1234-1" and "Taken
    // 1234-2".
    static std::atomic<unsigned> counter{0};
    return stem + L" " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
}

// Returns void because ASSERT_TRUE leaves the function by a plain return. A failure is recorded
// for the running test and ends this helper, not its caller.
void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes)) << "cannot write the file";
}

void MakeFolder(const std::wstring& path)
{
    // Creates missing parents as well, so a test can ask for a job's Logs folder before the job's
    // own folder exists.
    SHCreateDirectoryExW(nullptr, path.c_str(), nullptr);
}

// Compares path, kind and size position by position, which shows that nothing appeared, vanished
// or moved. It does not look at contents; the import tests compare bytes through OldFiles()
// instead.
bool SameTree(const std::vector<TreeEntry>& a, const std::vector<TreeEntry>& b)
{
    // Must come first: the loop indexes both lists by the length of the first.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].path != b[i].path || a[i].folder != b[i].folder || a[i].size != b[i].size)
            return false;
    return true;
}

std::vector<std::wstring> JobNames(const std::vector<CSettings>& jobs)
{
    std::vector<std::wstring> names;
    for (const CSettings& job : jobs)
        names.push_back(job.m_strName.str());
    // Sorted so that the tests do not depend on the order in which the store finds the folders.
    std::sort(names.begin(), names.end());
    return names;
}

// Scheduled tasks made the way the program makes them: the program (here the test program) in
// double quotes, the job's name in double quotes in the parameters. Every task made here is
// removed at the end.
class TestTasks {
public:
    TestTasks()
    {
        // COM has to be started on this thread before the scheduler object can be created; the
        // destructor ends it again.
        CoInitialize(nullptr);
        // A failed creation leaves the pointer null, which is what Usable() reports. Tests assert
        // that before they make a task, because Create() and Parameters() use the pointer
        // unchecked.
        CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskScheduler,
                         reinterpret_cast<void**>(&m_scheduler));
    }
    ~TestTasks()
    {
        // The order matters: tasks are deleted while the scheduler is still held, then it is
        // released, and only then is COM closed, since releasing an in-process object after that
        // could call into an unloaded library.
        if (m_scheduler) {
            // The list may hold names whose task is already gone (deleted or renamed by the code
            // under test) or the same name twice. ExistingTasks() gives an empty list for those,
            // so nothing is deleted a second time.
            for (const std::wstring& name : m_made)
                for (const std::wstring& existing : ExistingTasks(name))
                    m_scheduler->Delete(existing.c_str());
            m_scheduler->Release();
        }
        CoUninitialize();
    }

    bool Usable() const { return m_scheduler != nullptr; }

    // A task of the job; 'stem' names the task (its name holds the job's name, as the program's
    // task names do).
    std::wstring Create(const std::wstring& jobName)
    {
        // The job's name is the tail of the task's name, so renaming a job has to move its task
        // too. The rename tests build the expected new task name with this same prefix.
        std::wstring taskName = L"QuorilStoreTest - " + jobName;
        ITask* task = nullptr;
        // Makes the task in memory only; it reaches the Tasks folder with the Save call further
        // down.
        HRESULT hr = m_scheduler->NewWorkItem(taskName.c_str(), CLSID_CTask, IID_ITask,
                                              reinterpret_cast<IUnknown**>(&task));
        EXPECT_HRESULT_SUCCEEDED(hr) << "the task cannot be made";
        // The EXPECT above records the failure but does not leave the function, so the null task
        // pointer has to be kept from use here.
        if (FAILED(hr))
            return taskName;
        std::wstring application = L"\"" + GetModulePath(false).str() + L"\"";
        // For a job "Kept 1234-2" this gives -j "Kept 1234-2", quotes included. Tests compare the
        // whole text to see which job a task belongs to.
        std::wstring parameters = L"-j \"" + jobName + L"\"";
        task->SetApplicationName(application.c_str());
        task->SetParameters(parameters.c_str());
        task->SetWorkingDirectory(testsupport::OutFolder().c_str());
        ITaskTrigger* trigger = nullptr;
        WORD index = 0;
        if (SUCCEEDED(task->CreateTrigger(&index, &trigger))) {
            TASK_TRIGGER t{};
            // The scheduler reads the structure by this size, so it has to be filled in before
            // SetTrigger.
            t.cbTriggerSize = sizeof t;
            // A single start on 1 January 2030 at 03:00. It gives the task a real schedule to be
            // read back without starting the program during a test run before then.
            t.wBeginYear = 2030;
            t.wBeginMonth = 1;
            t.wBeginDay = 1;
            t.wStartHour = 3;
            t.TriggerType = TASK_TIME_TRIGGER_ONCE;
            trigger->SetTrigger(&t);
            trigger->Release();
        }
        IPersistFile* file = nullptr;
        task->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
        // A null file name saves the task under the name NewWorkItem gave it. Program, parameters
        // and trigger are all set before this, so the file is written complete.
        EXPECT_HRESULT_SUCCEEDED(file->Save(nullptr, TRUE));
        file->Release();
        task->Release();
        // Recorded only after the save, when there is something to clean up.
        m_made.push_back(taskName);
        // The code under test deletes or renames this task next, and could fail on a file that
        // another process still holds open.
        WaitUntilFree(taskName);
        return taskName;
    }

    // Remember a task made by the code under test (a renamed one), so that it is removed too.
    void Adopt(const std::wstring& taskName) { m_made.push_back(taskName); }

    // The parameters of the task, or nothing when there is no such task.
    std::optional<std::wstring> Parameters(const std::wstring& taskName)
    {
        // The task's file decides whether the task exists. Tests can so tell a deleted task (no
        // value) from one that carries the wrong parameters (a text).
        if (!PathExists(TaskFile(taskName)))
            return std::nullopt;
        ITask* task = nullptr;
        if (FAILED(m_scheduler->Activate(taskName.c_str(), IID_ITask, reinterpret_cast<IUnknown**>(&task))))
            return std::nullopt;
        LPWSTR parameters = nullptr;
        std::wstring result;
        if (SUCCEEDED(task->GetParameters(&parameters))) {
            // Copied before the buffer is freed: the scheduler allocates the text and the caller
            // has to release it with CoTaskMemFree.
            result = parameters;
            CoTaskMemFree(parameters);
        }
        task->Release();
        return result;
    }

private:
    // The scheduler interface used here keeps each task as a .job file in the Tasks folder below
    // the Windows folder, for example C:\Windows\Tasks\QuorilStoreTest - Kept 1234-2.job.
    static std::wstring TaskFile(const std::wstring& taskName)
    {
        wchar_t windows[MAX_PATH] = {};
        GetWindowsDirectoryW(windows, MAX_PATH);
        return std::wstring(windows) + L"\\Tasks\\" + taskName + L".job";
    }

    // The scheduler's own service may still be reading a task file that was just written.
    static void WaitUntilFree(const std::wstring& taskName)
    {
        // Up to 100 tries with 50 ms between them, about five seconds in total. After that it
        // returns without an error and the test goes on.
        for (int attempt = 0; attempt < 100; ++attempt) {
            // Share mode 0 asks for the file alone, so the open fails as long as anyone else has
            // it open.
            HANDLE h = CreateFileW(TaskFile(taskName).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
            if (h != INVALID_HANDLE_VALUE) {
                CloseHandle(h);
                return;
            }
            Sleep(50);
        }
    }

    // Gives one name or none, which lets the destructor loop over the result without a separate
    // check.
    std::vector<std::wstring> ExistingTasks(const std::wstring& taskName)
    {
        std::vector<std::wstring> names;
        if (PathExists(TaskFile(taskName)))
            names.push_back(taskName);
        return names;
    }

    // Holds one reference from construction to destruction; null when the scheduler cannot be
    // used.
    ITaskScheduler* m_scheduler = nullptr;
    // Names to remove at the end, both made by Create() and handed over through Adopt().
    std::vector<std::wstring> m_made;
};

// A data folder of the test's own (the shell's application-data folder is moved for the
// test), message boxes recorded and answered, and the test's scheduled tasks.
class JobStore : public testing::Test {
protected:
    void SetUp() override
    {
        m_appDataRoot = testsupport::NewScratchFolder(L"store");
        // Has to be in place before GetDataFolder() is asked below, so that the answer lies in the
        // scratch folder.
        m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_appDataRoot + L"\\AppData");
        ASSERT_TRUE(m_appData->Active()) << "the application-data folder cannot be moved for the test";
        m_dataFolder = GetDataFolder();
        // Never let a test work on a real user's jobs.
        ASSERT_EQ(m_dataFolder.rfind(m_appData->Folder() + L"\\Ombrix\\", 0), 0u) << m_dataFolder;
        // Answers at once, so no test waits for a user. The hook holds a pointer to this fixture,
        // which is why TearDown has to put the earlier hook back before the fixture is destroyed.
        m_previousHook = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
            m_boxes.push_back({text.str(), type});
            return m_answer;
        });
    }

    void TearDown() override
    {
        AfxSetMessageBoxHook(m_previousHook);
        // The redirection ends before the scratch tree that it points into is removed.
        m_appData.reset();
        testsupport::RemoveTree(m_appDataRoot);
    }

    std::wstring JobFolder(const std::wstring& name) const { return m_dataFolder + L"\\" + name; }
    std::wstring JobFile(const std::wstring& name) const { return JobFolder(name) + L"\\SyncJobSettings.snc"; }

    // Saves through the real CSettings::Save, so folder and file get the form the store expects.
    // It returns a value and therefore checks with EXPECT; ASSERT needs a void function.
    CSettings SaveJob(const std::wstring& name, const std::wstring& left = L"C:\\Left")
    {
        CSettings job;
        job.m_strName = name;
        job.m_strLeftFolder = left;
        job.m_strRightFolder = L"C:\\Right";
        CErrorInfo saved = job.Save();
        EXPECT_EQ(saved.m_nMessageId, 0) << saved.m_szMessage;
        return job;
    }

    // The previous version's job folder: below the application-data folder, never changed.
    std::wstring OldJobsFolder() const { return m_appData->Folder() + L"\\Ombrix\\Quoril 1.2"; }

    // A job file in the previous version's form: the current form without its leading format
    // word and without the power action and log level at its end.
    void WriteOldJob(const std::wstring& path, const std::wstring& name, const std::wstring& left)
    {
        CSettings job;
        job.m_strName = name;
        job.m_strLeftFolder = left;
        job.m_strRightFolder = L"D:\\Old right";
        job.m_nMethod = 6;
        // Power action and log level are deliberately not 0. Both are cut off below, so an import
        // that yields 0 for them shows that nothing was taken from these values.
        job.m_nPowerAction = 3;
        job.m_nLogLevel = 1;
        std::wstring scratch = m_appDataRoot + L"\\current-form.snc";
        {
            CFile file(scratch.c_str(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store, 4096);
            CErrorInfo stored = job.SerializeSettings(ar);
            ASSERT_EQ(stored.m_nMessageId, 0);
            // The archive buffers up to 4096 bytes and writes the rest on Close, so it has to be
            // closed before the file is.
            ar.Close();
            file.Close();
        }
        std::string bytes = ReadFileBytes(scratch);
        DeleteFileW(scratch.c_str());
        // Keeps the subtraction below from wrapping around: with fewer than 12 bytes the unsigned
        // length would become huge.
        ASSERT_GT(bytes.size(), 12u);
        MakeFolder(path.substr(0, path.rfind(L'\\')));
        // Drops the 4-byte format word in front and the two 4-byte numbers at the end, 12 bytes
        // together. Of a 200-byte file, the 188 bytes from offset 4 to 191 remain.
        WriteBytes(path, bytes.substr(4, bytes.size() - 12));
    }

    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    std::wstring m_appDataRoot;
    std::wstring m_dataFolder;
    std::vector<ShownBox> m_boxes;
    // The button reported for every box in a test. A test that needs another answer sets it before
    // calling the store.
    int m_answer = IDOK;
    AfxMessageBoxHook m_previousHook;
};

// ---- loading

TEST_F(JobStore, LoadAllJobsListsTheGoodJobsAndShowsADamagedOneOnce)
{
    SaveJob(L"Photos");
    SaveJob(L"Music");
    MakeFolder(JobFolder(L"Damaged"));
    // Three bytes are too few even for the 4-byte format word at the start of a job file. The
    // length is given because the literal would otherwise end at its first zero byte.
    WriteBytes(JobFile(L"Damaged"), std::string("\x00\x00\x00", 3));
    // From here on, entries that must be passed over without a box: a plain file beside the job
    // folders, an empty folder, and a folder with files but no job file.
    WriteBytes(m_dataFolder + L"\\notes.txt", "a plain file in the data folder");
    MakeFolder(JobFolder(L"Empty"));
    MakeFolder(JobFolder(L"No job file"));
    WriteBytes(JobFolder(L"No job file") + L"\\readme.txt", "not a job");

    CSettings probe;
    // The expected text comes from loading the damaged file directly, so the test does not depend
    // on its wording or language.
    const std::wstring damagedText = probe.Load(JobFile(L"Damaged")).m_szMessage;
    ASSERT_FALSE(damagedText.empty());

    // The second round shows that loading starts afresh: the list is replaced, not extended, and
    // the damaged job is reported again.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        m_boxes.clear();
        std::vector<CSettings> jobs(3);  // whatever was in the list goes
        LoadAllJobs(jobs);
        EXPECT_EQ(JobNames(jobs), (std::vector<std::wstring>{L"Music", L"Photos"}));
        ASSERT_EQ(m_boxes.size(), 1u) << "the damaged job is shown once, nothing else";
        EXPECT_EQ(m_boxes[0].text, damagedText);
        EXPECT_EQ(m_boxes[0].type & 0xF, static_cast<UINT>(MB_OK));
    }
}

TEST_F(JobStore, LoadAllJobsReadsTheFirstJobFileOfAFolderWhateverItsName)
{
    SaveJob(L"Original");
    // Only the file changes its name and the folder stays, so the loader cannot rely on the fixed
    // name SyncJobSettings.snc.
    MoveFileW(JobFile(L"Original").c_str(), (JobFolder(L"Original") + L"\\renamed.snc").c_str());
    std::vector<CSettings> jobs;
    CErrorInfo result = LoadAllJobs(jobs);
    EXPECT_EQ(result.m_nMessageId, 0);
    EXPECT_EQ(JobNames(jobs), (std::vector<std::wstring>{L"Original"}));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(JobStore, AnEmptyOrMissingDataFolderGivesNoJobs)
{
    // Starts with two entries to show that the list is emptied even when there is nothing to load.
    // The first call runs before the test makes the data folder, the second with the folder there
    // but empty.
    std::vector<CSettings> jobs(2);
    EXPECT_EQ(LoadAllJobs(jobs).m_nMessageId, 0);
    EXPECT_TRUE(jobs.empty());
    MakeFolder(m_dataFolder);
    jobs.resize(1);
    EXPECT_EQ(LoadAllJobs(jobs).m_nMessageId, 0);
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(JobStore, AJobFolderRenamedOutsideLoadsUnderItsStoredName)
{
    SaveJob(L"Stored name", L"C:\\Stored");
    ASSERT_TRUE(MoveFileW(JobFolder(L"Stored name").c_str(), JobFolder(L"Folder name").c_str()));
    std::vector<CSettings> jobs;
    LoadAllJobs(jobs);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].m_strName, L"Stored name");
    EXPECT_EQ(jobs[0].m_strLeftFolder, L"C:\\Stored");

    CSettings byName;
    // Loading by name goes by the folder's name, not the stored one. No folder is called "Stored
    // name" any more, so the load fails although LoadAllJobs has just found the job.
    CErrorInfo result = LoadJobByName(L"Stored name", byName);
    EXPECT_EQ(result.m_nMessageId, 2002);
    EXPECT_EQ(result.m_dwError, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_NE(std::wstring(result.m_szMessage).find(JobFile(L"Stored name")), std::wstring::npos);
    EXPECT_TRUE(m_boxes.empty()) << "loading one job shows nothing";
}

TEST_F(JobStore, LoadJobByNameReadsTheJobAndItsTasks)
{
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    const std::wstring name = UniqueName(L"Loaded");
    SaveJob(name, L"E:\\Loaded left");
    tasks.Create(name);
    CSettings job;
    CErrorInfo result = LoadJobByName(name.c_str(), job);
    ASSERT_EQ(result.m_nMessageId, 0) << result.m_szMessage;
    EXPECT_EQ(job.m_strName.str(), name);
    EXPECT_EQ(job.m_strLeftFolder, L"E:\\Loaded left");
    // The job was saved before the task was made, so this one schedule can only come from the
    // scheduler, not from the job file.
    EXPECT_EQ(job.m_arrSchedules.size(), 1u);
}

// ---- deleting

// Names reach LoadJobByName from other running instances' notices and from command lines: a
// name that is not a plain folder name must not read a job file outside the job's own folder.
class LoadJobWithoutPlainName : public JobStore, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(LoadJobWithoutPlainName, ReadsNothingAndReports2002)
{
    SaveJob(L"Outside", L"C:\\Outside left");
    // Puts a readable job beside the data folder, where "..\Outside" is meant to lead. Without it,
    // a name that was wrongly followed would also fail, and the test would prove nothing.
    ASSERT_TRUE(MoveFileW(JobFolder(L"Outside").c_str(), (m_appData->Folder() + L"\\Ombrix\\Outside").c_str()));
    MakeFolder(m_dataFolder + L"\\Sub");

    CSettings job;
    job.m_strName = L"Untouched";
    CErrorInfo result = LoadJobByName(GetParam(), job);
    EXPECT_EQ(result.m_nMessageId, 2002);
    // This code, and not ERROR_PATH_NOT_FOUND, shows that the name itself was refused before any
    // folder was looked for.
    EXPECT_EQ(result.m_dwError, static_cast<DWORD>(ERROR_INVALID_NAME));
    EXPECT_EQ(job.m_strName, L"Untouched") << "no job file was read";
    EXPECT_TRUE(m_boxes.empty());
}

// Besides the climbing paths, these are names that Windows resolves to something else: an empty
// name or "." to the data folder itself, ".." to its parent, "Outside." to "Outside" because
// trailing dots are dropped, and "C:" to a drive.
INSTANTIATE_TEST_SUITE_P(Names, LoadJobWithoutPlainName,
                         testing::Values(L"..\\Outside", L"Sub\\..\\..\\Outside", L"../Outside", L"", L".", L"..",
                                         L"Outside.", L"C:"));

// The parameter is true for the recycle bin and false for deleting for good.
class DeleteJob : public JobStore, public testing::WithParamInterface<bool> {};

TEST_P(DeleteJob, RemovesTheWholeFolderAndTheJobsTasksOnly)
{
    const bool toRecycleBin = GetParam();
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    const std::wstring gone = UniqueName(L"Gone");
    const std::wstring kept = UniqueName(L"Kept");
    CSettings job = SaveJob(gone);
    SaveJob(kept);
    MakeFolder(JobFolder(gone) + L"\\Logs");
    // A file in a subfolder, to show that the folder goes with everything below it and not just
    // the job file.
    WriteBytes(JobFolder(gone) + L"\\Logs\\20060131235959.htm", "log");
    const std::wstring goneTask = tasks.Create(gone);
    const std::wstring keptTask = tasks.Create(kept);
    const std::wstring trash = testsupport::TrashFilesFolder();
    // The recycle bin names an item after its record in "info": a record left by an earlier
    // run of a process with the same id (Wine gives the same few ids again) would make the
    // deleted folder land under another name.
    const auto forgetTrashed = [&] {
        testsupport::RemoveTree(trash + L"\\" + gone);
        DeleteFileW((trash + L"\\..\\info\\" + gone + L".trashinfo").c_str());
    };
    // Run before the deletion for leftovers of earlier runs, and again at the end so that this run
    // leaves nothing in the bin.
    forgetTrashed();

    CErrorInfo result = DeleteJobFolder(job, toRecycleBin);
    EXPECT_EQ(result.m_nMessageId, 0) << result.m_szMessage;
    EXPECT_FALSE(PathExists(JobFolder(gone)));
    EXPECT_TRUE(PathExists(JobFile(kept)));
    // One comparison serves both parameter values: the log must be in the bin when the bin was
    // asked for, and must not be there otherwise.
    EXPECT_EQ(PathExists(trash + L"\\" + gone + L"\\Logs\\20060131235959.htm"), toRecycleBin)
        << "to the recycle bin, logs included, only when asked";
    EXPECT_FALSE(tasks.Parameters(goneTask).has_value()) << "the job's task goes with it";
    EXPECT_TRUE(tasks.Parameters(keptTask).has_value()) << "another job's task stays";
    EXPECT_TRUE(m_boxes.empty());
    forgetTrashed();
}

INSTANTIATE_TEST_SUITE_P(ToRecycleBinOrForGood, DeleteJob, testing::Bool());

TEST_F(JobStore, DeletingAJobWhoseFolderIsGoneReportsItAndStillRemovesItsTasks)
{
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    const std::wstring name = UniqueName(L"Vanished");
    CSettings job;
    // Set by hand and not saved, so the job has a task but no folder.
    job.m_strName = name;
    MakeFolder(m_dataFolder);
    const std::wstring task = tasks.Create(name);

    CErrorInfo result = DeleteJobFolder(job, true);
    EXPECT_EQ(result.m_nMessageId, 2004);
    EXPECT_NE(result.m_dwError, 0u);
    EXPECT_NE(std::wstring(result.m_szMessage).find(name), std::wstring::npos) << "the message names the job";
    // Removing the tasks does not depend on the folder: they go even though the call reports 2004.
    EXPECT_FALSE(tasks.Parameters(task).has_value());
}

TEST_F(JobStore, AJobWhoseTasksCannotAllBeDeletedIsKeptAndNamedInTheMessage)
{
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    const std::wstring name = UniqueName(L"Stuck");
    SaveJob(name);
    const std::wstring task = tasks.Create(name);
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::wstring taskFile = std::wstring(windows) + L"\\Tasks\\" + task + L".job";
    ASSERT_TRUE(SetFileAttributesW(taskFile.c_str(), FILE_ATTRIBUTE_READONLY));

    CSettings job;
    job.m_strName = name;
    CErrorInfo result = DeleteJobFolder(job, false);
    SetFileAttributesW(taskFile.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_DELETE_JOB_TASKS);
    EXPECT_NE(result.m_dwError, 0u);
    EXPECT_NE(std::wstring(result.m_szMessage).find(name), std::wstring::npos) << "the message names the job";
    EXPECT_TRUE(PathExists(JobFile(name))) << "the job is kept while a task of it is left";
    EXPECT_TRUE(tasks.Parameters(task).has_value());
    EXPECT_TRUE(m_boxes.empty());
}

// Only a job's own folder is ever deleted. A name that is empty or not a plain folder name
// would hand the shell the data folder itself, or a folder outside it or of another job.
class DeleteJobWithoutPlainName : public JobStore, public testing::WithParamInterface<const wchar_t*> {};

TEST_P(DeleteJobWithoutPlainName, DeletesNothingAndReports2004)
{
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    // Jobs and folders that the bad names could reach, so that a wrong deletion would show up in
    // the tree comparison.
    SaveJob(L"One");
    SaveJob(L"Job");
    MakeFolder(m_appData->Folder() + L"\\Ombrix\\Outside");
    MakeFolder(m_dataFolder + L"\\Sub");
    const std::wstring otherJob = UniqueName(L"Other");
    SaveJob(otherJob);
    const std::wstring otherTask = tasks.Create(otherJob);
    // Taken of the whole application-data folder, not only the data folder, because names such as
    // "..\Outside" would do their damage outside it.
    const auto before = ReadTree(m_appData->Folder());

    CSettings job;
    job.m_strName = GetParam();
    // The name has to be refused on both ways of deleting. The same tree is used for both, as
    // neither call may change it.
    for (bool toRecycleBin : {true, false}) {
        CErrorInfo result = DeleteJobFolder(job, toRecycleBin);
        EXPECT_EQ(result.m_nMessageId, 2004);
        EXPECT_NE(result.m_dwError, 0u);
    }
    EXPECT_TRUE(SameTree(ReadTree(m_appData->Folder()), before)) << "nothing was deleted";
    EXPECT_TRUE(tasks.Parameters(otherTask).has_value()) << "no task was deleted either";
}

// Some of these would hit existing jobs: "One\" and "\One" lead to job One, "Job." and "Job " to
// Job because Windows drops trailing dots and spaces, and "*" and "On?" are patterns that the
// shell's file operations expand.
INSTANTIATE_TEST_SUITE_P(Names, DeleteJobWithoutPlainName,
                         testing::Values(L"", L".", L"..", L"..\\Outside", L"Sub\\..", L"..\\..", L"One\\",
                                         L"\\One", L"a/b", L"C:", L"Job.", L"Job ", L"*", L"On?"));

// ---- renaming

TEST_F(JobStore, RenameJobWithEqualNamesTouchesNothing)
{
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    const std::wstring name = UniqueName(L"Same");
    SaveJob(name);
    const std::wstring task = tasks.Create(name);
    const auto before = ReadTree(m_dataFolder);
    EXPECT_EQ(RenameJob(name.c_str(), name.c_str()).m_nMessageId, 0);
    // The folder-only function has to treat equal names as success too. Renaming to a name that is
    // already taken would otherwise be error 2005.
    EXPECT_EQ(RenameJobFolder(name.c_str(), name.c_str()).m_nMessageId, 0);
    EXPECT_TRUE(SameTree(ReadTree(m_dataFolder), before));
    EXPECT_EQ(tasks.Parameters(task), L"-j \"" + name + L"\"");
}

struct RenameCase {
    // Becomes part of the test's name through CaseNameFromWhat().
    const char* what;
    const wchar_t* oldStem;
    const wchar_t* newStem;
};

class RenameJobTo : public JobStore, public testing::WithParamInterface<RenameCase> {};

TEST_P(RenameJobTo, MovesTheFolderAndTheTasksToTheNewName)
{
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    // Both names get the same suffix, for example " 1234-5", so they differ in the stem alone.
    // With two separate suffixes, the cases that change only the letter case would become ordinary
    // renames.
    const std::wstring suffix = UniqueName(L"");
    const std::wstring oldName = GetParam().oldStem + suffix;
    const std::wstring newName = GetParam().newStem + suffix;
    SaveJob(oldName, L"C:\\Renamed left");
    WriteBytes(JobFolder(oldName) + L"\\Logs.txt", "kept");
    const std::wstring oldTask = tasks.Create(oldName);
    const std::wstring newTask = L"QuorilStoreTest - " + newName;
    // Handed over before the rename, so that the new task is removed even if an assertion ends the
    // test early.
    tasks.Adopt(newTask);

    // The new name comes first and the old one second, here and in RenameJobFolder.
    CErrorInfo result = RenameJob(newName.c_str(), oldName.c_str());
    ASSERT_EQ(result.m_nMessageId, 0) << result.m_szMessage << " (" << std::hex << result.m_dwError << ")";
    // Reads the spelling from the folder listing. PathExists would not do, because Windows finds
    // the folder under either letter case.
    std::vector<std::wstring> names = testsupport::FolderEntryNames(m_dataFolder);
    EXPECT_EQ(names, std::vector<std::wstring>{newName}) << "the folder is spelled the new way";
    EXPECT_EQ(ReadFileBytes(JobFolder(newName) + L"\\Logs.txt"), "kept");
    CSettings loaded;
    EXPECT_EQ(LoadJobByName(newName.c_str(), loaded).m_nMessageId, 0);
    EXPECT_EQ(loaded.m_strLeftFolder, L"C:\\Renamed left");
    EXPECT_EQ(tasks.Parameters(newTask), L"-j \"" + newName + L"\"") << "the task names the job's new name";
}

INSTANTIATE_TEST_SUITE_P(Names, RenameJobTo,
                         testing::Values(RenameCase{"another name", L"Before", L"After"},
                                         RenameCase{"letter case only", L"Case job", L"CASE JOB"},
                                         RenameCase{"one letter's case", L"backup", L"Backup"}),
                         testsupport::CaseNameFromWhat());

struct FailedRenameCase {
    const char* what;
    // With false, the old name has a task but no folder, so the rename has nothing to move.
    bool sourceExists;
    bool targetExists;
};

class RenameJobFailing : public JobStore, public testing::WithParamInterface<FailedRenameCase> {};

TEST_P(RenameJobFailing, LeavesFolderAndTasksAsTheyWere)
{
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    const std::wstring oldName = UniqueName(L"Old");
    const std::wstring newName = UniqueName(L"Taken");
    MakeFolder(m_dataFolder);
    if (GetParam().sourceExists)
        SaveJob(oldName, L"C:\\Old left");
    if (GetParam().targetExists)
        SaveJob(newName, L"C:\\Taken left");
    const std::wstring task = tasks.Create(oldName);
    // Taken after the setup and compared after the failed rename; in the first case it also covers
    // the job that already owns the new name.
    const auto before = ReadTree(m_dataFolder);

    CErrorInfo result = RenameJob(newName.c_str(), oldName.c_str());
    EXPECT_EQ(result.m_nMessageId, 2005);
    EXPECT_NE(result.m_dwError, 0u);
    EXPECT_NE(std::wstring(result.m_szMessage).find(oldName), std::wstring::npos) << "the message names the old name";
    EXPECT_TRUE(SameTree(ReadTree(m_dataFolder), before));
    // The folder is dealt with before the tasks, so a folder that cannot be renamed must leave
    // each task with its old name and parameters.
    EXPECT_EQ(tasks.Parameters(task), L"-j \"" + oldName + L"\"") << "the tasks are left alone";
    EXPECT_EQ(RenameJobFolder(newName.c_str(), oldName.c_str()).m_nMessageId, 2005);
    EXPECT_TRUE(m_boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Folders, RenameJobFailing,
                         testing::Values(FailedRenameCase{"the new name is taken", true, true},
                                         FailedRenameCase{"the folder is missing", false, false}),
                         testsupport::CaseNameFromWhat());

TEST_F(JobStore, TasksThatCannotBeRenamedAreReportedAfterTheFolderWasRenamed)
{
    TestTasks tasks;
    ASSERT_TRUE(tasks.Usable());
    const std::wstring oldName = UniqueName(L"Tasked");
    const std::wstring newName = UniqueName(L"Blocked");
    SaveJob(oldName);
    const std::wstring task = tasks.Create(oldName);
    // A task of another job already carries the name the job's task would move to.
    const std::wstring blocking = tasks.Create(newName);
    ASSERT_TRUE(tasks.Parameters(blocking).has_value());
    tasks.Adopt(task);

    // The folder is renamed first and then the tasks. When the tasks fail, the folder is not moved
    // back, so the caller gets an error although the job already has its new name.
    CErrorInfo result = RenameJob(newName.c_str(), oldName.c_str());
    EXPECT_EQ(result.m_nMessageId, 2521);
    EXPECT_EQ(result.m_dwError, static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(std::wstring(result.m_szMessage), LoadResString(2521).str()) << "the message takes no argument";
    EXPECT_TRUE(PathExists(JobFile(newName))) << "the folder stays renamed";
    EXPECT_FALSE(PathExists(JobFolder(oldName)));
}

TEST_F(JobStore, RenameJobFolderMovesNothingOutOfTheDataFolder)
{
    SaveJob(L"Inside");
    const auto before = ReadTree(m_appData->Folder());
    for (const wchar_t* bad : {L"..\\Escaped", L"", L"Sub\\Deeper", L"C:\\Elsewhere", L"Inside."}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
        // Each bad name is tried as the target, with a valid existing source, and then as the
        // source, with a valid target. Both ends of the move have to be checked.
        EXPECT_EQ(RenameJobFolder(bad, L"Inside").m_nMessageId, 2005);
        EXPECT_EQ(RenameJobFolder(L"Renamed", bad).m_nMessageId, 2005);
    }
    EXPECT_TRUE(SameTree(ReadTree(m_appData->Folder()), before));
}

// ---- importing the previous version's jobs

class ImportOld : public JobStore {
protected:
    // Two old jobs, stored under folder names that are not their names, a folder without a job
    // file and a stray file; all read-only, as an old version's files may well be.
    void MakeOldJobs()
    {
        WriteOldJob(OldJobsFolder() + L"\\Job1\\Job1.snc", L"Imported one", L"C:\\Old one");
        WriteOldJob(OldJobsFolder() + L"\\Second\\whatever.snc", L"Imported two", L"C:\\Old two");
        MakeFolder(OldJobsFolder() + L"\\No job");
        WriteBytes(OldJobsFolder() + L"\\No job\\readme.txt", "nothing to import");
        WriteBytes(OldJobsFolder() + L"\\stray.snc", "a file, not a job folder");
        SetFileAttributesW((OldJobsFolder() + L"\\Job1\\Job1.snc").c_str(), FILE_ATTRIBUTE_READONLY);
        SetFileAttributesW((OldJobsFolder() + L"\\Second\\whatever.snc").c_str(), FILE_ATTRIBUTE_READONLY);
    }

    // Maps each path to its bytes, so a changed file shows even when its size stays the same.
    // Folders get a trailing backslash and no bytes, which keeps them apart from empty files.
    std::map<std::wstring, std::string> OldFiles()
    {
        std::map<std::wstring, std::string> files;
        for (const TreeEntry& e : ReadTree(OldJobsFolder()))
            files[e.path + (e.folder ? L"\\" : L"")] = e.folder ? std::string() : ReadFileBytes(OldJobsFolder() + L"\\" + e.path);
        return files;
    }

    // Reads back what the import saved, sorted by name so that tests can use fixed positions:
    // "Imported one" is 0 and "Imported two" is 1.
    std::vector<CSettings> CurrentJobs()
    {
        std::vector<CSettings> jobs;
        LoadAllJobs(jobs);
        std::sort(jobs.begin(), jobs.end(),
                  [](const CSettings& a, const CSettings& b) { return a.m_strName < b.m_strName; });
        return jobs;
    }
};

TEST_F(ImportOld, FindsNothingWithoutThePreviousVersionsFolder)
{
    // The argument true only looks for old jobs, false imports them; both return whether there
    // were any.
    EXPECT_FALSE(ImportOldJobs(true));
    EXPECT_FALSE(ImportOldJobs(false));
    MakeFolder(OldJobsFolder() + L"\\Only a folder");
    EXPECT_FALSE(ImportOldJobs(true)) << "a folder without a job file is no old job";
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ImportOld, CheckOnlyFindsTheOldJobsAndImportsNothing)
{
    MakeOldJobs();
    EXPECT_TRUE(ImportOldJobs(true));
    EXPECT_TRUE(CurrentJobs().empty());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ImportOld, ImportingTwiceGivesTheSameJobsAndNeverChangesTheOldFiles)
{
    MakeOldJobs();
    const auto oldFiles = OldFiles();
    // The second round imports over the results of the first: there must still be two jobs, not
    // four, and no question or error may appear.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_TRUE(ImportOldJobs(false));
        std::vector<CSettings> jobs = CurrentJobs();
        ASSERT_EQ(jobs.size(), 2u);
        EXPECT_EQ(jobs[0].m_strName, L"Imported one");
        EXPECT_EQ(jobs[0].m_strLeftFolder, L"C:\\Old one");
        EXPECT_EQ(jobs[1].m_strName, L"Imported two");
        EXPECT_EQ(jobs[1].m_strLeftFolder, L"C:\\Old two");
        for (const CSettings& job : jobs) {
            EXPECT_EQ(job.m_strRightFolder, L"D:\\Old right");
            EXPECT_EQ(job.m_nMethod, 6);
            EXPECT_EQ(job.m_nPowerAction, 0) << "the old version had no power action";
            EXPECT_EQ(job.m_nLogLevel, 0);
        }
        // The old folder was called "Job1"; the new one takes its name from inside the file.
        EXPECT_TRUE(PathExists(JobFile(L"Imported one"))) << "saved under the stored name";
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(OldFiles(), oldFiles) << "the previous version's folder is never changed";
    }
}

TEST_F(ImportOld, OverwritesACurrentJobOfTheSameNameWithoutAsking)
{
    MakeOldJobs();
    CSettings current;
    current.m_strName = L"Imported one";
    current.m_strLeftFolder = L"C:\\Current";
    // A value the old form cannot hold. It has to be 0 after the import, which shows that the
    // current job is replaced as a whole and not merged.
    current.m_nPowerAction = 2;
    ASSERT_EQ(current.Save().m_nMessageId, 0);
    const auto oldFiles = OldFiles();

    EXPECT_TRUE(ImportOldJobs(false));
    CSettings job;
    ASSERT_EQ(LoadJobByName(L"Imported one", job).m_nMessageId, 0);
    EXPECT_EQ(job.m_strLeftFolder, L"C:\\Old one");
    EXPECT_EQ(job.m_nPowerAction, 0);
    EXPECT_TRUE(m_boxes.empty()) << "no question is asked";
    EXPECT_EQ(OldFiles(), oldFiles);
}

TEST_F(ImportOld, ShowsAnOldJobThatCannotBeReadAndImportsTheOthers)
{
    MakeOldJobs();
    MakeFolder(OldJobsFolder() + L"\\Broken");
    // Without the format word an old file starts with the job's name, and a stored text begins
    // with FF FE FF. This file ends after the first two of those bytes.
    WriteBytes(OldJobsFolder() + L"\\Broken\\Broken.snc", std::string("\xFF\xFE", 2));
    CSettings probe;
    const std::wstring brokenText = probe.LoadOldFormat((OldJobsFolder() + L"\\Broken\\Broken.snc").c_str()).m_szMessage;

    // One unreadable job neither stops the import nor turns its result into false.
    EXPECT_TRUE(ImportOldJobs(false));
    EXPECT_EQ(JobNames(CurrentJobs()), (std::vector<std::wstring>{L"Imported one", L"Imported two"}));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, brokenText);
    EXPECT_EQ(m_boxes[0].type & 0xF, static_cast<UINT>(MB_OK));
}

struct OfferCase {
    int answer;
    bool imports;
};

class ImportOffer : public ImportOld, public testing::WithParamInterface<OfferCase> {};

TEST_P(ImportOffer, AsksAndImportsOnYesOnly)
{
    MakeOldJobs();
    // Has to be set before the call. The same answer also goes to the closing box in the "yes"
    // case, which is of type MB_OK.
    m_answer = GetParam().answer;
    EXPECT_EQ(OfferImportOldJobs(), GetParam().imports);
    // Fatal, because the lines below read the first box.
    ASSERT_GE(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text,
              L"There are old sync jobs created using Quoril 1.2, do you want to import it to this version?");
    EXPECT_EQ(m_boxes[0].type & 0xF, static_cast<UINT>(MB_YESNO));
    if (GetParam().imports) {
        ASSERT_EQ(m_boxes.size(), 2u);
        EXPECT_EQ(m_boxes[1].text, L"Importing jobs to new version has finished");
        EXPECT_EQ(m_boxes[1].type & 0xF, static_cast<UINT>(MB_OK));
        EXPECT_EQ(CurrentJobs().size(), 2u);
    } else {
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_TRUE(CurrentJobs().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ImportOffer, testing::Values(OfferCase{IDYES, true}, OfferCase{IDNO, false}));

TEST_F(ImportOld, NothingIsOfferedWithoutOldJobs)
{
    EXPECT_FALSE(OfferImportOldJobs());
    EXPECT_TRUE(m_boxes.empty());
}

// ---- run logs

struct LogNameCase {
    const wchar_t* fileName;
    // skipped means the file is not listed; valid means it is listed with its run time; invalid
    // means it is listed, but its digits form no real date.
    enum { skipped, valid, invalid } kind;
};

class RunLogs : public JobStore, public testing::WithParamInterface<LogNameCase> {};

TEST_P(RunLogs, TakeTheRunTimeFromTheLogsName)
{
    const LogNameCase& c = GetParam();
    const std::wstring name = L"Logged";
    const std::wstring logs = JobFolder(name) + L"\\Logs\\";
    MakeFolder(logs);
    WriteBytes(logs + c.fileName, "<html></html>");
    CSettings job;
    job.m_strName = name;
    // Starts with one marked entry, so the log under test has to be appended at position 1.
    std::vector<CLogFileEntry> entries(1);  // entries already there stay
    entries[0].m_strFilePath = L"kept";
    EXPECT_EQ(job.GetLogFiles(entries).m_nMessageId, 0);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].m_strFilePath, L"kept");
    if (c.kind == LogNameCase::skipped) {
        EXPECT_EQ(entries.size(), 1u);
        return;
    }
    ASSERT_EQ(entries.size(), 2u);
    const CLogFileEntry& entry = entries[1];
    EXPECT_EQ(entry.m_strFilePath.str(), logs + c.fileName);
    if (c.kind == LogNameCase::valid) {
        EXPECT_EQ(entry.m_dtRun.GetStatus(), COleDateTime::valid);
        SYSTEMTIME run{};
        ASSERT_TRUE(entry.m_dtRun.GetAsSystemTime(run));
        EXPECT_EQ((std::vector<int>{run.wYear, run.wMonth, run.wDay, run.wHour, run.wMinute, run.wSecond}),
                  (std::vector<int>{2006, 1, 31, 23, 59, 59}));
        // The third member is the day of the week and does not affect the output; the day, 31,
        // comes fourth.
        SYSTEMTIME st{2006, 1, 0, 31, 23, 59, 59, 0};
        wchar_t date[100] = {}, time[100] = {};
        // The expected text is made when the test runs, because the short date form differs
        // between users' settings.
        GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 100);
        GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, time, 100);
        EXPECT_EQ(entry.m_strRunTime.str(), std::wstring(date) + L" " + time) << "as the user's locale writes it";
    } else {
        EXPECT_EQ(entry.m_dtRun.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(entry.m_strRunTime, L"Invalid DateTime");
    }
}

// The 14 digits before .htm are read as year, month, day, hour, minute and second: 20060131235959
// is 31 January 2006, 23:59:59. Text in front of them is allowed. Month 13 and day 32 are listed
// as invalid, while a name without digits, one with only 13, or another file type is skipped.
INSTANTIATE_TEST_SUITE_P(
    Names, RunLogs,
    testing::Values(LogNameCase{L"20060131235959.htm", LogNameCase::valid},
                    LogNameCase{L"run of 20060131235959.htm", LogNameCase::valid},
                    LogNameCase{L"20061331235959.htm", LogNameCase::invalid},
                    LogNameCase{L"20060132000000.htm", LogNameCase::invalid},
                    LogNameCase{L"notes.htm", LogNameCase::skipped},
                    LogNameCase{L"2006013123595.htm", LogNameCase::skipped},
                    LogNameCase{L"20060131235959.txt", LogNameCase::skipped}));

TEST_F(JobStore, RunLogsOfAJobWithoutLogsFolderAreNone)
{
    SaveJob(L"No logs");
    CSettings job;
    job.m_strName = L"No logs";
    std::vector<CLogFileEntry> entries;
    // A missing Logs folder counts as no logs, not as an error.
    EXPECT_EQ(job.GetLogFiles(entries).m_nMessageId, 0);
    EXPECT_TRUE(entries.empty());
}

TEST_F(JobStore, RunLogsListEveryLogOfTheJobOnly)
{
    // No job file is saved for either job: the job's name alone is enough to find its logs.
    MakeFolder(JobFolder(L"Mine") + L"\\Logs");
    MakeFolder(JobFolder(L"Theirs") + L"\\Logs");
    for (const wchar_t* log : {L"20050101000000.htm", L"20050102120000.htm", L"20050103235900.htm"})
        WriteBytes(JobFolder(L"Mine") + L"\\Logs\\" + log, "log");
    // A log of another job in the same data folder, which must not turn up in the list.
    WriteBytes(JobFolder(L"Theirs") + L"\\Logs\\20050104000000.htm", "log");
    CSettings job;
    job.m_strName = L"Mine";
    std::vector<CLogFileEntry> entries;
    job.GetLogFiles(entries);
    std::vector<std::wstring> paths;
    for (const CLogFileEntry& e : entries)
        paths.push_back(e.m_strFilePath.str());
    // Sorted because the test checks which logs are listed, not their order.
    std::sort(paths.begin(), paths.end());
    const std::wstring logs = JobFolder(L"Mine") + L"\\Logs\\";
    EXPECT_EQ(paths, (std::vector<std::wstring>{logs + L"20050101000000.htm", logs + L"20050102120000.htm",
                                                logs + L"20050103235900.htm"}));
}

}  // namespace

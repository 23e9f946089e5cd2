#include "app/VastrelApp.h"

#include <commctrl.h>
#include <ole2.h>

#include "app/AboutDlg.h"
#include "app/PowerControl.h"
#include "classlib/AfxMessageBox.h"
#include "common/PathHelpers.h"
#include "common/ProgramFile.h"
#include "common/WindowsVersion.h"
#include "engine/SyncEngine.h"
#include "engine/WorkerThreads.h"
#include "common/ResStrings.h"
#include "jobs/JobStore.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CVastrelApp, CVastrelAppBase)

BEGIN_MESSAGE_MAP(CVastrelApp, CVastrelAppBase)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_APP_ABOUT, &CVastrelApp::OnAppAbout)
END_MESSAGE_MAP()

CVastrelApp theApp;

namespace {

constexpr DWORD kBroadcastFlags = BSF_IGNORECURRENTTASK | BSF_FORCEIFHUNG;

void BroadcastToApplications(UINT message, WPARAM wParam)
{
    DWORD recipients = BSM_APPLICATIONS;
    BroadcastSystemMessageW(kBroadcastFlags, &recipients, message, wParam, 0);
}

// Runs one worker to its end. The thread object deletes itself when the thread ends, so the
// wait is on a duplicate of its handle, which stays valid however early that happens.
// False when the thread could not be started.
bool RunWorkerToEnd(AFX_THREADPROC proc, JOB_RUN* run)
{
    CWinThread* thread = AfxBeginThread(proc, run, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, nullptr);
    if (!thread) {
        delete run;
        return false;
    }
    HANDLE process = GetCurrentProcess();
    HANDLE handle = nullptr;
    if (DuplicateHandle(process, thread->m_hThread, process, &handle, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
        thread->ResumeThread();
        WaitForSingleObject(handle, INFINITE);
        CloseHandle(handle);
        return true;
    }
    // Without a duplicate the thread object is kept until the wait is over.
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    WaitForSingleObject(thread->m_hThread, INFINITE);
    delete thread;
    return true;
}

// The resource library beside the program, by its full path. By its bare name the system would
// also look for it in the current folder and along PATH, and load and run whatever file of that
// name it found there as the program's own.
CString ResourceLibraryPath()
{
    CString path = GetModulePath(false);
    const int slash = path.ReverseFind(L'\\');
    return path.Left(slash + 1) + L"resEn.dll";
}

}  // namespace

int SynchronizedRunExitCode(int status, int skippedFolders)
{
    if (status == lrsStoppedByUser)
        return uecStopped;
    // A folder that could not be listed was left as it was: the job is not in step there.
    if (status == lrsSynchronizedUnattendedWithFailures || status == lrsSynchronizedWithFailures || skippedFolders > 0)
        return uecFinishedWithFailures;
    return uecSynchronized;
}

CString CVastrelApp::MakeObjectName(LPCWSTR guid)
{
    CString name;
    name.Format(L"%s_%s", FormatFileVersion(L"%d"), guid);
    return name;
}

CVastrelApp::CVastrelApp()
{
    // A failure here is not reported: notices then simply do not arrive.
    m_mailbox.Create(MakeObjectName(kMailboxGuid), MakeObjectName(kMailboxMutexGuid), sizeof(JOB_NOTIFY));
    m_uJobNotifyMsg = RegisterWindowMessageW(MakeObjectName(kJobNotifyGuid));
    m_uActivateMsg = RegisterWindowMessageW(MakeObjectName(kActivateGuid));
}

CVastrelApp::~CVastrelApp() = default;

BOOL CVastrelApp::InitInstance()
{
    // The Task Scheduler wrapper relies on COM on this thread.
    m_bOleInitialized = SUCCEEDED(OleInitialize(nullptr));

    m_hResDll = LoadLibraryW(ResourceLibraryPath());
    if (!m_hResDll) {
        AfxMessageBox(L"Unable to load resource file", MB_ICONHAND);
        // A run from the command line that could not start ends as one whose job could not be
        // loaded, never as one that went well. The command line is read aside: its exit action
        // is for a run that took place.
        CVastrelCommandLineInfo requested;
        ParseCommandLine(requested);
        if (!requested.m_strJobName.IsEmpty())
            m_nRunExitCode = uecJobNotLoaded;
        return FALSE;
    }
    InitCommonControls();
    CWinApp::InitInstance();
    g_nWindowsVersion = GetWindowsVersionCode();
    SetRegistryKey(L"Ombrix");
    ParseCommandLine(m_cmdInfo);

    if (!m_cmdInfo.m_strJobName.IsEmpty()) {
        // Its result is nobody's: the program ends, and the exit action follows.
        RunJobFromCommandLine(m_cmdInfo.m_strJobName);
        return FALSE;
    }
    return StartInteractive();
}

BOOL CVastrelApp::StartInteractive()
{
    if (GiveWayToRunningInstance())
        return FALSE;
    OfferImportAtStart();
    return OpenMainWindow();
}

BOOL CVastrelApp::OpenMainWindow()
{
    if (GetFirstDocTemplatePosition() == nullptr)
        CMainFrame::RegisterDocTemplates(*this);
    // A bare parameter (an "import" without its dash) reads as a file to open; the program
    // opens no files, only its one new document.
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileNew;
    // The window stays hidden until it has its title and its place.
    m_nCmdShow = SW_HIDE;
    if (!ProcessShellCommand(m_cmdInfo))
        return FALSE;
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (pFrame == nullptr)
        return FALSE;

    CString title;
    title.Format(L"%s %s", LoadProductString(false), FormatFileVersion(L"%d.%d"));
    pFrame->SetTitle(title);
    pFrame->SetWindowText(title);
    if (!pFrame->RestoreWindowPlacement())
        pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    pFrame->UpdateWindow();
    return TRUE;
}

bool CVastrelApp::GiveWayToRunningInstance()
{
    m_hInstanceMutex = CreateMutexW(nullptr, FALSE, MakeObjectName(kInstanceMutexGuid));
    if (GetLastError() != ERROR_ALREADY_EXISTS)
        return false;
    // The running instance shows and raises its window; this one ends.
    BroadcastToApplications(m_uActivateMsg, 0);
    if (m_hInstanceMutex)
        CloseHandle(m_hInstanceMutex);
    m_hInstanceMutex = nullptr;
    return true;
}

void CVastrelApp::OfferImportAtStart()
{
    const bool firstStart = GetFileAttributesW(GetDataFolder().c_str()) == INVALID_FILE_ATTRIBUTES;
    if (m_cmdInfo.m_bImport || firstStart)
        OfferImportOldJobs();
    // The data folder is the sign of a start before: without it a declined offer would be made
    // again at every start until a job exists.
    if (firstStart)
        CreateFolderPath(GetDataFolder());
}

int CVastrelApp::ExitInstance()
{
    if (m_hResDll)
        FreeLibrary(m_hResDll);
    m_hResDll = nullptr;
    if (m_hInstanceMutex)
        CloseHandle(m_hInstanceMutex);
    m_hInstanceMutex = nullptr;
    CPowerControl::CarryOutExitAction(m_cmdInfo.m_nExitAction);
    if (m_bOleInitialized)
        OleUninitialize();
    m_bOleInitialized = false;
    const int code = CWinApp::ExitInstance();
    return m_cmdInfo.m_strJobName.IsEmpty() && m_nRunExitCode == uecSynchronized ? code : m_nRunExitCode;
}

void CVastrelApp::PostJobNotify(const JOB_NOTIFY& notice, HWND senderWindow)
{
    m_mailbox.Write(&notice);
    BroadcastToApplications(m_uJobNotifyMsg, reinterpret_cast<WPARAM>(senderWindow));
}

void CVastrelApp::ReadJobNotify(JOB_NOTIFY& notice) { m_mailbox.Read(&notice); }

CErrorInfo CVastrelApp::RunJobFromCommandLine(const CString& jobName)
{
    m_nAppState = asCompareStarting;
    g_bRunAllowed = 1;

    m_nRunExitCode = uecJobNotLoaded;
    CSettings job;
    CErrorInfo loaded = LoadJobByName(jobName, job);
    if (!loaded.Succeeded())
        return loaded;

    m_nRunExitCode = uecStopped;
    RunWorkerToEnd(CompareThreadProc, new JOB_RUN{job, nullptr});

    CSyncEngine& engine = g_SyncEngine;
    if (m_nAppState == asCompared) {
        m_nAppState = asSyncStarting;
        // The synchronisation thread saves the job, writes its log and sends the notice.
        if (RunWorkerToEnd(SyncThreadProc, new JOB_RUN{job, nullptr}))
            m_nRunExitCode = SynchronizedRunExitCode(engine.m_job.m_nStatus, engine.m_nSkippedFolders);
        return CErrorInfo();
    }
    // A compare that never started has nothing to keep: saving the engine's job copy then
    // would write a job it never loaded.
    if (m_nAppState != asCompareFailed)
        return CErrorInfo();

    m_nRunExitCode = uecRootFolderFailed;
    // The compare thread gave the engine's job copy status 1 and the current time.
    engine.m_job.Save();
    CErrorInfo logged = engine.WriteReport();
    PostJobNotify(JOB_NOTIFY(L'U', engine.m_job.m_strName, L""), nullptr);
    return logged;
}

void CVastrelApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}

#pragma once
// CVastrelApp: the program's one application object, theApp. It owns what the whole process
// shares: the resource library, the parsed command line, the run state, the job-notice
// mailbox with its registered messages, and the single-instance mutex of an interactive
// instance. Its start-up runs a job unattended or starts the interactive program; its exit
// carries out the power action of the command line.
#include <windows.h>

#include "app/VastrelCommandLineInfo.h"
#include "classlib/AfxString.h"
#include "common/ErrorInfo.h"
#include "common/VastrelAppBase.h"
#include "jobs/JobNotify.h"
#include "jobs/SharedMailbox.h"
#include "mainwnd/MainFrame.h"

// The process exit code of an unattended run, for the Task Scheduler and for scripts.
enum UNATTENDED_EXIT_CODE {
    uecSynchronized = 0,          // synchronised without a failure
    uecJobNotLoaded = 1,          // no job of that name, its file could not be read, or no resource library
    uecRootFolderFailed = 2,      // a root folder could not be listed, or the two lie inside one another
    uecFinishedWithFailures = 3,  // synchronised, but operations failed or folders could not be listed
    uecStopped = 4,               // the run ended before it was done
};

// The exit code of an unattended run whose synchronisation ended with the job's status
// (LAST_RUN_STATUS) and had as many folders the scan could not list.
int SynchronizedRunExitCode(int status, int skippedFolders);

class CVastrelApp : public CVastrelAppBase {
    DECLARE_DYNAMIC(CVastrelApp)
public:
    // Creates the mailbox and registers the two messages under names of this major version.
    CVastrelApp();
    ~CVastrelApp() override;

    // FALSE ends the program: after an unattended run, a second interactive start, a missing
    // resource library or a main window that could not be made; TRUE runs the message loop of
    // the main window.
    BOOL InitInstance() override;
    // Frees the resource library and the instance mutex, then carries out the exit action.
    // After an unattended run the result is the run's UNATTENDED_EXIT_CODE.
    int ExitInstance() override;

    // Writes the notice into the mailbox and sends WM_JOB_NOTIFY to the other instances'
    // top-level windows (wParam senderWindow, lParam 0); returns when they have handled it.
    void PostJobNotify(const JOB_NOTIFY& notice, HWND senderWindow) override;
    void ReadJobNotify(JOB_NOTIFY& notice) override;
    void SetExitAction(int action) override { m_cmdInfo.m_nExitAction = action; }

    // Compares and then synchronises the job without a window, each on a worker thread that
    // it waits for. A job that cannot be loaded is that load's record, with nothing kept; a
    // compare that failed at a root folder saves the job with status 1 and writes its log.
    // Leaves the run's exit code in m_nRunExitCode.
    CErrorInfo RunJobFromCommandLine(const CString& jobName);

    // The names of this version's inter-process objects: "<major version>_<guid>".
    static CString MakeObjectName(LPCWSTR guid);

    CVastrelCommandLineInfo m_cmdInfo;
    CSharedMailbox m_mailbox;
    UINT m_uJobNotifyMsg = 0;   // WM_JOB_NOTIFY
    UINT m_uActivateMsg = 0;    // WM_ACTIVATE_INSTANCE
    HANDLE m_hInstanceMutex = nullptr;
    int m_nRunExitCode = uecSynchronized;  // UNATTENDED_EXIT_CODE of the last unattended run

    static constexpr const wchar_t* kMailboxGuid = L"{46D5160F-CDEA-44f0-920F-9C0F733BF33F}";
    static constexpr const wchar_t* kMailboxMutexGuid = L"{5751CCF0-DC7A-425c-BC5B-4DC4B6FC052E}";
    static constexpr const wchar_t* kJobNotifyGuid = CMainFrame::kJobNotifyGuid;
    static constexpr const wchar_t* kActivateGuid = CMainFrame::kActivateGuid;
    static constexpr const wchar_t* kInstanceMutexGuid = L"{D616AD68-A898-4c92-BF78-8ECE56968AA9}";

protected:
    // The interactive start: gives way to a running interactive instance (FALSE), else makes
    // the offer to import the previous version's jobs and opens the main window.
    BOOL StartInteractive();
    // Registers the main window's templates (once), opens the one document with its main
    // window, titles it and shows it where it was last closed, or maximised.
    BOOL OpenMainWindow();
    // True when another interactive instance runs: it has been asked to come to the front.
    bool GiveWayToRunningInstance();
    // Asks whether to import the previous version's jobs when there are any and the import
    // switch was given or the user has never used the program (no data folder yet).
    void OfferImportAtStart();

    // Help > About: the About box, run modally.
    afx_msg void OnAppAbout();

private:
    bool m_bOleInitialized = false;

    DECLARE_MESSAGE_MAP()
};

extern CVastrelApp theApp;

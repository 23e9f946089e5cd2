#include "engine/WorkerThreads.h"

#include <memory>

#include "classlib/AfxDateTime.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxWnd.h"
#include "common/VastrelAppBase.h"
#include "engine/EngineMessages.h"
#include "engine/SyncEngine.h"
#include "jobs/JobNotify.h"

namespace {

void SetRunState(LONG state)
{
    if (CVastrelAppBase* app = GetVastrelApp())
        app->m_nAppState = state;
}

// The worker's last change of the run state: only from the state it set itself, so that a
// state the user-interface thread set meanwhile (a synchronisation started from the
// compare-finished handler) is never overwritten.
void FinishRunState(LONG from, LONG done)
{
    CVastrelAppBase* app = GetVastrelApp();
    if (!app)
        return;
    LONG expected = from;
    app->m_nAppState.compare_exchange_strong(expected, g_bRunAllowed.load() ? done : static_cast<LONG>(asStopped));
}

// The application's main window; the worker's own thread object has none.
HWND MainWindowOfApplication()
{
    CVastrelAppBase* app = GetVastrelApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}

}  // namespace

UINT CompareThreadProc(LPVOID param)
{
    SetRunState(asComparing);
    std::unique_ptr<JOB_RUN> run(static_cast<JOB_RUN*>(param));
    const HWND view = run->hwndView;

    CSyncEngine& engine = g_SyncEngine;
    engine.Reset();
    engine.Prepare(run->job);
    engine.m_hWndView = view;
    if (view)
        PostMessageW(view, UM_COMPARE_STARTED, 0, 0);

    if (!engine.CheckRootFolders()) {
        SetRunState(asCompareFailed);
        engine.m_job.m_nStatus = lrsRootFolderFailed;
        // The unattended caller saves the job with this time and writes the failed run's log.
        if (!view)
            engine.m_job.m_dtLastRun = COleDateTime::GetCurrentTime();
    } else {
        engine.DetectFileSystems();
        engine.ScanLeft();
        engine.ScanRight();
        engine.Compare(engine.m_pLeftRoot.get(), engine.m_pRightRoot.get());
        engine.m_dtCompareEnd = COleDateTime::GetCurrentTime();
        engine.m_pLeftRoot->Clear();
        engine.m_pRightRoot->Clear();
    }
    run.reset();

    // The handler may start the synchronisation at once: nothing of the engine is touched
    // after this message.
    if (view)
        SendMessageW(view, UM_COMPARE_FINISHED, 0, 0);
    FinishRunState(asComparing, asCompared);
    return 0;
}

UINT SyncThreadProc(LPVOID param)
{
    SetRunState(asSynchronizing);
    std::unique_ptr<JOB_RUN> run(static_cast<JOB_RUN*>(param));
    const HWND view = run->hwndView;

    // The engine works on what the last compare left in it; the job is not prepared again.
    CSyncEngine& engine = g_SyncEngine;
    engine.Synchronize();

    CErrorInfo report = engine.WriteReport();
    if (view && report.m_nMessageId != 0)
        AfxMessageBox(report.m_szMessage, MB_OK);

    JOB_NOTIFY notice(L'U', run->job.m_strName, L"");
    if (CVastrelAppBase* app = GetVastrelApp())
        app->PostJobNotify(notice, view ? MainWindowOfApplication() : nullptr);

    if (view)
        SendMessageW(view, UM_SYNC_FINISHED, 0, 0);
    run.reset();
    FinishRunState(asSynchronizing, asSynchronized);
    return 0;
}

/*
 * Gives each test a compare view on scratch folders, and puts back the process-wide state it
 * changes. The constructor swaps message boxes and shell calls for recorders; MakeTrees then saves
 * the job, Open builds the frame and view, and RunCompare or RunSync runs an engine thread on a
 * copy of the job while the test's own thread handles messages. Open must come before a run,
 * because the run methods use m_pView unchecked. Rows end up in the global g_SyncEngine, so tests
 * share it one after another and the destructor empties it.
 */
#include "tests/mainwnd/CompareResultViewFixture.h"

#include "classlib/AfxThread.h"
#include "common/VastrelAppBase.h"
#include "engine/CompareRow.h"
#include "engine/SyncEngine.h"
#include "engine/WorkerThreads.h"
#include "tests/support/TestFolders.h"

namespace compareviewtest {

std::wstring Res(UINT id) { return GetVastrelApp()->GetResString(id).str(); }

std::vector<ShellOpen> CompareViewTest::s_opened;
// ShellExecute and WinExec report success with a value above 32: 42 makes an open succeed, 2 makes
// it fail.
int CompareViewTest::s_shellResult = 42;

// ---- threads and messages ------------------------------------------------------------------------

void PumpWaiting()
{
    MSG msg;
    // Does not wait: the loop ends as soon as the queue is empty. The null window takes in
    // messages for all windows of this thread.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

namespace {
DWORD WINAPI CallFunction(LPVOID param)
{
    (*static_cast<const std::function<void()>*>(param))();
    return 0;
}
}  // namespace

void RunOnWorker(const std::function<void()>& fn)
{
    // The thread gets a pointer to the caller's function, not a copy, so fn has to live until the
    // thread has ended.
    HANDLE thread = CreateThread(nullptr, 0, CallFunction, const_cast<std::function<void()>*>(&fn), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    for (;;) {
        // WAIT_OBJECT_0 means the thread ended, WAIT_OBJECT_0 + 1 that messages arrived. The 60
        // seconds start again at each wake, so they limit one silent stretch and not the whole
        // run.
        DWORD wait = MsgWaitForMultipleObjects(1, &thread, FALSE, 60000, QS_ALLINPUT);
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        PumpWaiting();
    }
    // The loop also ends on a timeout; this wait of zero length tells the two apart.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the worker did not end";
    CloseHandle(thread);
    PumpWaiting();
}

void RunOnWorkerSentOnly(const std::function<void()>& fn)
{
    HANDLE thread = CreateThread(nullptr, 0, CallFunction, const_cast<std::function<void()>*>(&fn), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    for (;;) {
        DWORD wait = MsgWaitForMultipleObjects(1, &thread, FALSE, 60000, QS_SENDMESSAGE);
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        MSG msg;
        // Sent messages are dispatched inside the PeekMessageW call itself, so its result does not
        // matter. The flags keep posted messages out of it and remove nothing.
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the worker did not end";
    CloseHandle(thread);
}

// ---- the fixture ------------------------------------------------------------------------------------

CompareViewTest::CompareViewTest()
{
    m_root = testsupport::NewScratchFolder(L"compareview");
    m_left = m_root + L"\\Left";
    m_right = m_root + L"\\Right";
    m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_root + L"\\AppData");
    EXPECT_TRUE(m_appData->Active()) << "the test cannot have a data folder of its own";
    m_profile = std::make_unique<mainwndtest::ScopedFrameProfile>();
    m_previousHook = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
        m_boxes.push_back({text.str(), type});
        return IDOK;
    });
    // Copies the whole table of calls, so the destructor can restore both entries replaced below
    // in one assignment.
    m_previousCalls = AfxGetSystemCalls();
    s_opened.clear();
    s_shellResult = 42;
    AfxGetSystemCalls().pfnShellExecuteW = [](HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT show) -> HINSTANCE {
        s_opened.push_back({file != nullptr ? file : L"", show});
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(s_shellResult));
    };
    AfxGetSystemCalls().pfnWinExec = [](LPCSTR, UINT) -> UINT { return static_cast<UINT>(s_shellResult); };
    m_job.m_strName = L"Compare view job";
    m_job.m_strLeftFolder = m_left.c_str();
    m_job.m_strRightFolder = m_right.c_str();
    m_job.m_bSubFolders = true;
    m_job.m_nMethod = smTwoWayNewerWins;
    g_bRunAllowed = 1;
    if (CVastrelAppBase* pApp = GetVastrelApp()) {
        pApp->m_nAppState = asIdle;
        pApp->g_bSyncAfterCompare = FALSE;
    }
    m_doc = std::make_unique<CVastrelDoc>();
}

CompareViewTest::~CompareViewTest()
{
    // The view stores its column widths as it is destroyed, so this comes while m_profile still
    // diverts them.
    Close();
    m_doc.reset();
    // The rows belong to this test's trees; the next test starts from an empty engine.
    g_SyncEngine.Reset();
    g_SyncEngine.m_hWndView = nullptr;
    g_bRunAllowed = 1;
    if (CVastrelAppBase* pApp = GetVastrelApp()) {
        pApp->m_nAppState = asIdle;
        pApp->g_bSyncAfterCompare = FALSE;
    }
    AfxGetSystemCalls() = m_previousCalls;
    AfxSetMessageBoxHook(m_previousHook);
    m_profile.reset();
    m_appData.reset();
    // Last, because the data folder released just before lies inside this tree.
    testsupport::RemoveTree(m_root);
}

void CompareViewTest::MakeTrees(const std::vector<testsupport::TreeEntry>& left,
                                const std::vector<testsupport::TreeEntry>& right)
{
    testsupport::MakeTree(m_left, left);
    testsupport::MakeTree(m_right, right);
    EXPECT_TRUE(m_job.Save().Succeeded());
}

void CompareViewTest::Open(int width, int height)
{
    ASSERT_EQ(m_pFrame, nullptr);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCompareResultView);
    context.m_pCurrentDoc = m_doc.get();
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, L"Compare", WS_OVERLAPPEDWINDOW, CRect(0, 0, width, height), nullptr, nullptr,
                               0, &context));
    m_pFrame = pFrame;
    m_pView = dynamic_cast<CCompareResultView*>(CWnd::FromHandlePermanent(::GetDlgItem(*pFrame, AFX_IDW_PANE_FIRST)));
    ASSERT_NE(m_pView, nullptr);
    m_pFrame->RecalcLayout();
    // Sent by hand: no document template opens this frame, which is the usual source of the first
    // update.
    m_pView->SendMessage(WM_INITIALUPDATE);
}

void CompareViewTest::Close()
{
    if (m_pFrame != nullptr)
        m_pFrame->DestroyWindow();
    // Cleared so that a second Close, such as the destructor's, does nothing and Open can be used
    // again.
    m_pFrame = nullptr;
    m_pView = nullptr;
}

void CompareViewTest::RunCompare()
{
    HWND view = m_pView->m_hWnd;
    // As the Compare command does: the list lets go of the rows before the worker frees them.
    List().SetItemCount(0);
    const CSettings job = m_job;
    RunOnWorker([&] { CompareThreadProc(new JOB_RUN{job, view}); });
}

void CompareViewTest::RunSync()
{
    HWND view = m_pView->m_hWnd;
    const CSettings job = m_job;
    RunOnWorker([&] { SyncThreadProc(new JOB_RUN{job, view}); });
}

std::wstring CompareViewTest::Cell(int item, int column) const
{
    wchar_t text[512] = {};
    ListView_GetItemText(List().m_hWnd, item, column, text, 512);
    return text;
}

std::wstring CompareViewTest::Counter(int nID) const
{
    wchar_t text[64] = {};
    ::GetDlgItemTextW(m_pView->m_hWnd, nID, text, 64);
    return text;
}

int CompareViewTest::ItemOfPath(const std::wstring& path) const
{
    // The index in m_arrRows serves as the list item's index. The match is exact, case included,
    // and the first row found wins.
    for (size_t i = 0; i < g_SyncEngine.m_arrRows.size(); ++i) {
        const CCompareRow& row = *g_SyncEngine.m_arrRows[i];
        if (row.m_left.m_strPath.str() == path || row.m_right.m_strPath.str() == path)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace compareviewtest

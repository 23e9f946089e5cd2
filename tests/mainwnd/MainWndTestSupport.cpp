/*
 * Builds the program's real main window for tests and isolates what it touches. The fixture's
 * constructor redirects the data folder, the profile key, message boxes, the clock and shell calls
 * while no window exists yet; opening then creates the frame through a document template, and the
 * destructor closes the window before it undoes the redirections. Waiting is done by pumping
 * messages on the calling thread, so the windows keep working meanwhile. State shared with the
 * program sits in the one test application object, and a file-level pointer leads the shell
 * replacement to the running test's vector.
 */
#include "tests/mainwnd/MainWndTestSupport.h"

#include <atomic>

#include "classlib/AfxApp.h"
#include "classlib/AfxDocView.h"
#include "common/PathHelpers.h"
#include "mainwnd/JobsListView.h"
#include "mainwnd/MultiViewSDTempate.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestFolders.h"

namespace mainwndtest {

// ---- the profile ------------------------------------------------------------------------------

ScopedFrameProfile::ScopedFrameProfile()
{
    static std::atomic<unsigned> counter{0};
    CWinApp* pApp = AfxGetApp();
    m_hadKey = pApp->m_pszRegistryKey != nullptr;
    if (m_hadKey)
        m_previousKey = pApp->m_pszRegistryKey;
    // The process id separates test programs running side by side, the counter separates profiles
    // within one: the first profile of process 812 gets the key QuorilMainFrameTest\812-1.
    m_key = L"QuorilMainFrameTest\\" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    pApp->SetRegistryKey(m_key.c_str());
}

ScopedFrameProfile::~ScopedFrameProfile()
{
    // The result is not looked at, so a key that was never created is no error.
    RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_key).c_str());
    // The parent key of this process's keys goes too once it is empty.
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QuorilMainFrameTest");
    CWinApp* pApp = AfxGetApp();
    if (m_hadKey)
        pApp->SetRegistryKey(m_previousKey.c_str());
    else
        pApp->m_pszRegistryKey = nullptr;
}

std::wstring ScopedFrameProfile::SectionPath() const
{
    return L"Software\\" + m_key + L"\\" + AfxGetApp()->m_pszProfileName + L"\\" +
           CMainFrame::GetSettingsSection().str();
}

int ScopedFrameProfile::Read(const wchar_t* entry) const
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // Read from the registry directly, not through the application. The type filter makes a value
    // that is not a DWORD answer -1 like a missing one.
    if (RegGetValueW(HKEY_CURRENT_USER, SectionPath().c_str(), entry, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return -1;
    return static_cast<int>(value);
}

void ScopedFrameProfile::Write(const wchar_t* entry, int value) const
{
    EXPECT_TRUE(AfxGetApp()->WriteProfileInt(CMainFrame::GetSettingsSection(), entry, value));
}

// ---- the main window --------------------------------------------------------------------------

void RegisterMainWindowTemplates()
{
    CWinApp& app = testsupport::TestApp();
    // The position is null only while the application has no template, so later windows reuse
    // those of the first.
    if (app.GetFirstDocTemplatePosition() == nullptr)
        CMainFrame::RegisterDocTemplates(app);
}

MainWindow::MainWindow()
{
    RegisterMainWindowTemplates();
    CWinApp& app = testsupport::TestApp();
    // The ASSERT macros cannot be used in a constructor, so the checks here let the code go on and
    // each later step has to cope with a null template, document or frame.
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "a main window of an earlier test is still open";
    POSITION pos = app.GetFirstDocTemplatePosition();
    CDocTemplate* pTemplate = app.GetNextDocTemplate(pos);
    // Made hidden, as the interactive start makes it.
    app.m_nCmdShow = SW_HIDE;
    CDocument* pDoc = pTemplate != nullptr ? pTemplate->OpenDocumentFile(nullptr) : nullptr;
    app.m_nCmdShow = SW_SHOWNORMAL;
    EXPECT_NE(pDoc, nullptr) << "the main window's document cannot be opened";
    m_pFrame = dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    EXPECT_NE(m_pFrame, nullptr) << "the document has no main frame";
    // Kept beside the frame pointer so that IsOpen can ask about the window without touching a
    // frame object that may have ended with it.
    m_hWnd = m_pFrame != nullptr ? m_pFrame->m_hWnd : nullptr;
}

MainWindow::~MainWindow() { Close(); }

CVastrelDoc* MainWindow::Document() const
{
    if (!IsOpen() || m_pFrame->GetJobsListView() == nullptr)
        return nullptr;
    return m_pFrame->GetJobsListView()->GetDocument();
}

void MainWindow::Close()
{
    // Sent, not posted, so the closing has finished on return. A window that is still there
    // afterwards is destroyed outright. A second call finds a null handle and skips both steps.
    if (IsOpen())
        ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
    if (::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_pFrame = nullptr;
    m_hWnd = nullptr;
    // The end of the main window ends the thread's message loop; a test has none to end.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    // The next MainWindow expects to find no main window here.
    testsupport::TestApp().m_pMainWnd = nullptr;
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const ULONGLONG start = ::GetTickCount64();
    // The condition is asked before the clock, so one that already holds succeeds without
    // dispatching anything. The wait of at most 10 ms per round lets a change made by another
    // thread without a message be noticed too.
    while (!done()) {
        if (::GetTickCount64() - start > timeoutMs)
            return false;
        PumpWaiting();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

void PumpWaiting()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A quit message left by a closed window is dropped and the rest of the queue is still
        // dispatched.
        if (msg.message == WM_QUIT)
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// ---- the test -------------------------------------------------------------------------------

namespace {

// The system call table takes plain function pointers, which cannot carry the fixture; this points
// to its vector while a test runs and is null otherwise.
std::vector<std::wstring>* s_pOpened = nullptr;

HINSTANCE WINAPI RecordShellExecute(HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT)
{
    if (s_pOpened != nullptr && file != nullptr)
        s_pOpened->push_back(file);
    // ShellExecute reports success with a value above 32, so the caller sees the open as done.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

UINT WINAPI RecordWinExec(LPCSTR, UINT) { return 42; }

}  // namespace

MainWindowTest::MainWindowTest()
{
    m_root = testsupport::NewScratchFolder(L"mainframe");
    m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_root + L"\\AppData");
    EXPECT_TRUE(m_appData->Active()) << "the test cannot have a data folder of its own";
    m_profile = std::make_unique<ScopedFrameProfile>();
    // The hook holds the fixture's address, so the destructor has to take it out. The answer is
    // read at each box, so a test can change it between two boxes.
    m_previousHook = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
        m_boxes.push_back(text.str());
        m_boxTypes.push_back(type);
        return m_nBoxAnswer;
    });
    // The fields run year, month, day of week, day: 12 May 2026, 10:30:00.
    m_now = SYSTEMTIME{2026, 5, 0, 12, 10, 30, 0, 0};
    m_previousClock = AfxSetLocalTimeSource([this](SYSTEMTIME& now) { now = m_now; });
    m_previousCalls = AfxGetSystemCalls();
    s_pOpened = &m_opened;
    AfxGetSystemCalls().pfnShellExecuteW = &RecordShellExecute;
    AfxGetSystemCalls().pfnWinExec = &RecordWinExec;
    testsupport::TestApp().m_nAppState = asIdle;
    testsupport::TestApp().g_bSyncAfterCompare = FALSE;
    g_bRunAllowed = 1;
    testsupport::TestApp().ClearPostedNotices();
}

MainWindowTest::~MainWindowTest()
{
    // Comes first because closing saves window settings, which must still land in the test's key,
    // and a box shown on the way must still meet the hook.
    Close();
    testsupport::TestApp().m_nAppState = asIdle;
    testsupport::TestApp().g_bSyncAfterCompare = FALSE;
    g_bRunAllowed = 1;
    testsupport::TestApp().ClearPostedNotices();
    AfxGetSystemCalls() = m_previousCalls;
    s_pOpened = nullptr;
    AfxSetLocalTimeSource(m_previousClock);
    AfxSetMessageBoxHook(m_previousHook);
    m_profile.reset();
    m_appData.reset();
    testsupport::RemoveTree(m_root);
}

CSettings MainWindowTest::MakeJob(const std::wstring& name)
{
    CSettings job;
    job.m_strName = name.c_str();
    job.m_strLeftFolder = (m_root + L"\\" + name + L" left").c_str();
    job.m_strRightFolder = (m_root + L"\\" + name + L" right").c_str();
    EXPECT_TRUE(CreateFolderPath(job.m_strLeftFolder.str()).Succeeded());
    EXPECT_TRUE(CreateFolderPath(job.m_strRightFolder.str()).Succeeded());
    EXPECT_TRUE(job.Save().Succeeded()) << "the job " << testing::PrintToString(name) << " cannot be saved";
    return job;
}

std::wstring MainWindowTest::JobFolder(const std::wstring& name) const { return GetDataFolder() + L"\\" + name; }

void MainWindowTest::Open()
{
    ASSERT_EQ(m_window, nullptr);
    m_window = std::make_unique<MainWindow>();
    ASSERT_TRUE(m_window->IsOpen());
}

void MainWindowTest::Close()
{
    if (m_window == nullptr)
        return;
    // A worker still running would report to views that are gone.
    EXPECT_TRUE(PumpUntil([] {
        const LONG state = testsupport::TestApp().m_nAppState.load();
        return state != asCompareStarting && state != asComparing && state != asSyncStarting &&
               state != asSynchronizing;
    })) << "a compare or synchronisation did not end";
    m_window->Close();
    m_window.reset();
}

void MainWindowTest::SelectJob(const std::wstring& name)
{
    ASSERT_NE(Frame(), nullptr);
    CJobsListView* pList = Frame()->GetJobsListView();
    ASSERT_NE(pList, nullptr);
    CListCtrl& list = pList->GetListCtrl();
    int row = -1;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        // An exact comparison with the first column; with equal names the last row wins.
        if (list.GetItemText(i, 0).str() == name)
            row = i;
    }
    ASSERT_NE(row, -1) << "the jobs list has no row for " << testing::PrintToString(name);
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpWaiting();
    ASSERT_EQ(Document()->m_nSelectedItem, row) << "the document does not follow the list's selection";
}

}  // namespace mainwndtest

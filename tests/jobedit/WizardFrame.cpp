/*
 * Runs the job wizard from the real main window while each test keeps its own data folder,
 * registry key, clock and message box record. The constructor redirects these before anything else
 * happens, MakeJob then writes job files, and Open loads them into a main window whose document
 * and list the other helpers read. RunNew and RunEdit both go through Run, which sends the menu
 * command and hands the open wizard to the test's callback. MakeJob has to come before Open for
 * its jobs to be in the document, and Select before RunEdit. The destructor closes the window
 * first and then undoes the redirections.
 */
#include "tests/jobedit/WizardFrame.h"

#include <atomic>

#include "classlib/AfxApp.h"
#include "common/PathHelpers.h"

namespace wizardtest
{
WizardFrameTest::WizardFrameTest()
{
    // Shared by all tests of the process. With the process id it makes each registry key unique:
    // the first test in process 4321 gets QuorilWizardTest\4321-1, the next one 4321-2.
    static std::atomic<unsigned> counter{0};
    m_root = testsupport::NewScratchFolder(L"wizframe");
    m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_root + L"\\AppData");
    EXPECT_TRUE(m_appData->Active()) << "the test cannot have a data folder of its own";
    // The window settings go below the private registry of the test.
    m_registryKey = L"QuorilWizardTest\\" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    AfxGetApp()->SetRegistryKey(m_registryKey.c_str());
    // No box appears: the text is recorded with the id of the control that has the focus at that
    // moment, or 0 when none has it, and the caller is answered with OK.
    m_previousHook = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
        HWND hFocus = ::GetFocus();
        m_boxes.push_back(Box{text.str(), hFocus != nullptr ? ::GetDlgCtrlID(hFocus) : 0});
        return IDOK;
    });
    // Reads m_now at each call, so a test that changes the member moves the clock.
    m_previousClock = AfxSetLocalTimeSource([this](SYSTEMTIME& now) { now = m_now; });
    // A null result is what a cancelled folder dialog returns, so no browser window can hold up a
    // test.
    m_previousBrowser = SetFolderBrowser([](BROWSEINFOW*) -> PIDLIST_ABSOLUTE { return nullptr; });
    testsupport::TestApp().ClearPostedNotices();
}

WizardFrameTest::~WizardFrameTest()
{
    // The window is still open after a normal test, but m_pFrame is null when Open was not called
    // or failed.
    if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
        m_pFrame->SendMessage(WM_CLOSE);
    if (AfxGetApp()->m_pMainWnd != nullptr && AfxGetApp()->m_pMainWnd == m_pFrame)
        AfxGetApp()->m_pMainWnd = nullptr;
    // The main window's end asks the thread to quit; the next test's modal loops must not see it.
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
    AfxGetApp()->m_pszRegistryKey = nullptr;
    // The message box hook and the clock refer to this fixture, so the former ones must be back
    // before its members are gone.
    SetFolderBrowser(m_previousBrowser);
    AfxSetLocalTimeSource(m_previousClock);
    AfxSetMessageBoxHook(m_previousHook);
    // The data folder lies below m_root, so its redirection ends before the tree is removed.
    m_appData.reset();
    testsupport::RemoveTree(m_root);
}

// The two folders are only names in the job, such as "Alpha left" below the scratch folder; they
// are not created.
CSettings WizardFrameTest::MakeJob(const std::wstring& name)
{
    CSettings job;
    job.m_strName = name.c_str();
    job.m_strLeftFolder = (m_root + L"\\" + name + L" left").c_str();
    job.m_strRightFolder = (m_root + L"\\" + name + L" right").c_str();
    job.m_bSubFolders = true;
    job.m_nMethod = smTwoWayNewerWins;
    // Differs from the fixture's clock, so a test can tell a kept creation time from a newly set
    // one.
    job.m_dtCreated = COleDateTime(2025, 1, 2, 3, 4, 5);
    EXPECT_TRUE(job.Save().Succeeded()) << "the job cannot be saved";
    return job;
}

void WizardFrameTest::Open()
{
    CWinApp* pApp = AfxGetApp();
    // The application object outlives the single test, so the templates are registered only when
    // it has none yet.
    if (pApp->GetFirstDocTemplatePosition() == nullptr)
        CMainFrame::RegisterDocTemplates(*pApp);
    // Cleared so that the window found below can only be the one this call opens.
    pApp->m_pMainWnd = nullptr;
    pApp->OnFileNew();
    m_pFrame = dynamic_cast<CMainFrame*>(pApp->m_pMainWnd);
    ASSERT_NE(m_pFrame, nullptr) << "the main window did not open";
    m_pDoc = m_pFrame->GetVastrelDoc();
    ASSERT_NE(m_pDoc, nullptr);
    CSplitterWnd* pSplitter = m_pFrame->GetGroupSplitter(CMainFrame::kJobsListGroup);
    ASSERT_NE(pSplitter, nullptr);
    m_pList = dynamic_cast<CJobsListView*>(pSplitter->GetPane(0, 0));
    ASSERT_NE(m_pList, nullptr);
}

void WizardFrameTest::Select(const std::wstring& name)
{
    CListCtrl& list = m_pList->GetListCtrl();
    // Compares the first column exactly, letter case included.
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, 0).str() == name)
        {
            list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            return;
        }
    ADD_FAILURE() << "no row shows the job";
}

void WizardFrameTest::Run(UINT nCommand, const std::function<void(CWnd*, CPrptySheetJob&)>& act)
{
    // Reset for each run, so an earlier wizard cannot satisfy the check below.
    m_bWizardRan = false;
    CModalHookScope hook([&](CWnd* pModal) {
        // The wizard goes to the callback. Another modal window is cancelled by a posted command,
        // which its own loop takes up, so it cannot block the run.
        if (auto* pSheet = dynamic_cast<CPrptySheetJob*>(pModal))
        {
            m_bWizardRan = true;
            act(pModal, *pSheet);
        }
        else
        {
            ::PostMessageW(pModal->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        }
    });
    // Returns only after the wizard has closed, so the hook is in force for the whole run and the
    // callback must end the wizard.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nCommand, 0), 0);
    EXPECT_TRUE(m_bWizardRan) << "the wizard did not open";
    // The application state must be idle again however the wizard ended.
    EXPECT_EQ(GetVastrelApp()->m_nAppState.load(), asIdle);
}

void WizardFrameTest::RunNew(const std::function<void(CWnd*, CPrptySheetJob&)>& act) { Run(ID_JOB_NEW, act); }
void WizardFrameTest::RunEdit(const std::function<void(CWnd*, CPrptySheetJob&)>& act) { Run(ID_JOB_EDIT, act); }

std::vector<std::wstring> WizardFrameTest::JobNames() const
{
    std::vector<std::wstring> names;
    for (const CSettings& job : m_pDoc->m_arrJobs)
        names.push_back(job.m_strName.str());
    return names;
}

// Reads the rows from top to bottom as the list shows them, which need not be the order of the
// document.
std::vector<std::wstring> WizardFrameTest::RowNames() const
{
    std::vector<std::wstring> names;
    CListCtrl& list = m_pList->GetListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row)
        names.push_back(list.GetItemText(row, 0).str());
    return names;
}

std::wstring WizardFrameTest::JobFolder(const std::wstring& name) const { return GetDataFolder() + L"\\" + name; }

// Loads the file afresh, so the result shows what reached the disk and not what the document
// holds.
CSettings WizardFrameTest::Stored(const std::wstring& name) const
{
    CSettings job;
    CErrorInfo loaded = job.Load(JobFolder(name) + L"\\SyncJobSettings.snc");
    EXPECT_TRUE(loaded.Succeeded()) << "the job file cannot be read";
    return job;
}
}  // namespace wizardtest

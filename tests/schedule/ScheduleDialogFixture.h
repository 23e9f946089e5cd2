#pragma once
// The schedule dialogs under test: a job of its own in a private data folder, listed by a
// document that belongs to a stand-in main window, the Task Scheduler of the shared prefix
// with every task of the test's job removed afterwards, message boxes recorded and answered,
// and the modal dialogs driven by the modal hook.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/AfxDocView.h"
#include "classlib/AfxFrame.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxModalHook.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "common/TaskNames.h"
#include "jobs/JobStore.h"
#include "jobs/Settings.h"
#include "jobs/VastrelDoc.h"
#include "res/resource.h"
#include "schedule/DlgScheduleAdvnaced.h"
#include "schedule/DlgScheduleHome.h"
#include "schedule/DlgScheduleMain.h"
#include "schedule/JobTasks.h"
#include "tests/schedule/ScheduledTaskFixture.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestFolders.h"

namespace scheduletest {

inline HWND Item(CWnd& dlg, int nID) { return ::GetDlgItem(dlg.m_hWnd, nID); }
inline HWND Item(CWnd* pDlg, int nID) { return ::GetDlgItem(pDlg->m_hWnd, nID); }

inline std::wstring TextOf(HWND hWnd)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(hWnd, text, 1024);
    return text;
}

// A button pressed as the user's click tells the dialog.
inline void Press(CWnd& dlg, int nID)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(dlg, nID)));
}

// A check box or radio clicked: its state changes, then the dialog hears of it.
inline void Click(CWnd& dlg, int nID)
{
    ::SendMessageW(Item(dlg, nID), BM_CLICK, 0, 0);
}

inline bool Checked(CWnd& dlg, int nID) { return ::SendMessageW(Item(dlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }
inline void SetChecked(CWnd& dlg, int nID, bool bChecked)
{
    ::SendMessageW(Item(dlg, nID), BM_SETCHECK, bChecked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// A combo's item chosen as the user chooses it: the selection, then CBN_SELCHANGE.
inline void Choose(CWnd& dlg, int nID, int index)
{
    const HWND hCombo = Item(dlg, nID);
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hCombo));
}

inline void SetPicker(CWnd& dlg, int nID, const SYSTEMTIME& value)
{
    ::SendMessageW(Item(dlg, nID), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&value));
}

// The list's rows, first column, in order; and its selected rows.
inline std::vector<std::wstring> Rows(HWND hList)
{
    std::vector<std::wstring> rows;
    const int count = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[512] = {};
        LVITEMW item = {};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = 512;
        ::SendMessageW(hList, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        rows.push_back(text);
    }
    return rows;
}

inline std::vector<int> SelectedRows(HWND hList)
{
    std::vector<int> rows;
    for (int i = static_cast<int>(::SendMessageW(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
         i >= 0; i = static_cast<int>(::SendMessageW(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED)))
        rows.push_back(i);
    return rows;
}

inline void SelectRow(HWND hList, int row)
{
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

// A view that shows nothing: the stand-in main window's active view, which ties the
// document to the window, as the program's jobs list does.
class CBlankView : public CView
{
public:
    CBlankView() = default;
    void OnDraw(CDC*) override {}
};

struct MessageBoxSeen {
    std::wstring text;
    UINT type = 0;
    HWND focus = nullptr;  // the control that had the focus while the box was up
};

class ScheduleDialogTest : public ScheduledTaskTest {
protected:
    void SetUp() override
    {
        ScheduledTaskTest::SetUp();
        ASSERT_NE(testsupport::TestApp().m_hResDll, nullptr);
        m_appDataRoot = testsupport::NewScratchFolder(L"schedule");
        m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_appDataRoot + L"\\AppData");
        ASSERT_TRUE(m_appData->Active());
        m_previousBoxHook = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
            m_boxes.push_back({text.str(), type, ::GetFocus()});
            return IDOK;
        });
        testsupport::TestApp().ClearPostedNotices();

        static int s_nJob = 0;
        m_jobName = L"QT" + std::to_wstring(GetCurrentProcessId()) + L" job " + std::to_wstring(++s_nJob);
        m_baseName = GetTaskBaseName(m_jobName.c_str()).str();
        CSettings job;
        job.m_strName = m_jobName.c_str();
        job.m_strLeftFolder = L"C:\\Left";
        job.m_strRightFolder = L"C:\\Right";
        ASSERT_TRUE(job.Save().Succeeded());

        // The main window with the document that lists the job.
        m_pDoc = std::make_unique<CVastrelDoc>();
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(nullptr, L"Schedule test", WS_OVERLAPPEDWINDOW));
        CCreateContext context;
        context.m_pCurrentDoc = m_pDoc.get();
        auto* pView = new CBlankView;
        ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_pFrame,
                                  AFX_IDW_PANE_FIRST, &context));
        m_pFrame->SetActiveView(pView, FALSE);
        m_pPreviousMainWnd = testsupport::TestApp().m_pMainWnd;
        testsupport::TestApp().m_pMainWnd = m_pFrame;
        ReloadDocument();
    }

    void TearDown() override
    {
        testsupport::TestApp().m_pMainWnd = m_pPreviousMainWnd;
        if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
            m_pFrame->DestroyWindow();  // deletes the frame and its view
        m_pDoc.reset();
        DeleteJobTasks(m_jobName.c_str(), GetModulePath(false));
        AfxSetMessageBoxHook(m_previousBoxHook);
        m_appData.reset();
        testsupport::RemoveTree(m_appDataRoot);
        ScheduledTaskTest::TearDown();
    }

    // The document lists the job as its folder holds it, with the tasks found now.
    void ReloadDocument()
    {
        CSettings job;
        ASSERT_TRUE(LoadJobByName(m_jobName.c_str(), job).Succeeded());
        m_pDoc->m_arrJobs.assign(1, job);
    }
    const CSettings& DocumentJob() const { return m_pDoc->m_arrJobs.front(); }

    // A task of the program (this test program) for the test's job, as the new-task dialog
    // makes them; 'suffix' follows the job's base name.
    std::wstring AddJobTask(const std::wstring& suffix, const SCHEDULE_TRIGGER& trigger = EventTrigger(tkAtLogon))
    {
        const std::wstring name = m_baseName + suffix;
        EXPECT_EQ(S_OK, MakeTask(name, GetModulePath(true).str(), L"-j \"" + m_jobName + L"\"", {trigger}));
        return name;
    }

    bool TaskExists(const std::wstring& name) { return SUCCEEDED(ReadTask(name).activated); }

    // Runs the task list modally for the document's job. The hook gives each modal dialog to
    // its handler; the task list is closed after its handler, every other dialog must be ended
    // by its handler.
    INT_PTR RunHome(const std::function<void(CDlgScheduleHome&)>& onHome)
    {
        CResourceHandleGuard guard(testsupport::TestApp().m_hResDll);
        CDlgScheduleHome dlg;
        dlg.m_job = DocumentJob();
        CModalHookScope hook([&](CWnd* pModal) { Dispatch(pModal, &onHome); });
        return dlg.DoModal();
    }

    // Runs the new-task dialog alone for the document's job, driven by m_onMain.
    INT_PTR RunMain()
    {
        CResourceHandleGuard guard(testsupport::TestApp().m_hResDll);
        CDlgScheduleMain dlg;
        dlg.m_job = DocumentJob();
        CModalHookScope hook([&](CWnd* pModal) { Dispatch(pModal, nullptr); });
        return dlg.DoModal();
    }

    void Dispatch(CWnd* pModal, const std::function<void(CDlgScheduleHome&)>* onHome)
    {
        if (auto* pHome = dynamic_cast<CDlgScheduleHome*>(pModal)) {
            if (onHome != nullptr && *onHome)
                (*onHome)(*pHome);
            Press(*pHome, IDCANCEL);
        } else if (auto* pMain = dynamic_cast<CDlgScheduleMain*>(pModal)) {
            if (m_onMain)
                m_onMain(*pMain);
            else
                Press(*pMain, IDCANCEL);
        } else if (auto* pAdvanced = dynamic_cast<CDlgScheduleAdvnaced*>(pModal)) {
            if (m_onAdvanced)
                m_onAdvanced(*pAdvanced);
            else
                Press(*pAdvanced, IDCANCEL);
        } else {
            ADD_FAILURE() << "an unexpected modal window";
            pModal->SendMessage(WM_COMMAND, IDCANCEL);
        }
    }

    // The panel of the new-task dialog's kind index.
    static CWnd& Panel(CDlgScheduleMain& dlg, int nKind) { return *dlg.GetPanel(nKind); }

    std::vector<std::pair<JOB_NOTIFY, HWND>> Notices() { return testsupport::TestApp().PostedNotices(); }

    // Expects exactly one notice 'U' for the job, from the main window.
    void ExpectOneUpdateNotice()
    {
        const auto notices = Notices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].first.nCode, 'U');
        EXPECT_EQ(std::wstring(notices[0].first.szName), m_jobName);
        EXPECT_EQ(std::wstring(notices[0].first.szName2), L"");
        EXPECT_EQ(notices[0].second, m_pFrame->GetSafeHwnd());
    }

    std::wstring m_jobName;
    std::wstring m_baseName;
    std::wstring m_appDataRoot;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    AfxMessageBoxHook m_previousBoxHook;
    std::vector<MessageBoxSeen> m_boxes;
    std::unique_ptr<CVastrelDoc> m_pDoc;
    CFrameWnd* m_pFrame = nullptr;
    CWnd* m_pPreviousMainWnd = nullptr;
    std::function<void(CDlgScheduleMain&)> m_onMain;
    std::function<void(CDlgScheduleAdvnaced&)> m_onAdvanced;
};

}  // namespace scheduletest

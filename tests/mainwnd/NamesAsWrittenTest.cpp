// Every window that shows a job's name, a folder, a mask or a file name shows it as written:
// an "&" in it is a character, never the mark of an access key. Each case opens one window on
// the same job and tree and reports the texts it shows and whether it shows each as written
// (a static without SS_NOPREFIX, text drawn without DT_NOPREFIX and a tooltip without
// TTS_NOPREFIX take "&" for an access key; list views, edits and message boxes never do).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/AfxDC.h"
#include "classlib/AfxModalHook.h"
#include "common/ResourceHandleGuard.h"
#include "common/VastrelAppBase.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/JobSummaryView.h"
#include "mainwnd/JobsListView.h"
#include "reports/DlgReports.h"
#include "res/resource.h"
#include "schedule/DlgScheduleHome.h"
#include "tests/mainwnd/CompareResultViewFixture.h"
#include "tests/support/TestFolders.h"

namespace {

using compareviewtest::CompareViewTest;
using mainwndtest::CaseName;
using mainwndtest::operator<<;

// One text as a window shows it.
struct Shown {
    std::wstring text;
    bool asWritten;  // "&" is shown as it is
};

std::wstring TextOf(HWND hWnd)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(hWnd, text, 1024);
    return text;
}

Shown StaticText(HWND hStatic)
{
    return {TextOf(hStatic), (::GetWindowLongW(hStatic, GWL_STYLE) & SS_NOPREFIX) != 0};
}

// Every item and sub-item text of a list view: a list view draws its texts without prefixes.
std::vector<Shown> ListTexts(HWND hList)
{
    std::vector<Shown> shown;
    const HWND hHeader = ListView_GetHeader(hList);
    const int columns = hHeader != nullptr ? Header_GetItemCount(hHeader) : 1;
    for (int item = 0; item < ListView_GetItemCount(hList); ++item)
        for (int column = 0; column < columns; ++column) {
            wchar_t text[1024] = {};
            ListView_GetItemText(hList, item, column, text, 1024);
            shown.push_back({text, true});
        }
    return shown;
}

// The tip of a tool whose id is its window, as a tooltip shows it.
Shown ToolTipText(CToolTipCtrl* pTip, HWND hTool)
{
    if (pTip == nullptr)
        return {L"<no tooltip>", false};
    wchar_t text[1024] = {};
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = ::GetParent(hTool);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(hTool);
    ti.lpszText = text;
    pTip->SendMessage(TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
    if (text[0] == L'\0') {
        ti.hwnd = hTool;
        pTip->SendMessage(TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
    }
    return {text, (pTip->GetStyle() & TTS_NOPREFIX) != 0};
}

class NamesAsWritten;

struct WindowCase {
    const char* name;
    // The names of the job that the window shows.
    std::vector<std::wstring> (*names)(const NamesAsWritten&);
    std::function<std::vector<Shown>(NamesAsWritten&)> show;
};

class NamesAsWritten : public CompareViewTest, public testing::WithParamInterface<WindowCase> {
protected:
    NamesAsWritten()
    {
        m_left = m_root + L"\\R&D left";
        m_right = m_root + L"\\Q&&A right";
        m_job.m_strName = L"Tom & Jerry";
        m_job.m_strLeftFolder = m_left.c_str();
        m_job.m_strRightFolder = m_right.c_str();
        m_job.m_strIncludeFiles = L"&*.txt";
        m_job.m_strExcludeFiles = L"~&*.tmp";
        m_job.m_strIncludeFolders = L"Sales&Marketing";
        m_job.m_strExcludeFolders = L"&Old";
        const FILETIME time = testsupport::UtcFileTime(2023, 1, 10, 12, 0, 0);
        MakeTrees({testsupport::File(L"&new.txt", 3, time)}, {testsupport::File(L"&more.txt", 4, time)});
    }

public:
    static std::vector<std::wstring> JobName(const NamesAsWritten& t) { return {t.m_job.m_strName.str()}; }
    static std::vector<std::wstring> Folders(const NamesAsWritten& t) { return {t.m_left, t.m_right}; }
    static std::vector<std::wstring> Everything(const NamesAsWritten& t)
    {
        return {t.m_job.m_strName.str(), t.m_left, t.m_right, L"&*.txt", L"~&*.tmp", L"Sales&Marketing", L"&Old"};
    }
    static std::vector<std::wstring> FileNames(const NamesAsWritten&) { return {L"&new.txt", L"&more.txt"}; }
    static std::vector<std::wstring> LeftFolder(const NamesAsWritten& t) { return {t.m_left}; }

    std::vector<Shown> Summary()
    {
        HDC hScreen = ::GetDC(nullptr);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        ::ReleaseDC(nullptr, hScreen);
        HBITMAP hBitmap = ::CreateBitmap(900, 900, 1, 32, nullptr);
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        std::vector<CJobSummaryView::DRAWN_TEXT> drawn;
        {
            CDC dc;
            dc.Attach(hDC);
            CJobSummaryView::PaintLines(&dc, 900, CJobSummaryView::ComposeLines(&m_job), &drawn);
            dc.Detach();
        }
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
        std::vector<Shown> shown;
        for (const auto& d : drawn)
            shown.push_back({d.strText.str(), (d.nFormat & DT_NOPREFIX) != 0});
        return shown;
    }

    std::vector<Shown> JobsList()
    {
        CVastrelDoc doc;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CJobsListView);
        context.m_pCurrentDoc = &doc;
        auto* pFrame = new CFrameWnd;
        if (!pFrame->Create(nullptr, L"Jobs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 400), nullptr, nullptr, 0, &context))
            return {};
        auto* pView = dynamic_cast<CJobsListView*>(CWnd::FromHandlePermanent(::GetDlgItem(*pFrame, AFX_IDW_PANE_FIRST)));
        std::vector<Shown> shown;
        if (pView != nullptr) {
            pFrame->RecalcLayout();
            pView->SendMessage(WM_INITIALUPDATE);
            shown = ListTexts(pView->GetListCtrl().m_hWnd);
        }
        pFrame->DestroyWindow();
        return shown;
    }

    // The folder boxes as the Compare command fills them: the shortened path and its tip.
    std::vector<Shown> FolderBoxes()
    {
        Open();
        std::vector<Shown> shown;
        for (CPathEdit* pEdit : {&View().GetLeftPathEdit(), &View().GetRightPathEdit()}) {
            pEdit->SetPath(pEdit == &View().GetLeftPathEdit() ? m_job.m_strLeftFolder : m_job.m_strRightFolder);
            shown.push_back({TextOf(pEdit->m_hWnd), true});
            shown.push_back(ToolTipText(pEdit->GetPathTip(), pEdit->m_hWnd));
        }
        return shown;
    }

    std::vector<Shown> CompareRows()
    {
        Open();
        RunCompare();
        return ListTexts(List().m_hWnd);
    }

    // A left folder that cannot be listed: the compare's warning names it.
    std::vector<Shown> CompareWarning()
    {
        testsupport::RemoveTree(m_left);
        Open();
        RunCompare();
        std::vector<Shown> shown;
        for (const auto& box : m_boxes)
            shown.push_back({box.text, true});
        return shown;
    }

    std::vector<Shown> Reports()
    {
        std::vector<Shown> shown;
        CDlgReports dlg(&m_job);
        CModalHookScope hook([&](CWnd* pModal) {
            shown.push_back(StaticText(::GetDlgItem(pModal->m_hWnd, IDC_REPORTS_TITLE)));
            pModal->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        dlg.DoModal();
        return shown;
    }

    // The job's name above a schedule dialog's controls, put in by the dialogs' own function.
    std::vector<Shown> ScheduleTitle(UINT templateId)
    {
        CDialog dlg;
        {
            CResourceHandleGuard library(GetVastrelApp()->m_hResDll);
            if (!dlg.Create(templateId))
                return {};
        }
        FormatJobNameInto(dlg, IDC_SCHEDULE_JOB_NAME, m_job.m_strName);
        std::vector<Shown> shown{StaticText(::GetDlgItem(dlg.m_hWnd, IDC_SCHEDULE_JOB_NAME))};
        dlg.DestroyWindow();
        return shown;
    }
};

TEST_P(NamesAsWritten, ShowsEveryNameWithItsAmpersands)
{
    const WindowCase& c = GetParam();
    const std::vector<Shown> shown = c.show(*this);
    ASSERT_FALSE(shown.empty());
    for (const std::wstring& name : c.names(*this)) {
        bool found = false;
        for (const Shown& s : shown)
            found = found || s.text.find(name) != std::wstring::npos;
        EXPECT_TRUE(found) << testing::PrintToString(name);
    }
    for (const Shown& s : shown) {
        if (s.text.find(L'&') != std::wstring::npos) {
            EXPECT_TRUE(s.asWritten) << testing::PrintToString(s.text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, NamesAsWritten,
    testing::Values(WindowCase{"JobSummary", &NamesAsWritten::Everything, &NamesAsWritten::Summary},
                    WindowCase{"JobsList", &NamesAsWritten::JobName, &NamesAsWritten::JobsList},
                    WindowCase{"CompareFolderBoxesAndTips", &NamesAsWritten::Folders, &NamesAsWritten::FolderBoxes},
                    WindowCase{"CompareRows", &NamesAsWritten::FileNames, &NamesAsWritten::CompareRows},
                    WindowCase{"CompareWarningBox", &NamesAsWritten::LeftFolder, &NamesAsWritten::CompareWarning},
                    WindowCase{"ReportsDialog", &NamesAsWritten::JobName, &NamesAsWritten::Reports},
                    WindowCase{"ScheduleTaskList", &NamesAsWritten::JobName,
                               [](NamesAsWritten& t) { return t.ScheduleTitle(IDD_SCHEDULE_HOME); }},
                    WindowCase{"NewScheduledTask", &NamesAsWritten::JobName,
                               [](NamesAsWritten& t) { return t.ScheduleTitle(IDD_SCHEDULE_MAIN); }}),
    CaseName());

}  // namespace

// The reports dialog over a job's real "Logs" folder: the rows it lists and their order, the
// buttons it offers, the log it opens (through the shell seam) and the files it deletes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxModalHook.h"
#include "classlib/AfxSeams.h"
#include "common/PathHelpers.h"
#include "common/VastrelAppBase.h"
#include "jobs/Settings.h"
#include "reports/DlgReports.h"
#include "res/resource.h"
#include "tests/reports/DialogTestSupport.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/TestFolders.h"

using namespace reportstest;

namespace
{
// The shell's open calls, answered and recorded instead of starting a browser.
struct ShellOpens
{
    // Static because the replacement is a plain function pointer, whose lambda cannot capture.
    // They outlive each test, so the constructor empties them.
    static inline std::vector<std::wstring> files;
    static inline std::vector<int> shows;
    // This initialiser runs before the constructor's body, so it copies the table while the real
    // function is still in it.
    AfxSystemCalls previous = AfxGetSystemCalls();
    ShellOpens()
    {
        files.clear();
        shows.clear();
        AfxGetSystemCalls().pfnShellExecuteW = [](HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT show) -> HINSTANCE {
            files.push_back(file ? file : L"");
            shows.push_back(show);
            // Above 32, which ShellExecute's callers read as success.
            return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
        };
    }
    ~ShellOpens() { AfxGetSystemCalls() = previous; }
};

// Every message box recorded and answered with OK.
struct MessageBoxes
{
    std::vector<std::wstring> texts;
    AfxMessageBoxHook previous;
    MessageBoxes()
    {
        // The hook keeps this object's address, so the object has to stay where it is until its
        // destructor puts the previous hook back.
        previous = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
            texts.push_back(text.str());
            return IDOK;
        });
    }
    ~MessageBoxes() { AfxSetMessageBoxHook(previous); }
};

// A snapshot of all the dialog shows. The defaulted comparison lets a test compare a whole dialog
// at once; the tests fill it by position: rows, View, Delete, Delete All, selected row, title.
struct State
{
    std::vector<std::wstring> rows;
    bool bView = false, bDelete = false, bDeleteAll = false;
    int nSelected = -1;
    std::wstring title;
    bool operator==(const State&) const = default;
};

struct DlgReportsFixture : testing::Test
{
    // Members are built in the order of their declaration, so the folder exists before the data
    // folder is placed below it.
    std::wstring m_root = testsupport::NewScratchFolder(L"reports");
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData =
        std::make_unique<testsupport::ScopedAppDataFolder>(m_root + L"\\AppData");
    CSettings m_job;
    ShellOpens m_shell;
    MessageBoxes m_boxes;

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no log is written outside
        // the scratch folder.
        ASSERT_TRUE(m_appData->Active());
        m_job.m_strName = L"Reports job";
    }
    void TearDown() override
    {
        // The redirection ends before the tree that contains its folder is removed.
        m_appData.reset();
        testsupport::RemoveTree(m_root);
    }
    std::wstring LogFolder() const { return GetDataFolder() + L"\\" + m_job.m_strName.str() + L"\\Logs"; }
    // A log named by its run's start, "yyyymmddhhmmss".
    std::wstring AddLog(const std::wstring& stamp)
    {
        // The folder is made with the first log, so a job without logs has no "Logs" folder at
        // all. The log files stay empty, as the rows depend on their names only.
        CreateFolderPath(LogFolder());
        const std::wstring path = LogFolder() + L"\\" + stamp + L".htm";
        HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ::CloseHandle(h);
        return path;
    }
    static std::wstring Shown(int y, int mo, int d, int h, int mi, int s)
    {
        // The text follows the user's locale, so the expected rows are formatted at run time
        // instead of being written out in the tests.
        return COleDateTime(y, mo, d, h, mi, s).Format(0, LANG_USER_DEFAULT).str();
    }

    static State Read(CWnd* pDlg)
    {
        State state;
        HWND hList = ::GetDlgItem(pDlg->m_hWnd, IDC_REPORTS_LIST);
        const int n = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            wchar_t text[260] = {};
            LVITEMW item{};
            item.iSubItem = 0;
            item.pszText = text;
            item.cchTextMax = 260;
            ::SendMessageW(hList, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
            state.rows.push_back(text);
        }
        state.bView = ::IsWindowEnabled(::GetDlgItem(pDlg->m_hWnd, IDC_REPORTS_VIEW));
        state.bDelete = ::IsWindowEnabled(::GetDlgItem(pDlg->m_hWnd, IDC_REPORTS_DELETE));
        state.bDeleteAll = ::IsWindowEnabled(::GetDlgItem(pDlg->m_hWnd, IDC_REPORTS_DELETE_ALL));
        // Starting at -1 searches from the first row; the answer is -1 when no row is selected.
        state.nSelected = static_cast<int>(::SendMessageW(hList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        state.title = TextOf(pDlg, IDC_REPORTS_TITLE);
        return state;
    }

    // What the list sends when the user clicks (item -1: beside the items) and activates a row.
    static void Notify(CWnd* pDlg, UINT code, int nItem)
    {
        HWND hList = ::GetDlgItem(pDlg->m_hWnd, IDC_REPORTS_LIST);
        // Only the notification is sent, directly to the dialog. The list's selection stays as it
        // is, which lets a test tell what the dialog takes from the message and what from the
        // list.
        NMITEMACTIVATE nm{};
        nm.hdr.hwndFrom = hList;
        nm.hdr.idFrom = IDC_REPORTS_LIST;
        nm.hdr.code = code;
        nm.iItem = nItem;
        pDlg->SendMessage(WM_NOTIFY, IDC_REPORTS_LIST, reinterpret_cast<LPARAM>(&nm));
    }
    static void ClickRow(CWnd* pDlg, int nItem)
    {
        HWND hList = ::GetDlgItem(pDlg->m_hWnd, IDC_REPORTS_LIST);
        LVITEMW state{};
        // The mask names the bits to change; without it the new state would have no effect.
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(hList, LVM_SETITEMSTATE, nItem, reinterpret_cast<LPARAM>(&state));
        // The selection is already set when the two notifications arrive, the click before the
        // activation.
        Notify(pDlg, NM_CLICK, nItem);
        Notify(pDlg, LVN_ITEMACTIVATE, nItem);
    }
    static void ClickHeading(CWnd* pDlg)
    {
        NMLISTVIEW nm{};
        nm.hdr.hwndFrom = ::GetDlgItem(pDlg->m_hWnd, IDC_REPORTS_LIST);
        nm.hdr.idFrom = IDC_REPORTS_LIST;
        nm.hdr.code = LVN_COLUMNCLICK;
        nm.iItem = -1;
        nm.iSubItem = 0;
        pDlg->SendMessage(WM_NOTIFY, IDC_REPORTS_LIST, reinterpret_cast<LPARAM>(&nm));
    }

    // Runs the dialog; 'steps' act on it and record what it shows, then it is closed.
    std::vector<State> Run(const CSettings* pJob, const std::vector<std::function<void(CWnd*)>>& steps)
    {
        // The first entry is the dialog as it opened and each step adds one, so two steps give
        // three states and states[k] is what step k left behind.
        std::vector<State> states;
        CDlgReports dlg(pJob);
        // The lambda works on the locals of this call by reference, so the hook must not outlive
        // them; it is declared after them and ends first.
        CModalHookScope hook([&](CWnd* pModal) {
            states.push_back(Read(pModal));
            for (const auto& step : steps) {
                step(pModal);
                states.push_back(Read(pModal));
            }
            // Without this DoModal would not return.
            Press(pModal, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        return states;
    }
    void AddThreeLogs()
    {
        // January, March, February: an order of creation that is neither the newest first nor the
        // oldest first.
        AddLog(L"20240105080000");
        AddLog(L"20240312093000");
        AddLog(L"20240220170515");
    }
    const std::wstring kJan = Shown(2024, 1, 5, 8, 0, 0);
    const std::wstring kFeb = Shown(2024, 2, 20, 17, 5, 15);
    const std::wstring kMar = Shown(2024, 3, 12, 9, 30, 0);
};
}  // namespace

TEST_F(DlgReportsFixture, AJobThatNeverRanListsNothingAndOffersOnlyClose)
{
    // No log was added, so the "Logs" folder is missing, which must look like an empty list and
    // raise no error.
    std::vector<State> states = Run(&m_job, {});
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0], (State{{}, false, false, false, -1, L"Reports for 'Reports job' Job"}));
}

TEST_F(DlgReportsFixture, WithoutASelectedJobTheTitleKeepsItsPatternAndTheListIsEmpty)
{
    // The logs belong to m_job, so an empty list proves that without a job none are looked up.
    AddThreeLogs();
    std::vector<State> states = Run(nullptr, {});
    ASSERT_EQ(states.size(), 1u);
    // With no name to put in, the placeholder stays in the title.
    EXPECT_EQ(states[0], (State{{}, false, false, false, -1, L"Reports for '%s' Job"}));
}

TEST_F(DlgReportsFixture, ListsNewestFirstAndEachClickOnTheHeadingTurnsTheOrder)
{
    AddThreeLogs();
    // One log lies across the turn of the year and the next is a single second after the March
    // one, so the order has to rest on the full date and time.
    AddLog(L"20231231235959");
    AddLog(L"20240312093001");
    const std::wstring kDec = Shown(2023, 12, 31, 23, 59, 59);
    const std::wstring kMarLater = Shown(2024, 3, 12, 9, 30, 1);
    std::vector<State> states = Run(&m_job, {ClickHeading, ClickHeading});
    ASSERT_EQ(states.size(), 3u);
    EXPECT_EQ(states[0].rows, (std::vector<std::wstring>{kMarLater, kMar, kFeb, kJan, kDec}));
    EXPECT_EQ(states[1].rows, (std::vector<std::wstring>{kDec, kJan, kFeb, kMar, kMarLater}));
    // The second click must bring back exactly the first order.
    EXPECT_EQ(states[2].rows, states[0].rows);
    EXPECT_TRUE(states[0].bDeleteAll);
    EXPECT_FALSE(states[0].bView);
    EXPECT_FALSE(states[0].bDelete);
}

TEST_F(DlgReportsFixture, ActivatingARowOffersViewAndDeleteAndAClickBesideTheRowsTakesThemBack)
{
    AddThreeLogs();
    // Row 1 is activated and then a click with item -1 is reported. The list still has its row
    // selected at that point, so it is the -1 that must take View and Delete back.
    std::vector<State> states = Run(&m_job, {[](CWnd* p) { ClickRow(p, 1); }, [](CWnd* p) { Notify(p, NM_CLICK, -1); }});
    ASSERT_EQ(states.size(), 3u);
    EXPECT_TRUE(states[1].bView && states[1].bDelete && states[1].bDeleteAll);
    EXPECT_FALSE(states[2].bView || states[2].bDelete);
    // Delete All depends on the logs, not on a selected row.
    EXPECT_TRUE(states[2].bDeleteAll);
}

struct OpenCase
{
    const char* name;
    std::function<void(CWnd*)> open;
};

class DlgReportsOpen : public DlgReportsFixture, public testing::WithParamInterface<OpenCase>
{
};

TEST_P(DlgReportsOpen, OpensTheSelectedLogWithTheShell)
{
    AddThreeLogs();
    const std::wstring feb = LogFolder() + L"\\20240220170515.htm";
    // The steps need no capture because GetParam is static.
    Run(&m_job, {[](CWnd* p) { GetParam().open(p); },  // nothing selected yet: nothing opens
                 [](CWnd* p) { ClickRow(p, 1); }, [](CWnd* p) { GetParam().open(p); }});
    // Opening was tried twice and recorded once: the first try came before any row was selected.
    // Row 1, newest first, is the February log.
    EXPECT_EQ(ShellOpens::files, (std::vector<std::wstring>{feb}));
    EXPECT_EQ(ShellOpens::shows, (std::vector<int>{SW_SHOW}));
}

// The double click reports item 0 while row 1 is selected, and the February log must still open:
// the dialog goes by the selection, not by the item in the message.
INSTANTIATE_TEST_SUITE_P(Ways, DlgReportsOpen,
                         testing::Values(OpenCase{"View", [](CWnd* p) { Press(p, IDC_REPORTS_VIEW); }},
                                         OpenCase{"DoubleClick", [](CWnd* p) { DlgReportsFixture::Notify(p, NM_DBLCLK, 0); }}),
                         [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

struct DeleteCase
{
    const char* name;
    int nRow;  // in the list, newest first: 0 March, 1 February, 2 January
    // Numbered from the oldest, the other way round than nRow. Deleting row 2, which is January,
    // leaves {1, 2}.
    std::vector<int> left;  // 0 January, 1 February, 2 March
    int nSelectedAfter;
};

class DlgReportsDelete : public DlgReportsFixture, public testing::WithParamInterface<DeleteCase>
{
};

TEST_P(DlgReportsDelete, DeletesTheFileForGoodAndSelectsTheRowNowInItsPlace)
{
    AddThreeLogs();
    // Both arrays run from the oldest to the newest, so the numbers in 'left' index them directly.
    const std::wstring names[] = {L"20240105080000", L"20240220170515", L"20240312093000"};
    const std::wstring shown[] = {kJan, kFeb, kMar};
    std::vector<State> states = Run(&m_job, {[](CWnd* p) { ClickRow(p, GetParam().nRow); }, [](CWnd* p) { Press(p, IDC_REPORTS_DELETE); }});
    ASSERT_EQ(states.size(), 3u);
    std::vector<std::wstring> expectedRows;
    // Read backwards to get the rows newest first: {1, 2} becomes March, February.
    for (auto it = GetParam().left.rbegin(); it != GetParam().left.rend(); ++it)
        expectedRows.push_back(shown[*it]);
    EXPECT_EQ(states[2].rows, expectedRows);
    EXPECT_EQ(states[2].nSelected, GetParam().nSelectedAfter);
    EXPECT_TRUE(states[2].bDeleteAll);
    // Every file is checked, both that the chosen one is gone and that the other two are still
    // there.
    for (int i = 0; i < 3; ++i) {
        const bool kept = std::find(GetParam().left.begin(), GetParam().left.end(), i) != GetParam().left.end();
        EXPECT_EQ(::GetFileAttributesW((LogFolder() + L"\\" + names[i] + L".htm").c_str()) != INVALID_FILE_ATTRIBUTES, kept) << i;
    }
    // Deleting a single log asks nothing and reports nothing.
    EXPECT_TRUE(m_boxes.texts.empty());
}

// The selection stays at the same row number and moves up only when the last row went: after row 1
// of three it is 1 again, now January, but after row 2 it is 1 as well, since only rows 0 and 1
// remain.
INSTANTIATE_TEST_SUITE_P(Rows, DlgReportsDelete,
                         testing::Values(DeleteCase{"Last", 2, {1, 2}, 1}, DeleteCase{"Middle", 1, {0, 2}, 1},
                                         DeleteCase{"First", 0, {0, 1}, 0}),
                         [](const testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

TEST_F(DlgReportsFixture, DeletingTheOnlyLogLeavesDeleteAllWhichThenTakesAllThreeButtonsAway)
{
    const std::wstring path = AddLog(L"20240105080000");
    std::vector<State> states = Run(&m_job, {[](CWnd* p) { ClickRow(p, 0); }, [](CWnd* p) { Press(p, IDC_REPORTS_DELETE); },
                                             [](CWnd* p) { Press(p, IDC_REPORTS_DELETE_ALL); }});
    ASSERT_EQ(states.size(), 4u);
    // The list is already empty here and nothing is selected, yet Delete All is still offered;
    // only pressing it takes it away.
    EXPECT_EQ(states[2], (State{{}, false, false, true, -1, L"Reports for 'Reports job' Job"}));
    EXPECT_EQ(states[3], (State{{}, false, false, false, -1, L"Reports for 'Reports job' Job"}));
    EXPECT_EQ(::GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // Deleted for good, not to the recycle bin.
    EXPECT_TRUE(testsupport::TrashFilesFolder().empty() ||
                ::GetFileAttributesW((testsupport::TrashFilesFolder() + L"\\20240105080000.htm").c_str()) == INVALID_FILE_ATTRIBUTES);
}

TEST_F(DlgReportsFixture, DeleteAllStopsAtALogThatCannotBeDeletedAndNamesIt)
{
    AddThreeLogs();
    const std::wstring feb = LogFolder() + L"\\20240220170515.htm";
    // Held open without sharing: nobody may delete it meanwhile.
    HANDLE hHeld = ::CreateFileW(feb.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    // Delete All goes from the newest to the oldest: March is deleted, February fails, and January
    // is never reached although nothing holds it.
    std::vector<State> states = Run(&m_job, {[](CWnd* p) { Press(p, IDC_REPORTS_DELETE_ALL); }});
    ::CloseHandle(hHeld);
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].rows, (std::vector<std::wstring>{kFeb, kJan}));
    EXPECT_TRUE(states[1].bDeleteAll);
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    CString expected;
    // Built from the program's own text and the full path, so the message is compared word for
    // word.
    expected.Format(GetVastrelApp()->GetResString(IDS_ERR_DELETE_REPORT), feb.c_str());
    EXPECT_EQ(m_boxes.texts[0], expected.str());
    EXPECT_EQ(::GetFileAttributesW((LogFolder() + L"\\20240312093000.htm").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW(feb.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(::GetFileAttributesW((LogFolder() + L"\\20240105080000.htm").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DlgReportsFixture, DeletingALogThatCannotBeDeletedKeepsItsRowAndSaysWhich)
{
    AddThreeLogs();
    const std::wstring mar = LogFolder() + L"\\20240312093000.htm";
    // With a share mode of 0 a delete of the file fails for as long as this handle is open.
    HANDLE hHeld = ::CreateFileW(mar.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(hHeld, INVALID_HANDLE_VALUE);
    std::vector<State> states = Run(&m_job, {[](CWnd* p) { ClickRow(p, 0); }, [](CWnd* p) { Press(p, IDC_REPORTS_DELETE); }});
    ::CloseHandle(hHeld);
    ASSERT_EQ(states.size(), 3u);
    // The whole state is compared: the rows, the selected row and the buttons all stay as they
    // were after the click.
    EXPECT_EQ(states[2], states[1]);
    ASSERT_EQ(m_boxes.texts.size(), 1u);
    EXPECT_NE(m_boxes.texts[0].find(mar), std::wstring::npos);
}

TEST_F(DlgReportsFixture, OneColumnAsWideAsTheListActivatesARowWithASingleClick)
{
    // Filled inside the hook and checked after it, since the dialog's controls are gone once
    // DoModal has returned. Run is not used because its snapshot holds neither the column nor the
    // styles.
    std::wstring heading;
    int nWidth = 0;
    RECT client{};
    DWORD dwExStyle = 0;
    CDlgReports dlg(&m_job);
    CModalHookScope hook([&](CWnd* pModal) {
        HWND hList = ::GetDlgItem(pModal->m_hWnd, IDC_REPORTS_LIST);
        wchar_t text[100] = {};
        LVCOLUMNW column{};
        // The list fills in only the fields named here.
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = 100;
        ::SendMessageW(hList, LVM_GETCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
        heading = text;
        nWidth = column.cx;
        ::GetClientRect(hList, &client);
        dwExStyle = static_cast<DWORD>(::SendMessageW(hList, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
        Press(pModal, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(heading, GetVastrelApp()->GetResString(IDS_REPORTS_COLUMN_RUN).str());
    // Keeps the comparison above from passing with two empty texts.
    EXPECT_FALSE(heading.empty());
    // The column is as wide as the client area, so there is neither a gap beside it nor anything
    // to scroll sideways to.
    EXPECT_EQ(nWidth, client.right - client.left);
    EXPECT_TRUE(dwExStyle & LVS_EX_ONECLICKACTIVATE);
}

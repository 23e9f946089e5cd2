// The wizard's folder pages: what the folder edit shows, an empty left folder refused on Next,
// and the folder browser of either page (through the browser seam, never the shell's).
#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>
#include <vector>

#include "tests/jobedit/WizardTestSupport.h"

using namespace wizardtest;

namespace
{
// Where the browser's start-up callback tells the browser window to go.
std::vector<std::wstring> g_selections;

// Stands in for the browser window's procedure. With wParam TRUE the message carries a path as
// text, not an item list, and the text is copied at once because the pointer belongs to the
// sender.
LRESULT CALLBACK FakeBrowserProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == BFFM_SETSELECTIONW && wParam == TRUE)
    {
        g_selections.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
        return 0;
    }
    return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
}

// What the page handed the browser.
struct BrowseSeen
{
    HWND hOwner = nullptr;
    bool bRoot = false;
    UINT ulFlags = 0;
    std::wstring title;
};

// A browser that opens (runs the page's start-up callback against a window of its own) and
// then picks 'pick', or is cancelled when 'pick' is empty.
FolderBrowser FakeBrowser(BrowseSeen& seen, const std::wstring& pick)
{
    // The picked path is copied into the browser but 'seen' is held by reference, so it must live
    // as long as the page can still browse. A second browse overwrites what the first one left
    // there.
    return [&seen, pick](BROWSEINFOW* pInfo) -> PIDLIST_ABSOLUTE {
        seen.hOwner = pInfo->hwndOwner;
        seen.bRoot = pInfo->pidlRoot != nullptr;
        seen.ulFlags = pInfo->ulFlags;
        seen.title = pInfo->lpszTitle != nullptr ? pInfo->lpszTitle : L"";
        // The callback answers by sending messages to the window it is given, so a real window is
        // needed; its procedure is replaced to catch them.
        HWND hBrowser = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        ::SetWindowLongPtrW(hBrowser, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FakeBrowserProc));
        // BFFM_INITIALIZED is the moment at which a callback can set the start folder; the page's
        // own lParam is handed back to it as the shell does.
        if (pInfo->lpfn != nullptr)
            pInfo->lpfn(hBrowser, BFFM_INITIALIZED, 0, pInfo->lParam);
        ::DestroyWindow(hBrowser);
        // A null list is how the shell reports a cancelled dialog. Otherwise the path must exist
        // to be turned into an item list, which the caller then has to free.
        return pick.empty() ? nullptr : ::ILCreateFromPathW(pick.c_str());
    };
}

struct BrowseCase
{
    const char* label;
    int nPage;  // 1 left, 2 right
    UINT nTitle;
};

class FolderBrowse : public testing::TestWithParam<BrowseCase>
{
};

// Goes to the folder page nPage with harmless entries on the pages before it.
void GoToFolderPage(CWnd* pSheet, int nPage, const std::wstring& left)
{
    // Expects the wizard on its name page. 'left' is used only on the way to page 2.
    SetPageText(pSheet, IDC_WIZARD_JOB_NAME, L"Job");
    Next(pSheet);
    if (nPage == 2)
    {
        SetPageText(pSheet, IDC_WIZARD_FOLDER, left);
        Next(pSheet);
    }
}

CPropertyPage* FolderPage(CPrptySheetJob& sheet, int nPage)
{
    // The cast gives both branches one common type, the base class of the two pages.
    return nPage == 1 ? static_cast<CPropertyPage*>(&sheet.m_pgLeftFolder) : &sheet.m_pgRightFolder;
}
}  // namespace

TEST_P(FolderBrowse, OpensOnTheTypedFolderAndPutsThePickedOneIntoTheEdit)
{
    const BrowseCase& c = GetParam();
    WizardRun run(asNewJobWizard);
    // The folder is really created, under the run's own data root, because an item list can only
    // be made from an existing path.
    const std::wstring picked = run.m_dataRoot + L"\\Picked";
    ::CreateDirectoryW(picked.c_str(), nullptr);
    BrowseSeen seen;
    SetFolderBrowser(FakeBrowser(seen, picked));
    // The list is shared by all tests in this file, so entries of an earlier browse have to go
    // first.
    g_selections.clear();

    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    std::wstring textAfter;
    HWND hPage = nullptr;
    int nFocus = 0;
    run.Run(sheet, [&](CWnd* pSheet) {
        GoToFolderPage(pSheet, c.nPage, L"C:\\Other");
        CPropertyPage* pPage = FolderPage(sheet, c.nPage);
        // The window handle is kept now, while the page exists, for the comparison with the
        // browser's owner after the run.
        hPage = pPage->m_hWnd;
        SetPageText(pSheet, IDC_WIZARD_FOLDER, L"C:\\Typed");
        jobedittest::Press(pPage, IDC_WIZARD_BROWSE);
        textAfter = PageText(pSheet, IDC_WIZARD_FOLDER);
        nFocus = ::GetDlgCtrlID(::GetFocus());
        // The browser opens next time on the folder picked, whatever the edit holds by then.
        SetPageText(pSheet, IDC_WIZARD_FOLDER, L"");
        jobedittest::Press(pPage, IDC_WIZARD_BROWSE);
        Cancel(pSheet);
    });
    EXPECT_EQ(seen.hOwner, hPage);
    EXPECT_FALSE(seen.bRoot);
    // The flags are compared exactly: file system folders only, in the resizable dialog style, and
    // nothing more.
    EXPECT_EQ(seen.ulFlags, static_cast<UINT>(BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE));
    EXPECT_EQ(seen.title, Res(c.nTitle));
    EXPECT_EQ(textAfter, picked);
    EXPECT_EQ(nFocus, IDC_WIZARD_FOLDER);
    // One entry for each press, holding the text that stood in the edit at that press. The start
    // folder therefore follows the edit and not the folder picked before.
    EXPECT_EQ(g_selections, (std::vector<std::wstring>{L"C:\\Typed", L""}));
}

INSTANTIATE_TEST_SUITE_P(BothPages, FolderBrowse,
                         testing::Values(BrowseCase{"Left", 1, IDS_BROWSE_LEFT_FOLDER},
                                         BrowseCase{"Right", 2, IDS_BROWSE_RIGHT_FOLDER}),
                         [](const testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.label); });

TEST(PrPgLeftFolder, ACancelledBrowseLeavesTheEditAsItWas)
{
    WizardRun run(asNewJobWizard);
    BrowseSeen seen;
    // With no path to pick, the fake browser returns null, as after Cancel.
    SetFolderBrowser(FakeBrowser(seen, L""));
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    std::wstring textAfter;
    run.Run(sheet, [&](CWnd* pSheet) {
        GoToFolderPage(pSheet, 1, L"");
        SetPageText(pSheet, IDC_WIZARD_FOLDER, L"C:\\Typed");
        jobedittest::Press(&sheet.m_pgLeftFolder, IDC_WIZARD_BROWSE);
        textAfter = PageText(pSheet, IDC_WIZARD_FOLDER);
        Cancel(pSheet);
    });
    // The title shows that the browser did open, so the unchanged edit is not just the result of a
    // press that did nothing.
    EXPECT_EQ(seen.title, Res(IDS_BROWSE_LEFT_FOLDER));
    EXPECT_EQ(textAfter, L"C:\\Typed");
}

TEST(PrPgLeftFolder, TheBrowseButtonShowsTheFolderPicture)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    bool bLeft = false;
    bool bRight = false;
    run.Run(sheet, [&](CWnd* pSheet) {
        // A property page gets its window when it is first shown, so going on to the right folder
        // page makes both buttons exist.
        GoToFolderPage(pSheet, 2, L"C:\\Left");
        bLeft = sheet.m_pgLeftFolder.m_btnBrowse.GetImage() != nullptr;
        bRight = sheet.m_pgRightFolder.m_btnBrowse.GetImage() != nullptr;
        Cancel(pSheet);
    });
    EXPECT_TRUE(bLeft);
    EXPECT_TRUE(bRight);
}

TEST(PrPgLeftFolder, AnEditShowsTheJobsFoldersAndANewJobTheTemplatesEmptyEdits)
{
    struct Case
    {
        LONG nState;
        std::wstring left;
        std::wstring right;
    };
    // Both cases fill the record with the same folders; only the mode decides whether the pages
    // show them.
    for (const Case& c : {Case{asJobDialog, L"D:\\Work", L"\\\\server\\share\\Work"}, Case{asNewJobWizard, L"", L""}})
    {
        WizardRun run(c.nState);
        CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
        sheet.m_job.m_strName = L"Job";
        sheet.m_job.m_strLeftFolder = L"D:\\Work";
        sheet.m_job.m_strRightFolder = L"\\\\server\\share\\Work";
        std::wstring left = L"?";
        std::wstring right = L"?";
        run.Run(sheet, [&](CWnd* pSheet) {
            // A new job opens without a name and would be held on the first page, so the name is
            // typed in both modes.
            SetPageText(pSheet, IDC_WIZARD_JOB_NAME, L"Job");
            Next(pSheet);
            left = PageText(pSheet, IDC_WIZARD_FOLDER);
            // Passing on keeps the left folder; the right page then shows its own.
            SetPageText(pSheet, IDC_WIZARD_FOLDER, L"C:\\Left");
            Next(pSheet);
            right = PageText(pSheet, IDC_WIZARD_FOLDER);
            Cancel(pSheet);
        });
        // The mode is added to the message because both cases share these two checks.
        EXPECT_EQ(left, c.left) << c.nState;
        EXPECT_EQ(right, c.right) << c.nState;
    }
}

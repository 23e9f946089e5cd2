// The main window's layout: the two view groups and the windows that carry the pane id, the
// lookups of a group's views and splitter, the toolbar, the status bar with its progress pane,
// the smallest size the window can be dragged to.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AfxDocView.h"
#include "common/ResStrings.h"
#include "common/VastrelAppBase.h"
#include "mainwnd/CompareResultView.h"
#include "mainwnd/JobSummaryView.h"
#include "mainwnd/JobsListView.h"
#include "mainwnd/MainFrame.h"
#include "res/resource.h"
#include "tests/mainwnd/MainWndTestSupport.h"

namespace {

using mainwndtest::MainWindowTest;
using mainwndtest::operator<<;

// Fixture that opens the window without any jobs, since the layout does not depend on them. The
// frame stays hidden unless a test shows it. The helpers look the windows up afresh on every call.
class MainFrameLayout : public MainWindowTest {
protected:
    void SetUp() override { Open(); }

    // The JobsList group is a splitter with one row: the list in column 0 and the summary in
    // column 1. CompareResult is a single view without a splitter, hence the three kinds of
    // lookup.
    CView* JobsList() { return Frame()->GetGroupPaneView(L"JobsList", 0, 0); }
    CView* Summary() { return Frame()->GetGroupPaneView(L"JobsList", 0, 1); }
    CView* CompareResult() { return Frame()->GetGroupView(L"CompareResult"); }
    CSplitterWnd* Splitter() { return Frame()->GetGroupSplitter(L"JobsList"); }
    // The window that the frame's layout stretches over its client area.
    HWND FirstPane() { return ::GetDlgItem(Frame()->m_hWnd, AFX_IDW_PANE_FIRST); }
};

TEST_F(MainFrameLayout, GroupLookupsFindEachViewOfItsGroupWhateverTheCaseOfTheName)
{
    // The cast gives null both for a missing view and for one of the wrong class, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<CJobsListView*>(JobsList()), nullptr);
    EXPECT_NE(dynamic_cast<CJobSummaryView*>(Summary()), nullptr);
    EXPECT_NE(dynamic_cast<CCompareResultView*>(CompareResult()), nullptr);
    ASSERT_NE(Splitter(), nullptr);
    EXPECT_EQ(Splitter()->GetRowCount(), 1);
    EXPECT_EQ(Splitter()->GetColumnCount(), 2);

    // Same pointers as before, so the differently written name finds the existing view and not
    // another one.
    EXPECT_EQ(Frame()->GetGroupPaneView(L"jobslist", 0, 0), JobsList());
    EXPECT_EQ(Frame()->GetGroupView(L"COMPARERESULT"), CompareResult());
    EXPECT_EQ(Frame()->GetGroupSplitter(L"jobsLIST"), Splitter());

    // Lookups of the wrong kind or of another place find nothing.
    EXPECT_EQ(Frame()->GetGroupView(L"JobsList"), nullptr) << "the jobs group has no view of its own";
    EXPECT_EQ(Frame()->GetGroupSplitter(L"CompareResult"), nullptr);
    // A stand-alone view sits in no pane, so even coordinates of -1 must not bring it up.
    EXPECT_EQ(Frame()->GetGroupPaneView(L"CompareResult", -1, -1), nullptr);
    // Column 2 and row 1 lie just past the end of a splitter with one row and two columns.
    EXPECT_EQ(Frame()->GetGroupPaneView(L"JobsList", 0, 2), nullptr);
    EXPECT_EQ(Frame()->GetGroupPaneView(L"JobsList", 1, 0), nullptr);
    EXPECT_EQ(Frame()->GetGroupView(L"Nothing"), nullptr);
    EXPECT_EQ(Frame()->GetGroupSplitter(L"Nothing"), nullptr);
}

TEST_F(MainFrameLayout, AllViewsShareTheOneDocument)
{
    ASSERT_NE(Document(), nullptr);
    EXPECT_EQ(Summary()->GetDocument(), Document());
    EXPECT_EQ(CompareResult()->GetDocument(), Document());
}

TEST_F(MainFrameLayout, ExactlyTheShownGroupCarriesTheFirstPaneId)
{
    // Expected windows and ids after one switch. An id of 0 means that the window has given up its
    // pane id while its group is hidden.
    struct Expected {
        const wchar_t* group;
        HWND firstPane;
        bool jobsShown;
        int listId, summaryId, splitterId, compareId;
    };
    // Kept across the switches: the same splitter window is hidden and shown again, not created
    // anew.
    CSplitterWnd* splitter = Splitter();
    ASSERT_NE(splitter, nullptr);
    // Splitter and list both carry AFX_IDW_PANE_FIRST while the jobs are shown. They do not clash,
    // because the list is a child of the splitter and GetDlgItem searches the frame's direct
    // children. The summary, one column further, has the next id. The last row repeats the first
    // in lower case.
    const Expected cases[] = {
        {L"JobsList", splitter->m_hWnd, true, AFX_IDW_PANE_FIRST, AFX_IDW_PANE_FIRST + 1, AFX_IDW_PANE_FIRST, 0},
        {L"CompareResult", CompareResult()->m_hWnd, false, 0, 0, 0, AFX_IDW_PANE_FIRST},
        {L"jobslist", splitter->m_hWnd, true, AFX_IDW_PANE_FIRST, AFX_IDW_PANE_FIRST + 1, AFX_IDW_PANE_FIRST, 0},
    };
    // At creation the jobs are shown; then each switch in turn.
    bool first = true;
    for (const Expected& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << testing::PrintToString(std::wstring(c.group))
                                        << (first ? " at creation" : ""));
        // The first row describes the window as it was created, so it is checked before any switch
        // is made.
        if (!first)
            Frame()->SwitchViewGroup(c.group);
        first = false;
        EXPECT_EQ(FirstPane(), c.firstPane);
        EXPECT_EQ(JobsList()->GetDlgCtrlID(), c.listId);
        EXPECT_EQ(Summary()->GetDlgCtrlID(), c.summaryId);
        EXPECT_EQ(splitter->GetDlgCtrlID(), c.splitterId);
        EXPECT_EQ(CompareResult()->GetDlgCtrlID(), c.compareId);
        // The frame itself is hidden, so each window's own visible style tells.
        EXPECT_EQ((::GetWindowLongW(splitter->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0, c.jobsShown);
        EXPECT_EQ((::GetWindowLongW(JobsList()->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0, c.jobsShown);
        EXPECT_EQ((::GetWindowLongW(CompareResult()->m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0, !c.jobsShown);
        // The pane window then fills what the bars leave of the client area.
        Frame()->RecalcLayout();
        CRect pane;
        ::GetWindowRect(FirstPane(), &pane);
        // A pane window that the layout did not reach could be left without a width.
        EXPECT_GT(pane.Width(), 0);
    }
}

TEST_F(MainFrameLayout, OnlyTheStandAloneViewBecomesTheActiveView)
{
    // Taken before any switch, to show that opening the window has not made the jobs list the
    // active view.
    CView* before = Frame()->GetActiveView();
    EXPECT_NE(before, JobsList()) << "the split views never become the active view by switching";
    Frame()->SwitchViewGroup(L"CompareResult");
    // Views inside the splitter are left out of this: switching to the results activates their
    // view, and switching back activates nothing.
    EXPECT_EQ(Frame()->GetActiveView(), CompareResult());
    Frame()->SwitchViewGroup(L"JobsList");
    EXPECT_EQ(Frame()->GetActiveView(), CompareResult()) << "showing the jobs leaves the active view as it was";
}

TEST_F(MainFrameLayout, JobsListTakesThreeQuartersOfTheWidthAtCreation)
{
    // The hidden frame has kept the size it was created with.
    CRect client;
    Frame()->GetClientRect(&client);
    int cxLeft = 0, cxLeftMin = 0;
    Splitter()->GetColumnInfo(0, cxLeft, cxLeftMin);
    EXPECT_EQ(cxLeft, static_cast<int>(client.Width() * 0.75));
    EXPECT_EQ(cxLeftMin, CMainFrame::kMinPaneWidth);
}

TEST_F(MainFrameLayout, SwitchingToTheCompareResultsAndBackKeepsTheColumnsAsTheUserLeftThem)
{
    // 210 is the wanted width and 40 the minimum. The minimum at creation is 0, so a switch that
    // set the columns up again would show.
    Splitter()->SetColumnInfo(0, 210, 40);
    Splitter()->RecalcLayout();
    Frame()->SwitchViewGroup(L"CompareResult");
    // Laying out while the splitter is hidden is the risky moment: its columns must not be fitted
    // to a size it does not have on screen.
    Frame()->RecalcLayout();
    Frame()->SwitchViewGroup(L"JobsList");
    Frame()->RecalcLayout();
    int cx = 0, cxMin = 0;
    Splitter()->GetColumnInfo(0, cx, cxMin);
    EXPECT_EQ(cx, 210);
    EXPECT_EQ(cxMin, 40);
}

TEST_F(MainFrameLayout, StatusBarHasThePromptPaneAsWideAsTheWidestPromptAndTheProgressPaneMakingUp596)
{
    CStatusBar& bar = Frame()->m_wndStatusBar;
    ASSERT_EQ(bar.GetCount(), 2);
    UINT id0 = 0, style0 = 0, id1 = 0, style1 = 0;
    int cx0 = 0, cx1 = 0;
    bar.GetPaneInfo(0, id0, style0, cx0);
    bar.GetPaneInfo(1, id1, style1, cx1);
    EXPECT_EQ(id0, static_cast<UINT>(ID_SEPARATOR));
    EXPECT_EQ(id1, static_cast<UINT>(ID_INDICATOR_PROGRESS));
    EXPECT_EQ(style0 & SBPS_NOBORDERS, static_cast<UINT>(SBPS_NOBORDERS));
    EXPECT_EQ(style1 & SBPS_NOBORDERS, static_cast<UINT>(SBPS_NOBORDERS));
    // The first pane must not stretch, or the two widths would no longer add up to a fixed sum.
    EXPECT_EQ(style0 & SBPS_STRETCH, 0u);

    int widest = 0;
    {
        CClientDC dc(&bar);
        // Measures the widest text in the id range from Sync to Main Window; the extra block
        // releases the device context straight afterwards.
        widest = GetMaxResStringWidth(&dc, ID_COMMAND_SYNC, ID_COMMAND_MAIN_WINDOW);
    }
    EXPECT_GT(widest, 0) << "the prompts are texts of the resource library";
    // With a widest prompt of 200 pixels, for example, the first pane is 206 wide and the progress
    // pane gets 596 - 206 = 390.
    EXPECT_EQ(cx0, widest + 6);
    EXPECT_EQ(cx0 + cx1, 596);
    // The frame remembers this width, and the progress bar is later limited by it.
    EXPECT_EQ(Frame()->m_cxProgressPane, cx1);
}

TEST_F(MainFrameLayout, ProgressBarGoesIntoItsPaneNoWiderThanThePaneWasMade)
{
    CStatusBar& bar = Frame()->m_wndStatusBar;
    // Text put there beforehand shows that starting the progress bar empties the pane; otherwise
    // the text would lie behind the bar.
    bar.SetPaneText(1, L"something");
    ASSERT_TRUE(Frame()->ShowStatusProgress(1, Frame()->m_cxProgressPane, 1));
    CProgressCtrl& progress = Frame()->m_wndProgress;
    ASSERT_NE(progress.m_hWnd, nullptr);
    EXPECT_EQ(::GetParent(progress.m_hWnd), bar.m_hWnd);
    EXPECT_EQ(progress.GetDlgCtrlID(), 1);
    EXPECT_TRUE((progress.GetStyle() & WS_VISIBLE) != 0);
    EXPECT_EQ(bar.GetPaneText(1).str(), L"");
    CRect pane, bounds;
    bar.GetItemRect(1, &pane);
    progress.GetWindowRect(&bounds);
    // GetWindowRect answers in screen coordinates while the pane's rectangle is relative to the
    // status bar, so one has to be converted before they can be compared.
    bar.ScreenToClient(&bounds);
    EXPECT_EQ(bounds.left, pane.left);
    EXPECT_LE(bounds.Width(), Frame()->m_cxProgressPane);
    EXPECT_LE(bounds.Width(), pane.Width());

    // A second run's bar replaces the first.
    ASSERT_TRUE(Frame()->ShowStatusProgress(1, 50, 1));
    progress.GetWindowRect(&bounds);
    EXPECT_LE(bounds.Width(), 50);
    int found = 0;
    // Counts the status bar's child windows. Two would mean that the first progress bar was left
    // alive under the second.
    for (HWND child = ::GetWindow(bar.m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        ++found;
    EXPECT_EQ(found, 1);
}

TEST_F(MainFrameLayout, ToolbarHasEightButtonsInCommandOrderWithTheLibrarysTexts)
{
    CToolBar& bar = Frame()->m_wndToolBar;
    // Ten slots: eight buttons and two separators. Compare stands before Sync here.
    const UINT slots[] = {ID_JOB_NEW,         ID_JOB_EDIT,        ID_JOB_DELETE,          ID_SEPARATOR,
                          ID_COMMAND_COMPARE, ID_COMMAND_SYNC,    ID_COMMAND_STOP,        ID_COMMAND_MAIN_WINDOW,
                          ID_SEPARATOR,       ID_JOB_VIEW_REPORTS};
    // String ids by slot, with 0 for a separator. They do not rise evenly, as Compare has 144 and
    // Sync 143, so they cannot be worked out from the position.
    const UINT texts[] = {140, 141, 142, 0, 144, 143, 145, 147, 0, 146};
    ASSERT_EQ(bar.GetToolBarCtrl().GetButtonCount(), 10);
    int image = 0;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(testing::Message() << "slot " << i);
        TBBUTTON button{};
        ASSERT_TRUE(bar.GetToolBarCtrl().GetButton(i, &button));
        EXPECT_EQ(static_cast<UINT>(button.idCommand), slots[i]);
        if (slots[i] == ID_SEPARATOR) {
            EXPECT_TRUE(button.fsStyle & TBSTYLE_SEP);
            continue;
        }
        // Separators use up no picture, so the image number runs behind the slot number: Compare
        // in slot 4 has image 3, and Reports in slot 9 has image 7.
        EXPECT_EQ(button.iBitmap, image++);
        EXPECT_EQ(bar.GetButtonText(i).str(), LoadResString(texts[i]).str());
        // Guards the comparison above, which would also hold if both texts were empty.
        EXPECT_FALSE(LoadResString(texts[i]).IsEmpty());
    }
}

TEST_F(MainFrameLayout, WindowCannotBeMadeSmallerThanA600By400ClientArea)
{
    MINMAXINFO info{};
    Frame()->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    CRect window, client;
    Frame()->GetWindowRect(&window);
    Frame()->GetClientRect(&client);
    // The limit is given for the whole window, so the borders and caption are added to it. With a
    // window 816 wide and a client area of 800, the smallest width is 16 + 600 = 616.
    EXPECT_EQ(info.ptMinTrackSize.x, window.Width() - client.Width() + 600);
    EXPECT_EQ(info.ptMinTrackSize.y, window.Height() - client.Height() + 400);

    // Sizing the window smaller stops at that size.
    Frame()->SetWindowPos(nullptr, 0, 0, 120, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    Frame()->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 600);
    EXPECT_EQ(client.Height(), 400);
}

namespace {

// The jobs list's width as the user left it, and a window width the frame is then sized to
// (0 stands for the least width the frame allows).
struct PaneSizeCase {
    const char* name;
    int cxJobsList;
    int cxWindow;
};
using mainwndtest::operator<<;

class PanesAtEverySize : public MainFrameLayout, public testing::WithParamInterface<PaneSizeCase> {
protected:
    static int PaneWidth(CView* pView)
    {
        CRect rc;
        pView->GetWindowRect(&rc);
        return rc.Width();
    }
};

} // namespace

TEST_P(PanesAtEverySize, KeepBothPanesVisibleAndStoreNoWidthThatHidesOne)
{
    const PaneSizeCase& c = GetParam();
    const int cxLeast = CMainFrame::kMinPaneWidth;
    Frame()->SetWindowPos(nullptr, 0, 0, 1920, 1000, SWP_NOZORDER | SWP_NOACTIVATE);
    Splitter()->SetColumnInfo(0, c.cxJobsList, cxLeast);
    Splitter()->RecalcLayout();
    int cxLeft = 0, cxLeftMin = 0, cxRight = 0, cxRightMin = 0;
    Splitter()->GetColumnInfo(0, cxLeft, cxLeftMin);
    const int cxLeftBefore = cxLeft;
    Frame()->SetWindowPos(nullptr, 0, 0, c.cxWindow, 500, SWP_NOZORDER | SWP_NOACTIVATE);

    CRect client;
    Splitter()->GetClientRect(&client);
    Splitter()->GetColumnInfo(0, cxLeft, cxLeftMin);
    Splitter()->GetColumnInfo(1, cxRight, cxRightMin);
    EXPECT_GE(cxLeft, cxLeast);
    EXPECT_GE(cxRight, cxLeast);
    EXPECT_GE(PaneWidth(JobsList()), cxLeast);
    EXPECT_GE(PaneWidth(Summary()), cxLeast);
    EXPECT_EQ(cxLeft + Splitter()->m_cxSplitter + cxRight, client.Width()) << "the panes fill the splitter";

    Frame()->SaveWindowPlacement();
    EXPECT_GE(m_profile->Read(L"LftPnWdth"), cxLeast);
    EXPECT_GE(m_profile->Read(L"RghtPnWdth"), cxLeast);

    // Grown again, the jobs list gets back the width it had.
    Frame()->SetWindowPos(nullptr, 0, 0, 1920, 1000, SWP_NOZORDER | SWP_NOACTIVATE);
    Splitter()->GetColumnInfo(0, cxLeft, cxLeftMin);
    EXPECT_EQ(cxLeft, cxLeftBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, PanesAtEverySize,
    testing::Values(PaneSizeCase{"WideListInTheLeastWindow", 1440, 0}, PaneSizeCase{"WideListInAMiddleWindow", 1440, 900},
                    PaneSizeCase{"NarrowListInTheLeastWindow", CMainFrame::kMinPaneWidth, 0}, PaneSizeCase{"ListAsWideAsTheLeastWindow", 600, 0}),
    mainwndtest::CaseName());

// The bar dragged as far as the pointer goes either way stops where a pane keeps its least width.
TEST_F(MainFrameLayout, DraggingTheBarLeavesBothPanesTheirLeastWidth)
{
    const int cxLeast = CMainFrame::kMinPaneWidth;
    Frame()->SetWindowPos(nullptr, 0, 0, 900, 500, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    Splitter()->GetClientRect(&client);
    for (const int xTo : {-500, 5000}) {
        int cxLeft = 0, cxMin = 0;
        Splitter()->GetColumnInfo(0, cxLeft, cxMin);
        const LPARAM bar = MAKELPARAM(cxLeft + 2, 10);
        Splitter()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, bar);
        Splitter()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<short>(xTo), 10));
        Splitter()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(static_cast<short>(xTo), 10));
        int cxRight = 0;
        Splitter()->GetColumnInfo(0, cxLeft, cxMin);
        Splitter()->GetColumnInfo(1, cxRight, cxMin);
        EXPECT_GE(cxLeft, cxLeast) << "dragged to " << xTo;
        EXPECT_GE(cxRight, cxLeast) << "dragged to " << xTo;
        EXPECT_EQ(cxLeft + Splitter()->m_cxSplitter + cxRight, client.Width());
    }
}

TEST_F(MainFrameLayout, KeyboardGoesToTheJobsListWhenTheWindowIsShownAndWhenTheJobsComeBack)
{
    // The window has to be on screen and in front here, because the test is about where the
    // keyboard really goes.
    Frame()->ShowWindow(SW_SHOWNORMAL);
    Frame()->SetForegroundWindow();
    Frame()->SetFocus();
    EXPECT_EQ(::GetFocus(), JobsList()->m_hWnd) << "at the start";

    Frame()->SwitchViewGroup(L"CompareResult");
    Frame()->RecalcLayout(TRUE);
    CompareResult()->SetFocus();
    // The view may hand the focus on to its own list, so a child window counts as well.
    ASSERT_TRUE(::GetFocus() == CompareResult()->m_hWnd || ::IsChild(CompareResult()->m_hWnd, ::GetFocus()));
    Frame()->SwitchViewGroup(L"JobsList");
    EXPECT_EQ(::GetFocus(), JobsList()->m_hWnd) << "the focus stayed in the hidden results";
    EXPECT_EQ(Frame()->GetActiveView(), CompareResult()) << "the active view is left as it was";

    // Back in the window after another window had the focus.
    ::SetFocus(nullptr);
    // A frame normally passes the focus to its active view. That is still the hidden results view
    // here, so the frame has to choose the jobs list instead.
    Frame()->SetFocus();
    EXPECT_EQ(::GetFocus(), JobsList()->m_hWnd) << "the active view is hidden";
}

TEST_F(MainFrameLayout, TitleIsNotTheDocumentsName)
{
    // With FWS_ADDTOTITLE set, the framework would write the document's name into the window
    // title.
    EXPECT_EQ(Frame()->GetStyle() & FWS_ADDTOTITLE, 0u);
}

// ---- toolbar pictures by Windows version

struct ToolbarImagesCase {
    const char* name;
    int windowsVersion;
    bool hotImages;
};

// Built on the base fixture and not on MainFrameLayout, whose SetUp opens the window at once: here
// the Windows version must be set first.
class ToolbarImages : public MainWindowTest, public testing::WithParamInterface<ToolbarImagesCase> {
protected:
    ToolbarImages() : m_previousVersion(g_nWindowsVersion) {}
    ~ToolbarImages() override
    {
        // The window is closed while the case's version is still in force; then the global is put
        // back for the tests that follow.
        Close();
        g_nWindowsVersion = m_previousVersion;
    }
    int m_previousVersion;
};

TEST_P(ToolbarImages, AreEightSquaresOf32PixelsWithHotImagesOnlyOnTheClassicSystems)
{
    // Has to come before Open, because the toolbar picks its image lists while the window is being
    // created.
    g_nWindowsVersion = GetParam().windowsVersion;
    Open();
    CToolBar& bar = Frame()->m_wndToolBar;
    HIMAGELIST normal = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
    HIMAGELIST hot = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETHOTIMAGELIST));
    ASSERT_NE(normal, nullptr);
    // The toolbar only borrows the list; the frame's member holds the same handle.
    EXPECT_EQ(normal, Frame()->m_imlToolBar.m_hImageList);
    EXPECT_EQ(ImageList_GetImageCount(normal), 8);
    int cx = 0, cy = 0;
    ImageList_GetIconSize(normal, &cx, &cy);
    EXPECT_EQ(cx, 32);
    EXPECT_EQ(cy, 32);
    // Without hot images the toolbar must have no such list at all, not an empty one.
    EXPECT_EQ(hot != nullptr, GetParam().hotImages);
    if (GetParam().hotImages) {
        EXPECT_EQ(ImageList_GetImageCount(hot), 8);
    }
    // 52 x 51 at the least; wider where a text needs it.
    const DWORD size = static_cast<DWORD>(bar.SendMessage(TB_GETBUTTONSIZE));
    EXPECT_GE(LOWORD(size), 52);
    EXPECT_EQ(HIWORD(size), 51);
}

TEST_F(MainFrameLayout, EveryToolbarTextFitsItsButton)
{
    CToolBar& bar = Frame()->m_wndToolBar;
    CClientDC dc(&bar);
    HGDIOBJ previous = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(bar.SendMessage(WM_GETFONT)));
    for (int i = 0; i < bar.GetToolBarCtrl().GetButtonCount(); ++i) {
        const CString text = bar.GetButtonText(i);
        if (text.IsEmpty())
            continue;
        SIZE extent{};
        ::GetTextExtentPoint32W(dc.m_hDC, text, text.GetLength(), &extent);
        CRect button;
        bar.GetItemRect(i, &button);
        // As with the dialogs' texts, one average character of room: drawn, a text can come
        // out wider than it measures, and the toolbar ends a text that does not fit with "...".
        TEXTMETRICW tm{};
        ::GetTextMetricsW(dc.m_hDC, &tm);
        EXPECT_GE(button.Width(), extent.cx + tm.tmAveCharWidth)
            << "the text " << testing::PrintToString(text.str()) << " is cut";
    }
    ::SelectObject(dc.m_hDC, previous);
}

// Codes 7 and 8 get hot images. Their neighbours 6 and 9 check that the range ends on both sides.
INSTANTIATE_TEST_SUITE_P(Systems, ToolbarImages,
                         testing::Values(ToolbarImagesCase{"Code7", 7, true}, ToolbarImagesCase{"Code8", 8, true},
                                         ToolbarImagesCase{"Code6", 6, false},
                                         ToolbarImagesCase{"Code9", 9, false}),
                         mainwndtest::CaseName());

// ---- magenta replaced by the face colour

TEST(ToolbarMagenta, OnlyPureMagentaPixelsTakeTheButtonFaceColour)
{
    // Besides the exact colour there is one pixel off by a single step in each channel, so a
    // comparison with any tolerance would fail.
    const BYTE pixels[][3] = {
        {255, 0, 255},  // magenta (blue, green, red)
        {254, 0, 255},  // nearly
        {255, 1, 255},
        {255, 0, 254},
        {10, 20, 30},
    };
    const int count = static_cast<int>(std::size(pixels));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = count;
    // A second row makes the code step over the padding at the end of the first.
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    // A DIB section gives direct access to the pixels through bits. That memory belongs to the
    // bitmap, so it may be read until DeleteObject and not after.
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    // Rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, (15 + 3) & ~3 gives 16,
    // so one byte is left over in each row.
    const int stride = (count * 3 + 3) & ~3;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < count; ++x)
            memcpy(static_cast<BYTE*>(bits) + y * stride + x * 3, pixels[x], 3);

    CMainFrame::ReplaceBitmapMagenta(bitmap);

    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // A 24-bit pixel is stored blue first, so the parts of the system colour are laid out in that
    // order.
    const BYTE faceBgr[3] = {GetBValue(face), GetGValue(face), GetRValue(face)};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < count; ++x) {
            SCOPED_TRACE(testing::Message() << "pixel " << x << ", row " << y);
            const BYTE* pixel = static_cast<BYTE*>(bits) + y * stride + x * 3;
            // Column 0 holds the pure magenta and must now show the face colour; the other columns
            // must be exactly as they were written.
            const BYTE* expected = x == 0 ? faceBgr : pixels[x];
            EXPECT_EQ(pixel[0], expected[0]);
            EXPECT_EQ(pixel[1], expected[1]);
            EXPECT_EQ(pixel[2], expected[2]);
        }
    }
    ::DeleteObject(bitmap);
}

}  // namespace

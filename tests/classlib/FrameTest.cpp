// A frame made by a single-document template: toolbar, status bar, a static splitter of two
// views and a stand-alone form view switched by showing and hiding; command routing through
// view, document, frame and application; update handlers that disable a command, its menu
// item, its toolbar button and its accelerator; prompts in the status bar; a virtual list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/AfxApp.h"
#include "classlib/AfxWin.h"
#include "tests/classlib/TestResources.h"

namespace
{
// Handlers of the view, document, frame and application append "who what" here, so a test sees
// which target ran and how often. It is global because the framework creates those objects from
// their runtime classes and a test cannot pass them a log. It outlives each fixture, so SetUp
// clears it.
std::vector<std::string> g_handled;

// Handles gamma only, so a gamma command that lands here has first passed a view without a handler
// for it.
class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)

protected:
    afx_msg void OnGamma() { g_handled.push_back("document gamma"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
    ON_COMMAND(ID_TEST_CMD_GAMMA, &CTestDoc::OnGamma)
END_MESSAGE_MAP()

// The left pane: a virtual report list that answers for its rows.
class CRowsView : public CListView
{
    DECLARE_DYNCREATE(CRowsView)

public:
    // Counts the cell requests. Painting may ask as well, so compare it before and after a step
    // and expect no exact number.
    int m_nAsked = 0;
    std::vector<LPARAM> m_hints;

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override
    {
        // LVS_OWNERDATA has to be in the style when the control is created; it cannot be switched
        // on later. With it the control stores no cell texts and asks for them through
        // OnGetDispInfo.
        cs.style |= LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
        return CListView::PreCreateWindow(cs);
    }
    void OnInitialUpdate() override
    {
        CListCtrl& list = GetListCtrl();
        // If the initial update runs again on the same window, this guard keeps the two columns
        // from being inserted twice.
        if (list.GetHeaderCtrl()->GetItemCount() == 0) {
            list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
            list.InsertColumn(1, L"Value", LVCFMT_LEFT, 80);
        }
        // Inserts nothing: it only tells the control that rows 0 to 49 exist.
        list.SetItemCount(50);
    }
    // Records the hint and does nothing else, so UpdateAllViewsSkipsTheSender can tell which views
    // were told.
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
    // The list sends this notification to its parent, and the reflect entry in the message map
    // brings it back to the view.
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pInfo = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR);
        m_nAsked++;
        // The control may ask for an image or a state alone; pszText is a buffer to fill only when
        // the text bit is set. For row 7, column 1 it receives "row 7 col 1".
        if (pInfo->item.mask & LVIF_TEXT)
            swprintf(pInfo->item.pszText, static_cast<size_t>(pInfo->item.cchTextMax), L"row %d col %d",
                     pInfo->item.iItem, pInfo->item.iSubItem);
        *pResult = 0;
    }
    // The frame handles the same command, so the text logged here tells the two handlers apart.
    afx_msg void OnAlpha() { g_handled.push_back("view alpha"); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CRowsView, CListView)
BEGIN_MESSAGE_MAP(CRowsView, CListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFOW, &CRowsView::OnGetDispInfo)
    ON_COMMAND(ID_TEST_CMD_ALPHA, &CRowsView::OnAlpha)
END_MESSAGE_MAP()

// The right pane: draws a line of text.
class CSummaryView : public CView
{
    DECLARE_DYNCREATE(CSummaryView)

public:
    std::vector<LPARAM> m_hints;
    void OnDraw(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        // The background goes first, as it would cover the text. The transparent mode then keeps
        // the text from painting a box of its own behind the letters.
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        pDC->SetBkMode(TRANSPARENT);
        // 12 is the number of characters in the string and has to change with it.
        pDC->TextOut(8, 8, L"Summary view", 12);
    }
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
};
IMPLEMENT_DYNCREATE(CSummaryView, CView)

class CAloneView : public CFormView
{
    DECLARE_DYNCREATE(CAloneView)

public:
    // Creation by runtime class needs a constructor without arguments, so the dialog template is
    // fixed here. The class handles no commands, which lets alpha fall through to the frame while
    // this view is active.
    CAloneView() : CFormView(IDD_TEST_FORM) {}
    std::vector<LPARAM> m_hints;
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
};
IMPLEMENT_DYNCREATE(CAloneView, CFormView)

class CTestFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CTestFrame)

public:
    // The toolbar control only refers to this list and does not own it. Declared before the
    // toolbar, it is destroyed after it.
    CImageList m_imlToolBar;
    CToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    CSplitterWnd m_wndSplitter;
    // Null until OnCreateClient has made the form view; ShowAlone uses it without a check.
    CView* m_pAlone = nullptr;
    // Read only by OnUpdateBeta; a change shows in the menu and toolbar at their next update.
    BOOL m_bBetaEnabled = TRUE;

    // Exactly the windows of one group carry the pane id.
    void ShowAlone(BOOL bAlone)
    {
        m_wndSplitter.ShowWindow(bAlone ? SW_HIDE : SW_SHOW);
        // The frame's layout gives the space left by the bars to the child with the id
        // AFX_IDW_PANE_FIRST. Both ids are settled before RecalcLayout below, so it finds one such
        // window.
        m_wndSplitter.SetDlgCtrlID(bAlone ? 0 : AFX_IDW_PANE_FIRST);
        m_pAlone->ShowWindow(bAlone ? SW_SHOW : SW_HIDE);
        m_pAlone->SetDlgCtrlID(bAlone ? AFX_IDW_PANE_FIRST : 0);
        // Commands start at the active view, so it must follow the visible group; otherwise alpha
        // would still reach the hidden list. The cast is needed because GetPane's result has to
        // become a view.
        SetActiveView(bAlone ? m_pAlone : static_cast<CView*>(m_wndSplitter.GetPane(0, 0)));
        // The window just shown may have missed size changes while it had no pane id; this fits it
        // to the current space.
        RecalcLayout();
    }

protected:
    // Returning -1 makes the creation of the window fail, so each step that can fail ends that
    // way.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // The separator takes an index too: Alpha is 0, Beta 2 and Gamma 3. The SetButtonText
        // calls below and the tests count this way.
        static const UINT buttons[] = {ID_TEST_CMD_ALPHA, ID_SEPARATOR, ID_TEST_CMD_BETA, ID_TEST_CMD_GAMMA};
        // CBRS_FLYBY makes the bar report the button under the mouse, which the prompt test relies
        // on.
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_FLYBY) ||
            !m_wndToolBar.SetButtons(buttons, 4))
            return -1;
        // Three 32-pixel images: red, green, blue squares.
        CClientDC dcScreen(nullptr);
        CDC dcMem;
        dcMem.CreateCompatibleDC(&dcScreen);
        CBitmap bitmap;
        // Made compatible with the screen, not with dcMem: a new memory DC holds a monochrome
        // bitmap, and the colours would be lost. The width of 96 is three images of 32.
        bitmap.CreateCompatibleBitmap(&dcScreen, 96, 32);
        CBitmap* pOld = dcMem.SelectObject(&bitmap);
        const COLORREF colours[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200)};
        for (int i = 0; i < 3; i++) {
            // Magenta fills the whole cell and later becomes the transparent colour. For i = 1 the
            // cell covers x 32 to 63 and the square x 36 to 59, leaving a clear edge of 4 pixels.
            dcMem.FillSolidRect(i * 32, 0, 32, 32, RGB(255, 0, 255));
            dcMem.FillSolidRect(i * 32 + 4, 4, 24, 24, colours[i]);
        }
        // The bitmap must be out of the DC before the image list reads it, and the DC needs its
        // old bitmap back before it is destroyed.
        dcMem.SelectObject(pOld);
        m_imlToolBar.Create(32, 32, ILC_COLOR24 | ILC_MASK, 3, 1);
        // One call adds three images, because the list cuts the 96-pixel strip at its own width of
        // 32. The mask asked for in Create is what holds the transparent magenta.
        m_imlToolBar.Add(&bitmap, RGB(255, 0, 255));
        m_wndToolBar.GetToolBarCtrl().SetImageList(&m_imlToolBar);
        m_wndToolBar.SetButtonText(0, L"Alpha");
        m_wndToolBar.SetButtonText(2, L"Beta");
        m_wndToolBar.SetButtonText(3, L"Gamma");
        // The first size is the button, the second the image. The layout test expects the bar to
        // be at least these 51 pixels high.
        m_wndToolBar.SetSizes(CSize(52, 51), CSize(32, 32));
        // Pane 0 shows the prompts; pane 1 takes its first text from the string with its id.
        static const UINT indicators[] = {ID_SEPARATOR, IDS_TEST_PANE};
        if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP) ||
            !m_wndStatusBar.SetIndicators(indicators, 2))
            return -1;
        m_wndStatusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS, 200);
        m_wndStatusBar.SetPaneInfo(1, IDS_TEST_PANE, SBPS_NOBORDERS, 150);
        // Needs the panes to exist, so it follows SetIndicators. It puts the idle prompt in pane
        // 0.
        SetMessageText(AFX_IDS_IDLEMESSAGE);
        RecalcLayout();
        return 0;
    }
    // Builds both groups of windows at once, so that switching later only shows and hides. FALSE
    // makes the creation of the frame fail.
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override
    {
        CRect rc;
        GetClientRect(&rc);
        if (!m_wndSplitter.CreateStatic(this, 1, 2))
            return FALSE;
        // The context carries the document, which is how each view gets attached to it. For a
        // client width of 784 the columns start at 588 and 196.
        if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CRowsView), CSize(rc.Width() * 3 / 4, rc.Height()), pContext) ||
            !m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CSummaryView), CSize(rc.Width() / 4, rc.Height()), pContext))
            return FALSE;
        m_wndSplitter.SetColumnInfo(0, rc.Width() * 3 / 4, 0);
        // A copy, so that only the view class changes while the form shares the document of the
        // splitter's views.
        CCreateContext context = *pContext;
        context.m_pNewViewClass = RUNTIME_CLASS(CAloneView);
        // The id is 0 because the splitter holds the pane id at the start; a second window with it
        // would compete for the same space.
        m_pAlone = static_cast<CView*>(CreateView(&context, 0));
        if (m_pAlone == nullptr)
            return FALSE;
        m_pAlone->ShowWindow(SW_HIDE);
        // Without an active view a command would reach neither the list nor, through it, the
        // document.
        SetActiveView(static_cast<CView*>(m_wndSplitter.GetPane(0, 0)));
        return TRUE;
    }
    afx_msg void OnAlpha() { g_handled.push_back("frame alpha"); }
    // Does not look at m_bBetaEnabled: a disabled command is stopped before its handler is called.
    afx_msg void OnBeta() { g_handled.push_back("frame beta"); }
    // The single rule for beta: the menu item, the toolbar button and the command itself all
    // follow this answer.
    afx_msg void OnUpdateBeta(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bBetaEnabled); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)
BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_TEST_CMD_ALPHA, &CTestFrame::OnAlpha)
    ON_COMMAND(ID_TEST_CMD_BETA, &CTestFrame::OnBeta)
    ON_UPDATE_COMMAND_UI(ID_TEST_CMD_BETA, &CTestFrame::OnUpdateBeta)
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
public:
    CTestApp() : CWinApp(L"Frame test") {}

protected:
    afx_msg void OnAppCommand() { g_handled.push_back("application"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
    ON_COMMAND(ID_TEST_CMD_APP, &CTestApp::OnAppCommand)
END_MESSAGE_MAP()
}  // namespace

struct FrameFixture : testing::Test
{
    CTestApp app;
    CTestFrame* pFrame = nullptr;
    CTestDoc* pDoc = nullptr;

    void SetUp() override
    {
        g_handled.clear();
        // The template wants one view class, but the frame's OnCreateClient names the classes of
        // its panes itself.
        app.AddDocTemplate(new CSingleDocTemplate(IDR_TEST_FRAME, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestFrame),
                                                  RUNTIME_CLASS(CRowsView)));
        // There is no WinMain to pass a show command, and the visibility checks need a frame that
        // is really shown.
        app.m_nCmdShow = SW_SHOWNORMAL;
        // An untouched command line asks for a new document, so processing it creates the
        // document, frame and views.
        CCommandLineInfo info;
        ASSERT_TRUE(app.ProcessShellCommand(info));
        pFrame = dynamic_cast<CTestFrame*>(app.m_pMainWnd);
        ASSERT_NE(pFrame, nullptr);
        // A fixed size keeps the layout tests independent of the default window size.
        pFrame->MoveWindow(0, 0, 800, 500);
        pDoc = dynamic_cast<CTestDoc*>(pFrame->GetActiveDocument());
        ASSERT_NE(pDoc, nullptr);
    }
    void TearDown() override
    {
        // Also runs after the test that has closed the main window itself, so it has to cope with
        // no open document.
        app.CloseAllDocuments(FALSE);
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        // The main window's end asked the loop to quit; later tests run loops of their own.
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }
    // The casts here and in Summary are unchecked and hold only while OnCreateClient keeps this
    // order of columns.
    CRowsView* Rows() { return static_cast<CRowsView*>(pFrame->m_wndSplitter.GetPane(0, 0)); }
    CSummaryView* Summary() { return static_cast<CSummaryView*>(pFrame->m_wndSplitter.GetPane(0, 1)); }
    // Converts to the frame's client coordinates, so that bars and views, whatever their parents,
    // can be compared with each other and with the client area.
    CRect RectIn(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        pFrame->ScreenToClient(&rc);
        return rc;
    }
    CString Prompt() { return pFrame->m_wndStatusBar.GetPaneText(0); }
};

TEST_F(FrameFixture, TemplateMakesDocumentFrameAndViewsWithTheTitleOfItsString)
{
    EXPECT_EQ(AfxGetMainWnd(), pFrame);
    CString title;
    pFrame->GetWindowText(title);
    EXPECT_STREQ(title, L"Untitled - Test Frame");
    ASSERT_NE(Rows(), nullptr);
    ASSERT_NE(Summary(), nullptr);
    EXPECT_EQ(Rows()->GetDocument(), pDoc);
    EXPECT_EQ(Summary()->GetDocument(), pDoc);
    EXPECT_EQ(pFrame->m_pAlone->GetDocument(), pDoc);
    EXPECT_EQ(pFrame->GetActiveView(), Rows());
    EXPECT_NE(pFrame->m_hAccelTable, nullptr);
    EXPECT_NE(pFrame->GetMenu(), nullptr);
}

TEST_F(FrameFixture, LayoutStacksToolbarPaneAndStatusBar)
{
    CRect rcClient;
    pFrame->GetClientRect(&rcClient);
    CRect rcTool = RectIn(&pFrame->m_wndToolBar);
    CRect rcStatus = RectIn(&pFrame->m_wndStatusBar);
    CRect rcPane = RectIn(&pFrame->m_wndSplitter);
    EXPECT_EQ(rcTool.top, 0);
    EXPECT_GE(rcTool.Height(), 51);  // the buttons' height
    EXPECT_EQ(rcPane.top, rcTool.bottom);
    EXPECT_EQ(rcPane.bottom, rcStatus.top);
    EXPECT_EQ(rcStatus.bottom, rcClient.bottom);
    EXPECT_EQ(rcPane.Width(), rcClient.Width());
    // The left column keeps its width; the right takes the rest as the frame grows.
    int cxLeft = 0, cxMin = 0;
    pFrame->m_wndSplitter.GetColumnInfo(0, cxLeft, cxMin);
    pFrame->MoveWindow(0, 0, 900, 500);
    int cxLeftAfter = 0, cxRight = 0;
    pFrame->m_wndSplitter.GetColumnInfo(0, cxLeftAfter, cxMin);
    pFrame->m_wndSplitter.GetColumnInfo(1, cxRight, cxMin);
    EXPECT_EQ(cxLeftAfter, cxLeft);
    // The two columns and the bar fill the splitter exactly: 100 pixels more of frame means 100
    // more for the right column.
    EXPECT_EQ(cxLeft + pFrame->m_wndSplitter.m_cxSplitter + cxRight, RectIn(&pFrame->m_wndSplitter).Width());
}

TEST_F(FrameFixture, StandAloneViewReplacesTheSplitterAndBackKeepsTheColumns)
{
    // 333 differs from the starting three quarters of the width, so finding it again shows that it
    // was kept and not computed anew. SetColumnInfo only stores it; RecalcLayout moves the panes.
    pFrame->m_wndSplitter.SetColumnInfo(0, 333, 0);
    pFrame->m_wndSplitter.RecalcLayout();
    CRect rcSplitter = RectIn(&pFrame->m_wndSplitter);
    pFrame->ShowAlone(TRUE);
    EXPECT_FALSE(pFrame->m_wndSplitter.IsWindowVisible());
    EXPECT_TRUE(pFrame->m_pAlone->IsWindowVisible());
    EXPECT_EQ(RectIn(pFrame->m_pAlone), rcSplitter);
    EXPECT_EQ(pFrame->GetActiveView(), pFrame->m_pAlone);
    pFrame->ShowAlone(FALSE);
    int cxLeft = 0, cxMin = 0;
    pFrame->m_wndSplitter.GetColumnInfo(0, cxLeft, cxMin);
    EXPECT_EQ(cxLeft, 333);
    EXPECT_EQ(RectIn(&pFrame->m_wndSplitter), rcSplitter);
}

TEST_F(FrameFixture, DraggingTheSplitterBarMovesTheColumnEdge)
{
    int cxLeft = 0, cxMin = 0;
    pFrame->m_wndSplitter.GetColumnInfo(0, cxLeft, cxMin);
    // The bar begins where the left column ends, so 2 pixels further is inside it. The drag keeps
    // that offset, and moving the mouse by 100 moves the edge by exactly 100.
    int xBar = cxLeft + 2;
    pFrame->m_wndSplitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xBar, 50));
    pFrame->m_wndSplitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(xBar - 100, 50));
    pFrame->m_wndSplitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(xBar - 100, 50));
    int cxAfter = 0;
    pFrame->m_wndSplitter.GetColumnInfo(0, cxAfter, cxMin);
    EXPECT_EQ(cxAfter, cxLeft - 100);
    EXPECT_EQ(RectIn(Summary()).left, RectIn(Rows()).right + pFrame->m_wndSplitter.m_cxSplitter);
}

struct RouteCase
{
    const char* name;
    UINT nID;
    bool bAlone;  // the stand-alone form is the active view
    // The exact text the handler logs.
    const char* pszHandledBy;
};

class FrameCommandRoute : public FrameFixture, public testing::WithParamInterface<RouteCase>
{
};

TEST_P(FrameCommandRoute, GoesToActiveViewDocumentFrameThenApplication)
{
    const RouteCase& c = GetParam();
    if (c.bAlone)
        pFrame->ShowAlone(TRUE);
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(c.nID, 0), 0);
    // Compares the whole log, so a second handler running for the same command fails as well as a
    // wrong one.
    EXPECT_EQ(g_handled, (std::vector<std::string>{c.pszHandledBy}));
}

// Alpha has handlers in both list and frame, so the active view alone decides between the first
// two cases. The names become part of the test names and must be unique, with letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(Table, FrameCommandRoute,
                         testing::Values(RouteCase{"ViewFirst", ID_TEST_CMD_ALPHA, false, "view alpha"},
                                         RouteCase{"FrameWhenViewHasNone", ID_TEST_CMD_ALPHA, true, "frame alpha"},
                                         RouteCase{"DocumentOfActiveView", ID_TEST_CMD_GAMMA, false, "document gamma"},
                                         RouteCase{"DocumentOfStandAloneView", ID_TEST_CMD_GAMMA, true, "document gamma"},
                                         RouteCase{"ApplicationLast", ID_TEST_CMD_APP, false, "application"}),
                         [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

struct UpdateCase
{
    const char* name;
    BOOL bEnabled;
};

class FrameUpdateRule : public FrameFixture, public testing::WithParamInterface<UpdateCase>
{
};

TEST_P(FrameUpdateRule, DecidesMenuItemButtonAcceleratorAndCommand)
{
    pFrame->m_bBetaEnabled = GetParam().bEnabled;
    HMENU hPopup = ::GetSubMenu(pFrame->GetMenu(), 0);
    // The frame runs the update handlers on this message, so sending it refreshes the items
    // without opening the menu.
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(0, FALSE));
    auto grayed = [&](UINT nID) { return (::GetMenuState(hPopup, nID, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    EXPECT_EQ(grayed(ID_TEST_CMD_BETA), !GetParam().bEnabled);
    // A command with a handler but no update handler stays enabled.
    EXPECT_FALSE(grayed(ID_TEST_CMD_ALPHA));
    EXPECT_TRUE(grayed(ID_TEST_CMD_NOHANDLER));  // nobody handles it
    // Idle: the toolbar follows.
    app.OnIdle(0);
    EXPECT_EQ(pFrame->m_wndToolBar.GetToolBarCtrl().IsButtonEnabled(ID_TEST_CMD_BETA) != FALSE, GetParam().bEnabled != FALSE);
    EXPECT_TRUE(pFrame->m_wndToolBar.GetToolBarCtrl().IsButtonEnabled(ID_TEST_CMD_ALPHA));
    // From the accelerator (code 1) and from the menu (code 0): runs only when enabled.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_CMD_BETA, 1), 0);
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_CMD_BETA, 0), 0);
    // Both sends count when enabled, giving 2 entries; when disabled neither may reach OnBeta.
    EXPECT_EQ(g_handled.size(), GetParam().bEnabled ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameUpdateRule, testing::Values(UpdateCase{"Enabled", TRUE}, UpdateCase{"Disabled", FALSE}),
                         [](const testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.name); });

TEST_F(FrameFixture, AcceleratorTableHoldsTheCommandsOfTheResource)
{
    // Room for more than the two expected entries, so an extra one would show in the count.
    ACCEL accels[8];
    int n = ::CopyAcceleratorTableW(pFrame->m_hAccelTable, accels, 8);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(accels[1].cmd, ID_TEST_CMD_BETA);
    EXPECT_EQ(accels[1].key, 'B');
}

TEST_F(FrameFixture, PromptsShowTheCommandStringBeforeItsNewLineAndTheIdlePrompt)
{
    EXPECT_STREQ(Prompt(), L"Ready");
    HMENU hPopup = ::GetSubMenu(pFrame->GetMenu(), 0);
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TEST_CMD_ALPHA, MF_HILITE), reinterpret_cast<LPARAM>(hPopup));
    EXPECT_STREQ(Prompt(), L"Runs the alpha command");
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TEST_CMD_GAMMA, MF_HILITE), reinterpret_cast<LPARAM>(hPopup));
    EXPECT_STREQ(Prompt(), L"Runs the gamma command");
    // Flags of 0xFFFF with a null menu are the system's signal that the menu has closed.
    pFrame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ(Prompt(), L"Ready");
    // Fly-by over a toolbar button, then leaving the bar.
    CRect rcButton;
    // Index 2 is Beta, since the separator counts as 1.
    pFrame->m_wndToolBar.GetItemRect(2, &rcButton);
    pFrame->m_wndToolBar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcButton.CenterPoint().x, rcButton.CenterPoint().y));
    EXPECT_STREQ(Prompt(), L"Runs the beta command");
    // Sent by hand, because the real mouse never was over the button.
    pFrame->m_wndToolBar.SendMessage(WM_MOUSELEAVE);
    EXPECT_STREQ(Prompt(), L"Ready");
}

TEST_F(FrameFixture, StatusBarPanesHaveTheirTextsAndPlaces)
{
    CStatusBar& bar = pFrame->m_wndStatusBar;
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_STREQ(bar.GetPaneText(1), L"Pane one");
    EXPECT_EQ(bar.CommandToIndex(IDS_TEST_PANE), 1);
    UINT nID = 0, nStyle = 0;
    int cx = 0;
    bar.GetPaneInfo(0, nID, nStyle, cx);
    EXPECT_EQ(cx, 200);
    CRect rc0, rc1;
    bar.GetItemRect(0, &rc0);
    bar.GetItemRect(1, &rc1);
    EXPECT_GE(rc0.Width(), 200);
    EXPECT_GT(rc1.left, rc0.left);
    EXPECT_GE(rc1.Width(), 150);
    EXPECT_TRUE(bar.SetPaneText(1, L"changed"));
    EXPECT_STREQ(bar.GetPaneText(1), L"changed");
}

TEST_F(FrameFixture, ToolbarButtonsCarryTheirTexts)
{
    EXPECT_EQ(pFrame->m_wndToolBar.GetToolBarCtrl().GetButtonCount(), 4);
    // The cast gives both sides the same signedness for the comparison.
    EXPECT_EQ(pFrame->m_wndToolBar.GetItemID(1), static_cast<UINT>(ID_SEPARATOR));
    EXPECT_STREQ(pFrame->m_wndToolBar.GetButtonText(3), L"Gamma");
    EXPECT_EQ(pFrame->m_wndToolBar.CommandToIndex(ID_TEST_CMD_GAMMA), 3);
}

TEST_F(FrameFixture, VirtualListAsksItsViewForEachCell)
{
    CListCtrl& list = Rows()->GetListCtrl();
    EXPECT_EQ(list.GetItemCount(), 50);
    // Taken first because painting may already have asked for cells.
    int nAskedBefore = Rows()->m_nAsked;
    EXPECT_STREQ(list.GetItemText(7, 1), L"row 7 col 1");
    EXPECT_STREQ(list.GetItemText(49, 0), L"row 49 col 0");
    EXPECT_GT(Rows()->m_nAsked, nAskedBefore);
}

TEST_F(FrameFixture, UpdateAllViewsSkipsTheSender)
{
    // Creating the views may have left hints, so all three logs start empty here.
    Rows()->m_hints.clear();
    Summary()->m_hints.clear();
    static_cast<CAloneView*>(pFrame->m_pAlone)->m_hints.clear();
    pDoc->UpdateAllViews(Rows(), 5);
    EXPECT_TRUE(Rows()->m_hints.empty());
    EXPECT_EQ(Summary()->m_hints, (std::vector<LPARAM>{5}));
    // The form is hidden at this point and is still told: updates follow the document, not
    // visibility.
    EXPECT_EQ(static_cast<CAloneView*>(pFrame->m_pAlone)->m_hints, (std::vector<LPARAM>{5}));
}

TEST_F(FrameFixture, ClosingTheMainWindowClosesTheDocumentAndEndsTheLoop)
{
    // SendMessage returns after the close is done; from here on only app may be used, not pFrame
    // or pDoc.
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG msg;
    // Looks without removing, and leaves the quit message for TearDown to take out.
    EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

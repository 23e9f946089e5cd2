#include "mainwnd/MainFrame.h"

#include <algorithm>
#include <cmath>

#include "classlib/AfxApp.h"
#include "classlib/AfxDC.h"
#include "classlib/AfxDocView.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxResource.h"
#include "classlib/AfxSeams.h"
#include "classlib/AfxThread.h"
#include "common/ErrorInfo.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "common/VastrelAppBase.h"
#include "controls/ShellOpen.h"
#include "engine/SyncEngine.h"
#include "engine/WorkerThreads.h"
#include "jobedit/PrptySheetJob.h"
#include "jobs/JobNotify.h"
#include "jobs/JobStore.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/CompareResultView.h"
#include "mainwnd/JobSummaryView.h"
#include "mainwnd/JobsListView.h"
#include "mainwnd/MultiViewSDTempate.h"
#include "reports/DlgReports.h"
#include "reports/SiteAddress.h"
#include "res/resource.h"
#include "schedule/DlgScheduleHome.h"

namespace {

// The values of the two registered messages that other running instances send; set when the
// first frame is made, read by the message map.
UINT s_uJobNotifyMsg = 0;
UINT s_uActivateMsg = 0;

// As in MFC, SetButtons numbers the images in this order and leaves the separators out, so the
// order has to match the pictures in the toolbar bitmaps.
const UINT kToolbarButtons[] = {
    ID_JOB_NEW,         ID_JOB_EDIT,           ID_JOB_DELETE,          ID_SEPARATOR, ID_COMMAND_COMPARE,
    ID_COMMAND_SYNC,    ID_COMMAND_STOP,       ID_COMMAND_MAIN_WINDOW, ID_SEPARATOR, ID_JOB_VIEW_REPORTS,
};

struct BUTTON_TEXT {
    UINT nCommand;
    UINT nText;
};
// The texts are matched to the buttons by command, not by position. A new button in
// kToolbarButtons needs its own entry here to get a text.
const BUTTON_TEXT kButtonTexts[] = {
    {ID_JOB_NEW, IDS_TOOLBAR_NEW},
    {ID_JOB_EDIT, IDS_TOOLBAR_EDIT},
    {ID_JOB_DELETE, IDS_TOOLBAR_DELETE},
    {ID_COMMAND_COMPARE, IDS_TOOLBAR_COMPARE},
    {ID_COMMAND_SYNC, IDS_TOOLBAR_SYNC},
    {ID_COMMAND_STOP, IDS_TOOLBAR_STOP},
    {ID_COMMAND_MAIN_WINDOW, IDS_TOOLBAR_MAIN_WINDOW},
    {ID_JOB_VIEW_REPORTS, IDS_TOOLBAR_VIEW_REPORTS},
};

const UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_PROGRESS};

// The two status-bar panes together.
constexpr int kStatusPanesWidth = 596;
// The smallest client area the user can drag the window to.
constexpr int kMinClientWidth = 600;
constexpr int kMinClientHeight = 400;
// How long the end of the window waits for a stopped worker to finish its run.
constexpr DWORD kWorkerEndWaitMs = 10000;
// Compare results older than this many whole minutes bring the question before a synchronisation.
constexpr LONGLONG kFreshResultsMinutes = 5;

// The name joins one number of the file version and the guid, and Windows gives equal names the
// same message number. Instances whose version number differs therefore do not hear each other.
UINT RegisterInstanceMessage(LPCWSTR guid)
{
    CString name;
    name.Format(L"%s_%s", FormatFileVersion(L"%d"), guid);
    return RegisterWindowMessageW(name);
}

// The application's templates that place views, in registration order.
std::vector<CMultiViewSDTempate*> ViewTemplates()
{
    // Without an application object the vector stays empty, and the loops of the callers simply
    // find no view.
    std::vector<CMultiViewSDTempate*> templates;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return templates;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
        if (auto* pTemplate = dynamic_cast<CMultiViewSDTempate*>(pApp->GetNextDocTemplate(pos)))
            templates.push_back(pTemplate);
    }
    return templates;
}

LONG AppState()
{
    // Without the application object the state reads as idle.
    CVastrelAppBase* pApp = GetVastrelApp();
    return pApp != nullptr ? pApp->m_nAppState.load() : static_cast<LONG>(asIdle);
}

void SetAppState(LONG nState)
{
    if (CVastrelAppBase* pApp = GetVastrelApp())
        pApp->m_nAppState = nState;
}

void SetSyncAfterCompare(BOOL bSet)
{
    if (CVastrelAppBase* pApp = GetVastrelApp())
        pApp->g_bSyncAfterCompare = bSet;
}

// Empties the compare result view's list: its rows are the engine's, which go now.
void EmptyResultList(CCompareResultView* pView)
{
    if (pView != nullptr && pView->GetResultList().m_hWnd != nullptr)
        pView->GetResultList().DeleteAllItems();
}

// Starts a worker suspended; the thread owns the record from then on. Null, with the record
// freed, when no thread could be made.
CWinThread* BeginWorker(AFX_THREADPROC proc, std::unique_ptr<JOB_RUN> run)
{
    // The thread is made suspended so that the caller can keep its handle and prepare the window
    // before the run can send its first message.
    CWinThread* pThread = AfxBeginThread(proc, run.get(), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED, nullptr);
    if (pThread != nullptr)
        run.release();
    return pThread;
}

}  // namespace

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ENDSESSION()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_COMMAND(ID_JOB_NEW, &CMainFrame::OnJobNew)
    ON_COMMAND(ID_JOB_EDIT, &CMainFrame::OnJobEdit)
    ON_COMMAND(ID_JOB_DELETE, &CMainFrame::OnJobDelete)
    ON_COMMAND(ID_JOB_SCHEDULE, &CMainFrame::OnJobSchedule)
    ON_COMMAND(ID_JOB_VIEW_REPORTS, &CMainFrame::OnViewReports)
    ON_COMMAND(ID_COMMAND_SYNC, &CMainFrame::OnSync)
    ON_COMMAND(ID_COMMAND_COMPARE, &CMainFrame::OnCompare)
    ON_COMMAND(ID_COMMAND_STOP, &CMainFrame::OnStop)
    ON_COMMAND(ID_COMMAND_MAIN_WINDOW, &CMainFrame::OnMainWindow)
    ON_COMMAND(ID_HELP_HOME_PAGE, &CMainFrame::OnHomePage)
    ON_COMMAND(ID_HELP_CHECK_FOR_UPDATES, &CMainFrame::OnCheckForUpdates)
    ON_COMMAND(ID_HELP_TECHNICAL_SUPPORT, &CMainFrame::OnTechnicalSupport)
    ON_UPDATE_COMMAND_UI(ID_JOB_NEW, &CMainFrame::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_JOB_EDIT, &CMainFrame::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_JOB_DELETE, &CMainFrame::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_JOB_SCHEDULE, &CMainFrame::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_JOB_VIEW_REPORTS, &CMainFrame::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_COMMAND_SYNC, &CMainFrame::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_COMMAND_COMPARE, &CMainFrame::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_COMMAND_STOP, &CMainFrame::OnUpdateCommand)
    ON_UPDATE_COMMAND_UI(ID_COMMAND_MAIN_WINDOW, &CMainFrame::OnUpdateCommand)
    ON_REGISTERED_MESSAGE(s_uJobNotifyMsg, &CMainFrame::OnJobNotifyMessage)
    ON_REGISTERED_MESSAGE(s_uActivateMsg, &CMainFrame::OnActivateInstance)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    // 0 means not registered yet. It is also what a failed registration returns, so the next frame
    // made tries again.
    if (s_uJobNotifyMsg == 0)
        s_uJobNotifyMsg = RegisterInstanceMessage(kJobNotifyGuid);
    if (s_uActivateMsg == 0)
        s_uActivateMsg = RegisterInstanceMessage(kActivateGuid);
}

CMainFrame::~CMainFrame() { AwaitWorkerEnd(); }

// To be called before the thread is resumed: a thread object of MFC normally deletes itself and
// closes its handle when the thread ends. The duplicate stays valid beyond that and carries just
// the right to wait. One worker is kept at a time; the handle of an earlier one is closed.
void CMainFrame::KeepWorker(CWinThread* pThread)
{
    if (m_hWorker != nullptr)
        ::CloseHandle(m_hWorker);
    m_hWorker = nullptr;
    const HANDLE hProcess = ::GetCurrentProcess();
    // Without a duplicate there is nothing to wait for, and AwaitWorkerEnd returns at once.
    if (!::DuplicateHandle(hProcess, pThread->m_hThread, hProcess, &m_hWorker, SYNCHRONIZE, FALSE, 0))
        m_hWorker = nullptr;
}

// Waits for the kept worker for a limited time and answers the messages it sends meanwhile. A
// plain wait could block both sides: the worker in SendMessage to this thread, this thread on the
// worker.
void CMainFrame::AwaitWorkerEnd()
{
    if (m_hWorker == nullptr)
        return;
    // Inside a message the worker sent (the end of a synchronisation closing the window), the
    // worker ends as soon as this returns; waiting here would wait for ourselves.
    if (!::InSendMessage()) {
        // The end is fixed once, so answered messages do not lengthen the wait: after 4000 ms of
        // them, 6000 ms remain.
        const ULONGLONG deadline = ::GetTickCount64() + kWorkerEndWaitMs;
        for (;;) {
            const ULONGLONG now = ::GetTickCount64();
            if (now >= deadline)
                break;
            const DWORD result = ::MsgWaitForMultipleObjects(1, &m_hWorker, FALSE, static_cast<DWORD>(deadline - now),
                                                             QS_SENDMESSAGE);
            // WAIT_OBJECT_0 + 1 reports a sent message waiting for its answer. Every other result,
            // be it the thread's end, the timeout or a failure, ends the wait.
            if (result != WAIT_OBJECT_0 + 1)
                break;
            // A message the worker sends to a view that is gone: answered, so the worker goes on.
            MSG msg;
            ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        }
    }
    ::CloseHandle(m_hWorker);
    m_hWorker = nullptr;
}

// The first two views share splitter 0, in columns 0 and 1 with three quarters and one quarter of
// the width. The compare result view has splitter -1 and fills the frame's client area by itself.
// The lookups below take the first match in this order.
void CMainFrame::RegisterDocTemplates(CWinApp& app)
{
    app.AddDocTemplate(new CMultiViewSDTempate(IDR_MAINFRAME, RUNTIME_CLASS(CVastrelDoc), RUNTIME_CLASS(CMainFrame),
                                               RUNTIME_CLASS(CJobsListView), kJobsListGroup, 0,
                                               VIEW_PANE_INFO{0, 0, 0.75, 1.0}));
    app.AddDocTemplate(new CMultiViewSDTempate(IDR_VIEW_TEMPLATE, RUNTIME_CLASS(CVastrelDoc),
                                               RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CJobSummaryView),
                                               kJobsListGroup, 0, VIEW_PANE_INFO{0, 1, 0.25, 1.0}));
    app.AddDocTemplate(new CMultiViewSDTempate(IDR_VIEW_TEMPLATE, RUNTIME_CLASS(CVastrelDoc),
                                               RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CCompareResultView),
                                               kCompareResultGroup, -1, VIEW_PANE_INFO{}));
}

// ---- layout ---------------------------------------------------------------------------------

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The title is the one the application gives, without the document's name.
    ModifyStyle(FWS_ADDTOTITLE, 0);
    // In MFC the base class calls OnCreateClient from here, so the views exist before the toolbar
    // and the status bar do. Returning -1 gives up the whole window.
    if (CFrameWnd::OnCreate(lpcs) == -1)
        return -1;

    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_FLYBY,
                               CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR))
        return -1;
    m_wndToolBar.SetButtons(kToolbarButtons, static_cast<int>(std::size(kToolbarButtons)));
    for (const BUTTON_TEXT& text : kButtonTexts)
        m_wndToolBar.SetButtonText(m_wndToolBar.CommandToIndex(text.nCommand), LoadResString(text.nText));
    LoadToolBarImages();

    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR))
        return -1;
    if (!m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators))))
        return -1;
    int cxPrompt = 0;
    {
        // Measured in the window's plain context, without the bar's font.
        CClientDC dc(&m_wndStatusBar);
        // The prompt pane is made wide enough for the widest string in this range of ids, so the
        // commands between these two ids take part in the measure.
        cxPrompt = GetMaxResStringWidth(&dc, ID_COMMAND_SYNC, ID_COMMAND_MAIN_WINDOW) + 6;
    }
    // The progress pane gets what the prompt leaves: a widest text of 200 gives 206 for the prompt
    // and 390 for the progress. A text of 700 is held to 596, so the second width cannot turn
    // negative.
    cxPrompt = std::min(cxPrompt, kStatusPanesWidth);
    m_cxProgressPane = kStatusPanesWidth - cxPrompt;
    m_wndStatusBar.SetPaneInfo(0, ID_SEPARATOR, SBPS_NOBORDERS, cxPrompt);
    m_wndStatusBar.SetPaneInfo(1, ID_INDICATOR_PROGRESS, SBPS_NOBORDERS, m_cxProgressPane);
    return 0;
}

void CMainFrame::LoadToolBarImages()
{
    // These two values choose the 24-bit bitmaps, with black as the transparent colour and a
    // second set for the button under the mouse. Any other value gets one 32-bit bitmap without a
    // mask.
    const bool bClassic = g_nWindowsVersion == 7 || g_nWindowsVersion == 8;
    HINSTANCE hProgram = AfxGetInstanceHandle();
    auto load = [hProgram](UINT nID) {
        return static_cast<HBITMAP>(
            ::LoadImageW(hProgram, MAKEINTRESOURCEW(nID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    };
    // The images are squares as high as the bitmap, side by side.
    auto fill = [](CImageList& images, HBITMAP hBitmap, UINT nFlags, bool bMasked) {
        BITMAP bm{};
        // 0 tells the caller that no list was made. The height check also guards the division
        // below.
        if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bm), &bm) == 0 || bm.bmHeight <= 0)
            return 0;
        const int nSide = bm.bmHeight;
        // A bitmap 320 wide and 32 high holds 320 / 32 = 10 images.
        const int nCount = bm.bmWidth / nSide;
        if (!images.Create(nSide, nSide, nFlags, nCount, 1))
            return 0;
        if (bMasked)
            ImageList_AddMasked(images.m_hImageList, hBitmap, RGB(0, 0, 0));
        else
            ImageList_Add(images.m_hImageList, hBitmap, nullptr);
        return nSide;
    };

    int nSide = 0;
    if (bClassic) {
        CBitmap normal;
        normal.Attach(load(IDB_TOOLBAR24));
        CBitmap hot;
        hot.Attach(load(IDB_TOOLBAR24_HOT));
        // Must come before fill: the image list takes a copy of the pixels, so a later change of
        // the bitmap would not show. For the same reason the bitmaps may go at the end of this
        // block.
        ReplaceBitmapMagenta(static_cast<HBITMAP>(normal.m_hObject));
        ReplaceBitmapMagenta(static_cast<HBITMAP>(hot.m_hObject));
        nSide = fill(m_imlToolBar, static_cast<HBITMAP>(normal.m_hObject), ILC_COLOR24, true);
        m_wndToolBar.GetToolBarCtrl().SetImageList(&m_imlToolBar);
        if (fill(m_imlToolBarHot, static_cast<HBITMAP>(hot.m_hObject), ILC_COLOR24, true) != 0)
            m_wndToolBar.GetToolBarCtrl().SetHotImageList(&m_imlToolBarHot);
    } else {
        CBitmap normal;
        normal.Attach(load(IDB_TOOLBAR32));
        nSide = fill(m_imlToolBar, static_cast<HBITMAP>(normal.m_hObject), ILC_COLOR32, false);
        m_wndToolBar.GetToolBarCtrl().SetImageList(&m_imlToolBar);
    }
    if (nSide != 0) {
        // Images of 32 pixels give buttons of 52 by 51, which the text below the image may widen
        // to 4 * 32 = 128.
        m_wndToolBar.SetSizes(CSize(nSide + 20, nSide + 19), CSize(nSide, nSide));
        // That width is the least: a text below the image that needs more widens the buttons
        // instead of being cut.
        m_wndToolBar.SendMessage(TB_SETBUTTONWIDTH, 0, MAKELPARAM(nSide + 20, 4 * nSide));
    }
}

// Works on the pixels in memory, which only a DIB section offers; that is why the images are
// loaded with LR_CREATEDIBSECTION. For another kind of bitmap GetObject does not return the full
// DIBSECTION size, and the bitmap is left as it is, as is one without 24 bits a pixel.
void CMainFrame::ReplaceBitmapMagenta(HBITMAP hBitmap)
{
    DIBSECTION dib{};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(dib), &dib) != sizeof(dib))
        return;
    const BITMAP& bm = dib.dsBm;
    if (bm.bmBits == nullptr || bm.bmBitsPixel != 24)
        return;
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const int nHeight = std::abs(bm.bmHeight);
    for (int y = 0; y < nHeight; ++y) {
        // Rows are bmWidthBytes apart, not three times the width, because each is padded: 10
        // pixels take 30 bytes but the next row starts after 32.
        BYTE* pRow = static_cast<BYTE*>(bm.bmBits) + static_cast<size_t>(y) * static_cast<size_t>(bm.bmWidthBytes);
        for (int x = 0; x < bm.bmWidth; ++x) {
            BYTE* pPixel = pRow + 3 * x;  // blue, green, red
            if (pPixel[0] == 255 && pPixel[1] == 0 && pPixel[2] == 255) {
                pPixel[0] = GetBValue(face);
                pPixel[1] = GetGValue(face);
                pPixel[2] = GetRValue(face);
            }
        }
    }
}

// Lays a progress bar over a pane of the status bar. nMaxWidth -1 means the full pane; with 100, a
// pane 390 wide gets a bar over its left 100 pixels. The pane's text is cleared and redrawn at
// once, before the bar covers it.
BOOL CMainFrame::ShowStatusProgress(int nPane, int nMaxWidth, UINT nControlId)
{
    CRect rcPane;
    m_wndStatusBar.GetItemRect(nPane, &rcPane);
    if (nMaxWidth != -1 && rcPane.Width() > nMaxWidth)
        rcPane.right = rcPane.left + nMaxWidth;
    m_wndStatusBar.SetPaneText(nPane, L"");
    m_wndStatusBar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // A bar left over from an earlier run would be lost as a window without its object.
    if (m_wndProgress.m_hWnd != nullptr)
        m_wndProgress.DestroyWindow();
    return m_wndProgress.Create(WS_CHILD | WS_VISIBLE, rcPane, &m_wndStatusBar, nControlId);
}

BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const std::vector<CMultiViewSDTempate*> templates = ViewTemplates();

    for (CMultiViewSDTempate* pTemplate : templates) {
        if (pTemplate->m_nSplitter < 0)
            continue;
        if (m_arrSplitters.size() < static_cast<size_t>(pTemplate->m_nSplitter) + 1)
            m_arrSplitters.resize(static_cast<size_t>(pTemplate->m_nSplitter) + 1);
        SPLITTER_SLOT& slot = m_arrSplitters[static_cast<size_t>(pTemplate->m_nSplitter)];
        slot.nRows = std::max(slot.nRows, pTemplate->m_pane.nRow + 1);
        slot.nCols = std::max(slot.nCols, pTemplate->m_pane.nCol + 1);
    }

    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    for (size_t nIndex = 0; nIndex < m_arrSplitters.size(); ++nIndex) {
        SPLITTER_SLOT& slot = m_arrSplitters[nIndex];
        if (slot.nRows == 0 || slot.nCols == 0)
            continue;
        if (!slot.pSplitter->CreateStatic(this, slot.nRows, slot.nCols, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
            return FALSE;
        for (CMultiViewSDTempate* pTemplate : templates) {
            if (pTemplate->m_nSplitter != static_cast<int>(nIndex))
                continue;
            const VIEW_PANE_INFO& pane = pTemplate->m_pane;
            const CSize size(static_cast<int>(rcClient.Width() * pane.dWidthFraction),
                             static_cast<int>(rcClient.Height() * pane.dHeightFraction));
            if (!slot.pSplitter->CreateView(pane.nRow, pane.nCol, pTemplate->m_pViewClass, size, &context))
                return FALSE;
            slot.pSplitter->SetColumnInfo(pane.nCol, size.cx, kMinPaneWidth);
            pTemplate->m_pView = dynamic_cast<CView*>(slot.pSplitter->GetPane(pane.nRow, pane.nCol));
        }
        slot.pSplitter->RecalcLayout();
    }

    for (CMultiViewSDTempate* pTemplate : templates) {
        if (pTemplate->m_nSplitter != -1)
            continue;
        context.m_pNewViewClass = pTemplate->m_pViewClass;
        pTemplate->m_pView = dynamic_cast<CView*>(CreateView(&context, AFX_IDW_PANE_FIRST));
        if (pTemplate->m_pView == nullptr)
            return FALSE;
    }

    SwitchViewGroup(kJobsListGroup);
    return TRUE;
}

// Besides showing and hiding, this hands out the control ids: the frame's layout gives the client
// area to the child with AFX_IDW_PANE_FIRST, so a hidden group must not keep that id. Nothing is
// laid out here; callers that switch a finished window call RecalcLayout afterwards.
void CMainFrame::SwitchViewGroup(LPCWSTR lpszGroup)
{
    for (CMultiViewSDTempate* pTemplate : ViewTemplates()) {
        CView* pView = pTemplate->m_pView;
        if (pView == nullptr || pView->m_hWnd == nullptr)
            continue;
        CSplitterWnd* pSplitter = nullptr;
        if (pTemplate->m_nSplitter >= 0 && static_cast<size_t>(pTemplate->m_nSplitter) < m_arrSplitters.size())
            pSplitter = m_arrSplitters[static_cast<size_t>(pTemplate->m_nSplitter)].pSplitter.get();
        const bool bShown = pTemplate->IsInGroup(lpszGroup);
        if (pSplitter != nullptr && pSplitter->m_hWnd != nullptr) {
            // A splitter finds its panes by their ids, so a shown view must get back the id of its
            // own row and column.
            pView->SetDlgCtrlID(bShown ? pSplitter->IdFromRowCol(pTemplate->m_pane.nRow, pTemplate->m_pane.nCol) : 0);
            pView->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
            pSplitter->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
            pSplitter->SetDlgCtrlID(bShown ? AFX_IDW_PANE_FIRST : 0);
        } else if (bShown) {
            pView->ShowWindow(SW_SHOW);
            pView->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
            // Only a view outside the splitters is made active. After a switch to the jobs group
            // the hidden compare view can still be the active one, which is why GetKeyboardView
            // tests visibility.
            SetActiveView(pView, TRUE);
        } else {
            pView->ShowWindow(SW_HIDE);
            pView->SetDlgCtrlID(0);
        }
    }
    // A focus left in a view that is now hidden would take the keys away from the shown one.
    const HWND hFocus = ::GetFocus();
    // Acts only when the focus lies inside this window on something no longer visible; a focus
    // elsewhere is not taken away.
    if (IsWindowVisible() && hFocus != nullptr && ::IsChild(m_hWnd, hFocus) && !::IsWindowVisible(hFocus)) {
        if (CView* pView = GetKeyboardView())
            pView->SetFocus();
    }
}

// The active view if it is shown, else the first shown view in registration order, which is the
// jobs list for the jobs group. The style bit is tested instead of IsWindowVisible, because that
// would also demand a visible frame and find nothing before the window is first shown.
CView* CMainFrame::GetKeyboardView()
{
    CView* pActive = GetActiveView();
    if (pActive != nullptr && pActive->m_hWnd != nullptr && (pActive->GetStyle() & WS_VISIBLE) != 0)
        return pActive;
    for (CMultiViewSDTempate* pTemplate : ViewTemplates()) {
        CView* pView = pTemplate->m_pView;
        if (pView != nullptr && pView->m_hWnd != nullptr && (pView->GetStyle() & WS_VISIBLE) != 0)
            return pView;
    }
    return nullptr;
}

void CMainFrame::OnSetFocus(CWnd* pOldWnd)
{
    // The jobs group has no active view of its own: its list takes the keys then.
    if (CView* pView = GetKeyboardView())
        pView->SetFocus();
    else
        CFrameWnd::OnSetFocus(pOldWnd);
}

// Finds only views that stand alone in the frame. Views inside a splitter are reached through
// GetGroupPaneView, since a group can have several of them.
CView* CMainFrame::GetGroupView(LPCWSTR lpszGroup)
{
    for (CMultiViewSDTempate* pTemplate : ViewTemplates()) {
        if (pTemplate->IsInGroup(lpszGroup) && pTemplate->m_nSplitter == -1)
            return pTemplate->m_pView;
    }
    return nullptr;
}

CView* CMainFrame::GetGroupPaneView(LPCWSTR lpszGroup, int nRow, int nCol)
{
    for (CMultiViewSDTempate* pTemplate : ViewTemplates()) {
        if (pTemplate->IsInGroup(lpszGroup) && pTemplate->m_nSplitter != -1 && pTemplate->m_pane.nRow == nRow &&
            pTemplate->m_pane.nCol == nCol)
            return pTemplate->m_pView;
    }
    return nullptr;
}

CSplitterWnd* CMainFrame::GetGroupSplitter(LPCWSTR lpszGroup)
{
    for (CMultiViewSDTempate* pTemplate : ViewTemplates()) {
        if (!pTemplate->IsInGroup(lpszGroup) || pTemplate->m_nSplitter == -1)
            continue;
        const auto nIndex = static_cast<size_t>(pTemplate->m_nSplitter);
        // A splitter whose window was not created, or is gone already, counts as none, so callers
        // need only test for null.
        if (nIndex >= m_arrSplitters.size() || m_arrSplitters[nIndex].pSplitter->m_hWnd == nullptr)
            return nullptr;
        return m_arrSplitters[nIndex].pSplitter.get();
    }
    return nullptr;
}

CCompareResultView* CMainFrame::GetCompareResultView()
{
    return dynamic_cast<CCompareResultView*>(GetGroupView(kCompareResultGroup));
}

CJobsListView* CMainFrame::GetJobsListView()
{
    // The pane at row 0, column 0 is where RegisterDocTemplates puts the jobs list.
    return dynamic_cast<CJobsListView*>(GetGroupPaneView(kJobsListGroup, 0, 0));
}

// ---- window settings ------------------------------------------------------------------------

CString CMainFrame::GetSettingsSection() { return FormatFileVersion(L"%d.0"); }

BOOL CMainFrame::RestoreWindowPlacement()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    const CString section = GetSettingsSection();
    // A missing value reads as -1, and a stored -1 counts as missing.
    auto read = [pApp, &section](LPCWSTR entry, int& value) {
        value = static_cast<int>(pApp->GetProfileInt(section, entry, -1));
        return value != -1;
    };

    WINDOWPLACEMENT wp{};
    GetWindowPlacement(&wp);

    int cxLeft = 0, cxLeftMin = 0, cxRight = 0, cxRightMin = 0;
    if (read(L"LftPnWdth", cxLeft) && read(L"LftPnMin", cxLeftMin) && read(L"RghtPnWdth", cxRight) &&
        read(L"RghtPnMin", cxRightMin)) {
        CSplitterWnd* pSplitter = GetGroupSplitter(kJobsListGroup);
        if (pSplitter != nullptr && pSplitter->GetColumnCount() >= 2) {
            // Values stored by an earlier version may hide a pane; neither comes back hidden.
            cxLeftMin = std::max(cxLeftMin, kMinPaneWidth);
            cxRightMin = std::max(cxRightMin, kMinPaneWidth);
            pSplitter->SetColumnInfo(0, std::max(cxLeft, cxLeftMin), cxLeftMin);
            pSplitter->SetColumnInfo(1, std::max(cxRight, cxRightMin), cxRightMin);
            pSplitter->RecalcLayout();
        }
    }

    int nFlags = 0, nShowCmd = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!read(L"flags", nFlags) || !read(L"showCmd", nShowCmd) || !read(L"x1", x1) || !read(L"y1", y1) ||
        !read(L"x2", x2) || !read(L"y2", y2))
        return FALSE;

    // A window stored beyond the screen's right or bottom edge keeps at least an icon's room on it.
    const int xMax = ::GetSystemMetrics(SM_CXSCREEN) - ::GetSystemMetrics(SM_CXICON);
    const int yMax = ::GetSystemMetrics(SM_CYSCREEN) - ::GetSystemMetrics(SM_CYICON);
    x1 = std::min(x1, xMax);
    y1 = std::min(y1, yMax);
    // A window closed minimised comes back normal, and so does a stored state that would leave
    // it hidden (SW_HIDE, or a value that is no show command): the window is created hidden,
    // and only a second start would bring it back.
    switch (nShowCmd) {
    case SW_SHOWNORMAL:
    case SW_SHOWMAXIMIZED:
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_RESTORE:
        break;
    default:
        nShowCmd = SW_SHOWNORMAL;
        break;
    }

    wp.flags = static_cast<UINT>(nFlags);
    wp.showCmd = static_cast<UINT>(nShowCmd);
    wp.rcNormalPosition = CRect(x1, y1, x2, y2);
    SetWindowPlacement(&wp);
    return TRUE;
}

void CMainFrame::SaveWindowPlacement()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || m_hWnd == nullptr)
        return;
    const CString section = GetSettingsSection();
    WINDOWPLACEMENT wp{};
    GetWindowPlacement(&wp);
    pApp->WriteProfileInt(section, L"flags", static_cast<int>(wp.flags));
    pApp->WriteProfileInt(section, L"showCmd", static_cast<int>(wp.showCmd));
    pApp->WriteProfileInt(section, L"x1", wp.rcNormalPosition.left);
    pApp->WriteProfileInt(section, L"y1", wp.rcNormalPosition.top);
    pApp->WriteProfileInt(section, L"x2", wp.rcNormalPosition.right);
    pApp->WriteProfileInt(section, L"y2", wp.rcNormalPosition.bottom);

    CSplitterWnd* pSplitter = GetGroupSplitter(kJobsListGroup);
    if (pSplitter == nullptr || pSplitter->GetColumnCount() < 2)
        return;
    // A pane squeezed by a window too small for it (minimised, say) is stored at its least width.
    auto writeColumn = [&](int nCol, LPCWSTR lpszWidth, LPCWSTR lpszMin) {
        int cxCur = 0, cxMin = 0;
        pSplitter->GetColumnInfo(nCol, cxCur, cxMin);
        cxMin = std::max(cxMin, kMinPaneWidth);
        pApp->WriteProfileInt(section, lpszWidth, std::max(cxCur, cxMin));
        pApp->WriteProfileInt(section, lpszMin, cxMin);
    };
    writeColumn(0, L"LftPnWdth", L"LftPnMin");
    writeColumn(1, L"RghtPnWdth", L"RghtPnMin");
}

void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    // The limit is meant for the client area, while Windows asks for the whole window, so the
    // borders and bars are added: a window 816 wide with a client area of 800 gives 16 + 600 =
    // 616.
    lpMMI->ptMinTrackSize.x = rcWindow.Width() - rcClient.Width() + kMinClientWidth;
    lpMMI->ptMinTrackSize.y = rcWindow.Height() - rcClient.Height() + kMinClientHeight;
    CFrameWnd::OnGetMinMaxInfo(lpMMI);
}

void CMainFrame::OnSize(UINT nType, int cx, int cy) { CFrameWnd::OnSize(nType, cx, cy); }

// ---- the selection --------------------------------------------------------------------------

CVastrelDoc* CMainFrame::GetVastrelDoc()
{
    // The document is found through the views, so the result is null while no view has one.
    for (CMultiViewSDTempate* pTemplate : ViewTemplates()) {
        if (pTemplate->m_pView != nullptr && pTemplate->m_pView->GetDocument() != nullptr)
            return dynamic_cast<CVastrelDoc*>(pTemplate->m_pView->GetDocument());
    }
    return nullptr;
}

bool CMainFrame::HasSelectedJob()
{
    CVastrelDoc* pDoc = GetVastrelDoc();
    // Goes by the row the document stores, whereas GetSelectedJob asks the list itself.
    return pDoc != nullptr && pDoc->m_nSelectedItem != -1;
}

// Returns a copy, so a run or dialog keeps its settings whatever happens to the document's job
// meanwhile. With nothing selected, or a name no job has, the result is a default CSettings, not
// an error.
CSettings CMainFrame::GetSelectedJob()
{
    CJobsListView* pList = GetJobsListView();
    CVastrelDoc* pDoc = GetVastrelDoc();
    if (pList == nullptr || pDoc == nullptr)
        return CSettings();
    CListCtrl& list = pList->GetListCtrl();
    const int nRow = list.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        return CSettings();
    // Rows are sorted by name and jobs are not kept in that order, so the name is the link between
    // them. The comparison respects case, and the first match is taken.
    const CString name = list.GetItemText(nRow, 0);
    for (const CSettings& job : pDoc->m_arrJobs) {
        if (job.m_strName.Compare(name) == 0)
            return job;
    }
    return CSettings();
}

// ---- command state --------------------------------------------------------------------------

bool CMainFrame::IsCommandEnabled(UINT nID, LONG nAppState, bool bHasSelection)
{
    // Depends on the arguments alone. While a dialog is open or a run is starting, none of the
    // listed commands is enabled; while a run is going, only Stop is. After a failed compare only
    // the way back to the main window remains. A command not listed here stays enabled, so a new
    // one needs its own case to be switched off.
    switch (nID) {
    case ID_JOB_NEW:
        return nAppState == asIdle;
    case ID_JOB_EDIT:
    case ID_JOB_DELETE:
    case ID_JOB_SCHEDULE:
    case ID_JOB_VIEW_REPORTS:
        return nAppState == asIdle && bHasSelection;
    case ID_COMMAND_SYNC:
    case ID_COMMAND_COMPARE:
        return (nAppState == asIdle && bHasSelection) || nAppState == asCompared || nAppState == asSynchronized ||
               nAppState == asStopped;
    case ID_COMMAND_STOP:
        return nAppState == asComparing || nAppState == asSynchronizing;
    case ID_COMMAND_MAIN_WINDOW:
        return nAppState == asCompared || nAppState == asSynchronized || nAppState == asStopped ||
               nAppState == asCompareFailed;
    default:
        return true;
    }
}

void CMainFrame::OnUpdateCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsCommandEnabled(pCmdUI->m_nID, AppState(), HasSelectedJob()) ? TRUE : FALSE);
}

// ---- job commands ---------------------------------------------------------------------------

void CMainFrame::OnJobNew()
{
    // The wizard's pages live in the resource library.
    CResourceHandleGuard resources(GetResourceLibrary());
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    // Any state other than asIdle disables the job commands for as long as the wizard is open.
    SetAppState(asNewJobWizard);
    // Finish stores the job, tells the other instances and adds its row.
    sheet.DoModal();
    SetAppState(asIdle);
}

void CMainFrame::OnJobEdit()
{
    CResourceHandleGuard resources(GetResourceLibrary());
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    CVastrelDoc* pDoc = GetVastrelDoc();
    if (pDoc == nullptr || pDoc->m_nSelectedItem == -1)
        return;
    // m_nSelectedItem is a row of the sorted list; the document translates it into an index of
    // m_arrJobs. The range check covers a row whose job is not found.
    const int nJob = pDoc->GetSelectedJobIndex();
    if (nJob < 0 || nJob >= static_cast<int>(pDoc->m_arrJobs.size()))
        return;
    // The sheet edits its own copy, so leaving it without finishing does not touch the document's
    // job through this assignment.
    sheet.m_job = pDoc->m_arrJobs[static_cast<size_t>(nJob)];
    SetAppState(asJobDialog);
    sheet.DoModal();
    SetAppState(asIdle);
}

void CMainFrame::OnJobSchedule()
{
    CResourceHandleGuard resources(GetResourceLibrary());
    CDlgScheduleHome dlg(nullptr);
    if (!HasSelectedJob())
        return;
    dlg.m_job = GetSelectedJob();
    SetAppState(asJobDialog);
    dlg.DoModal();
    SetAppState(asIdle);
}

void CMainFrame::OnViewReports()
{
    const bool bSelected = HasSelectedJob();
    CSettings job;
    if (bSelected)
        job = GetSelectedJob();
    // The dialog gets a pointer to the local copy, which outlives it because DoModal returns
    // before this method does. Null stands for no selected job.
    CDlgReports dlg(bSelected ? &job : nullptr);
    dlg.DoModal();
}

void CMainFrame::OnJobDelete()
{
    CVastrelDoc* pDoc = GetVastrelDoc();
    if (pDoc == nullptr)
        return;
    const int nItem = pDoc->m_nSelectedItem;
    if (nItem == -1)
        return;
    CWaitCursor wait;
    CResourceHandleGuard resources(GetResourceLibrary());

    // Must be asked before the selection is cleared below, since the index comes from the selected
    // row.
    const int nJob = pDoc->GetSelectedJobIndex();
    if (nJob < 0 || nJob >= static_cast<int>(pDoc->m_arrJobs.size()))
        return;
    const CSettings job = pDoc->m_arrJobs[static_cast<size_t>(nJob)];

    CString question;
    question.Format(LoadResString(IDS_CONFIRM_DELETE_JOB).GetString(), job.m_strName);
    // MB_DEFBUTTON2 makes No the default, so a stray Enter does not delete the job.
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;

    // While the folder is being deleted no job counts as selected, so HasSelectedJob answers
    // false; a failure puts the row back.
    pDoc->m_nSelectedItem = -1;
    const CErrorInfo deleted = DeleteJobFolder(job, true);
    if (!deleted.Succeeded()) {
        // The job stays as far as the deletion did not get, and stays selected.
        AfxMessageBox(deleted.m_szMessage, MB_OK | MB_ICONEXCLAMATION);
        pDoc->m_nSelectedItem = nItem;
        return;
    }

    if (CJobsListView* pList = GetJobsListView())
        pList->GetListCtrl().DeleteItem(nItem);
    if (CVastrelAppBase* pApp = GetVastrelApp())
        pApp->PostJobNotify(JOB_NOTIFY(L'D', job.m_strName, L""), m_hWnd);
    pDoc->m_arrJobs.erase(pDoc->m_arrJobs.begin() + nJob);
    pDoc->m_nSelectedItem = -1;
    // Comes last, when rows and array agree again, because the jobs list goes through both during
    // the update.
    pDoc->UpdateAllViews(nullptr);
}

// ---- run commands ---------------------------------------------------------------------------

void CMainFrame::OnCompare()
{
    if (!HasSelectedJob())
        return;
    // Kept so that a failed start puts back the state, and with it the commands, that the user had
    // before.
    const LONG nStateBefore = AppState();
    SetAppState(asCompareStarting);
    // Has to be set before the worker runs: a 0 left by an earlier Stop would otherwise still be
    // standing.
    g_bRunAllowed = 1;

    CCompareResultView* pView = GetCompareResultView();
    const CSettings job = GetSelectedJob();
    CWinThread* pThread =
        BeginWorker(CompareThreadProc, std::make_unique<JOB_RUN>(JOB_RUN{job, pView != nullptr ? pView->m_hWnd : nullptr}));
    if (pThread == nullptr) {
        // Without a worker nothing would ever move the run state on.
        SetAppState(nStateBefore);
        SetSyncAfterCompare(FALSE);
        return;
    }
    // Done while the thread is still suspended, so that its object and handle surely still exist.
    KeepWorker(pThread);

    if (pView != nullptr) {
        pView->GetLeftPathEdit().SetPath(job.m_strLeftFolder);
        pView->GetRightPathEdit().SetPath(job.m_strRightFolder);
        // The worker frees the rows the list still shows before it builds new ones.
        EmptyResultList(pView);
    }
    SwitchViewGroup(kCompareResultGroup);
    // The switch only changed ids and visibility; this gives the newly shown view its place in the
    // frame.
    RecalcLayout(TRUE);
    // Only now: the worker's first message must find the view shown.
    pThread->ResumeThread();
}

// Both results are totals, not parts of one another: an age of 125 minutes gives 125 minutes and 2
// hours. An end time after now gives negative numbers.
void CMainFrame::GetResultsAge(const COleDateTime& dtEnd, const COleDateTime& dtNow, LONGLONG& nMinutes,
                               LONGLONG& nHours)
{
    constexpr double kHalfSecond = 0.5 / 86400.0;
    double dDays = static_cast<DATE>(dtNow) - static_cast<DATE>(dtEnd);
    // Dates are fractions of days, so exactly 5 minutes may come out as 4.9999 and would be cut to
    // 4. Half a second added away from zero turns it into about 5.008, which is cut to 5.
    dDays += dDays < 0 ? -kHalfSecond : kHalfSecond;
    nMinutes = static_cast<LONGLONG>(dDays * 1440.0);
    nHours = static_cast<LONGLONG>(dDays * 24.0);
}

// Takes the totals of GetResultsAge: 125 and 2 become 2 hours and 125 % 60 = 5 minutes. Under an
// hour the hours are left out.
CString CMainFrame::FormatResultsAge(LONGLONG nMinutes, LONGLONG nHours)
{
    CString text;
    if (nHours > 0) {
        CString hours;
        hours.Format(L"%lld %s ", nHours, LoadResString(IDS_AGE_HOURS));
        text += hours;
    }
    CString minutes;
    minutes.Format(L"%lld %s", nMinutes % 60, LoadResString(IDS_AGE_MINUTES));
    text += minutes;
    return text;
}

void CMainFrame::OnSync()
{
    if (!HasSelectedJob())
        return;
    const LONG nState = AppState();
    // These are the states in which the rows of a compare are not there to work from, even after a
    // synchronisation that has just ended.
    if (nState == asIdle || nState == asSynchronized || nState == asStopped) {
        // No usable results: compare first; the compare's end gives this command again.
        SetSyncAfterCompare(TRUE);
        OnCompare();
        return;
    }
    // In the remaining states, such as a failed compare or a run that is just starting, the
    // command does nothing.
    if (nState != asCompared && nState != asComparing)
        return;

    SYSTEMTIME now{};
    AfxGetCurrentLocalTime(now);
    LONGLONG nMinutes = 0, nHours = 0;
    GetResultsAge(g_SyncEngine.m_dtCompareEnd, COleDateTime(now), nMinutes, nHours);
    // Whole minutes count, so results 5 minutes and 50 seconds old pass without the question and
    // those of 6 minutes bring it up.
    if (nMinutes > kFreshResultsMinutes) {
        CString question;
        {
            CResourceHandleGuard resources(GetResourceLibrary());
            question.Format(LoadResString(IDS_OLD_RESULTS_QUESTION).GetString(), FormatResultsAge(nMinutes, nHours));
        }
        // Yes compares again first; No goes on below with the old results.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
            SetSyncAfterCompare(TRUE);
            OnCompare();
            return;
        }
    }

    CCompareResultView* pView = GetCompareResultView();
    auto run = std::make_unique<JOB_RUN>(JOB_RUN{GetSelectedJob(), pView != nullptr ? pView->m_hWnd : nullptr});
    SetAppState(asSyncStarting);
    ShowStatusProgress(1, m_cxProgressPane, 1);
    // The full length of the bar stands for the number of rows the compare left.
    m_wndProgress.SetRange32(0, static_cast<int>(g_SyncEngine.m_arrRows.size()));
    CWinThread* pThread = BeginWorker(SyncThreadProc, std::move(run));
    if (pThread == nullptr) {
        // The results stay on view for another try.
        m_wndProgress.DestroyWindow();
        // asComparing is not put back, because no worker is left to move it on and only Stop would
        // be enabled in it. asCompared lets the user start the synchronisation again.
        SetAppState(nState == asComparing ? static_cast<LONG>(asCompared) : nState);
        return;
    }
    // As in OnCompare, the handle is duplicated before the thread can run and end.
    KeepWorker(pThread);
    pThread->ResumeThread();
}

// Only asks for the end and returns at once; the run state is not changed here. Clearing the
// second flag keeps a stopped compare from going on to a synchronisation.
void CMainFrame::OnStop()
{
    g_bRunAllowed = 0;
    SetSyncAfterCompare(FALSE);
}

void CMainFrame::OnMainWindow()
{
    g_SyncEngine.FreeRows();
    EmptyResultList(GetCompareResultView());
    // Going back to asIdle is what enables the job commands again and makes the next
    // synchronisation start with a compare.
    SetAppState(asIdle);
    SwitchViewGroup(kJobsListGroup);
    RecalcLayout(TRUE);
}

// ---- web pages ------------------------------------------------------------------------------

void CMainFrame::OnHomePage() { OpenInShell(GetSitePageUrl(L""), SW_SHOW); }

void CMainFrame::OnCheckForUpdates()
{
    CString url = GetSitePageUrl(L"checkupdate.php");
    url += L"?ver=";
    // Three numbers of the file version go into the query, for example ver=7.1.0.
    url += FormatFileVersion(L"%d.%d.%d");
    OpenInShell(url, SW_SHOW);
}

void CMainFrame::OnTechnicalSupport() { OpenInShell(GetSitePageUrl(L"pc_sync_support.htm"), SW_SHOW); }

// ---- other instances, closing ---------------------------------------------------------------

LRESULT CMainFrame::OnJobNotifyMessage(WPARAM wParam, LPARAM)
{
    // The instance's own broadcast.
    if (reinterpret_cast<HWND>(wParam) == m_hWnd)
        return 0;
    JOB_NOTIFY notice(L'X', L"", L"");
    // The message itself brings just the sender's window; what happened to which job is read
    // through the application object.
    if (CVastrelAppBase* pApp = GetVastrelApp())
        pApp->ReadJobNotify(notice);
    if (CVastrelDoc* pDoc = GetVastrelDoc()) {
        CSettings scratch;
        pDoc->OnJobNotify(notice, scratch);
    }
    return 0;
}

LRESULT CMainFrame::OnActivateInstance(WPARAM, LPARAM)
{
    // The window is shown first, since it may be hidden when the other instance asks for it.
    ShowWindow(SW_SHOW);
    SetForegroundWindow();
    return 0;
}

void CMainFrame::StopRunAtClose()
{
    // A worker made but not yet running is a run too: it would start after the window closed.
    const LONG nState = AppState();
    if (nState == asCompareStarting || nState == asComparing || nState == asSyncStarting ||
        nState == asSynchronizing) {
        g_bRunAllowed = 0;
        SetSyncAfterCompare(FALSE);
    }
}

// The placement is read from the live window, so it is saved before the base class destroys it. In
// MFC a frame deletes itself along with its window, so nothing may follow the base call.
void CMainFrame::OnClose()
{
    StopRunAtClose();
    SaveWindowPlacement();
    CFrameWnd::OnClose();
}

void CMainFrame::OnEndSession(BOOL bEnding)
{
    // FALSE means that the session goes on after all, so the run is not stopped. When it does end,
    // Windows may close the process without a WM_CLOSE, so the placement has to be saved here.
    if (bEnding) {
        StopRunAtClose();
        SaveWindowPlacement();
    }
    CFrameWnd::OnEndSession(bEnding);
}

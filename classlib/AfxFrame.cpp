/*
 * Runs a frame window around its active view: it creates the window from resources, lays out bars
 * and pane, routes commands and keeps the title and the status prompt. LoadFrame calls Create,
 * whose window creation reaches OnCreate and there makes the view; InitialUpdateFrame then
 * activates the view and shows the frame. Focus, commands, title and closing all go through
 * m_pViewActive, which may be null. The frame deletes itself in PostNcDestroy, so it must come
 * from new and must not be used once its window is gone.
 */
#include "classlib/AfxFrame.h"

#include "classlib/AfxApp.h"
#include "classlib/AfxBars.h"
#include "classlib/AfxDocView.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_INITMENUPOPUP()
    ON_WM_MENUSELECT()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
    ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd()
{
    // A menu attached to a window is destroyed by the system along with that window, so it is
    // freed here only when it is not attached to a live one.
    if (m_hMenuLoaded != nullptr && (m_hWnd == nullptr || ::GetMenu(m_hWnd) != m_hMenuLoaded))
        ::DestroyMenu(m_hMenuLoaded);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The class takes m_hIconLoaded as its icon, so the icon has to be loaded before the window is
    // created. The + 1 is the Win32 convention for passing a system colour in place of a brush.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), m_hIconLoaded);
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCWSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    HMENU hMenu = nullptr;
    if (lpszMenuName != nullptr) {
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), lpszMenuName);
        m_hMenuLoaded = hMenu;
    }
    // Kept apart from the window text because OnUpdateFrameTitle builds each new title from this
    // base; starting from the shown text would add the document name again and again.
    m_strTitle = lpszWindowName != nullptr ? lpszWindowName : L"";
    // OnCreate runs inside CreateEx and falls back on this pointer when the creation parameters
    // carry no context. It is valid only during that call, as the context belongs to the caller.
    m_pPendingContext = pContext;
    BOOL bCreated = CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                             rect.right - rect.left, rect.bottom - rect.top,
                             pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr, hMenu, pContext);
    m_pPendingContext = nullptr;
    return bCreated;
}

// One resource ID names the string, icon, menu and accelerator table. The title is the string up
// to its first newline, so "Editor\nDoc" gives "Editor".
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    CString strFull;
    strFull.LoadString(hInst, nIDResource);
    int nNewLine = strFull.Find(L'\n');
    CString strTitle = nNewLine >= 0 ? strFull.Left(nNewLine) : strFull;
    m_hIconLoaded = ::LoadIconW(hInst, MAKEINTRESOURCEW(nIDResource));
    // Looking for the menu first lets a frame without a menu resource be created with none.
    LPCWSTR lpszMenu = ::FindResourceW(hInst, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(4) /* RT_MENU */)
                           ? MAKEINTRESOURCEW(nIDResource)
                           : nullptr;
    if (!Create(nullptr, strTitle, dwDefaultStyle, rectDefault, pParentWnd, lpszMenu, 0, pContext))
        return FALSE;
    if (m_hIconLoaded != nullptr) {
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIconLoaded));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIconLoaded));
    }
    m_hAccelTable = ::LoadAcceleratorsW(hInst, MAKEINTRESOURCEW(nIDResource));
    if (pContext == nullptr)  // a template sends it once the document is there
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // This is the pContext that Create passed to CreateEx. Returning -1 from here makes the system
    // abandon the window.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext == nullptr)
        pContext = m_pPendingContext;
    if (!OnCreateClient(lpcs, pContext))
        return -1;
    // The view was created with an empty rectangle and gets its real size only now, so the layout
    // must follow OnCreateClient.
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid and simply stays empty; only a view that was asked for
    // and could not be made stops the creation.
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr)
        return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return nullptr;
    // The view class is known only at run time, so the object comes from its runtime class, and
    // the cast turns away classes that are not windows. The ID given to the view is what
    // RecalcLayout later searches for.
    auto* pView = dynamic_cast<CWnd*>(pContext->m_pNewViewClass->CreateObject());
    if (pView == nullptr)
        return nullptr;
    // A view that cannot be created deletes itself (PostNcDestroy).
    if (!pView->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, nID, pContext))
        return nullptr;
    return pView;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Bars in z-order take their bands; the pane window gets what is left.
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
        // Children that are not control bars are passed over, and hidden bars take no space. If a
        // bar takes 30 pixels at the top of an 800 by 600 client area, the pane is left with 800
        // by 570.
        auto* pBar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(hWndChild));
        if (pBar != nullptr && pBar->IsWindowVisible())
            pBar->PlaceIn(rcClient);
    }
    if (HWND hWndPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
        ::SetWindowPos(hWndPane, nullptr, rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized window has no useful client area, and a layout would squeeze the pane to
    // nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd)
{
    if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(pOldWnd);
}

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld)
        return;
    // While the old view is told that it loses activation, no view is active, so a command or
    // title update arising then does not reach it through the frame. The new view is stored before
    // it is notified and so already finds itself active.
    m_pViewActive = nullptr;
    if (pViewOld != nullptr && bNotify)
        pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && bNotify)
        pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    // Without an active view the first pane's view becomes it.
    if (m_pViewActive == nullptr) {
        // Chosen without notice, because the view is notified further down, after the frame has
        // been shown.
        if (auto* pView = dynamic_cast<CView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))))
            SetActiveView(pView, FALSE);
    }
    if (bMakeVisible) {
        // Sent before the frame is shown, so the views have done their first update by the time
        // they appear.
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        // -1 leaves the choice to ActivateFrame. Only the application's main window takes the show
        // command the program was started with.
        int nCmdShow = -1;
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd == this) {
            nCmdShow = pApp->m_nCmdShow;
            pApp->m_nCmdShow = -1;  // the show command is used once
        }
        ActivateFrame(nCmdShow);
        if (m_pViewActive != nullptr)
            m_pViewActive->OnActivateView(TRUE, m_pViewActive, m_pViewActive);
    }
    if (pDoc != nullptr)
        pDoc->UpdateFrameCounts();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // For -1 a hidden frame is shown normally and a minimized one restored. One that is already
    // visible keeps -1, so it is neither shown again nor brought to the top.
    if (nCmdShow == -1) {
        if (!IsWindowVisible())
            nCmdShow = SW_SHOWNORMAL;
        else if (IsIconic())
            nCmdShow = SW_RESTORE;
    }
    if (nCmdShow != -1) {
        ShowWindow(nCmdShow);
        if (nCmdShow != SW_HIDE)
            BringWindowToTop();
    }
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;  // the title is the owner's business
    CDocument* pDoc = GetActiveDocument();
    CString strTitle = m_strTitle;
    // With document "Notes" and base title "Editor" the result is "Notes - Editor" under
    // FWS_PREFIXTITLE and "Editor - Notes" without it. A document with no title leaves the base
    // title alone.
    if (bAddToTitle && pDoc != nullptr && !pDoc->GetTitle().IsEmpty()) {
        if (GetStyle() & FWS_PREFIXTITLE)
            strTitle = pDoc->GetTitle() + CString(L" - ") + m_strTitle;
        else
            strTitle = m_strTitle + CString(L" - ") + pDoc->GetTitle();
    }
    CString strOld;
    // The title is checked at every idle update, so the text is set only when it differs, which
    // avoids needless repainting of the caption.
    GetWindowText(strOld);
    if (strOld != strTitle)
        SetWindowText(strTitle);
}

// --- commands -----------------------------------------------------------------------------------
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active view (and through it its document) first, then the frame, then the application.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A command given leaves the prompt that its menu item or button showed.
    if (lParam == 0 && m_nIDTracking != 0) {
        // Control notifications carry a window handle in lParam and do not come here. The prompt
        // is reset before the command runs, so a message set by its handler stays visible.
        m_nIDTracking = 0;
        SetMessageText(AFX_IDS_IDLEMESSAGE);
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // The base class gets the message first. A matching key is sent to this frame as a command and
    // so takes the same route as a menu choice; TRUE then keeps the key from being dispatched as
    // well.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hAccelTable != nullptr)
        return ::TranslateAcceleratorW(m_hWnd, m_hAccelTable, pMsg);
    return FALSE;
}

void CFrameWnd::OnInitMenuPopup(HMENU hPopup, UINT, BOOL bSysMenu)
{
    if (bSysMenu)
        return;
    // Each item asks the command route for its state as the menu opens.
    CCmdUI state;
    state.m_hMenu = hPopup;
    state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hPopup));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = ::GetMenuItemID(hPopup, static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;  // separators and submenus
        state.DoUpdate(this, m_bAutoMenuEnable);
    }
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
{
    // These two values together are how Windows reports that the menu was closed.
    if (nFlags == 0xFFFF && hSysMenu == nullptr) {
        // The menu closed: back to the idle prompt.
        m_nIDTracking = 0;
        SetMessageText(AFX_IDS_IDLEMESSAGE);
        return;
    }
    // For an item that opens a submenu, nItemID is a position and not a command ID, so using it
    // would load an unrelated string.
    if (nFlags & (MF_SEPARATOR | MF_POPUP | MF_SYSMENU))
        m_nIDTracking = 0;
    else
        m_nIDTracking = nItemID;
    SetMessageText(m_nIDTracking != 0 ? m_nIDTracking : static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString strFull;
    rMessage.Empty();
    if (strFull.LoadString(AfxGetResourceHandle(), nID)) {
        // Only the part before the first newline is the prompt: "Saves the file\nSave" gives
        // "Saves the file". An ID without a string leaves the message empty.
        int nNewLine = strFull.Find(L'\n');
        rMessage = nNewLine >= 0 ? strFull.Left(nNewLine) : strFull;
    }
}

void CFrameWnd::SetMessageText(LPCWSTR lpszText)
{
    // SendMessage returns only after the text has been handled, so the pointer need not outlive
    // this call.
    SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(lpszText));
}

void CFrameWnd::SetMessageText(UINT nID)
{
    SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

// A text in lParam wins over the ID in wParam. The ID is recorded even when there is no message
// bar, and the previous one is returned so that the sender can restore it.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    UINT nIDLast = m_nIDLastMessage;
    CWnd* pMessageBar = GetMessageBar();
    if (pMessageBar != nullptr) {
        CString strMessage;
        LPCWSTR lpsz = reinterpret_cast<LPCWSTR>(lParam);
        if (lpsz == nullptr && wParam != 0) {
            GetMessageString(static_cast<UINT>(wParam), strMessage);
            // Points into strMessage, which must therefore live until the bar has taken the text.
            lpsz = strMessage;
        }
        if (auto* pStatusBar = dynamic_cast<CStatusBar*>(pMessageBar))
            pStatusBar->SetPaneText(0, lpsz != nullptr ? lpsz : L"");
        else
            pMessageBar->SetWindowText(lpsz != nullptr ? lpsz : L"");
    }
    m_nIDLastMessage = static_cast<UINT>(wParam);
    return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 0 && lParam == 0)
        wParam = AFX_IDS_IDLEMESSAGE;
    return OnSetMessageString(wParam, lParam);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Picks up a changed document title or active view without either having to tell the frame.
    OnUpdateFrameTitle(TRUE);
    return 0;
}

void CFrameWnd::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// --- closing --------------------------------------------------------------------------------------
void CFrameWnd::OnClose()
{
    CDocument* pDoc = GetActiveDocument();
    // The document can refuse, in which case nothing has been closed yet and the frame stays open.
    if (pDoc != nullptr && !pDoc->CanCloseFrame(this))
        return;
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr && pApp->m_pMainWnd == this) {
        // Closing the main window closes every document, and with them their frames.
        pApp->CloseAllDocuments(FALSE);
        // A cleared main window means that this frame went with the documents. The test goes
        // through pApp because the frame's own members may no longer exist.
        if (pApp->m_pMainWnd == nullptr)
            return;
    }
    if (pDoc != nullptr && m_hWnd != nullptr) {
        // Closing the document takes its frames along, so DestroyWindow must not follow; it serves
        // only frames without a document.
        pDoc->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    // The parent gets WM_DESTROY before its children are destroyed, so the pointer is cleared
    // first and later messages are not routed to a view that is going away.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    // Frames are made on the heap by their templates.
    delete this;
}

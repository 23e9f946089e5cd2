/*
 * Lays out, fills and refreshes a frame's toolbar and status bar, which are common controls driven
 * by window messages. A layout pass hands PlaceIn the free rectangle; it asks the virtual
 * CalcBandSize for the thickness, cuts that band off and moves the bar there. At idle,
 * OnIdleUpdateCmdUI finds the frame and calls the bar's OnUpdateCmdUI, which walks the items and
 * lets CCmdUI::DoUpdate route their commands; answers come back through CToolCmdUI or
 * CStatusCmdUI. The toolbar keeps its buttons in the control itself, while the status bar keeps
 * its panes in m_panes and pushes them to the control.
 */
#include "classlib/AfxBars.h"

#include "classlib/AfxControls.h"
#include "classlib/AfxFrame.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

// --- control bar --------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

int CControlBar::CalcBandSize() const
{
    // The base measures the window as it stands: a bar 400 wide and 26 high gives 26, or 400 if it
    // is aligned left or right.
    CRect rc;
    GetWindowRect(&rc);
    return (m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) ? rc.Width() : rc.Height();
}

// When several bars are placed from one rectangle, the order of calls matters: an earlier bar
// takes the whole edge, later ones get what is left. With 0,0,400,300 and a bottom band of 24, the
// bar gets 0,276,400,300 and the caller keeps 0,0,400,276.
void CControlBar::PlaceIn(CRect& rcRemaining)
{
    int nSize = CalcBandSize();
    CRect rcBar = rcRemaining;
    // Bottom wins if several alignment bits are set, and a bar with none of the three tested bits
    // goes to the top.
    if (m_dwStyle & CBRS_ALIGN_BOTTOM) {
        rcBar.top = rcRemaining.bottom - nSize;
        rcRemaining.bottom = rcBar.top;
    } else if (m_dwStyle & CBRS_ALIGN_LEFT) {
        rcBar.right = rcRemaining.left + nSize;
        rcRemaining.left = rcBar.right;
    } else if (m_dwStyle & CBRS_ALIGN_RIGHT) {
        rcBar.left = rcRemaining.right - nSize;
        rcRemaining.right = rcBar.left;
    } else {
        rcBar.bottom = rcRemaining.top + nSize;
        rcRemaining.top = rcBar.bottom;
    }
    ::SetWindowPos(m_hWnd, nullptr, rcBar.left, rcBar.top, rcBar.Width(), rcBar.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // Bars update against the frame they belong to, so the update handlers of the active view,
    // the frame and the application decide.
    if (!IsWindowVisible())
        return 0;
    // The dynamic_cast turns a parent that is not a frame into null; a bar nested in another
    // window then falls back to the frame further up.
    CFrameWnd* pTarget = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
    if (pTarget == nullptr)
        pTarget = GetParentFrame();
    if (pTarget != nullptr)
        OnUpdateCmdUI(pTarget, static_cast<BOOL>(wParam));
    return 0;
}

// --- toolbar control ----------------------------------------------------------------------------
namespace
{
// Wrappers that only point at the lists (detached again before they are destroyed).
struct CListWrappers
{
    CImageList lists[3];
    ~CListWrappers()
    {
        for (auto& list : lists)
            list.Detach();
    }
};

// Each kind of list has its own slot, so a pointer from SetImageList survives a call to
// SetHotImageList. The slots are shared by the toolbars of a thread, so the next call for the same
// kind, even on another toolbar, repoints the wrapper. Null means the control had no list before.
CImageList* WrapList(int nSlot, HIMAGELIST hOld)
{
    thread_local CListWrappers wrappers;
    wrappers.lists[nSlot].Detach();
    if (hOld == nullptr)
        return nullptr;
    wrappers.lists[nSlot].Attach(hOld);
    return &wrappers.lists[nSlot];
}
}  // namespace

CImageList* CToolBarCtrl::SetImageList(CImageList* pImageList)
{
    // A null argument takes the list away from the control. The toolbar does not own the list it
    // is given, so the caller keeps it alive while it is in use.
    return WrapList(0,
                    reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETIMAGELIST, 0,
                                                             reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* pImageList)
{
    return WrapList(1,
                    reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETHOTIMAGELIST, 0,
                                                             reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}

CImageList* CToolBarCtrl::SetDisabledImageList(CImageList* pImageList)
{
    return WrapList(2,
                    reinterpret_cast<HIMAGELIST>(SendMessage(TB_SETDISABLEDIMAGELIST, 0,
                                                             reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr))));
}

// --- toolbar ------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, 0, dwStyle, CRect(0, 0, 0, 0), nID);
}

// Toolbar styles have to come in dwCtrlStyle, because WindowStyleOf strips the CBRS_ALL bits from
// dwStyle. The two sets overlap: CBRS_BORDER_BOTTOM is 0x0800, the same bit as TBSTYLE_FLAT, so an
// unstripped border flag would change the control's look.
BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID)
{
    AfxInitCommonControls();
    m_dwStyle = dwStyle & CBRS_ALL;
    // The bar sits where the frame puts it: no resizing or aligning of its own.
    DWORD dwWindowStyle = WindowStyleOf(dwStyle) | dwCtrlStyle | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    if (m_dwStyle & CBRS_TOOLTIPS)
        dwWindowStyle |= TBSTYLE_TOOLTIPS;
    // The size is provisional; PlaceIn sets the real one.
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, dwWindowStyle | WS_CHILD, CRect(0, 0, 100, 30), pParentWnd, nID))
        return FALSE;
    // The control must know the size of TBBUTTON before the first button is added.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

// Replaces the whole set of buttons. If adding one fails, the buttons added before it stay in the
// bar.
BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount)
{
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    int iImage = 0;
    for (int i = 0; i < nIDCount; i++) {
        TBBUTTON button{};
        button.idCommand = static_cast<int>(lpIDArray != nullptr ? lpIDArray[i] : 0);
        if (button.idCommand == ID_SEPARATOR) {
            button.fsStyle = TBSTYLE_SEP;
            button.iBitmap = 8;  // the gap's width
        } else {
            button.fsStyle = TBSTYLE_BUTTON;
            button.fsState = TBSTATE_ENABLED;
            // Separators use up no image: for button, gap, button the images are 0 and 1, not 0
            // and 2.
            button.iBitmap = iImage++;
            button.iString = -1;
        }
        if (!SendMessage(TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)))
            return FALSE;
    }
    return TRUE;
}

BOOL CToolBar::SetButtonText(int nIndex, LPCWSTR lpszText)
{
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    // TBIF_BYINDEX makes the control read wParam as a position; without it nIndex would be taken
    // for a command id.
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TB_SETBUTTONINFOW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info)));
}

CString CToolBar::GetButtonText(int nIndex) const
{
    // The zeroed buffer makes a failed query come back as an empty string.
    wchar_t szText[256] = {};
    TBBUTTONINFOW info{};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT | TBIF_BYINDEX;
    info.pszText = szText;
    info.cchText = 256;
    SendMessage(TB_GETBUTTONINFOW, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&info));
    return CString(szText);
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage)
{
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(sizeImage.cx, sizeImage.cy));
    SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(sizeButton.cx, sizeButton.cy));
}

UINT CToolBar::GetItemID(int nIndex) const
{
    // An index out of range leaves the struct zeroed, so the result is then 0.
    TBBUTTON button{};
    SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
    return static_cast<UINT>(button.idCommand);
}

int CToolBar::CommandToIndex(UINT nIDFind) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, nIDFind));
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

int CToolBar::CalcBandSize() const
{
    // The tallest button plus the bar's edges.
    int nHeight = 0;
    int nCount = static_cast<int>(SendMessage(TB_BUTTONCOUNT));
    for (int i = 0; i < nCount; i++) {
        CRect rc;
        GetItemRect(i, &rc);
        nHeight = std::max(nHeight, static_cast<int>(rc.Height()));
    }
    // An empty bar still needs a band, so the control's button size (height in the high word)
    // stands in. A height of 22 gives a band of 26.
    if (nHeight == 0)
        nHeight = HIWORD(SendMessage(TB_GETBUTTONSIZE));
    return nHeight + 4;
}

namespace
{
// The state of a toolbar button, set by update handlers.
class CToolCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        // Set even if the state stays the same: it tells DoUpdate that a handler has decided, so
        // the default enabling must not override it.
        m_bEnableChanged = TRUE;
        auto* pToolBar = static_cast<CToolBar*>(m_pOther);
        UINT nState = static_cast<UINT>(pToolBar->SendMessage(TB_GETSTATE, m_nID));
        UINT nNew = bOn ? (nState | TBSTATE_ENABLED) : (nState & ~TBSTATE_ENABLED);
        // The message goes out on a real change alone, which spares the button a repaint at every
        // idle pass.
        if (nNew != nState)
            pToolBar->SendMessage(TB_SETSTATE, m_nID, MAKELPARAM(nNew, 0));
    }
    // Leaves m_bEnableChanged alone, so a handler that sets just the check mark still gets the
    // default enabling from DoUpdate. The other state bits are carried over.
    void SetCheck(int nCheck) override
    {
        auto* pToolBar = static_cast<CToolBar*>(m_pOther);
        UINT nState = static_cast<UINT>(pToolBar->SendMessage(TB_GETSTATE, m_nID));
        UINT nNew = nCheck ? (nState | TBSTATE_CHECKED) : (nState & ~TBSTATE_CHECKED);
        if (nNew != nState)
            pToolBar->SendMessage(TB_SETSTATE, m_nID, MAKELPARAM(nNew, 0));
    }
    void SetText(LPCWSTR) override {}
};
}  // namespace

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    CToolCmdUI state;
    // The overrides in CToolCmdUI cast m_pOther back to CToolBar, so it must be this bar before
    // DoUpdate runs. One object serves all buttons; DoUpdate clears the enable mark for each
    // command.
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(SendMessage(TB_BUTTONCOUNT));
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        TBBUTTON button{};
        SendMessage(TB_GETBUTTON, state.m_nIndex, reinterpret_cast<LPARAM>(&button));
        if (button.fsStyle & TBSTYLE_SEP)
            continue;
        state.m_nID = static_cast<UINT>(button.idCommand);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point)
{
    // Fly-by prompts: the status bar shows the prompt of the button under the pointer.
    if (m_dwStyle & CBRS_FLYBY) {
        POINT pt = point;
        // The hit test gives a negative number for separators and for points off the buttons; nID
        // then stays 0, which stands for no prompt.
        int nIndex = static_cast<int>(SendMessage(TB_HITTEST, 0, reinterpret_cast<LPARAM>(&pt)));
        UINT nID = 0;
        if (nIndex >= 0 && nIndex < static_cast<int>(SendMessage(TB_BUTTONCOUNT))) {
            TBBUTTON button{};
            SendMessage(TB_GETBUTTON, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&button));
            if (!(button.fsStyle & TBSTYLE_SEP))
                nID = static_cast<UINT>(button.idCommand);
        }
        // Moves within one button send nothing. Going from a button to a gap changes the id to 0
        // and brings back the idle message.
        if (nID != m_nFlyByID) {
            m_nFlyByID = nID;
            if (CWnd* pOwner = GetParent())
                pOwner->SendMessage(WM_SETMESSAGESTRING, nID != 0 ? nID : static_cast<UINT>(AFX_IDS_IDLEMESSAGE));
            // A leave request is used up by one WM_MOUSELEAVE, so it is made again here.
            // OnMouseLeave resets the id, which makes re-entering a button count as a change.
            TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
        }
    }
    CControlBar::OnMouseMove(nFlags, point);
}

void CToolBar::OnMouseLeave()
{
    if (m_nFlyByID != 0) {
        m_nFlyByID = 0;
        if (CWnd* pOwner = GetParent())
            pOwner->SendMessage(WM_POPMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    // The control handles the leave too, so its hot button loses the highlight.
    Default();
}

// --- status bar ---------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    AfxInitCommonControls();
    m_dwStyle = dwStyle & CBRS_ALL;
    // These styles stop the control from docking itself at the parent's bottom edge, which would
    // work against PlaceIn.
    DWORD dwWindowStyle = WindowStyleOf(dwStyle) | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
    return CWnd::CreateEx(0, STATUSCLASSNAMEW, nullptr, dwWindowStyle | WS_CHILD, CRect(0, 0, 100, 22), pParentWnd,
                          nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    // The control takes the pane index in one byte and reserves 255 for its simple mode, so
    // indexes may run from 0 to 254.
    if (nIDCount <= 0 || nIDCount > 255)
        return FALSE;
    // Panes from an earlier call are dropped together with their texts and styles.
    m_panes.assign(static_cast<size_t>(nIDCount), Pane{});
    CClientDC dc(this);
    HGDIOBJ hOldFont = nullptr;
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // A fresh DC has the system font; measuring with it would give widths that do not fit the
    // bar's own font.
    if (hFont != nullptr)
        hOldFont = ::SelectObject(dc.m_hDC, hFont);
    BOOL bResult = TRUE;
    for (int i = 0; i < nIDCount; i++) {
        Pane& pane = m_panes[static_cast<size_t>(i)];
        pane.nID = lpIDArray != nullptr ? lpIDArray[i] : ID_SEPARATOR;
        if (pane.nID != ID_SEPARATOR) {
            // A missing string makes the result FALSE, but the loop goes on and the bar still gets
            // all its panes.
            if (!pane.strText.LoadString(AfxGetResourceHandle(), pane.nID))
                bResult = FALSE;  // an indicator needs its text
            pane.cxWidth = dc.GetTextExtent(pane.strText).cx;
        } else {
            pane.nStyle = SBPS_STRETCH | SBPS_NOBORDERS;
        }
    }
    if (hOldFont != nullptr)
        ::SelectObject(dc.m_hDC, hOldFont);
    UpdateParts();
    return bResult;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    // at() throws for a bad index, negative ones included, since they turn into huge unsigned
    // values. The pane's text is kept.
    Pane& pane = m_panes.at(static_cast<size_t>(nIndex));
    pane.nID = nID;
    pane.nStyle = nStyle;
    pane.cxWidth = cxWidth;
    UpdateParts();
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    const Pane& pane = m_panes.at(static_cast<size_t>(nIndex));
    nID = pane.nID;
    nStyle = pane.nStyle;
    cxWidth = pane.cxWidth;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    // The style may add or remove the stretch bit, so all edges are worked out again.
    m_panes.at(static_cast<size_t>(nIndex)).nStyle = nStyle;
    UpdateParts();
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    CString strNew = lpszNewText != nullptr ? lpszNewText : L"";
    // Handlers may set the same text at every idle pass; returning here avoids needless redrawing.
    // A new text does not change the pane's width.
    if (pane.strText == strNew)
        return TRUE;
    pane.strText = strNew;
    DrawPane(nIndex);
    if (bUpdate)
        UpdateWindow();
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return m_panes.at(static_cast<size_t>(nIndex)).strText;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const
{
    SendMessage(SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    // The first match wins, so for ID_SEPARATOR this gives the first separator pane.
    for (size_t i = 0; i < m_panes.size(); i++) {
        if (m_panes[i].nID == nIDFind)
            return static_cast<int>(i);
    }
    return -1;
}

int CStatusBar::CalcBandSize() const
{
    TEXTMETRICW tm{};
    CClientDC dc(const_cast<CStatusBar*>(this));
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
    ::GetTextMetricsW(dc.m_hDC, &tm);
    if (hOld != nullptr)
        ::SelectObject(dc.m_hDC, hOld);
    // A text height of 16 gives 24; a height of 11 gives 19, which is raised to 20.
    int nHeight = tm.tmHeight + 8;
    return std::max(nHeight, 20);
}

void CStatusBar::UpdateParts()
{
    if (m_hWnd == nullptr || m_panes.empty())
        return;
    // Fixed panes keep their widths (plus the control's gaps between panes); a stretching
    // pane takes what the others leave of the bar.
    CRect rcClient;
    GetClientRect(&rcClient);
    int aBorders[3] = {};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(aBorders));
    int nGap = aBorders[2];
    int nFixed = 0;
    int nStretch = -1;
    for (size_t i = 0; i < m_panes.size(); i++) {
        // The first stretching pane takes the free space; a further one counts with its stored
        // width, which is 0 after SetIndicators.
        if ((m_panes[i].nStyle & SBPS_STRETCH) && nStretch < 0)
            nStretch = static_cast<int>(i);
        else
            nFixed += m_panes[i].cxWidth + nGap;
    }
    std::vector<int> edges(m_panes.size());
    int x = 0;
    for (size_t i = 0; i < m_panes.size(); i++) {
        int cx = m_panes[i].cxWidth;
        // For a client width of 400, a gap of 2 and panes stretch, 50, 30: nFixed is 52 + 32 = 84,
        // the stretch is 400 - 84 - 2 = 314, and the edges are 316, 368 and 400. The floor of 0
        // keeps edges from running backwards in a narrow bar.
        if (static_cast<int>(i) == nStretch)
            cx = std::max(0, static_cast<int>(rcClient.Width()) - nFixed - nGap);
        x += cx + nGap;
        edges[i] = x;
    }
    // The control wants right edges, not widths. The texts follow afterwards because they belong
    // to the parts set here.
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    for (size_t i = 0; i < m_panes.size(); i++)
        DrawPane(static_cast<int>(i));
}

void CStatusBar::DrawPane(int nIndex)
{
    const Pane& pane = m_panes[static_cast<size_t>(nIndex)];
    // The stretch and disabled bits are the bar's own and must not reach the control. The draw
    // bits lie above the index byte: pane 2 with SBPS_POPOUT sends 0x0202.
    UINT nDraw = pane.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
    LPCWSTR lpszText = (pane.nStyle & SBPS_DISABLED) ? L"" : static_cast<LPCWSTR>(pane.strText);
    SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nIndex) | nDraw, reinterpret_cast<LPARAM>(lpszText));
}

void CStatusBar::OnSize(UINT, int, int)
{
    // The control takes in its new size first; then the stretching pane can be refitted.
    Default();
    UpdateParts();
}

namespace
{
// The state of a status-bar pane: a disabled pane shows no text.
class CStatusCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        // As for the toolbar, the mark is set even without a change. SetPaneStyle lays out and
        // redraws the whole bar, hence the comparison below.
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        UINT nNew = bOn ? (nStyle & ~SBPS_DISABLED) : (nStyle | SBPS_DISABLED);
        if (nNew != nStyle)
            pBar->SetPaneStyle(static_cast<int>(m_nIndex), nNew);
    }
    // A checked pane is drawn raised; its text stays as it is.
    void SetCheck(int nCheck) override
    {
        auto* pBar = static_cast<CStatusBar*>(m_pOther);
        UINT nStyle = pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        UINT nNew = nCheck ? (nStyle | SBPS_POPOUT) : (nStyle & ~SBPS_POPOUT);
        if (nNew != nStyle)
            pBar->SetPaneStyle(static_cast<int>(m_nIndex), nNew);
    }
    void SetText(LPCWSTR lpszText) override
    {
        static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), lpszText);
    }
};
}  // namespace

// The caller's disable flag is ignored: passing it on would blank panes whose id has no command
// handler.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_panes.size());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = m_panes[state.m_nIndex].nID;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        // A pane shows its indicator's text unless an update handler says otherwise.
        state.DoUpdate(pTarget, FALSE);
    }
}

/*
 * Makes a static control behave like a link that reports clicks to its parent. Subclassing
 * prepares fonts, size and cursor; the first mouse move then starts the hover state and a timer,
 * and a tick that finds the pointer outside ends both. The reflected colour message picks the text
 * colour from the hover and visited flags, so each state change only has to invalidate the label.
 */
#include "controls/UrlLabel.h"

#include "controls/LabelLook.h"

const UINT WM_URLLABEL_CLICKED = ::RegisterWindowMessageW(L"{E6EB4740-D507-45d8-B4D6-663A2B017584}");

BEGIN_MESSAGE_MAP(CUrlLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_CONTROL_REFLECT(STN_CLICKED, &CUrlLabel::OnClicked)
END_MESSAGE_MAP()

CUrlLabel::CUrlLabel() : m_crBack(::GetSysColor(COLOR_BTNFACE))
{
    m_brushBack.CreateSolidBrush(m_crBack);
}

CUrlLabel::~CUrlLabel()
{
    if (m_hCursor != nullptr && m_bOwnCursor)
        ::DestroyCursor(m_hCursor);
}

void CUrlLabel::PreSubclassWindow()
{
    if (PrepareLinkLabel(this, m_strURL, m_fontPlain, m_fontUnderline))
        RedrawWindow();
    // SizeToText does nothing without the underline font, so it has to follow PrepareLinkLabel.
    SizeToText();
    SetDefaultCursor();
    if (m_nUnderline != -1) {
        m_nUnderline = -1;
        SetFont(&m_fontPlain, TRUE);
    }
    CStatic::PreSubclassWindow();
}

void CUrlLabel::SetColors(COLORREF crLink, COLORREF crVisited, COLORREF crHover)
{
    m_crLink = crLink;
    m_crVisited = crVisited;
    m_crHover = crHover;
    if (IsWindow())
        Invalidate();
}

void CUrlLabel::SetBkColor(COLORREF crBack)
{
    // Colour and brush must change together: CtlColor uses m_crBack behind the text and the brush
    // for the rest.
    m_crBack = crBack;
    m_brushBack.DeleteObject();
    m_brushBack.CreateSolidBrush(crBack);
}

void CUrlLabel::SizeToText()
{
    if (m_bAdjustToFit && IsWindow() && m_fontUnderline.GetSafeHandle() != nullptr)
        SizeLabelToText(this, m_fontUnderline);
}

void CUrlLabel::SetDefaultCursor()
{
    if (m_hCursor != nullptr)
        return;
    m_hCursor = ::LoadCursorW(nullptr, IDC_HAND);
    if (m_hCursor != nullptr) {
        m_bOwnCursor = FALSE;
        return;
    }
    // If this copy fails too, m_hCursor stays null and OnSetCursor leaves the choice to the base
    // class.
    m_hCursor = CopyWinHelpHandCursor();
    m_bOwnCursor = m_hCursor != nullptr;
}

HBRUSH CUrlLabel::CtlColor(CDC* pDC, UINT)
{
    ::SetTextColor(pDC->m_hDC, LinkTextColour(m_bHover, m_bVisited, m_crLink, m_crVisited, m_crHover));
    ::SetBkColor(pDC->m_hDC, m_crBack);
    return static_cast<HBRUSH>(m_brushBack);
}

BOOL CUrlLabel::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    ::FillRect(pDC->m_hDC, &rc, static_cast<HBRUSH>(m_brushBack));
    return TRUE;
}

BOOL CUrlLabel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_hCursor == nullptr)
        return CStatic::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(m_hCursor);
    return TRUE;
}

void CUrlLabel::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only the move that enters the label switches the font and starts the timer; later moves skip
    // this.
    if (!m_bHover) {
        m_bHover = TRUE;
        if (m_nUnderline == -1)
            SetFont(&m_fontUnderline, FALSE);
        Invalidate();
        SetTimer(HOVER_TIMER, 100);
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CUrlLabel::OnTimer(UINT_PTR nIDEvent)
{
    DWORD pos = ::GetMessagePos();
    // The position is in screen coordinates and its halves are signed: a low word of 0xFFF6 is x =
    // -10, on a monitor left of the primary one.
    CPoint pt(GET_X_LPARAM(pos), GET_Y_LPARAM(pos));
    ScreenToClient(&pt);
    CRect rc;
    GetClientRect(&rc);
    if (!rc.PtInRect(pt)) {
        m_bHover = FALSE;
        KillTimer(HOVER_TIMER);
        // With m_nUnderline at 1 the underlined font stays on after the hover.
        if (m_nUnderline != 1)
            SetFont(&m_fontPlain, FALSE);
        Invalidate();
    }
    CStatic::OnTimer(nIDEvent);
}

void CUrlLabel::OnClicked()
{
    // The timer keeps running; the next move sets the hover again, and SetTimer with the same id
    // replaces the timer instead of adding one.
    m_bHover = FALSE;
    m_bVisited = TRUE;
    Invalidate();
    // SendMessage returns only after the parent has handled the click, so the visited state is set
    // before it.
    NotifyParent();
}

void CUrlLabel::NotifyParent()
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent != nullptr && ::IsWindow(hParent))
        ::SendMessageW(hParent, WM_URLLABEL_CLICKED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

BOOL CUrlLabel::DestroyWindow()
{
    if (IsWindow())
        KillTimer(HOVER_TIMER);
    return CStatic::DestroyWindow();
}

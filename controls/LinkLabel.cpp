/*
 * Runs a link label from attaching to click. Attaching prepares the text, fonts, size and cursor;
 * after that the mouse handlers switch m_bHover, and a click sets m_bVisited by the shell's
 * answer. CtlColor turns these two flags into the text colour at each paint, so a change of state
 * is followed by Repaint. The hover lasts as long as the label holds the mouse capture, and losing
 * the capture is what ends it.
 */
#include "controls/LinkLabel.h"

#include "classlib/AfxMessageBox.h"
#include "controls/LabelLook.h"
#include "controls/ShellOpen.h"

BEGIN_MESSAGE_MAP(CLinkLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_CONTROL_REFLECT(STN_CLICKED, &CLinkLabel::OnClicked)
END_MESSAGE_MAP()

CLinkLabel::~CLinkLabel()
{
    if (m_hCursor != nullptr)
        ::DestroyCursor(m_hCursor);
}

void CLinkLabel::PreSubclassWindow()
{
    // This comes first because SizeToText measures with the underlined font made here.
    PrepareLinkLabel(this, m_strURL, m_fontPlain, m_fontUnderline);
    SizeToText();
    SetDefaultCursor();
    if (m_nUnderline != -1) {
        m_nUnderline = -1;
        SetFont(&m_fontPlain, FALSE);
        Repaint();
    }
    CStatic::PreSubclassWindow();
}

void CLinkLabel::Repaint()
{
    // The label has no background of its own: the parent paints below it first, or the
    // letters and the underline drawn before would stay.
    CWnd* pParent = GetParent();
    // With no parent to paint the background, the label can only invalidate itself.
    if (pParent == nullptr) {
        Invalidate();
        return;
    }
    CRect rc;
    GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    // RDW_ALLCHILDREN makes the label, a child inside this rectangle, repaint after the parent has
    // erased.
    pParent->RedrawWindow(&rc, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CLinkLabel::SetURL(LPCWSTR target)
{
    // Before attaching, the target is only stored; PreSubclassWindow then sizes the label.
    m_strURL = target;
    if (IsWindow())
        SizeToText();
}

void CLinkLabel::SetUnderline(int nMode)
{
    if (nMode == m_nUnderline)
        return;
    if (IsWindow()) {
        // Only mode 1 uses the underlined font here; in mode -1 the mouse handlers swap the fonts.
        SetFont(nMode == 1 ? &m_fontUnderline : &m_fontPlain, FALSE);
        Repaint();
    }
    m_nUnderline = nMode;
}

void CLinkLabel::SizeToText()
{
    // Does nothing until the window and its font exist, so it may be called early.
    if (m_bAdjustToFit && IsWindow() && m_fontUnderline.GetSafeHandle() != nullptr)
        SizeLabelToText(this, m_fontUnderline);
}

void CLinkLabel::SetDefaultCursor()
{
    // The cursor is copied once and kept until the destructor; after a failed copy the field stays
    // null and a later call tries again.
    if (m_hCursor != nullptr)
        return;
    m_hCursor = CopyWinHelpHandCursor();
}

HBRUSH CLinkLabel::CtlColor(CDC* pDC, UINT)
{
    ::SetTextColor(pDC->m_hDC, LinkTextColour(m_bHover, m_bVisited, m_crLink, m_crVisited, m_crHover));
    ::SetBkMode(pDC->m_hDC, TRANSPARENT);
    // The null brush leaves the parent's background showing through the label, which is why
    // Repaint goes through the parent.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL CLinkLabel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Without the hand cursor the standard handling picks the pointer.
    if (m_hCursor == nullptr)
        return CStatic::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(m_hCursor);
    return TRUE;
}

void CLinkLabel::OnMouseMove(UINT nFlags, CPoint point)
{
    // The first move over the label starts the hover. The capture taken here keeps mouse moves
    // coming after the pointer has left, which is how leaving is noticed.
    if (!m_bHover) {
        m_bHover = TRUE;
        if (m_nUnderline == -1)
            SetFont(&m_fontUnderline, FALSE);
        Repaint();
        SetCapture();
    } else {
        CRect rc;
        GetClientRect(&rc);
        // The right and bottom edges count as outside: in a client area 100 wide, x = 99 is still
        // in and x = 100 ends the hover.
        if (!rc.PtInRect(point))
            ::ReleaseCapture();  // WM_CAPTURECHANGED ends the hover
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CLinkLabel::OnCaptureChanged(CWnd*)
{
    // Also reached when another window takes the capture, so the hover cannot outlast it.
    m_bHover = FALSE;
    if (m_nUnderline == -1)
        SetFont(&m_fontPlain, FALSE);
    Repaint();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

void CLinkLabel::OnClicked()
{
    // LinkTextColour puts hover before visited, so the flag is cleared for the repaint below to
    // show the visited colour.
    m_bHover = FALSE;
    int nResult = OpenInShell(m_strURL, SW_SHOW);
    // Codes up to 32 are errors. The unsigned comparison lets a result that became negative as an
    // int still count as success.
    if (static_cast<UINT>(nResult) > 32) {
        m_bVisited = TRUE;
        Repaint();
    } else {
        m_bVisited = FALSE;
        ::MessageBeep(MB_ICONEXCLAMATION);
        ShowOpenError(nResult);
    }
}

CString CLinkLabel::OpenErrorText(int nCode)
{
    CString reason;
    switch (nCode) {
    case 0: reason = L"The operating system is out\nof memory or resources."; break;
    case 2: reason = L"The specified file was not found."; break;
    case 3: reason = L"The specified path was not found."; break;
    case 5: reason = L"The operating system denied\naccess to the specified file."; break;
    case 8: reason = L"There was not enough memory to complete the operation."; break;
    case 11: reason = L"The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."; break;
    case 26: reason = L"A sharing violation occurred. "; break;
    case 27: reason = L"The filename association is\nincomplete or invalid."; break;
    case 28: reason = L"The DDE transaction could not\nbe completed because the request timed out."; break;
    case 29: reason = L"The DDE transaction failed."; break;
    case 30:
        reason = L"The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed.";
        break;
    case 31: reason = L"There is no application associated\nwith the given filename extension."; break;
    case 32: reason = L"The specified dynamic-link library was not found."; break;
    // Codes without a case above keep their number in the text: 1 gives "Unknown Error (1)
    // occurred."
    default: reason.Format(L"Unknown Error (%d) occurred.", nCode); break;
    }
    return CString(L"Unable to open hyperlink:\n\n") + reason;
}

void CLinkLabel::ShowOpenError(int nCode)
{
    AfxMessageBox(OpenErrorText(nCode), MB_ICONEXCLAMATION);
}

/*
 * Shows a path shortened to the edit's width while a tooltip carries all of it. SetPath stores the
 * full path, hands it to the tip and puts the result of GetCompactedPath into the edit, so the
 * window text is not the path itself. The tip is made on first need and does not watch the edit,
 * so mouse messages are passed on to it from PreTranslateMessage and the mouse handlers.
 */
#include "controls/PathEdit.h"

#include <shlwapi.h>

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CPathEdit, CEdit)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

namespace
{
// The edit's one tool: the whole window, named by its handle.
TOOLINFOW EditTool(HWND hEdit)
{
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.uFlags = TTF_IDISHWND;  // no TTF_SUBCLASS: the edit relays its messages itself
    ti.hwnd = hEdit;
    ti.uId = reinterpret_cast<UINT_PTR>(hEdit);
    return ti;
}
}  // namespace

CPathEdit::~CPathEdit()
{
    // The tip's window may already have gone with the edit that owns it, hence the check.
    if (m_pTip && m_pTip->IsWindow())
        m_pTip->DestroyWindow();
}

void CPathEdit::PreSubclassWindow()
{
    // The edit shows a shortened form, and typing into it would not change m_strPath.
    SendMessage(EM_SETREADONLY, TRUE);
    CEdit::PreSubclassWindow();
}

BOOL CPathEdit::EnsureTooltip()
{
    if (m_pTip)
        return TRUE;
    // m_pTip is set only after every step has worked, so a failure leaves it null and the next
    // call tries again.
    auto pTip = std::make_unique<CToolTipCtrl>();
    if (!pTip->Create(this, TTS_ALWAYSTIP))
        return FALSE;
    TOOLINFOW ti = EditTool(m_hWnd);
    ti.lpszText = const_cast<LPWSTR>(L"");
    if (!pTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) {
        pTip->DestroyWindow();
        return FALSE;
    }
    pTip->Activate(TRUE);
    m_pTip = std::move(pTip);
    return TRUE;
}

void CPathEdit::SetPath(LPCWSTR path)
{
    m_strPath = path;
    // Without a tip the shortened path is still shown.
    if (EnsureTooltip()) {
        TOOLINFOW ti = EditTool(m_hWnd);
        ti.lpszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(m_strPath));
        m_pTip->SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
    }
    // The text fits the width at this moment; after a resize the path has to be set again.
    SetWindowText(GetCompactedPath());
}

CString CPathEdit::GetCompactedPath()
{
    // PathCompactPath writes its result in place.
    std::vector<wchar_t> buffer(std::max<size_t>(521, static_cast<size_t>(m_strPath.GetLength()) + 1), L'\0');
    // The terminator is not copied: the buffer is zero-filled and longer than the path, 601
    // elements for 600 characters and at least 521.
    std::copy_n(static_cast<LPCWSTR>(m_strPath), m_strPath.GetLength(), buffer.begin());
    CRect rc;
    // The formatting rectangle leaves out borders and margins, where no text is drawn.
    SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    HDC hDC = ::GetDC(m_hWnd);
    auto hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // Widths must be measured in the edit's own font. A null font means the edit uses the system
    // font, which a fresh DC already holds.
    HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    ::PathCompactPathW(hDC, buffer.data(), static_cast<UINT>(std::max(0, rc.Width())));
    if (hOld != nullptr)
        ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    return CString(buffer.data());
}

BOOL CPathEdit::PreTranslateMessage(MSG* pMsg)
{
    if (m_pTip)
        m_pTip->RelayEvent(pMsg);
    return CEdit::PreTranslateMessage(pMsg);
}

// Rebuilds the mouse message from the handler's arguments, with the point packed in client
// coordinates as the system sends it. This way the tip also sees messages from a loop that does
// not call PreTranslateMessage.
void CPathEdit::RelayToTip(UINT message, UINT nFlags, CPoint point)
{
    if (!m_pTip)
        return;
    MSG msg{};
    msg.hwnd = m_hWnd;
    msg.message = message;
    msg.wParam = nFlags;
    msg.lParam = MAKELPARAM(point.x, point.y);
    m_pTip->RelayEvent(&msg);
}

void CPathEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    RelayToTip(WM_MOUSEMOVE, nFlags, point);
    CEdit::OnMouseMove(nFlags, point);
}

void CPathEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    RelayToTip(WM_LBUTTONDOWN, nFlags, point);
    CEdit::OnLButtonDown(nFlags, point);
}

void CPathEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    RelayToTip(WM_LBUTTONUP, nFlags, point);
    CEdit::OnLButtonUp(nFlags, point);
}

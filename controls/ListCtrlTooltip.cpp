#include "controls/ListCtrlTooltip.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNAMIC(CListCtrlTooltip, CListCtrl)

int CopyTipTextAnsi(const CString& text, UINT nCodePage, int nMaxChars, char* pszBuffer, int cbBuffer)
{
    if (cbBuffer <= 0)
        return 0;
    int cch = std::min(text.GetLength(), nMaxChars);
    // Never half of a surrogate pair.
    auto whole = [&](int n) { return n > 0 && IS_HIGH_SURROGATE(text[n - 1]) ? n - 1 : n; };
    cch = whole(cch);
    int cb = 0;
    while (cch > 0) {
        cb = ::WideCharToMultiByte(nCodePage, 0, text, cch, nullptr, 0, nullptr, nullptr);
        if (cb > 0 && cb < cbBuffer)
            break;
        cch = whole(cch - 1);
    }
    if (cch > 0)
        cb = ::WideCharToMultiByte(nCodePage, 0, text, cch, pszBuffer, cbBuffer - 1, nullptr, nullptr);
    cb = std::max(0, std::min(cb, cbBuffer - 1));
    pszBuffer[cb] = '\0';
    return cb;
}

// Tool ids pass 0xFFFF from row 64 on, so the whole range of ids is answered.
BEGIN_MESSAGE_MAP(CListCtrlTooltip, CListCtrl)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CListCtrlTooltip::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, &CListCtrlTooltip::OnToolTipText)
END_MESSAGE_MAP()

void CListCtrlTooltip::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    // Turns on the framework's calls to OnToolHitTest.
    EnableToolTips(TRUE);
}

int CListCtrlTooltip::CellRectFromPoint(CPoint point, CRect* pCellRect, int* pColumn) const
{
    if ((GetStyle() & LVS_TYPEMASK) != LVS_REPORT)
        return -1;
    const int nFirst = GetTopIndex();
    // The page count covers whole rows only, so one more is included for a row cut off at the
    // bottom. From top row 10 with 20 per page the search runs to row 30, or to 24 in a list of
    // 25; an empty list gives -1 and no pass.
    const int nLast = std::min(nFirst + GetCountPerPage(), GetItemCount() - 1);
    // The header is the list's child with id 0; without it there are no columns and no cell is
    // found.
    HWND hHeader = ::GetDlgItem(m_hWnd, 0);
    const int nColumns = hHeader != nullptr ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    for (int nRow = nFirst; nRow <= nLast; nRow++) {
        CRect rcRow;
        if (!GetItemRect(nRow, &rcRow, LVIR_BOUNDS) || !rcRow.PtInRect(point))
            continue;
        // Negative once the list is scrolled sideways, which keeps the column edges in client
        // coordinates.
        int x = rcRow.left;
        for (int nColumn = 0; nColumn < nColumns; nColumn++) {
            const int cx = GetColumnWidth(nColumn);
            // Both edges count, so a point on a shared edge goes to the left column, which is
            // tested first.
            if (point.x >= x && point.x <= x + cx) {
                if (pColumn != nullptr)
                    *pColumn = nColumn;
                // A column running past the window is cut at the client edge.
                if (pCellRect != nullptr)
                    *pCellRect = CRect(x, rcRow.top, std::min(x + cx, static_cast<int>(rcClient.right)), rcRow.bottom);
                return nRow;
            }
            x += cx;
        }
    }
    return -1;
}

INT_PTR CListCtrlTooltip::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const
{
    CRect rcCell;
    int nColumn = 0;
    const int nRow = CellRectFromPoint(point, &rcCell, &nColumn);
    if (nRow == -1)
        return -1;
    // Row 2, column 3 gives (2 * 1024 + 3) + 1 = 2052.
    const UINT_PTR nId = ListCtrlTooltipId(nRow, nColumn);
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = nId;
        // Makes the tip ask for its text when needed, which leads to OnToolTipText.
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
        pTI->rect = rcCell;
    }
    return static_cast<INT_PTR>(nId);
}

BOOL CListCtrlTooltip::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (m_pfnTooltipText == nullptr)
        return TRUE;
    CString text = m_pfnTooltipText(pNMHDR->idFrom, pNMHDR, pResult);
    if (text.IsEmpty())
        return TRUE;
    ::SendMessageW(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 1000);
    if (pNMHDR->code == TTN_NEEDTEXTW) {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        const size_t cch = std::min<size_t>(static_cast<size_t>(text.GetLength()), 79);
        std::wmemcpy(pInfo->szText, static_cast<LPCWSTR>(text), cch);
        pInfo->szText[cch] = L'\0';
        pInfo->lpszText = pInfo->szText;
    } else {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        CopyTipTextAnsi(text, CP_ACP, 79, pInfo->szText, static_cast<int>(sizeof(pInfo->szText)));
        pInfo->lpszText = pInfo->szText;
    }
    *pResult = 0;
    return TRUE;
}

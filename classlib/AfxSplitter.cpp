#include "classlib/AfxSplitter.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // IdFromRowCol counts 16 ids to a row, so a 17th column would share its id with the first pane
    // of the next row.
    if (nRows < 1 || nCols < 1 || nRows > 16 || nCols > 16)
        return FALSE;
    m_nRows = nRows;
    m_nCols = nCols;
    m_rowInfo.assign(static_cast<size_t>(nRows), CRowColInfo{});
    m_colInfo.assign(static_cast<size_t>(nCols), CRowColInfo{});
    CRect rc;
    pParentWnd->GetClientRect(&rc);
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)),
                    nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, rc, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    // The cell must exist and be empty. This also needs the splitter's window, since GetPane looks
    // the child up by its id.
    if (row < 0 || row >= m_nRows || col < 0 || col >= m_nCols || GetPane(row, col) != nullptr)
        return FALSE;
    m_colInfo[static_cast<size_t>(col)].nIdealSize = sizeInit.cx;
    m_rowInfo[static_cast<size_t>(row)].nIdealSize = sizeInit.cy;
    // CreateObject gives null for a class without dynamic creation, and the call then fails.
    auto* pView = pViewClass != nullptr ? dynamic_cast<CWnd*>(pViewClass->CreateObject()) : nullptr;
    if (pView == nullptr)
        return FALSE;
    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    context.m_pNewViewClass = pViewClass;
    // A view that fails deletes itself (PostNcDestroy).
    return pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, sizeInit.cx, sizeInit.cy),
                         this, static_cast<UINT>(IdFromRowCol(row, col)), &context);
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    return CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IdFromRowCol(row, col)));
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    // An index outside the grid makes at() throw. The new sizes show after the next RecalcLayout.
    CRowColInfo& info = m_colInfo.at(static_cast<size_t>(col));
    info.nIdealSize = cxIdeal;
    info.nMinSize = cxMin;
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    const CRowColInfo& info = m_colInfo.at(static_cast<size_t>(col));
    cxCur = info.nCurSize;
    cxMin = info.nMinSize;
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    CRowColInfo& info = m_rowInfo.at(static_cast<size_t>(row));
    info.nIdealSize = cyIdeal;
    info.nMinSize = cyMin;
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    const CRowColInfo& info = m_rowInfo.at(static_cast<size_t>(row));
    cyCur = info.nCurSize;
    cyMin = info.nMinSize;
}

int CSplitterWnd::RoomFor(const std::vector<CRowColInfo>& info, size_t nIndex, int nLeft, int nBar)
{
    // What the column may take of nLeft so that each one after it keeps its minimum.
    int nRoom = nLeft - nBar;
    for (size_t j = nIndex + 1; j < info.size(); j++)
        nRoom -= info[j].nMinSize + (j + 1 < info.size() ? nBar : 0);
    return std::max(nRoom, std::min(info[nIndex].nMinSize, nLeft - nBar));
}

void CSplitterWnd::LayoutLine(std::vector<CRowColInfo>& info, int nTotal, int nBar)
{
    int nLeft = nTotal;
    for (size_t i = 0; i < info.size(); i++) {
        CRowColInfo& item = info[i];
        if (i + 1 == info.size()) {
            item.nCurSize = std::max(0, nLeft);  // the last takes the rest
            break;
        }
        int nSize = item.nIdealSize < item.nMinSize ? 0 : item.nIdealSize;
        if (nSize > 0)
            nSize = std::min(nSize, RoomFor(info, i, nLeft, nBar));
        nSize = std::max(0, std::min(nSize, nLeft - nBar));
        item.nCurSize = nSize;
        nLeft -= nSize + nBar;
    }
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_nRows == 0)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    LayoutLine(m_colInfo, rcClient.Width(), m_cxSplitter);
    LayoutLine(m_rowInfo, rcClient.Height(), m_cySplitter);
    HDWP hdwp = ::BeginDeferWindowPos(m_nRows * m_nCols);
    int y = 0;
    for (int row = 0; row < m_nRows; row++) {
        int cy = m_rowInfo[static_cast<size_t>(row)].nCurSize;
        int x = 0;
        for (int col = 0; col < m_nCols; col++) {
            int cx = m_colInfo[static_cast<size_t>(col)].nCurSize;
            // An empty cell keeps its space, and so does the bar beside a hidden column.
            if (HWND hPane = ::GetDlgItem(m_hWnd, IdFromRowCol(row, col)))
                hdwp = ::DeferWindowPos(hdwp, hPane, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
            x += cx + m_cxSplitter;
        }
        y += cy + m_cySplitter;
    }
    ::EndDeferWindowPos(hdwp);
    // The bars are painted by the splitter itself, so they have to be redrawn where they are now.
    Invalidate();
}

void CSplitterWnd::OnSize(UINT nType, int, int)
{
    Default();
    // A minimized window has no useful client size, and laying out for it would squeeze the panes
    // to nothing.
    if (nType != SIZE_MINIMIZED)
        RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    // The bars between the panes: the button face with a light and a dark edge.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    int x = 0;
    for (int col = 0; col + 1 < m_nCols; col++) {
        x += m_colInfo[static_cast<size_t>(col)].nCurSize;
        CRect rcBar(x, 0, x + m_cxSplitter, rcClient.bottom);
        dc.FillSolidRect(&rcBar, ::GetSysColor(COLOR_BTNFACE));
        // For a bar of 6 at x = 100 the light line is at 101 and the dark one at 104.
        dc.FillSolidRect(rcBar.left + 1, 0, 1, rcClient.bottom, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(rcBar.right - 2, 0, 1, rcClient.bottom, ::GetSysColor(COLOR_BTNSHADOW));
        x += m_cxSplitter;
    }
    int y = 0;
    for (int row = 0; row + 1 < m_nRows; row++) {
        y += m_rowInfo[static_cast<size_t>(row)].nCurSize;
        CRect rcBar(0, y, rcClient.right, y + m_cySplitter);
        dc.FillSolidRect(&rcBar, ::GetSysColor(COLOR_BTNFACE));
        y += m_cySplitter;
    }
}

// Looks at x alone, since a column bar runs the full height. With a first column of 100 and a bar
// of 6, x from 100 to 105 gives column 0. Bars between rows are not tested and so cannot be
// dragged.
int CSplitterWnd::HitTestColumnBar(int x) const
{
    int nRight = 0;
    for (int col = 0; col + 1 < m_nCols; col++) {
        nRight += m_colInfo[static_cast<size_t>(col)].nCurSize;
        if (x >= nRight && x < nRight + m_cxSplitter)
            return col;
        nRight += m_cxSplitter;
    }
    return -1;
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Child windows pass WM_SETCURSOR up to their parent; over a pane, pWnd is not the splitter
    // and the pane's cursor stays.
    if (nHitTest == HTCLIENT && pWnd == this) {
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        if (HitTestColumnBar(pt.x) >= 0) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CSplitterWnd::OnLButtonDown(UINT, CPoint point)
{
    int col = HitTestColumnBar(point.x);
    if (col < 0)
        return;
    int nLeft = 0;
    for (int i = 0; i < col; i++)
        nLeft += m_colInfo[static_cast<size_t>(i)].nCurSize + m_cxSplitter;
    m_nTrackCol = col;
    // How far inside the bar the button went down. With the bar at 100 and a press at 103 this is
    // 3, so moving to 150 gives a width of 147 and the bar does not jump to the pointer.
    m_nTrackOffset = point.x - (nLeft + m_colInfo[static_cast<size_t>(col)].nCurSize);
    // Mouse moves keep arriving while the pointer is over a pane or outside the window.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT, CPoint point)
{
    if (m_nTrackCol < 0)
        return;
    // The dragged bar follows the pointer; the column left of it takes the new width.
    int nLeft = 0;
    for (int i = 0; i < m_nTrackCol; i++)
        nLeft += m_colInfo[static_cast<size_t>(i)].nCurSize + m_cxSplitter;
    // A drag never pushes a column below its minimum, this one's or one's to the right.
    CRect rcClient;
    GetClientRect(&rcClient);
    const auto nCol = static_cast<size_t>(m_nTrackCol);
    CRowColInfo& info = m_colInfo[nCol];
    const int nWanted = static_cast<int>(point.x) - m_nTrackOffset - nLeft;
    const int nRoom = RoomFor(m_colInfo, nCol, rcClient.Width() - nLeft, m_cxSplitter);
    info.nIdealSize = std::max({0, info.nMinSize, std::min(nWanted, nRoom)});
    RecalcLayout();
    UpdateWindow();
}

void CSplitterWnd::OnLButtonUp(UINT, CPoint point)
{
    if (m_nTrackCol >= 0) {
        // Applies the final position, which may differ from that of the last move.
        OnMouseMove(0, point);
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back to this window.
        m_nTrackCol = -1;
        ::ReleaseCapture();
    }
}

void CSplitterWnd::OnCaptureChanged(CWnd*)
{
    // Losing the capture ends the drag; the width reached so far stays.
    m_nTrackCol = -1;
}

BOOL CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Commands of the panes go on to the frame.
    if (CWnd::OnCommand(wParam, lParam))
        return TRUE;
    HWND hWndParent = ::GetParent(m_hWnd);
    // The comma expression drops the parent's answer and reports the command as handled, whatever
    // the parent did with it.
    return hWndParent != nullptr && (::SendMessageW(hWndParent, WM_COMMAND, wParam, lParam), TRUE);
}

BOOL CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (CWnd::OnNotify(wParam, lParam, pResult))
        return TRUE;
    HWND hWndParent = ::GetParent(m_hWnd);
    if (hWndParent == nullptr)
        return FALSE;
    *pResult = ::SendMessageW(hWndParent, WM_NOTIFY, wParam, lParam);
    return TRUE;
}

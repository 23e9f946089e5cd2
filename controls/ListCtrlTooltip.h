#pragma once
// A report-view list that shows a tooltip for each cell, the text asked from its owner.
#include "classlib/AfxControls.h"

// The tip text of a cell: the tool id names the cell (ListCtrlTooltipId); an empty text shows
// no tip.
using PFN_TOOLTIP_TEXT = CString (*)(UINT_PTR nToolId, NMHDR* pNMHDR, LRESULT* pResult);

// The tool id of a cell, rows and columns from 0; 0 never names a cell.
constexpr UINT_PTR ListCtrlTooltipId(int nRow, int nColumn)
{
    return ((static_cast<UINT_PTR>(nRow) << 10) | (static_cast<UINT_PTR>(nColumn) & 0x3FF)) + 1;
}
constexpr int ListCtrlTooltipRow(UINT_PTR nToolId) { return static_cast<int>((nToolId - 1) >> 10); }
constexpr int ListCtrlTooltipColumn(UINT_PTR nToolId) { return static_cast<int>((nToolId - 1) & 0x3FF); }

// Copies the longest beginning of the text's first nMaxChars characters whose conversion to the
// code page fits in cbBuffer bytes with a terminating null, cut between characters (a
// double-byte code page takes up to two bytes a character); returns the bytes before the null.
int CopyTipTextAnsi(const CString& text, UINT nCodePage, int nMaxChars, char* pszBuffer, int cbBuffer);

class CListCtrlTooltip : public CListCtrl
{
    DECLARE_DYNAMIC(CListCtrlTooltip)

public:
    CListCtrlTooltip() = default;

    // Set by the owner after attaching and before the list is shown.
    void SetTooltipTextCallback(PFN_TOOLTIP_TEXT pfn) { m_pfnTooltipText = pfn; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override;
    // The row under point (client coordinates), its column and the cell's rectangle; -1 when
    // the point is on no cell or the list is not in report view.
    int CellRectFromPoint(CPoint point, CRect* pCellRect, int* pColumn) const;

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

    PFN_TOOLTIP_TEXT m_pfnTooltipText = nullptr;

    DECLARE_MESSAGE_MAP()
};

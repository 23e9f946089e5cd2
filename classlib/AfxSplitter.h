// CSplitterWnd, static form: a fixed grid of panes (views) with bars between them that the
// user can drag. Every column but the last has its ideal width; the last takes the rest. A
// column whose ideal width is below its minimum is hidden (width 0); a shown column gives way,
// down to its own minimum, so that the columns to its right keep theirs.
#pragma once

#include <vector>

#include "classlib/AfxWnd.h"

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)

public:
    CSplitterWnd() = default;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // The view of pane (row, col), made from its run-time class; sizeInit becomes the pane's
    // ideal width and height.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    virtual void RecalcLayout();

    int m_cxSplitter = 6;  // the width of a bar between columns
    int m_cySplitter = 6;

protected:
    struct CRowColInfo
    {
        int nMinSize = 0;
        int nIdealSize = 0;
        int nCurSize = 0;
    };
    std::vector<CRowColInfo> m_colInfo;
    std::vector<CRowColInfo> m_rowInfo;
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nTrackCol = -1;  // the column whose right bar is being dragged
    int m_nTrackOffset = 0;

    // The column whose right-hand bar is under x, or -1.
    int HitTestColumnBar(int x) const;
    static int RoomFor(const std::vector<CRowColInfo>& info, size_t nIndex, int nLeft, int nBar);
    static void LayoutLine(std::vector<CRowColInfo>& info, int nTotal, int nBar);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

    DECLARE_MESSAGE_MAP()
};

#pragma once
// A static text that looks like a web link but opens nothing itself: a click tells the parent
// with WM_URLLABEL_CLICKED. The hover ends when a timer tick finds the pointer outside, so the
// label never takes the mouse capture.
#include "classlib/AfxControls.h"

// Registered once at start-up; wParam is the label's control id, lParam 0.
extern const UINT WM_URLLABEL_CLICKED;

class CUrlLabel : public CStatic
{
public:
    CUrlLabel();
    ~CUrlLabel() override;

    static constexpr UINT_PTR HOVER_TIMER = 100;

    void SetColors(COLORREF crLink, COLORREF crVisited, COLORREF crHover);
    void SetBkColor(COLORREF crBack);
    void SetURL(LPCWSTR target) { m_strURL = target; }
    const CString& GetURL() const { return m_strURL; }
    void SizeToText();
    void NotifyParent();
    BOOL DestroyWindow() override;

    BOOL IsHovered() const { return m_bHover; }
    BOOL IsVisited() const { return m_bVisited; }
    HCURSOR GetLinkCursor() const { return m_hCursor; }

protected:
    void PreSubclassWindow() override;
    void SetDefaultCursor();

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClicked();

    COLORREF m_crLink = RGB(0, 0, 238);
    COLORREF m_crVisited = RGB(85, 26, 139);
    COLORREF m_crHover = RGB(255, 0, 0);
    BOOL m_bHover = FALSE;
    BOOL m_bVisited = FALSE;
    int m_nUnderline = -1;
    BOOL m_bAdjustToFit = TRUE;
    CString m_strURL;
    CFont m_fontPlain;
    CFont m_fontUnderline;
    HCURSOR m_hCursor = nullptr;
    BOOL m_bOwnCursor = FALSE;  // a copied cursor is destroyed, the system's hand never
    COLORREF m_crBack;
    CBrush m_brushBack;

    DECLARE_MESSAGE_MAP()
};

#pragma once
// A static text that looks and acts like a web link: it opens its target with the shell when
// clicked, turns to the hover colour under the pointer and to the visited colour once opened.
#include "classlib/AfxControls.h"

class CLinkLabel : public CStatic
{
public:
    CLinkLabel() = default;
    ~CLinkLabel() override;

    // The target; the shown text stays as it is.
    void SetURL(LPCWSTR target);
    const CString& GetURL() const { return m_strURL; }
    // -1: underlined only under the pointer; 1: always underlined.
    void SetUnderline(int nMode);
    void SizeToText();
    // The box shown when the target cannot be opened, for the shell's code.
    static void ShowOpenError(int nCode);
    // "Unable to open hyperlink:..." for a code.
    static CString OpenErrorText(int nCode);

    BOOL IsHovered() const { return m_bHover; }
    BOOL IsVisited() const { return m_bVisited; }
    HCURSOR GetLinkCursor() const { return m_hCursor; }

protected:
    void PreSubclassWindow() override;
    void SetDefaultCursor();
    void Repaint();

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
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

    DECLARE_MESSAGE_MAP()
};

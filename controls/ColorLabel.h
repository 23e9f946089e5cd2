#pragma once
// A text label with its own background and text colours and an optional bold face; the whole
// label, not only the letters, has the background colour.
#include "classlib/AfxControls.h"

class CColorLabel : public CStatic
{
public:
    CColorLabel();

    void SetBkColor(COLORREF crBack);
    void SetTextColor(COLORREF crText);
    void SetBold(bool bBold);

    COLORREF GetBkColor() const { return m_crBack; }
    COLORREF GetTextColor() const { return m_crText; }

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    void Repaint();

    COLORREF m_crBack;
    CBrush m_brushBack;
    COLORREF m_crText = RGB(0, 0, 0);
    CFont m_font;

    DECLARE_MESSAGE_MAP()
};

/*
 * Colours a static text by answering the reflected WM_CTLCOLOR message with its own colours and
 * brush. The colour setters store their value and repaint only if the window exists, so they may
 * be called before it is created.
 */
#include "controls/ColorLabel.h"

#include "controls/LabelLook.h"

BEGIN_MESSAGE_MAP(CColorLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CColorLabel::CColorLabel() : m_crBack(::GetSysColor(COLOR_BTNFACE))
{
    m_brushBack.CreateSolidBrush(m_crBack);
}

void CColorLabel::Repaint()
{
    if (IsWindow())
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CColorLabel::SetBkColor(COLORREF crBack)
{
    m_crBack = crBack;
    // The old brush is released before the member takes a new one.
    m_brushBack.DeleteObject();
    m_brushBack.CreateSolidBrush(crBack);
    Repaint();
}

void CColorLabel::SetTextColor(COLORREF crText)
{
    m_crText = crText;
    Repaint();
}

void CColorLabel::SetBold(bool bBold)
{
    LOGFONTW lf{};
    ::GetObjectW(GetLabelFont(this), sizeof(lf), &lf);  // read before the label's own font may be deleted
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    // Built in a local object first, so a failed creation leaves the label and m_font as they
    // were.
    CFont fontNew;
    if (!fontNew.CreateFontIndirect(&lf))
        return;
    m_font.DeleteObject();
    m_font.Attach(fontNew.Detach());
    SetFont(&m_font, TRUE);
}

HBRUSH CColorLabel::CtlColor(CDC* pDC, UINT)
{
    ::SetBkColor(pDC->m_hDC, m_crBack);
    ::SetTextColor(pDC->m_hDC, m_crText);
    // The brush fills the area around the letters and so matches m_crBack. It stays the label's
    // property and must live on after this call.
    return static_cast<HBRUSH>(m_brushBack);
}

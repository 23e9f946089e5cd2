#include "schedule/DlgChild.h"

BEGIN_MESSAGE_MAP(CDlgChild, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDlgChild::CDlgChild(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
    m_brBackground.CreateSolidBrush(RGB(0xFF, 0xFF, 0xFF));
}

CDlgChild::~CDlgChild() = default;

HBRUSH CDlgChild::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Statics and check boxes draw their texts on the white of the dialog.
    if (nCtlColor == CTLCOLOR_STATIC) {
        pDC->SetBkMode(TRANSPARENT);
        CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    return m_brBackground;
}

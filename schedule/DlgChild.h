#pragma once
// A dialog drawn on white that never ends itself through OK or Cancel: the base of the task
// list and of the trigger panels, which are children of the new-task dialog.
#include "classlib/AfxDialog.h"
#include "classlib/AfxGdi.h"

class CDlgChild : public CDialog
{
public:
    CDlgChild(UINT nIDTemplate, CWnd* pParent);
    ~CDlgChild() override;

    CBrush m_brBackground;

protected:
    // A panel inside the new-task dialog must not close on Enter or Esc, and the task list
    // closes only through its own Close button.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};

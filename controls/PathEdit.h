#pragma once
// A read-only edit that shows a folder path shortened to its width, and the whole path as its
// tooltip.
#include <memory>

#include "classlib/AfxControls.h"

class CPathEdit : public CEdit
{
public:
    CPathEdit() = default;
    ~CPathEdit() override;

    void SetPath(LPCWSTR path);
    const CString& GetPath() const { return m_strPath; }
    // The path shortened with an ellipsis to the width of the edit's formatting rectangle.
    CString GetCompactedPath();
    // Creates the tooltip on first need; false when it cannot be made.
    BOOL EnsureTooltip();
    CToolTipCtrl* GetPathTip() const { return m_pTip.get(); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    void RelayToTip(UINT message, UINT nFlags, CPoint point);

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    CString m_strPath;
    std::unique_ptr<CToolTipCtrl> m_pTip;

    DECLARE_MESSAGE_MAP()
};

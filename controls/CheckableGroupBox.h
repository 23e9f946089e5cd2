#pragma once
// A group box whose caption is covered by a check box of the same text; the check box switches
// every control inside the frame on or off.
#include <vector>

#include "classlib/AfxControls.h"

class CCheckableGroupBox : public CButton
{
    DECLARE_DYNAMIC(CCheckableGroupBox)

public:
    static constexpr UINT TITLE_ID = 0xFFFF;

    CCheckableGroupBox() = default;

    // Puts the title over the caption: BS_AUTOCHECKBOX or BS_AUTORADIOBUTTON; any other style
    // leaves a plain group box. Called once, after the group box is attached.
    void CreateTitleButton(UINT style);
    void SetCheck(int nState);
    // -1 without a title.
    int GetCheck() const;
    // Enables the controls inside the frame exactly when the title is checked and enabled.
    void UpdateGroupState();

    // Radio-style titles clear the titles of the sibling group boxes of the same radio group.
    void SetRadioGroup(int nGroup) { m_nRadioGroup = nGroup; }
    int GetRadioGroup() const { return m_nRadioGroup; }
    CButton& GetTitleButton() { return m_wndTitle; }

protected:
    afx_msg LRESULT OnBmSetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBmGetCheck(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnTitleClicked();

    CButton m_wndTitle;
    int m_nRadioGroup = 0;

private:
    // The update of one call: visited holds the group boxes it has run for.
    void UpdateGroupState(std::vector<const CCheckableGroupBox*>& visited);

    // Set while this box's update runs: frames that overlap each other each take the other
    // for a control inside, and switching it comes back here through its WM_ENABLE.
    bool m_bUpdating = false;

    DECLARE_MESSAGE_MAP()
};

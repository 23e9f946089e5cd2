#include "controls/CheckableGroupBox.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CCheckableGroupBox, CButton)

BEGIN_MESSAGE_MAP(CCheckableGroupBox, CButton)
    ON_MESSAGE(BM_SETCHECK, &CCheckableGroupBox::OnBmSetCheck)
    ON_MESSAGE(BM_GETCHECK, &CCheckableGroupBox::OnBmGetCheck)
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_GETDLGCODE()
    ON_BN_CLICKED(CCheckableGroupBox::TITLE_ID, &CCheckableGroupBox::OnTitleClicked)
END_MESSAGE_MAP()

void CCheckableGroupBox::CreateTitleButton(UINT style)
{
    CString text;
    GetWindowText(text);
    auto hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    SIZE extent{};
    HDC hDC = ::GetDC(m_hWnd);
    // A fresh device context holds the system font, so the group box's font is selected to measure
    // the text as the title will show it.
    HGDIOBJ hOld = hFont != nullptr ? ::SelectObject(hDC, hFont) : nullptr;
    ::GetTextExtentPoint32W(hDC, text, text.GetLength(), &extent);
    if (hOld != nullptr)
        ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);

    CRect rcFrame;
    GetWindowRect(&rcFrame);
    ScreenToClient(&rcFrame);
    CRect rcTitle;
    // The title is a child of this window, hence the client coordinates. With the frame at 0, a
    // text 60 pixels wide gives a title from 5 to 5 + 60 + 25 = 90.
    rcTitle.left = rcFrame.left + 5;
    rcTitle.top = rcFrame.top;
    rcTitle.right = rcTitle.left + extent.cx + 25;
    rcTitle.bottom = rcTitle.top + extent.cy;

    if (style != BS_AUTOCHECKBOX && style != BS_AUTORADIOBUTTON)
        return;
    // Created without WS_VISIBLE, so that it first appears with its font already set.
    if (!m_wndTitle.Create(text, style | WS_CHILD, rcTitle, this, TITLE_ID))
        return;
    m_wndTitle.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(hFont), TRUE);
    m_wndTitle.ShowWindow(SW_SHOW);
}

void CCheckableGroupBox::SetCheck(int nState)
{
    if (!m_wndTitle.IsWindow())
        return;
    m_wndTitle.SendMessage(BM_SETCHECK, static_cast<WPARAM>(nState));
    // BM_SETCHECK causes no BN_CLICKED, so OnTitleClicked does not run and the group is brought up
    // to date here.
    UpdateGroupState();
}

int CCheckableGroupBox::GetCheck() const
{
    if (!m_wndTitle.IsWindow())
        return -1;
    return static_cast<int>(m_wndTitle.SendMessage(BM_GETCHECK));
}

void CCheckableGroupBox::UpdateGroupState()
{
    std::vector<const CCheckableGroupBox*> visited;
    UpdateGroupState(visited);
}

void CCheckableGroupBox::UpdateGroupState(std::vector<const CCheckableGroupBox*>& visited)
{
    if (m_bUpdating)
        return;
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(m_bUpdating);
    visited.push_back(this);

    const BOOL bEnable = m_wndTitle.IsWindow() && m_wndTitle.SendMessage(BM_GETCHECK) == BST_CHECKED &&
                         m_wndTitle.IsWindowEnabled();
    CRect rcFrame;
    GetWindowRect(&rcFrame);
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr)
        return;

    std::vector<CCheckableGroupBox*> nested;
    for (HWND hChild = ::GetWindow(hParent, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        if (hChild == m_hWnd || hChild == m_wndTitle.m_hWnd)
            continue;
        CRect rcChild;
        ::GetWindowRect(hChild, &rcChild);
        CRect rcCommon;
        if (!::IntersectRect(&rcCommon, &rcChild, &rcFrame) || ::EqualRect(&rcCommon, &rcFrame))
            continue;  // outside, or a frame that encloses this one
        ::EnableWindow(hChild, bEnable);
        CWnd* pChild = CWnd::FromHandlePermanent(hChild);
        if (pChild != nullptr && pChild->IsKindOf(RUNTIME_CLASS(CCheckableGroupBox)))
            nested.push_back(static_cast<CCheckableGroupBox*>(pChild));
    }
    // A nested group's controls follow its own check box whenever this one enables them. Two
    // frames that partly overlap are each nested in the other: each is updated once.
    for (CCheckableGroupBox* pNested : nested) {
        if (!pNested->m_wndTitle.IsWindow() ||
            std::find(visited.begin(), visited.end(), pNested) != visited.end())
            continue;
        pNested->m_wndTitle.SendMessage(BM_SETCHECK, pNested->m_wndTitle.SendMessage(BM_GETCHECK));
        pNested->UpdateGroupState(visited);
    }
}

// Lets the group box answer as a check box does, so that CheckDlgButton with the group box's id
// reaches the title.
LRESULT CCheckableGroupBox::OnBmSetCheck(WPARAM wParam, LPARAM)
{
    SetCheck(static_cast<int>(wParam));
    return 0;
}

LRESULT CCheckableGroupBox::OnBmGetCheck(WPARAM, LPARAM)
{
    return GetCheck();
}

// The frame itself has nothing to operate, so the focus moves on to the title.
void CCheckableGroupBox::OnSetFocus(CWnd*)
{
    if (m_wndTitle.IsWindow())
        m_wndTitle.SetFocus();
}

UINT CCheckableGroupBox::OnGetDlgCode()
{
    // The dialog manager sends a group box's access key on to the next tab stop. With a title,
    // the caption's key is the title's: the frame answers as no labelled control, so that the
    // search for the key goes on into the frame (WS_EX_CONTROLPARENT) and clicks the title.
    if (m_wndTitle.IsWindow())
        return 0;
    return CButton::OnGetDlgCode();
}

void CCheckableGroupBox::OnEnable(BOOL bEnable)
{
    Default();
    // The title is switched before UpdateGroupState runs, because that method reads whether the
    // title is enabled.
    if (m_wndTitle.IsWindow())
        m_wndTitle.EnableWindow(bEnable);
    UpdateGroupState();
}

void CCheckableGroupBox::OnTitleClicked()
{
    UpdateGroupState();
    // The system clears automatic radio buttons only among children of one parent. Each title is
    // the child of its own group box, so the other titles with the same m_nRadioGroup are cleared
    // here.
    if ((m_wndTitle.GetStyle() & 0xFF) == BS_AUTORADIOBUTTON) {
        HWND hParent = ::GetParent(m_hWnd);
        for (HWND hSibling = hParent ? ::GetWindow(hParent, GW_CHILD) : nullptr; hSibling != nullptr;
             hSibling = ::GetWindow(hSibling, GW_HWNDNEXT)) {
            if (hSibling == m_hWnd)
                continue;
            CWnd* pWnd = CWnd::FromHandlePermanent(hSibling);
            if (pWnd == nullptr || !pWnd->IsKindOf(RUNTIME_CLASS(CCheckableGroupBox)))
                continue;
            auto* pOther = static_cast<CCheckableGroupBox*>(pWnd);
            if (pOther->m_nRadioGroup != m_nRadioGroup || !pOther->m_wndTitle.IsWindow())
                continue;
            pOther->m_wndTitle.SendMessage(BM_SETCHECK, BST_UNCHECKED);
            pOther->UpdateGroupState();
        }
    }
    // Sent last, so the parent's handler finds the controls and the other radio titles already in
    // their new state. The notice carries the group box's id, not TITLE_ID.
    if (HWND hParent = ::GetParent(m_hWnd))
        ::SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

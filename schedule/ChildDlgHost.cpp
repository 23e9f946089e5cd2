/*
 * Keeps a list of panel dialogs, places each in one frame rectangle and swaps which one is
 * visible. AddChild fills the list in the order that ShowChild's index counts on, and the frame
 * rectangle must be set before the first AddChild.
 */
#include "schedule/ChildDlgHost.h"

CChildDlgHost::~CChildDlgHost()
{
    // Windows go before the objects that own them; a child without a window is skipped.
    for (auto& child : m_children)
        if (child->GetSafeHwnd() != nullptr)
            child->DestroyWindow();
}

BOOL CChildDlgHost::AddChild(CDialog* child, UINT nIDTemplate, CWnd* pParent)
{
    if (child == nullptr)
        return FALSE;
    // Stored before Create, so a child whose window fails still holds its index and later ones do
    // not shift.
    m_children.emplace_back(child);
    if (!child->Create(nIDTemplate, pParent))
        return TRUE;

    RECT rcChild = {};
    child->GetWindowRect(&rcChild);
    const int cx = rcChild.right - rcChild.left;
    const int cy = rcChild.bottom - rcChild.top;
    // The frame is in screen coordinates; a 300 wide child centred in a 400 wide frame moves 50 to
    // the right.
    POINT topLeft = {m_rcFrame.left, m_rcFrame.top};
    if (m_bCentre) {
        topLeft.x += (m_rcFrame.right - m_rcFrame.left - cx) / 2;
        topLeft.y += (m_rcFrame.bottom - m_rcFrame.top - cy) / 2;
    }
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        ::ScreenToClient(pParent->m_hWnd, &topLeft);
    child->SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CChildDlgHost::ShowChild(int index)
{
    // Below -1 there is no child either (a combo without a selection answers -1, which shows
    // the current child).
    if (index > GetCount() - 1 || index < -1 || m_children.empty())
        return FALSE;
    if (index != -1) {
        if (m_nCurrent >= 0) {
            CDialog* shown = GetChild(m_nCurrent);
            if (shown->GetSafeHwnd() == nullptr)
                return FALSE;
            shown->ShowWindow(SW_HIDE);
        }
        m_nCurrent = index;
    } else if (m_nCurrent < 0) {
        m_nCurrent = 0;
    }
    CDialog* current = GetChild(m_nCurrent);
    if (current->GetSafeHwnd() == nullptr)
        return FALSE;
    current->ShowWindow(SW_SHOW);
    current->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TRUE;
}

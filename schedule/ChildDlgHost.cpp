#include "schedule/ChildDlgHost.h"

CChildDlgHost::~CChildDlgHost()
{
    for (auto& child : m_children)
        if (child->GetSafeHwnd())
            child->DestroyWindow();
}

BOOL CChildDlgHost::AddChild(CDialog*, UINT, CWnd*) { return FALSE; }

BOOL CChildDlgHost::ShowChild(int) { return FALSE; }

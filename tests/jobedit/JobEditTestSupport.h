#pragma once
// What the tests of the job-editing dialogs share: pressing and reading the controls of a
// dialog that runs under the modal hook.
#include <windows.h>

#include <string>

#include "classlib/AfxWnd.h"

namespace jobedittest
{
inline HWND Item(CWnd* pDlg, int nID) { return ::GetDlgItem(pDlg->m_hWnd, nID); }

// A command button (OK, Cancel) as its click reaches the dialog.
inline void Press(CWnd* pDlg, int nID)
{
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(Item(pDlg, nID)));
}

// A check box or radio clicked as the user would: it changes its own state and tells the dialog.
inline void Click(CWnd* pDlg, int nID) { ::SendMessageW(Item(pDlg, nID), BM_CLICK, 0, 0); }

inline bool Checked(CWnd* pDlg, int nID) { return ::SendMessageW(Item(pDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }
inline bool Enabled(CWnd* pDlg, int nID) { return ::IsWindowEnabled(Item(pDlg, nID)) != FALSE; }
inline bool Visible(CWnd* pDlg, int nID) { return ::IsWindowVisible(Item(pDlg, nID)) != FALSE; }

inline void SetText(CWnd* pDlg, int nID, const std::wstring& text) { ::SetWindowTextW(Item(pDlg, nID), text.c_str()); }
inline std::wstring TextOf(CWnd* pDlg, int nID)
{
    wchar_t text[1024] = {};
    ::GetWindowTextW(Item(pDlg, nID), text, 1024);
    return text;
}
}  // namespace jobedittest

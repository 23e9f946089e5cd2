#pragma once
// What the tests of the program's own dialogs share: pressing a control and reading the
// colours a dialog answers for one of its controls.
#include <windows.h>

#include <string>

#include "classlib/AfxWnd.h"

namespace reportstest
{
inline void Press(CWnd* pDlg, int nID)
{
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(pDlg->m_hWnd, nID)));
}

inline std::wstring TextOf(HWND hWnd)
{
    wchar_t text[512] = {};
    ::GetWindowTextW(hWnd, text, 512);
    return text;
}

inline std::wstring TextOf(CWnd* pDlg, int nID) { return TextOf(::GetDlgItem(pDlg->m_hWnd, nID)); }

struct ColourAnswer
{
    HBRUSH hBrush = nullptr;
    COLORREF crText = 0;
    int nBkMode = 0;
};

// What the dialog answers to WM_CTLCOLOR<kind> for the control, on a fresh memory DC.
inline ColourAnswer AskColour(HWND hDlg, HWND hCtrl, UINT message)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ColourAnswer answer;
    answer.hBrush = reinterpret_cast<HBRUSH>(::SendMessageW(hDlg, message, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hCtrl)));
    answer.crText = ::GetTextColor(hDC);
    answer.nBkMode = ::GetBkMode(hDC);
    ::DeleteDC(hDC);
    return answer;
}

inline COLORREF BrushColour(HBRUSH hBrush)
{
    LOGBRUSH lb{};
    if (hBrush == nullptr || ::GetObjectW(hBrush, sizeof(lb), &lb) == 0)
        return CLR_INVALID;
    return lb.lbColor;
}
}  // namespace reportstest

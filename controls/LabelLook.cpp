/*
 * Works out fonts, size and cursor for text labels. PrepareLinkLabel gets a link label ready and
 * builds its font pair through MakeLabelFonts, which starts from the font GetLabelFont finds.
 * SizeLabelToText measures with the underlined font of that pair, so it has to run after the fonts
 * are made. Nothing is kept here between calls: the fonts, the target and the copied cursor belong
 * to the caller.
 */
#include "controls/LabelLook.h"

HFONT GetLabelFont(CWnd* pLabel)
{
    auto hFont = reinterpret_cast<HFONT>(pLabel->SendMessage(WM_GETFONT));
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    if (hFont == nullptr)
        hFont = static_cast<HFONT>(::GetStockObject(ANSI_VAR_FONT));
    return hFont;
}

void MakeLabelFonts(CWnd* pLabel, CFont& plain, CFont& underlined)
{
    LOGFONTW lf{};
    ::GetObjectW(GetLabelFont(pLabel), sizeof(lf), &lf);
    // The font's description is already in lf, so the pair can be rebuilt even when the label is
    // using one of these two fonts.
    plain.DeleteObject();
    underlined.DeleteObject();
    lf.lfUnderline = FALSE;
    plain.CreateFontIndirect(&lf);
    lf.lfUnderline = TRUE;
    underlined.CreateFontIndirect(&lf);
}

bool PrepareLinkLabel(CWnd* pLabel, CString& strTarget, CFont& plain, CFont& underlined)
{
    // Without SS_NOTIFY a static control reports no clicks to its parent and lets the mouse pass
    // through to it.
    pLabel->ModifyStyle(0, SS_NOTIFY);
    CString text;
    pLabel->GetWindowText(text);
    if (strTarget.IsEmpty())
        strTarget = text;
    const bool bShowTarget = text.IsEmpty();
    if (bShowTarget)
        pLabel->SetWindowText(strTarget);
    MakeLabelFonts(pLabel, plain, underlined);
    return bShowTarget;
}

void SizeLabelToText(CWnd* pLabel, CFont& underlined)
{
    CWnd* pParent = pLabel->GetParent();
    CRect rcWindow;
    CRect rcClient;
    pLabel->GetWindowRect(&rcWindow);
    pLabel->GetClientRect(&rcClient);
    if (pParent != nullptr)
        pParent->ScreenToClient(&rcWindow);
    // What the frame adds around the client area: a window 104 wide with a client width of 100
    // gives 4, which is added to the measured text.
    const int cxBorder = rcWindow.Width() - rcClient.Width();
    const int cyBorder = rcWindow.Height() - rcClient.Height();

    CString text;
    pLabel->GetWindowText(text);
    SIZE extent{};
    HDC hDC = ::GetDC(pLabel->m_hWnd);
    // A fresh DC holds the system font, whose widths would not match the label's text.
    HGDIOBJ hOld = ::SelectObject(hDC, static_cast<HFONT>(underlined));
    ::GetTextExtentPoint32W(hDC, text, text.GetLength(), &extent);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(pLabel->m_hWnd, hDC);
    const int cxWanted = extent.cx + cxBorder;
    const int cyWanted = extent.cy + cyBorder;

    const DWORD style = pLabel->GetStyle();
    CRect rc = rcWindow;
    if (style & SS_CENTERIMAGE) {
        // With a height of 30 and 20 wanted, dy is 5 and the label keeps its middle; text taller
        // than the label gives a negative dy and moves the top up.
        const int dy = (rc.Height() - cyWanted) / 2;
        rc.top += dy;
        rc.bottom = rc.top + cyWanted;
    } else {
        rc.bottom = rc.top + cyWanted;
    }
    // The alignment is one number in the low bits, not a set of flags, so it is masked out and
    // compared whole.
    const DWORD align = style & SS_TYPEMASK;
    if (align == SS_CENTER) {
        const int dx = (rc.Width() - cxWanted) / 2;
        rc.left += dx;
        rc.right = rc.left + cxWanted;
    } else if (align == SS_RIGHT) {
        rc.left = rc.right - cxWanted;
    } else {
        rc.right = rc.left + cxWanted;
    }
    ::SetWindowPos(pLabel->m_hWnd, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

HCURSOR CopyWinHelpHandCursor()
{
    wchar_t folder[MAX_PATH] = {};
    UINT cch = ::GetWindowsDirectoryW(folder, MAX_PATH);
    // A length of MAX_PATH or more is the size needed, and the buffer then holds no usable path.
    if (cch == 0 || cch >= MAX_PATH)
        return nullptr;
    CString path = folder;
    path += L"\\winhlp32.exe";
    HMODULE hModule = ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (hModule == nullptr)
        return nullptr;
    HCURSOR hCopy = nullptr;
    // The loaded cursor belongs to the module, so a copy is taken that outlives FreeLibrary.
    if (HCURSOR hCursor = ::LoadCursorW(hModule, MAKEINTRESOURCEW(106)))
        hCopy = static_cast<HCURSOR>(::CopyIcon(hCursor));
    ::FreeLibrary(hModule);
    return hCopy;
}

#pragma once
// Whether the texts of a window's controls fit them as the controls draw them: no word of a
// label runs past its right edge or below its foot, and no check box, radio, push button or
// frame title is cut at the control's edge.
#include <windows.h>

#include <string>
#include <vector>

namespace testsupport
{
inline std::wstring WindowClassOf(HWND hWnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    return name;
}

// The column after the last one that differs from the control's background, in the control
// as it paints itself (WM_PRINTCLIENT), with its focus rectangle or without.
inline LONG PaintedEnd(HWND hCtl, bool bFocused)
{
    RECT rc{};
    ::GetClientRect(hCtl, &rc);
    if (rc.right <= 0 || rc.bottom <= 0)
        return 0;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = rc.right;
    info.bmiHeader.biHeight = -rc.bottom;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    DWORD* pBits = nullptr;
    HDC hDC = ::CreateCompatibleDC(nullptr);
    HBITMAP hBitmap = ::CreateDIBSection(hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
    LONG nEnd = 0;
    if (hBitmap != nullptr)
    {
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        // The button keeps its focus state from these two messages and paints by it. Holding
        // the capture keeps a radio from taking the focus as a click (checking itself).
        ::SetCapture(hCtl);
        ::SendMessageW(hCtl, bFocused ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
        ::ReleaseCapture();
        ::SendMessageW(hCtl, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hDC), PRF_CLIENT | PRF_ERASEBKGND);
        ::GdiFlush();
        const DWORD background = pBits[(rc.bottom - 1) * rc.right + rc.right - 1] & 0xFFFFFF;
        for (LONG y = 0; y < rc.bottom; ++y)
            for (LONG x = nEnd; x < rc.right; ++x)
                if ((pBits[y * rc.right + x] & 0xFFFFFF) != background)
                    nEnd = x + 1;
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
    }
    ::DeleteDC(hDC);
    if (bFocused)
        ::SendMessageW(hCtl, WM_KILLFOCUS, 0, 0);
    return nEnd;
}

// The texts of hWnd's own controls (not of its child dialogs) that do not fit, as
// "id: text" lines.
inline std::vector<std::wstring> CutTexts(HWND hDlg)
{
    std::vector<std::wstring> cut;
    for (HWND hCtl = ::GetWindow(hDlg, GW_CHILD); hCtl != nullptr; hCtl = ::GetWindow(hCtl, GW_HWNDNEXT))
    {
        const std::wstring cls = WindowClassOf(hCtl);
        const LONG style = ::GetWindowLongW(hCtl, GWL_STYLE);
        wchar_t text[512] = {};
        ::GetWindowTextW(hCtl, text, 512);
        if (text[0] == 0)
            continue;
        UINT format = DT_CALCRECT;
        int nReserved = 0;
        bool bFocusAlongText = false;
        if (_wcsicmp(cls.c_str(), L"Static") == 0)
        {
            const LONG type = style & SS_TYPEMASK;
            // A link (SS_NOTIFY) fits itself to its text and paints it itself.
            if ((type != SS_LEFT && type != SS_RIGHT && type != SS_CENTER) || (style & SS_NOTIFY) != 0)
                continue;
            format |= DT_WORDBREAK;
        }
        else if (_wcsicmp(cls.c_str(), L"Button") == 0)
        {
            const LONG type = style & BS_TYPEMASK;
            if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)
            {
                nReserved = ::GetSystemMetrics(SM_CXMENUCHECK) + 6;  // the box or circle and the gap after it
                bFocusAlongText = true;
            }
            else if (type == BS_GROUPBOX)
                nReserved = 16;  // the frame's corner before the title and after it
            else if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
                nReserved = 8;
            else
                continue;
            format |= DT_SINGLELINE;
        }
        else
        {
            continue;
        }
        RECT rcClient{};
        ::GetClientRect(hCtl, &rcClient);
        HDC hDC = ::GetDC(hCtl);
        HGDIOBJ hOld = ::SelectObject(hDC, reinterpret_cast<HGDIOBJ>(::SendMessageW(hCtl, WM_GETFONT, 0, 0)));
        // A text that fills its control to the last pixel is cut where glyphs come out a pixel
        // wider than they measure (Wine drops the last word of such a label, or the last
        // letter of such a check box): each line keeps one average character of room, so that
        // the text breaks into the same lines, and fits them, with that room taken away.
        TEXTMETRICW tm{};
        ::GetTextMetricsW(hDC, &tm);
        const LONG nWidth = rcClient.right - nReserved;
        RECT rcFull{0, 0, nWidth, 0};
        ::DrawTextW(hDC, text, -1, &rcFull, format);
        RECT rcRoomy{0, 0, nWidth - tm.tmAveCharWidth, 0};
        ::DrawTextW(hDC, text, -1, &rcRoomy, format);
        ::SelectObject(hDC, hOld);
        ::ReleaseDC(hCtl, hDC);
        bool bCut = rcRoomy.right > nWidth - tm.tmAveCharWidth || rcRoomy.bottom != rcFull.bottom ||
                    rcFull.bottom > rcClient.bottom;
        // The focus rectangle of a check box or radio runs along the text's right end; where
        // it lies on the last column the text inks, that letter loses a stroke ("finished"
        // reads "finishec"): the rectangle must reach past the text. A disabled control takes
        // no focus, and draws its text embossed.
        if (bFocusAlongText && !bCut && ::IsWindowEnabled(hCtl))
            bCut = PaintedEnd(hCtl, true) <= PaintedEnd(hCtl, false);
        if (bCut)
            cut.push_back(std::to_wstring(::GetDlgCtrlID(hCtl)) + L": " + text);
    }
    return cut;
}
}  // namespace testsupport

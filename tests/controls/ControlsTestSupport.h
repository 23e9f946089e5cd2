#pragma once
// What the controls tests share: a modeless dialog from the test templates, fakes of the
// shell-open calls, and reading what a control would paint with.
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AfxDialog.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxResource.h"
#include "classlib/AfxSeams.h"

namespace controlstest
{
// Puts the test program in as the resource module while a test's dialog is made.
struct TestTemplates
{
    HINSTANCE hPrevious = AfxGetResourceHandle();
    TestTemplates() { AfxSetResourceHandle(::GetModuleHandleW(nullptr)); }
    ~TestTemplates() { AfxSetResourceHandle(hPrevious); }
};

// The shell-open calls of the system, answered by the test and recorded.
struct ShellCallsFake
{
    static inline int nShellResult = 42;
    static inline int nWinExecResult = 33;
    static inline std::vector<std::wstring> files;
    static inline std::vector<std::wstring> verbs;
    static inline std::vector<int> shows;
    static inline std::vector<std::string> commandLines;
    AfxSystemCalls previous = AfxGetSystemCalls();

    ShellCallsFake()
    {
        files.clear();
        verbs.clear();
        shows.clear();
        commandLines.clear();
        nShellResult = 42;
        nWinExecResult = 33;
        AfxGetSystemCalls().pfnShellExecuteW = &ShellExecuteFake;
        AfxGetSystemCalls().pfnWinExec = &WinExecFake;
    }
    ~ShellCallsFake() { AfxGetSystemCalls() = previous; }

    static HINSTANCE WINAPI ShellExecuteFake(HWND, LPCWSTR op, LPCWSTR file, LPCWSTR, LPCWSTR, INT show)
    {
        verbs.push_back(op ? op : L"");
        files.push_back(file ? file : L"");
        shows.push_back(show);
        return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(nShellResult));
    }
    static UINT WINAPI WinExecFake(LPCSTR commandLine, UINT)
    {
        commandLines.push_back(commandLine);
        return static_cast<UINT>(nWinExecResult);
    }
};

// Records every message box and answers OK.
struct MessageBoxRecorder
{
    std::vector<std::wstring> texts;
    std::vector<UINT> types;
    AfxMessageBoxHook previous;
    MessageBoxRecorder()
    {
        previous = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT type) {
            texts.push_back(static_cast<LPCWSTR>(text));
            types.push_back(type);
            return IDOK;
        });
    }
    ~MessageBoxRecorder() { AfxSetMessageBoxHook(previous); }
};

// The text colour, background colour and brush a control's parent answers WM_CTLCOLORSTATIC
// with (the control's own answer, reflected).
struct CtlColorAnswer
{
    COLORREF crText = CLR_INVALID;
    COLORREF crBack = CLR_INVALID;
    int nBkMode = 0;
    HBRUSH hBrush = nullptr;
};

inline CtlColorAnswer AskCtlColor(HWND hParent, HWND hControl, UINT message = WM_CTLCOLORSTATIC)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(hDC, RGB(1, 2, 3));
    ::SetBkColor(hDC, RGB(4, 5, 6));
    CtlColorAnswer answer;
    answer.hBrush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(hParent, message, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hControl)));
    answer.crText = ::GetTextColor(hDC);
    answer.crBack = ::GetBkColor(hDC);
    answer.nBkMode = ::GetBkMode(hDC);
    ::DeleteDC(hDC);
    return answer;
}

inline bool IsUnderlined(HWND hWnd)
{
    auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0));
    LOGFONTW lf{};
    return hFont != nullptr && ::GetObjectW(hFont, sizeof(lf), &lf) != 0 && lf.lfUnderline;
}

inline COLORREF BrushColour(HBRUSH hBrush)
{
    LOGBRUSH lb{};
    ::GetObjectW(hBrush, sizeof(lb), &lb);
    return lb.lbColor;
}

inline RECT RectInParent(HWND hWnd)
{
    RECT rc{};
    ::GetWindowRect(hWnd, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// A memory picture of the screen's format, optionally filled with one colour, to draw into
// and read pixels from.
struct Canvas
{
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    Canvas(int cx, int cy, COLORREF crFill = CLR_INVALID)
    {
        HDC hScreen = ::GetDC(nullptr);
        hDC = ::CreateCompatibleDC(hScreen);
        hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        ::ReleaseDC(nullptr, hScreen);
        hOld = ::SelectObject(hDC, hBitmap);
        if (crFill != CLR_INVALID) {
            HBRUSH hBrush = ::CreateSolidBrush(crFill);
            RECT rc{0, 0, cx, cy};
            ::FillRect(hDC, &rc, hBrush);
            ::DeleteObject(hBrush);
        }
    }
    ~Canvas()
    {
        if (hOld != nullptr)
            ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Hands the bitmap over (out of the context), for use as a control's image.
    HBITMAP Release()
    {
        ::SelectObject(hDC, hOld);
        hOld = nullptr;
        HBITMAP h = hBitmap;
        hBitmap = nullptr;
        return h;
    }
    COLORREF At(int x, int y) const { return ::GetPixel(hDC, x, y); }
};

// Dispatches what is queued for this thread.
inline void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
}  // namespace controlstest

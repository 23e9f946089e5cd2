#pragma once
// CErrorInfo: the result of every fallible operation, returned by value. A message id of 0 is
// success; otherwise the id names the message (a string of the resource library) and the
// record carries the formatted message, the system's error code and the system's text for it.
#include <windows.h>

#include <string>

#include "classlib/AfxString.h"

class CErrorInfo {
public:
    // Both texts empty; nothing is loaded. The default is success.
    CErrorInfo() : CErrorInfo(0, 0) {}
    CErrorInfo(int messageId, DWORD error);
    CErrorInfo(const CErrorInfo&) = default;
    CErrorInfo& operator=(const CErrorInfo&) = default;

    // Store a text, cut to its first kMaxText characters.
    void SetMessage(const std::wstring& text);
    void SetSystemText(const std::wstring& text);

    // Fills the record for a failure: the message is string 'messageId' with 'argument' put in
    // its "%s" (taken as it is when 'argument' is empty); a non-zero 'error' also brings the
    // system's text for it, a zero one leaves the system text as it was.
    void Set(int messageId, const std::wstring& argument, DWORD error);

    bool Succeeded() const { return m_nMessageId == 0; }

    static constexpr int kMaxText = 1023;

    int m_nMessageId;
    DWORD m_dwError;
    wchar_t m_szMessage[kMaxText + 1];
    wchar_t m_szSystemText[kMaxText + 1];
};

// The system's text for a Win32 error code, its first line only; without one, the string of
// the resource library with that number formatted with the code and its low 16 bits; else empty.
std::wstring GetSystemErrorText(DWORD code);

// A message box (OK) with the record's message, and below it the code in hexadecimal and the
// system's text when the record has a code.
int ShowErrorInfo(const CErrorInfo& info);

// A message box (OK) of string 'id' used as a printf-style format for the arguments ("%s" wide
// text: const wchar_t*, CString or std::wstring; "%d" integers). The text shown is cut to 1023
// characters.
int ShowMessageText(const CString& text);
template <typename... Args>
int MessageBoxById(UINT id, const Args&... args);

#include "common/ResStrings.h"

template <typename... Args>
int MessageBoxById(UINT id, const Args&... args)
{
    CString text = LoadResString(id);
    // Without arguments the text is shown as it is: a stray "%" in it reads nothing.
    if constexpr (sizeof...(Args) > 0) {
        CString format = text;
        text.Format(format.GetString(), args...);
    }
    return ShowMessageText(text);
}

/*
 * Fills error records and shows them in message boxes. Set loads the message string, puts the
 * argument in and, for a non-zero code, asks GetSystemErrorText for the wording; ShowErrorInfo
 * later joins the stored texts. Both texts go through CopyCut, which keeps them inside the
 * record's fixed arrays.
 */
#include "common/ErrorInfo.h"

#include "classlib/AfxMessageBox.h"
#include "common/ResStrings.h"

namespace {

void CopyCut(wchar_t (&target)[CErrorInfo::kMaxText + 1], const std::wstring& text)
{
    // A text of 2000 characters keeps 1023, and the zero lands at index 1023, the last element;
    // copy writes no terminator itself.
    size_t length = text.size() < static_cast<size_t>(CErrorInfo::kMaxText) ? text.size() : CErrorInfo::kMaxText;
    text.copy(target, length);
    target[length] = L'\0';
}

}  // namespace

CErrorInfo::CErrorInfo(int messageId, DWORD error) : m_nMessageId(messageId), m_dwError(error)
{
    m_szMessage[0] = L'\0';
    m_szSystemText[0] = L'\0';
}

void CErrorInfo::SetMessage(const std::wstring& text) { CopyCut(m_szMessage, text); }

void CErrorInfo::SetSystemText(const std::wstring& text) { CopyCut(m_szSystemText, text); }

void CErrorInfo::Set(int messageId, const std::wstring& argument, DWORD error)
{
    m_nMessageId = messageId;
    std::wstring text = LoadResStringW(static_cast<UINT>(messageId));
    if (!argument.empty()) {
        CString message;
        message.Format(text.c_str(), argument);
        text = message.str();
    }
    SetMessage(text);
    m_dwError = error;
    // After a zero code an older system text may remain, but ShowErrorInfo does not print it
    // because it tests m_dwError.
    if (error != 0)
        SetSystemText(GetSystemErrorText(error));
}

std::wstring GetSystemErrorText(DWORD code)
{
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // buffer, hence the cast; LocalFree must release it.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, code, 0,
                                  reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length != 0 && buffer != nullptr) {
        std::wstring text(buffer, length);
        LocalFree(buffer);
        size_t cr = text.find(L'\r');
        if (cr != std::wstring::npos)
            text.erase(cr);
        return text;
    }
    if (buffer != nullptr)
        LocalFree(buffer);
    // String ids are 16 bits: a larger code (an HRESULT) would name some unrelated string.
    if (code > 0xFFFF)
        return std::wstring();
    std::wstring format = LoadResStringW(code);
    if (format.empty())
        return format;
    CString text;
    text.Format(format.c_str(), code, code & 0xFFFF);
    return text.str();
}

int ShowErrorInfo(const CErrorInfo& info)
{
    CString text = info.m_szMessage;
    if (!text.IsEmpty())
        text += L"\n";
    // The code is in hexadecimal: 32 is shown as "20: " followed by its text.
    if (info.m_dwError != 0)
        text.AppendFormat(L"%x: %s", info.m_dwError, info.m_szSystemText);
    return AfxMessageBox(text, MB_OK);
}

int ShowMessageText(const CString& text)
{
    return AfxMessageBox(text.Left(CErrorInfo::kMaxText), MB_OK);
}

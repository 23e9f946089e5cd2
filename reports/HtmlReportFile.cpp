#include "reports/HtmlReportFile.h"

#include <shlobj.h>

#include <memory>

#include "common/ResStrings.h"
#include "res/resource.h"

namespace {

// The message 2007 for a file error, with the class library's description of it.
CErrorInfo FileError(const CFileException& error)
{
    wchar_t text[CErrorInfo::kMaxText + 1] = L"";
    error.GetErrorMessage(text, static_cast<UINT>(std::size(text)));
    CErrorInfo info;
    info.Set(IDS_ERR_REPORT_WRITE, text, 0);
    return info;
}

}  // namespace

CHtmlReportFile::~CHtmlReportFile()
{
    m_strText.Empty();
    if (m_file.m_hFile != CFile::hFileNull)
        m_file.Abort();
}

CErrorInfo CHtmlReportFile::LoadTemplate(UINT id, const CString& displayName, bool blankFirst)
{
    // By the library's own handle: the current resource module is the user-interface thread's
    // business, and logs are written on the synchronisation thread.
    const HMODULE library = GetResourceLibrary();
    CErrorInfo info;
    // A null module would make the system look in the program itself.
    if (library == nullptr) {
        info.Set(IDS_ERR_REPORT_TEMPLATE, displayName.str(), ERROR_MOD_NOT_FOUND);
        return info;
    }
    HRSRC resource = FindResourceW(library, MAKEINTRESOURCEW(id), RT_HTML);
    if (resource == nullptr) {
        info.Set(IDS_ERR_REPORT_TEMPLATE, displayName.str(), GetLastError());
        return info;
    }
    HGLOBAL loaded = LoadResource(library, resource);
    if (loaded == nullptr) {
        info.Set(IDS_ERR_REPORT_TEMPLATE, displayName.str(), GetLastError());
        return info;
    }
    const auto* text = static_cast<const wchar_t*>(LockResource(loaded));
    if (text == nullptr) {
        info.Set(IDS_ERR_REPORT_TEMPLATE, displayName.str(), GetLastError());
        return info;
    }
    const DWORD units = SizeofResource(library, resource) / sizeof(wchar_t);
    DWORD length = 0;
    while (length < units && text[length] != L'\0')
        ++length;
    m_strText.Append(text, static_cast<int>(length));
    if (blankFirst && !m_strText.IsEmpty())
        m_strText.SetAt(0, L' ');
    FreeResource(loaded);
    return info;
}

int CHtmlReportFile::ReplaceAll(const CString& placeholder, const CString& value)
{
    return m_strText.Replace(placeholder, value);
}

CErrorInfo CHtmlReportFile::ReplaceAllWritingOut(const CString& placeholder, const std::function<void()>& appendValue)
{
    const std::wstring& from = placeholder.str();
    if (from.empty())
        return CErrorInfo();
    std::wstring rest;
    rest.swap(m_strText.str());
    m_bWritingOut = true;
    m_errWriteOut = CErrorInfo();
    size_t pos = 0;
    for (size_t at = rest.find(from); at != std::wstring::npos; at = rest.find(from, pos)) {
        Append(CString(rest.substr(pos, at - pos)));
        pos = at + from.size();
        appendValue();
    }
    Append(CString(rest.substr(pos)));
    m_bWritingOut = false;
    if (!m_errWriteOut.Succeeded())
        m_strText.Empty();
    return m_errWriteOut;
}

void CHtmlReportFile::Append(const CString& text)
{
    if (m_bWritingOut && !m_errWriteOut.Succeeded())
        return;
    m_strText += text;
    if (m_bWritingOut && m_strText.GetLength() >= kWriteOutLength)
        m_errWriteOut = WriteText(false);
}

CErrorInfo CHtmlReportFile::SaveAs(const CString& path)
{
    const int slash = path.ReverseFind(L'\\');
    const CString folder = slash < 0 ? CString() : path.Left(slash);
    // Usually the folder exists already; a folder that cannot be made shows in the open below.
    if (!folder.IsEmpty())
        SHCreateDirectory(nullptr, folder);

    CFileException error;
    if (!m_file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone, &error))
        return FileError(error);
    return WriteText(true);
}

CErrorInfo CHtmlReportFile::Flush() { return WriteText(true); }

CErrorInfo CHtmlReportFile::WriteText(bool toDisk)
{
    try {
        m_file.Write(m_strText.GetString(), static_cast<UINT>(m_strText.GetLength() * sizeof(wchar_t)));
        if (toDisk)
            m_file.Flush();
    } catch (CFileException* e) {
        std::unique_ptr<CFileException, void (*)(CFileException*)> owned(e, [](CFileException* p) { p->Delete(); });
        m_strText.Empty();
        return FileError(*e);
    }
    m_strText.Empty();
    return CErrorInfo();
}

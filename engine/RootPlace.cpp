#include "engine/RootPlace.h"

#include <winternl.h>

#include <vector>

#include "common/PathHelpers.h"

namespace {

class COpenItem {
public:
    COpenItem(const std::wstring& path, DWORD flags)
        : m_h(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr)),
          m_dwError(m_h == INVALID_HANDLE_VALUE ? GetLastError() : 0)
    {
    }
    ~COpenItem()
    {
        if (m_h != INVALID_HANDLE_VALUE)
            CloseHandle(m_h);
    }
    COpenItem(const COpenItem&) = delete;
    COpenItem& operator=(const COpenItem&) = delete;

    HANDLE m_h;
    DWORD m_dwError;
};

std::wstring WithoutTrailingBackslash(std::wstring path)
{
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

// The path the system resolves an open item to; empty when it cannot tell.
std::wstring FinalPathOf(HANDLE h) { return WithoutTrailingBackslash(GetFinalPathOfHandle(h)); }

// The name of the open item in the system's own form. Wine's GetFinalPathNameByHandleW gives
// up on paths of more than about 260 characters; this one has no such limit.
std::wstring ObjectNameOf(HANDLE h, DWORD& error)
{
    std::vector<BYTE> buffer(sizeof(OBJECT_NAME_INFORMATION) + 65536 * sizeof(wchar_t));
    ULONG length = 0;
    const NTSTATUS status =
        NtQueryObject(h, ObjectNameInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &length);
    if (status < 0) {
        error = RtlNtStatusToDosError(status);
        return std::wstring();
    }
    const auto* info = reinterpret_cast<const OBJECT_NAME_INFORMATION*>(buffer.data());
    return WithoutTrailingBackslash(std::wstring(info->Name.Buffer, info->Name.Length / sizeof(wchar_t)));
}

}  // namespace

void CRootPlace::Resolve(const CString& root)
{
    m_strRoot = WithoutTrailingBackslash(AddLongPathPrefix(root).str());
    m_strFinal.clear();
    m_strObjectName.clear();
    // The root itself may be reached through a link: it is followed here. With its "\" kept, a
    // drive's root folder is opened rather than the volume.
    COpenItem item(m_strRoot + L'\\', 0);
    m_dwError = item.m_dwError;
    if (m_dwError != 0)
        return;
    m_strFinal = FinalPathOf(item.m_h);
    m_strObjectName = ObjectNameOf(item.m_h, m_dwError);
    if (m_strObjectName.empty() && m_dwError == 0)
        m_dwError = ERROR_INVALID_NAME;
}

DWORD CRootPlace::CheckItem(const std::wstring& relative, DWORD listed) const
{
    if (m_dwError != 0)
        return m_dwError;
    COpenItem item(PathOf(relative), FILE_FLAG_OPEN_REPARSE_POINT);
    if (item.m_dwError != 0)
        return item.m_dwError;
    if (listed == INVALID_FILE_ATTRIBUTES) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!GetFileInformationByHandleEx(item.m_h, FileAttributeTagInfo, &tag, sizeof tag))
            return GetLastError();
        listed = tag.FileAttributes;
    }
    if (listed & FILE_ATTRIBUTE_REPARSE_POINT)
        return ERROR_CANT_ACCESS_FILE;
    return CheckOpenItem(item.m_h, relative);
}

DWORD CRootPlace::CheckFolders(const std::wstring& relative) const
{
    if (m_dwError != 0)
        return m_dwError;
    // From the top down: below a link, the folders' attributes would be those of its target's.
    size_t end = 0;
    while (end != std::wstring::npos && end < relative.size()) {
        end = relative.find(L'\\', end + 1);
        const DWORD attributes = GetFileAttributesW(PathOf(relative.substr(0, end)).c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD error = GetLastError();
            return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error;
        }
        if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return ERROR_CANT_ACCESS_FILE;
    }
    return 0;
}

DWORD CRootPlace::CheckOpenItem(HANDLE h, const std::wstring& relative) const
{
    if (m_dwError != 0)
        return m_dwError;
    // Both names of the item are compared with the same form of the root's.
    if (!m_strFinal.empty()) {
        const std::wstring final = FinalPathOf(h);
        if (!final.empty())
            return SamePath(final, m_strFinal + relative) ? 0 : ERROR_CANT_ACCESS_FILE;
    }
    DWORD error = 0;
    const std::wstring name = ObjectNameOf(h, error);
    if (name.empty())
        return error ? error : ERROR_INVALID_NAME;
    return SamePath(name, m_strObjectName + relative) ? 0 : ERROR_CANT_ACCESS_FILE;
}

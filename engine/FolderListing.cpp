#include "engine/FolderListing.h"

PFN_FIND_FIRST_FILE g_pfnFindFirstFile = ::FindFirstFileW;
PFN_FIND_NEXT_FILE g_pfnFindNextFile = ::FindNextFileW;

CFindHandle::~CFindHandle()
{
    if (m_h != INVALID_HANDLE_VALUE)
        FindClose(m_h);
}

bool FindFirstEntry(const std::wstring& pattern, CFindHandle& handle, WIN32_FIND_DATAW& entry, bool& found,
                    DWORD& error)
{
    handle.m_h = g_pfnFindFirstFile(pattern.c_str(), &entry);
    found = handle.m_h != INVALID_HANDLE_VALUE;
    if (found)
        return true;
    error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) {
        const std::wstring folder = pattern.substr(0, pattern.size() - 1);  // without the "*"
        const DWORD attributes = GetFileAttributesW(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return true;
    }
    return false;
}

bool FindNextEntry(CFindHandle& handle, WIN32_FIND_DATAW& entry, DWORD& error)
{
    if (g_pfnFindNextFile(handle.m_h, &entry)) {
        error = 0;
        return true;
    }
    error = GetLastError();
    if (error == ERROR_NO_MORE_FILES)
        error = 0;
    else if (error == 0)
        error = ERROR_GEN_FAILURE;  // a failure that gives no reason is no end of the listing
    return false;
}

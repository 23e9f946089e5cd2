#pragma once
// Reading one folder's entries as the engine lists them: a search handle that closes itself,
// the first entry, and each next one, telling the listing's end from a listing that broke off.
#include <windows.h>

#include <string>

class CFindHandle {
public:
    CFindHandle() = default;
    ~CFindHandle();
    CFindHandle(const CFindHandle&) = delete;
    CFindHandle& operator=(const CFindHandle&) = delete;

    HANDLE m_h = INVALID_HANDLE_VALUE;
};

// FindFirstFileW on "<folder>\*". The root folder of a volume lists no "." or "..", so an
// empty one answers "file not found": that folder is listable all the same, only empty.
// Returns false with the error when the folder cannot be listed; 'found' tells whether
// 'entry' holds a first entry.
bool FindFirstEntry(const std::wstring& pattern, CFindHandle& handle, WIN32_FIND_DATAW& entry, bool& found,
                    DWORD& error);

// The next entry into 'entry'. False at the end of the listing with 'error' 0, or, when the
// listing broke off before its end (a share that went away, a device error), with the error:
// the entries seen so far are then not the whole folder.
bool FindNextEntry(CFindHandle& handle, WIN32_FIND_DATAW& entry, DWORD& error);

// The engine lists folders through these two; they are FindFirstFileW and FindNextFileW unless
// a test has put in its own, to make one folder's listing fail part-way as a dropped share
// would.
using PFN_FIND_FIRST_FILE = HANDLE(WINAPI*)(LPCWSTR pattern, LPWIN32_FIND_DATAW entry);
using PFN_FIND_NEXT_FILE = BOOL(WINAPI*)(HANDLE handle, LPWIN32_FIND_DATAW entry);
extern PFN_FIND_FIRST_FILE g_pfnFindFirstFile;
extern PFN_FIND_NEXT_FILE g_pfnFindNextFile;

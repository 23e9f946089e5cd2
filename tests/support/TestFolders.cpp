/*
 * Works out and prepares the folders tests run in, and clears them away. Unix paths from
 * environment variables are first turned into drive Z: paths, then created level by level. A
 * scratch folder is emptied before it is handed out, while the recycle bin folders are only
 * created if absent and keep their content.
 */
#include "tests/support/TestFolders.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>

namespace testsupport {
namespace {

std::wstring UnixToWindows(const char* unixPath)
{
    std::wstring w = L"Z:";
    for (const char* p = unixPath; *p; ++p)
        w += (*p == '/') ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*p));
    // Trailing separators go, but three characters stay so that the root remains "Z:\": "/tmp/t/"
    // gives "Z:\tmp\t" and "/" gives "Z:\".
    while (w.size() > 3 && w.back() == L'\\')
        w.pop_back();
    return w;
}

void CreatePath(const std::wstring& path)
{
    // CreateDirectoryW makes one level at a time, so each prefix is created in turn, starting
    // after the drive root: "Z:\a\b" makes "Z:\a", then "Z:\a\b". A level that already exists just
    // fails and is passed over.
    for (size_t i = 3; i <= path.size(); ++i)
        if (i == path.size() || path[i] == L'\\')
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
}

}  // namespace

std::wstring OutFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring s(path);
    return s.substr(0, s.find_last_of(L'\\'));
}

std::wstring NewScratchFolder(const std::wstring& hint)
{
    static std::atomic<unsigned> counter{0};
    std::wstring base;
    if (const char* scratch = std::getenv("QUORIL_TEST_SCRATCH"))
        base = UnixToWindows(scratch);
    else {
        wchar_t tmp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, tmp);
        base = tmp;
        if (!base.empty() && base.back() == L'\\')
            base.pop_back();
    }
    std::wstring folder = base + L"\\" + hint + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                          std::to_wstring(++counter);
    // Process ids are reused, so an earlier run may have left a folder of the same name.
    RemoveTree(folder);
    CreatePath(folder);
    return folder;
}

std::wstring TrashFilesFolder()
{
    std::wstring folder;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
        folder = UnixToWindows(xdg) + L"\\Trash";
    else if (const char* home = std::getenv("HOME"))
        folder = UnixToWindows(home) + L"\\.local\\share\\Trash";
    CreatePath(folder + L"\\files");
    CreatePath(folder + L"\\info");
    return folder + L"\\files";
}

void RemoveTree(const std::wstring& path)
{
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((path + L"\\*").c_str(), &fd);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = fd.cFileName;
            // Following these two entries would recurse into the same folder without end or climb
            // into its parent.
            if (name == L"." || name == L"..")
                continue;
            std::wstring child = path + L"\\" + name;
            SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(child);
            else
                DeleteFileW(child.c_str());
        } while (FindNextFileW(h, &fd));
        // The search handle is closed first, as an open one can keep the folder from being
        // removed.
        FindClose(h);
    }
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW(path.c_str());
}

}  // namespace testsupport

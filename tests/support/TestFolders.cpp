#include "tests/support/TestFolders.h"

#include "tests/support/HostSide.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <cwchar>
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

// The scratch base of this test program: the folder ctest gives, or the temporary folder.
std::wstring ScratchBase()
{
    if (const char* scratch = std::getenv("QUORIL_TEST_SCRATCH"))
        return UnixToWindows(scratch);
    wchar_t tmp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, tmp);
    std::wstring base = tmp;
    if (!base.empty() && base.back() == L'\\')
        base.pop_back();
    return base;
}

}  // namespace

std::wstring TestProgramPath()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::wstring OutFolder()
{
    const std::wstring s = TestProgramPath();
    return s.substr(0, s.find_last_of(L'\\'));
}

std::wstring NewScratchFolder(const std::wstring& hint)
{
    static std::atomic<unsigned> counter{0};
    const std::wstring base = ScratchBase();
    // Wine gives a program the same process id run after run: the start time of this process
    // keeps a folder of an earlier run, left behind by a killed one, from meeting this one.
    static const unsigned long long started = [] {
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        return (static_cast<unsigned long long>(now.dwHighDateTime) << 32 | now.dwLowDateTime) / 10000;
    }();
    wchar_t stamp[24] = {};
    swprintf(stamp, 24, L"%llx", started & 0xffffffffffULL);
    std::wstring folder = base + L"\\" + hint + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" + stamp +
                          L"-" + std::to_wstring(++counter);
    RemoveTree(folder);
    CreatePath(folder);
    return folder;
}

namespace {

std::wstring& PrivateDataHome()
{
    static std::wstring folder;
    return folder;
}

void RemovePrivateDataHome()
{
    if (!PrivateDataHome().empty())
        RemoveTree(PrivateDataHome());
}

}  // namespace

void UsePrivateRecycleBin()
{
    std::wstring& folder = PrivateDataHome();
    if (!folder.empty())
        return;
    // One per process: two runs of the same program side by side never share a bin.
    folder = ScratchBase() + L"\\xdg-" + std::to_wstring(GetCurrentProcessId());
    RemoveTree(folder);
    CreatePath(folder + L"\\Trash\\files");
    CreatePath(folder + L"\\Trash\\info");
    // Wine's shell reads XDG_DATA_HOME from the process environment at the first deletion to the
    // recycle bin; the programs this one starts inherit it.
    const std::string unix = HostPath(folder);
    if (!unix.empty()) {
        std::wstring wide(unix.size() + 1, L'\0');
        wide.resize(static_cast<size_t>(
            MultiByteToWideChar(CP_UTF8, 0, unix.c_str(), -1, wide.data(), static_cast<int>(wide.size()))));
        _wputenv_s(L"XDG_DATA_HOME", wide.c_str());
    }
    std::atexit(RemovePrivateDataHome);
}

std::wstring TrashFilesFolder()
{
    UsePrivateRecycleBin();
    return PrivateDataHome() + L"\\Trash\\files";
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

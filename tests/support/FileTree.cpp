#include "tests/support/FileTree.h"

#include <algorithm>

namespace testsupport {

FILETIME UtcFileTime(int year, int month, int day, int hour, int minute, int second)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    FILETIME ft{};
    SystemTimeToFileTime(&st, &ft);
    return ft;
}

TreeEntry File(const std::wstring& path, uint64_t size, FILETIME lastWrite, DWORD attributes, char fill)
{
    TreeEntry e;
    e.path = path;
    e.size = size;
    e.lastWrite = lastWrite;
    e.attributes = attributes;
    e.fill = fill;
    return e;
}

TreeEntry Folder(const std::wstring& path, DWORD attributes)
{
    TreeEntry e;
    e.path = path;
    e.folder = true;
    e.attributes = attributes;
    return e;
}

namespace {

void CreateParents(const std::wstring& path)
{
    // Starts at index 3 to skip a drive prefix such as C:\. For C:\a\b\f.txt this creates C:\a and
    // C:\a\b; the last part is created only when a backslash follows it. Folders that already
    // exist just make the call fail, which is harmless.
    for (size_t i = 3; i < path.size(); ++i)
        if (path[i] == L'\\')
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
}

void SetTime(const std::wstring& path, const FILETIME& ft, bool folder)
{
    if (ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0)
        return;
    // Windows opens a folder handle only with FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE h = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, folder ? FILE_FLAG_BACKUP_SEMANTICS : 0, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        SetFileTime(h, nullptr, nullptr, &ft);
        CloseHandle(h);
    }
}

void ReadInto(const std::wstring& root, const std::wstring& rel, std::vector<TreeEntry>& out)
{
    WIN32_FIND_DATAW fd;
    std::wstring dir = rel.empty() ? root : root + L"\\" + rel;
    HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..")
            continue;
        TreeEntry e;
        e.path = rel.empty() ? name : rel + L"\\" + name;
        e.folder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        e.size = (static_cast<uint64_t>(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
        e.lastWrite = fd.ftLastWriteTime;
        // The archive bit, which Windows sets on new files, is dropped here. A folder made with
        // attributes 0 comes back with FILE_ATTRIBUTE_DIRECTORY set.
        e.attributes = fd.dwFileAttributes &
                       (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY);
        out.push_back(e);
        if (e.folder)
            ReadInto(root, e.path, out);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
}

}  // namespace

void WriteFile(const std::wstring& path, uint64_t size, FILETIME lastWrite, DWORD attributes, char fill)
{
    CreateParents(path);
    // CREATE_ALWAYS fails on an existing file that is read-only, hidden or system, so those
    // attributes are cleared first. For a new file this call fails without effect.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    std::string chunk(64 * 1024, fill);
    // The bytes step from fill to fill + 22 and start over, so 'a' gives 'a' to 'w'. The same
    // chunk is written each time, so the pattern also restarts every 65536 bytes.
    for (size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>(fill + static_cast<char>(i % 23));
    uint64_t left = size;
    while (left > 0) {
        // A size of 150000 is written as 65536, 65536 and 18928 bytes.
        DWORD n = static_cast<DWORD>(std::min<uint64_t>(left, chunk.size()));
        DWORD written = 0;
        ::WriteFile(h, chunk.data(), n, &written, nullptr);
        left -= n;
    }
    CloseHandle(h);
    // The time is set after the last write, which would otherwise replace it.
    SetTime(path, lastWrite, false);
    if (attributes)
        SetFileAttributesW(path.c_str(), attributes);
}

void MakeTree(const std::wstring& root, const std::vector<TreeEntry>& entries)
{
    // The trailing backslash makes CreateParents create the root folder as well.
    CreateParents(root + L"\\");
    CreateDirectoryW(root.c_str(), nullptr);
    // Entries may come in any order, since each one creates its own parents. File attributes are
    // held back for the second pass.
    for (const TreeEntry& e : entries) {
        std::wstring full = root + L"\\" + e.path;
        if (e.folder) {
            CreateParents(full + L"\\");
            CreateDirectoryW(full.c_str(), nullptr);
        } else {
            WriteFile(full, e.size, e.lastWrite, 0, e.fill);
        }
    }
    // Folder times and attributes last: writing files into a folder changes its time.
    for (const TreeEntry& e : entries) {
        std::wstring full = root + L"\\" + e.path;
        if (e.folder)
            SetTime(full, e.lastWrite, true);
        if (e.attributes)
            SetFileAttributesW(full.c_str(), e.attributes | (e.folder ? FILE_ATTRIBUTE_DIRECTORY : 0));
    }
}

std::vector<TreeEntry> ReadTree(const std::wstring& root)
{
    std::vector<TreeEntry> out;
    ReadInto(root, L"", out);
    // Backslash takes part in the comparison as an ordinary character, so a, a\b and a.txt sort as
    // a, a.txt, a\b. A folder's content need not follow it directly.
    std::sort(out.begin(), out.end(), [](const TreeEntry& a, const TreeEntry& b) {
        return CompareStringOrdinal(a.path.c_str(), -1, b.path.c_str(), -1, TRUE) == CSTR_LESS_THAN;
    });
    return out;
}

std::string ReadFileBytes(const std::wstring& path)
{
    std::string data;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return data;
    char buf[65536];
    DWORD n = 0;
    // A successful read of zero bytes marks the end of the file.
    while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0)
        data.append(buf, n);
    CloseHandle(h);
    return data;
}

bool PathExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Unlike WriteFile above, this creates no parent folders and clears no attributes, so the folder
// must exist already. A write shorter than the input counts as failure.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    BOOL ok = ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size();
}

std::vector<std::wstring> FolderEntryNames(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW fd;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::wstring name = fd.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(h, &fd));
    FindClose(h);
    // Case matters in this order, unlike in ReadTree: "B" comes before "a".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::wstring> DescribeTree(const std::wstring& root)
{
    std::vector<std::wstring> out;
    for (const TreeEntry& e : ReadTree(root)) {
        const std::string bytes = e.folder ? std::string() : ReadFileBytes(root + L"\\" + e.path);
        out.push_back(e.path + L" " + std::to_wstring(e.size) + L" " + std::to_wstring(e.attributes) + L" " +
                      std::wstring(bytes.begin(), bytes.end()));
    }
    return out;
}

}  // namespace testsupport

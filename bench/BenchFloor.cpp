// The floor of the benchmark: what no folder-sync tool on this platform can go below.
//   BenchFloor list <left> <right>   lists both trees recursively and nothing else;
//   BenchFloor copy <left> <right>   lists both trees, creates the folders the right lacks and
//                                    copies with CopyFileW every left file the right lacks or
//                                    holds with another size or last-write time.
// Prints what it listed and did; exits 1 when a folder or a copy failed.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Entry {
    std::wstring path;  // relative, starting with "\"
    bool folder;
    uint64_t size;
    uint64_t lastWrite;
};

uint64_t Join(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

// Every entry below 'root' in the order the file system lists them, each folder's entries
// before the next entry of its parent.
void ListTree(const std::wstring& root, const std::wstring& relative, std::vector<Entry>& out, bool& failed)
{
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((root + relative + L"\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) {
        failed = true;
        return;
    }
    do {
        const wchar_t* name = data.cFileName;
        if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)))
            continue;
        std::wstring path = relative + L"\\" + name;
        const bool folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        out.push_back({path, folder, Join(data.nFileSizeHigh, data.nFileSizeLow),
                       Join(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)});
        if (folder)
            ListTree(root, path, out, failed);
    } while (FindNextFileW(h, &data));
    FindClose(h);
}

bool Failed(const wchar_t* what, const std::wstring& path)
{
    fwprintf(stderr, L"could not %ls %ls (error %lu)\n", what, path.c_str(), GetLastError());
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4 || (std::wstring(argv[1]) != L"list" && std::wstring(argv[1]) != L"copy")) {
        fwprintf(stderr, L"usage: BenchFloor list|copy <left> <right>\n");
        return 2;
    }
    const bool copy = std::wstring(argv[1]) == L"copy";
    const std::wstring left = argv[2], right = argv[3];
    std::vector<Entry> leftEntries, rightEntries;
    bool failed = false;
    ListTree(left, L"", leftEntries, failed);
    ListTree(right, L"", rightEntries, failed);
    size_t folders = 0, copies = 0;
    if (copy) {
        failed = false;  // an empty or missing right tree is what a first copy starts from
        std::unordered_map<std::wstring, const Entry*> onRight;
        onRight.reserve(rightEntries.size());
        for (const Entry& e : rightEntries)
            onRight.emplace(e.path, &e);
        for (const Entry& e : leftEntries) {
            auto it = onRight.find(e.path);
            if (e.folder) {
                if (it == onRight.end()) {
                    if (CreateDirectoryW((right + e.path).c_str(), nullptr))
                        ++folders;
                    else
                        failed = Failed(L"create", right + e.path);
                }
            } else if (it == onRight.end() || it->second->size != e.size || it->second->lastWrite != e.lastWrite) {
                if (CopyFileW((left + e.path).c_str(), (right + e.path).c_str(), FALSE))
                    ++copies;
                else
                    failed = Failed(L"copy to", right + e.path);
            }
        }
    }
    wprintf(L"listed %zu left and %zu right entries; created %zu folders, copied %zu files\n", leftEntries.size(),
            rightEntries.size(), folders, copies);
    return failed ? 1 : 0;
}

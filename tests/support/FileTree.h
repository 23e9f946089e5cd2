#pragma once
// Folder trees for tests, made in code with exact names, sizes, last-write times and
// attributes, and read back for comparison.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A file time from a UTC calendar time.
FILETIME UtcFileTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

struct TreeEntry {
    std::wstring path;          // relative to the tree's root, "\"-separated, no leading "\"
    bool folder = false;
    uint64_t size = 0;          // files only; the content is a pattern derived from path and fill
    FILETIME lastWrite{};       // zero means "leave as the system sets it"
    DWORD attributes = 0;       // extra attributes (FILE_ATTRIBUTE_READONLY, _HIDDEN, ...)
    char fill = 'a';            // varies the content of files of equal size
};

TreeEntry File(const std::wstring& path, uint64_t size, FILETIME lastWrite, DWORD attributes = 0,
               char fill = 'a');
TreeEntry Folder(const std::wstring& path, DWORD attributes = 0);

// Creates every entry below root (parents first); files are written, then their times and
// attributes set.
void MakeTree(const std::wstring& root, const std::vector<TreeEntry>& entries);

// Writes one file with a given size and fill, then sets its time and attributes.
void WriteFile(const std::wstring& path, uint64_t size, FILETIME lastWrite, DWORD attributes = 0,
               char fill = 'a');

// Reads the tree below root, sorted by path (case-insensitively); attributes keep only the
// read-only, hidden, system and directory bits.
std::vector<TreeEntry> ReadTree(const std::wstring& root);

// Each item below root as one line of text: its path, size, kept attributes (as ReadTree
// gives them) and content, sorted as ReadTree sorts; equal lists mean an unchanged tree.
std::vector<std::wstring> DescribeTree(const std::wstring& root);

// The whole content of a file (empty when it cannot be read).
std::string ReadFileBytes(const std::wstring& path);

bool PathExists(const std::wstring& path);

// Writes the bytes as the whole content of a file (created or truncated); false on failure.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

// The names of the entries right below a folder (not "." and ".."), spelled as the file system
// keeps them, sorted by code unit; empty when the folder cannot be listed.
std::vector<std::wstring> FolderEntryNames(const std::wstring& folder);

}  // namespace testsupport

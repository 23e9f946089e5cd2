#pragma once
// Paths: the extended-length prefix, the final path of an item and whether one folder lies in
// another, deleting one item, the file system of a volume, the program's per-user data folder
// and creating a folder with its parents.
#include <windows.h>

#include <string>

#include "classlib/AfxString.h"
#include "common/ErrorInfo.h"

// File-system kinds of GetFileSystemKind.
enum FILE_SYSTEM_KIND {
    fsUnknown = 0,
    fsNTFS = 1,
    fsFAT32 = 2,
    fsFAT16 = 3,
    fsFAT12 = 4,
    fsUDF = 5,
    fsCDFS = 6,
};

// \\?\D:\a gives D:\a, \\?\UNC\srv\sh gives \\srv\sh; other paths come back unchanged.
CString StripLongPathPrefix(const CString& path);
// D:\a gives \\?\D:\a, \\srv\sh\a gives \\?\UNC\srv\sh\a; a prefixed path comes back unchanged.
CString AddLongPathPrefix(const CString& path);

// The path the file system resolves a file or folder to, in the extended-length form: links and
// junctions on the way are followed, the letter case is the file system's, and two drive letters
// or a mapped path that reach the same folder give the same text. Empty when the item cannot be
// opened.
std::wstring GetFinalPath(const CString& path);
// The same for an item already open; empty when the system cannot tell.
std::wstring GetFinalPathOfHandle(HANDLE h);
// True when 'inner' is the folder 'outer' or lies inside it, both final paths; letters are
// compared without case.
bool FolderIsOrLiesInside(const std::wstring& inner, const std::wstring& outer);
// True when two paths of the same form are the same text, letters compared without case.
bool SamePath(const std::wstring& a, const std::wstring& b);

// Deletes one file (or folder) to the recycle bin or for good; a read-only item deleted for
// good loses its read-only attribute first. On failure *error (when given) gets the system's
// error code and the result is false.
bool DeleteFileOrFolder(const CString& path, bool toRecycleBin, DWORD* error, bool isFolder);

// The system error code for a result of SHFileOperationW other than 0: its own codes that
// only look like system ones become the nearest system code; every other result is one.
DWORD ShellOperationError(int result);

// The root of the volume that holds a path: D gives D:\, D:\data gives D:\, \\srv\sh\d gives
// \\srv\sh\.
CString GetVolumeRootPath(const CString& path);
// The FILE_SYSTEM_KIND of the volume that holds the path; fsUnknown when it cannot be read.
int GetFileSystemKind(const CString& path);
// The FILE_SYSTEM_KIND of a file-system name as a volume reports it (compared exactly).
int FileSystemKindFromName(const wchar_t* name);

// %APPDATA%\Ombrix\<product name> <major version>, without a trailing backslash.
std::wstring GetDataFolder();

// Creates the folder and every missing parent; an existing folder is success. A failure is
// message 2003 with the path and the shell's result.
CErrorInfo CreateFolderPath(const std::wstring& path);

#include "common/PathHelpers.h"

#include <shellapi.h>
#include <shlobj.h>

#include <memory>
#include <vector>

#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "res/resource.h"

namespace {

const wchar_t kLongPrefix[] = L"\\\\?\\";

bool HasLongPrefix(const CString& path) { return path.Left(4) == kLongPrefix; }

bool DeleteToRecycleBin(const CString& path, DWORD* error)
{
    CString bare = StripLongPathPrefix(path);
    // The source list of the shell ends in two zero characters.
    std::vector<wchar_t> from(static_cast<size_t>(bare.GetLength()) + 2, L'\0');
    bare.str().copy(from.data(), bare.str().size());
    SHFILEOPSTRUCTW op{};
    op.hwnd = nullptr;
    op.wFunc = FO_DELETE;
    op.pFrom = from.data();
    op.pTo = nullptr;
    op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO;
    // The shell gives its error as the result and leaves the thread's last error alone.
    const int result = SHFileOperationW(&op);
    if (result == 0 && !op.fAnyOperationsAborted)
        return true;
    if (error != nullptr)
        *error = result != 0 ? ShellOperationError(result) : ERROR_CANCELLED;
    return false;
}

bool DeleteForGood(const CString& path, DWORD* error, bool isFolder)
{
    auto remove = [&]() { return isFolder ? RemoveDirectoryW(path) : DeleteFileW(path); };
    if (remove())
        return true;
    DWORD failure = GetLastError();
    // Windows refuses to delete a read-only item with this code, so the attribute is cleared and
    // the deletion tried once more. Other failures are reported unchanged.
    if (failure == ERROR_ACCESS_DENIED) {
        DWORD attributes = GetFileAttributesW(path);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            failure = GetLastError();
        } else if (attributes & FILE_ATTRIBUTE_READONLY) {
            if (SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY) && remove())
                return true;
            failure = GetLastError();
        }
    }
    if (error != nullptr)
        *error = failure;
    return false;
}

}  // namespace

DWORD ShellOperationError(int result)
{
    // Codes the shell kept from its 16-bit days; they fall among the system's own numbers, whose
    // texts would then tell something else.
    struct Legacy {
        int result;
        DWORD error;
    };
    static const Legacy legacy[] = {
        {0x74, ERROR_ACCESS_DENIED},         // the root folder of a volume
        {0x75, ERROR_CANCELLED},             // the operation was cancelled
        {0x78, ERROR_ACCESS_DENIED},         // the source could not be reached
        {0x79, ERROR_FILENAME_EXCED_RANGE},  // the path is too deep
        {0x7C, ERROR_BAD_PATHNAME},          // the path is not valid
        {0x81, ERROR_FILENAME_EXCED_RANGE},  // the name is too long
        {0x86, ERROR_WRITE_PROTECT},         // the source is on a CD-ROM
        {0x87, ERROR_WRITE_PROTECT},         // on a DVD
        {0x88, ERROR_WRITE_PROTECT},         // on a writable CD
        {0xB7, ERROR_FILENAME_EXCED_RANGE},  // a path grew past MAX_PATH
        {0x402, ERROR_PATH_NOT_FOUND},       // "unknown", given for a path that is not there
    };
    for (const Legacy& l : legacy) {
        if (l.result == result)
            return l.error;
    }
    return static_cast<DWORD>(result);
}

CString StripLongPathPrefix(const CString& path)
{
    if (!HasLongPrefix(path))
        return path;
    // In "\\?\UNC\server\share" index 7 is the backslash before the server, so one more in front
    // gives "\\server\share".
    if (path.Mid(4, 3) == L"UNC")
        return L"\\" + path.Mid(7);
    return path.Mid(4);
}

CString AddLongPathPrefix(const CString& path)
{
    if (HasLongPrefix(path))
        return path;
    // Mid(1) drops one of the two leading backslashes: "\\server\share" becomes
    // "\\?\UNC\server\share".
    if (path.Left(2) == L"\\\\")
        return CString(kLongPrefix) + L"UNC" + path.Mid(1);
    return CString(kLongPrefix) + path;
}

std::wstring GetFinalPath(const CString& path)
{
    // No access is asked for, only the name: any item that can be listed can be opened so.
    HANDLE h = CreateFileW(AddLongPathPrefix(path), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::wstring();
    const std::unique_ptr<void, BOOL(WINAPI*)(HANDLE)> owned(h, ::CloseHandle);
    return GetFinalPathOfHandle(h);
}

std::wstring GetFinalPathOfHandle(HANDLE h)
{
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, resolved.data(), static_cast<DWORD>(resolved.size()), VOLUME_NAME_DOS);
    if (n >= resolved.size()) {
        resolved.resize(n);
        n = GetFinalPathNameByHandleW(h, resolved.data(), static_cast<DWORD>(resolved.size()), VOLUME_NAME_DOS);
    }
    resolved.resize(n < resolved.size() ? n : 0);
    return resolved;
}

bool FolderIsOrLiesInside(const std::wstring& inner, const std::wstring& outer)
{
    // A volume's root ends in "\"; no other folder does.
    auto length = [](const std::wstring& path) {
        size_t n = path.size();
        while (n > 0 && path[n - 1] == L'\\')
            --n;
        return n;
    };
    const size_t in = length(inner), out = length(outer);
    if (out == 0 || in < out || (in > out && inner[out] != L'\\'))
        return false;
    return CompareStringOrdinal(inner.c_str(), static_cast<int>(out), outer.c_str(), static_cast<int>(out), TRUE) ==
           CSTR_EQUAL;
}

bool SamePath(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool DeleteFileOrFolder(const CString& path, bool toRecycleBin, DWORD* error, bool isFolder)
{
    return toRecycleBin ? DeleteToRecycleBin(path, error) : DeleteForGood(path, error, isFolder);
}

CString GetVolumeRootPath(const CString& path)
{
    CString bare = StripLongPathPrefix(path);
    // A single character is taken as a drive letter: "C" gives "C:\".
    if (bare.GetLength() == 1)
        return bare + L":\\";
    if (bare.Left(2) == L"\\\\") {
        int serverEnd = bare.Find(L'\\', 2);
        if (serverEnd < 0)
            return L"\\";
        // For "\\server\share\dir" the server ends at index 8 and the share at 14, so the root is
        // the first 15 characters, "\\server\share\".
        int shareEnd = bare.Find(L'\\', serverEnd + 1);
        if (shareEnd < 0)
            return bare + L"\\";
        return bare.Left(shareEnd + 1);
    }
    int first = bare.Find(L'\\');
    if (first < 0)
        return bare + L"\\";
    return bare.Left(first + 1);
}

int GetFileSystemKind(const CString& path)
{
    CString root = GetVolumeRootPath(path);
    wchar_t name[MAX_PATH] = {};
    // If the call fails, name stays empty, matches no table entry and yields fsUnknown.
    GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, nullptr, name, MAX_PATH);
    return FileSystemKindFromName(name);
}

int FileSystemKindFromName(const wchar_t* name)
{
    struct Kind {
        const wchar_t* name;
        int kind;
    };
    static const Kind kinds[] = {{L"NTFS", fsNTFS}, {L"FAT32", fsFAT32}, {L"UDF", fsUDF},
                                 {L"CDFS", fsCDFS}, {L"FAT16", fsFAT16}, {L"FAT12", fsFAT12}};
    for (const Kind& k : kinds) {
        if (wcscmp(name, k.name) == 0)
            return k.kind;
    }
    return fsUnknown;
}

std::wstring GetDataFolder()
{
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData);
    std::wstring folder = appData;
    folder += L"\\Ombrix\\";
    folder += LoadProductString(false).str();
    folder += L" ";
    folder += FormatFileVersion(L"%d").str();
    return folder;
}

CErrorInfo CreateFolderPath(const std::wstring& path)
{
    CErrorInfo result(0, 0);
    // SHCreateDirectory also creates missing parent folders and returns its error code directly,
    // so GetLastError is not consulted. A folder that already exists counts as success.
    int created = SHCreateDirectory(nullptr, path.c_str());
    if (created != ERROR_SUCCESS && created != ERROR_ALREADY_EXISTS)
        result.Set(IDS_ERR_CREATE_FOLDER, path, static_cast<DWORD>(created));
    return result;
}

#include "engine/SafeFileCopy.h"

#include <atomic>
#include <cwchar>
#include <memory>
#include <vector>

PFN_SAFE_COPY_DATA g_pfnSafeCopyData = ::CopyFileW;

namespace {

std::atomic<unsigned> g_nextTempNumber{0};

using OwnedHandle = std::unique_ptr<void, BOOL(WINAPI*)(HANDLE)>;

// "~quoril-<process>-<number>.tmp", both in lower-case hexadecimal; IsSafeCopyTempName reads it.
std::wstring TempNameIn(const std::wstring& folder)
{
    wchar_t name[64];
    swprintf(name, 64, L"%ls%lx-%x.tmp", kSafeCopyTempPrefix, GetCurrentProcessId(), ++g_nextTempNumber);
    return folder + name;
}

// Reads 1 to 8 lower-case hexadecimal digits, as swprintf writes a 32-bit number.
bool ReadHex(const wchar_t*& p, DWORD& value)
{
    value = 0;
    int digits = 0;
    for (; (*p >= L'0' && *p <= L'9') || (*p >= L'a' && *p <= L'f'); ++p, ++digits) {
        if (digits == 8)
            return false;
        value = value * 16 + static_cast<DWORD>(*p <= L'9' ? *p - L'0' : *p - L'a' + 10);
    }
    return digits > 0;
}

bool MadeByAnotherRunningProcess(DWORD process)
{
    if (process == GetCurrentProcessId())
        return false;
    const OwnedHandle h(OpenProcess(SYNCHRONIZE, FALSE, process), ::CloseHandle);
    // A process that exists but is not ours to open is running all the same.
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    return WaitForSingleObject(h.get(), 0) == WAIT_TIMEOUT;
}

void RemoveTempFile(const std::wstring& path)
{
    // The copy gives the temporary file the source's attributes; a read-only one would refuse
    // to go.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
}

// Moves the file at 'from' onto the name 'to' in one step, as MoveFileExW does, through a handle
// of its own: the move looks the file up once, where MoveFileExW, under Wine, looks up and
// opens it again. Only the file itself is moved, never what a link at 'from' leads to.
bool RenameOnto(const std::wstring& from, const std::wstring& to, bool replace)
{
    HANDLE opened = CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    const OwnedHandle h(opened, ::CloseHandle);
    std::vector<BYTE> buffer(sizeof(FILE_RENAME_INFO) + to.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(to.size() * sizeof(wchar_t));
    wmemcpy(info->FileName, to.c_str(), to.size() + 1);
    return SetFileInformationByHandle(h.get(), FileRenameInfo, info, static_cast<DWORD>(buffer.size())) != FALSE;
}

bool IsExistsError(DWORD error) { return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS; }

}  // namespace

bool SafeCopyFile(const std::wstring& source, const std::wstring& target, bool overwrite, DWORD targetAttributes,
                  DWORD& error)
{
    const size_t slash = target.find_last_of(L'\\');
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);

    // A temporary name that is taken (left behind by a process that was killed, or someone
    // else's file) is never touched: the next number is tried.
    std::wstring temp;
    for (int attempt = 0;; ++attempt) {
        temp = TempNameIn(folder);
        if (g_pfnSafeCopyData(source.c_str(), temp.c_str(), TRUE))
            break;
        error = GetLastError();
        if (IsExistsError(error) && attempt < 100)
            continue;
        if (!IsExistsError(error))
            RemoveTempFile(temp);
        return false;
    }

    const DWORD cleared = targetAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    const bool clearAttributes = overwrite && cleared != targetAttributes;
    if (clearAttributes)
        SetFileAttributesW(target.c_str(), cleared ? cleared : FILE_ATTRIBUTE_NORMAL);

    if (RenameOnto(temp, target, overwrite))
        return true;

    error = GetLastError();
    // A rename onto a name that exists reports "already exists"; a copy that must not
    // overwrite reports it as CopyFileW does.
    if (!overwrite && error == ERROR_ALREADY_EXISTS)
        error = ERROR_FILE_EXISTS;
    if (clearAttributes)
        SetFileAttributesW(target.c_str(), targetAttributes);
    RemoveTempFile(temp);
    return false;
}

bool IsSafeCopyTempName(const wchar_t* name, DWORD* process)
{
    const size_t prefix = wcslen(kSafeCopyTempPrefix);
    if (wcsncmp(name, kSafeCopyTempPrefix, prefix) != 0)
        return false;
    const wchar_t* p = name + prefix;
    DWORD maker = 0, number = 0;
    if (!ReadHex(p, maker) || *p++ != L'-' || !ReadHex(p, number) || wcscmp(p, L".tmp") != 0)
        return false;
    if (process != nullptr)
        *process = maker;
    return true;
}

bool RemoveStaleSafeCopyTemp(const CRootPlace& root, const std::wstring& relative)
{
    const size_t slash = relative.find_last_of(L'\\');
    if (slash == std::wstring::npos)
        return false;
    DWORD maker = 0;
    if (!IsSafeCopyTempName(relative.c_str() + slash + 1, &maker) || MadeByAnotherRunningProcess(maker))
        return false;
    const std::wstring path = root.PathOf(relative);
    // Without sharing: a copy that still writes the file keeps it, and nobody opens it while it
    // is judged and deleted.
    HANDLE opened = CreateFileW(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    const OwnedHandle h(opened, ::CloseHandle);
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(h.get(), &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    // A link to a file elsewhere opens as that file under Wine: only where it lies tells.
    if (root.CheckOpenItem(h.get(), relative) != 0)
        return false;
    // The copy gives the file the source's attributes; a read-only file refuses to go.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
        FILE_BASIC_INFO basic{};
        basic.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        SetFileInformationByHandle(h.get(), FileBasicInfo, &basic, sizeof(basic));
    }
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    // The file goes when the handle is closed.
    return SetFileInformationByHandle(h.get(), FileDispositionInfo, &disposition, sizeof(disposition)) != FALSE;
}

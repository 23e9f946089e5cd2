#include "engine/SafeFileCopy.h"

#include <atomic>
#include <cwchar>

PFN_SAFE_COPY_DATA g_pfnSafeCopyData = ::CopyFileW;

namespace {

std::atomic<unsigned> g_nextTempNumber{0};

std::wstring TempNameIn(const std::wstring& folder)
{
    wchar_t name[64];
    swprintf(name, 64, L"%ls%lx-%x.tmp", kSafeCopyTempPrefix, GetCurrentProcessId(), ++g_nextTempNumber);
    return folder + name;
}

void RemoveTempFile(const std::wstring& path)
{
    // The copy gives the temporary file the source's attributes; a read-only one would refuse
    // to go.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(path.c_str());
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

    if (MoveFileExW(temp.c_str(), target.c_str(), overwrite ? MOVEFILE_REPLACE_EXISTING : 0))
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

/*
 * Finds the running program's path and formats the product version held in that file's version
 * resource; the version look-up uses the unquoted path.
 */
#include "common/ProgramFile.h"

#include <vector>

CString GetModulePath(bool quoted)
{
    wchar_t path[1024] = {};
    GetModuleFileNameW(nullptr, path, 1024);
    CString text = path;
    if (quoted)
        return L"\"" + text + L"\"";
    return text;
}

CString FormatFileVersion(LPCWSTR pattern)
{
    CString result;
    CString file = GetModulePath(false);
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(file, &handle);
    if (size == 0)
        return result;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(file, 0, size, block.data()))
        return result;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The block "\" is the fixed-size version record. The pointer returned leads into block, so
    // block has to outlive the reads below.
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || fixed == nullptr)
        return result;
    int major = HIWORD(fixed->dwProductVersionMS);
    int minor = LOWORD(fixed->dwProductVersionMS);
    int build = HIWORD(fixed->dwProductVersionLS);
    // The number of percent signs decides how many integers Format receives: "%d.%d" counts 2 and
    // gets major and minor. Each sign must therefore belong to a %d field.
    int fields = 0;
    for (const wchar_t* p = pattern; p != nullptr && *p != L'\0'; ++p) {
        if (*p == L'%')
            ++fields;
    }
    switch (fields) {
    case 1:
        result.Format(pattern, major);
        break;
    case 2:
        result.Format(pattern, major, minor);
        break;
    case 3:
        result.Format(pattern, major, minor, build);
        break;
    default:
        break;
    }
    return result;
}

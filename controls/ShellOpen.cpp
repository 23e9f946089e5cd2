#include "controls/ShellOpen.h"

#include <string>

#include "classlib/AfxSeams.h"

namespace
{
// The default value of a key under HKEY_CLASSES_ROOT; false when the key or value is missing.
bool ReadClassesRootDefault(const std::wstring& subKey, std::wstring& value)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return false;
    wchar_t buffer[1024] = {};
    DWORD cb = sizeof(buffer) - sizeof(wchar_t);
    DWORD type = 0;
    LSTATUS status = ::RegQueryValueExW(hKey, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &cb);
    ::RegCloseKey(hKey);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    buffer[cb / sizeof(wchar_t)] = L'\0';
    value = buffer;
    return true;
}
}  // namespace

CString MakeBrowserCommandLine(const CString& strCommand, LPCWSTR target)
{
    std::wstring command = static_cast<LPCWSTR>(strCommand);
    size_t cut = command.find(L"\"%1\"");
    if (cut == std::wstring::npos)
        cut = command.find(L"%1");
    if (cut != std::wstring::npos)
        command.erase(cut);
    command += L" \"";
    command += target;
    command += L"\"";
    return CString(command.c_str());
}

int OpenInShell(LPCWSTR target, int nShowCmd)
{
    AfxSystemCalls& calls = AfxGetSystemCalls();
    HINSTANCE hResult = calls.pfnShellExecuteW(nullptr, L"open", target, nullptr, nullptr, nShowCmd);
    auto result = static_cast<UINT_PTR>(reinterpret_cast<ULONG_PTR>(hResult));
    if (result > 32)
        return static_cast<int>(result);

    // A target with a double quote could close the quotes around it and add words of its own
    // to the browser's command line; such a target gets no fallback.
    if (target == nullptr || std::wstring(target).find(L'"') != std::wstring::npos)
        return static_cast<int>(result);

    std::wstring docClass;
    std::wstring command;
    if (!ReadClassesRootDefault(L".htm", docClass) || docClass.empty() ||
        !ReadClassesRootDefault(docClass + L"\\shell\\open\\command", command))
        return static_cast<int>(result);

    CString commandLine = MakeBrowserCommandLine(CString(command.c_str()), target);
    int cch = ::WideCharToMultiByte(CP_ACP, 0, commandLine, -1, nullptr, 0, nullptr, nullptr);
    std::string ansi(cch > 0 ? cch : 1, '\0');
    if (cch > 0)
        ::WideCharToMultiByte(CP_ACP, 0, commandLine, -1, ansi.data(), cch, nullptr, nullptr);
    return static_cast<int>(calls.pfnWinExec(ansi.c_str(), static_cast<UINT>(nShowCmd)));
}

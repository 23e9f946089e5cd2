#include "tests/support/ProgramRun.h"

#include "tests/support/TestFolders.h"

#include <map>
#include <vector>

namespace testsupport {
namespace {

// The current environment with APPDATA replaced, as a CreateProcessW block.
std::vector<wchar_t> EnvironmentWith(const std::wstring& appData)
{
    std::map<std::wstring, std::wstring, bool (*)(const std::wstring&, const std::wstring&)> vars(
        [](const std::wstring& a, const std::wstring& b) {
            return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
        });
    wchar_t* block = GetEnvironmentStringsW();
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
        std::wstring entry(p);
        size_t eq = entry.find(L'=', 1);
        if (eq != std::wstring::npos)
            vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    FreeEnvironmentStringsW(block);
    vars[L"APPDATA"] = appData;
    std::vector<wchar_t> out;
    for (const auto& [k, v] : vars) {
        std::wstring entry = k + L"=" + v;
        out.insert(out.end(), entry.begin(), entry.end());
        out.push_back(0);
    }
    out.push_back(0);
    return out;
}

}  // namespace

RunResult RunProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& appData,
                     DWORD timeoutMs)
{
    RunResult result;
    std::wstring exe = OutFolder() + L"\\" + program;
    std::wstring cmd = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    std::vector<wchar_t> cmdBuf(cmd.begin(), cmd.end());
    cmdBuf.push_back(0);
    std::vector<wchar_t> env;
    if (!appData.empty())
        env = EnvironmentWith(appData);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), cmdBuf.data(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                        env.empty() ? nullptr : env.data(), OutFolder().c_str(), &si, &pi))
        return result;
    result.started = true;
    if (WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_TIMEOUT) {
        result.timedOut = true;
        TerminateProcess(pi.hProcess, 0xDEAD);
        WaitForSingleObject(pi.hProcess, 10000);
    }
    GetExitCodeProcess(pi.hProcess, &result.exitCode);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return result;
}

std::wstring DataFolderFor(const std::wstring& appData)
{
    return appData + L"\\Ombrix\\Quoril 2";
}

}  // namespace testsupport

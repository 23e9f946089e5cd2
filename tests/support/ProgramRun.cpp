#include "tests/support/ProgramRun.h"

#include "tests/support/TestFolders.h"

#include <cstdio>
#include <map>
#include <vector>

namespace testsupport {
namespace {

// The current environment with APPDATA replaced, as a CreateProcessW block.
std::vector<wchar_t> EnvironmentWith(const std::wstring& appData)
{
    // Environment names ignore case, so a variable spelled AppData is replaced by the APPDATA
    // assignment below instead of being doubled. The map also yields the sorted order Windows
    // expects in an environment block.
    std::map<std::wstring, std::wstring, bool (*)(const std::wstring&, const std::wstring&)> vars(
        [](const std::wstring& a, const std::wstring& b) {
            return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
        });
    wchar_t* block = GetEnvironmentStringsW();
    for (const wchar_t* p = block; *p; p += wcslen(p) + 1) {
        std::wstring entry(p);
        // The search starts at index 1 because Windows keeps entries such as =C:=C:\work, whose
        // name is "=C:".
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
    // An extra null after the last entry's own null ends the block.
    out.push_back(0);
    return out;
}

struct Process {
    PROCESS_INFORMATION info{};
    bool started = false;
    DWORD startError = 0;
    ~Process()
    {
        if (info.hThread)
            CloseHandle(info.hThread);
        if (info.hProcess)
            CloseHandle(info.hProcess);
    }
};

bool StartProgramFile(const std::wstring& exe, const std::wstring& arguments, const std::wstring& appData,
                      const std::wstring& currentFolder, Process& process)
{
    std::wstring cmd = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    std::vector<wchar_t> env;
    if (!appData.empty())
        env = EnvironmentWith(appData);
    process.started = StartTestProcess(exe.c_str(), cmd, CREATE_UNICODE_ENVIRONMENT, env.empty() ? nullptr : env.data(),
                                       currentFolder.c_str(), process.info);
    if (!process.started)
        process.startError = GetLastError();
    return process.started;
}

bool StartProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& appData,
                  Process& process)
{
    return StartProgramFile(OutFolder() + L"\\" + program, arguments, appData, OutFolder(), process);
}

// Waits for the end of the process until the tick count 'deadline'; a process still running
// then is ended.
void AwaitEnd(Process& process, ULONGLONG deadline, RunResult& result)
{
    const ULONGLONG now = GetTickCount64();
    // The comparison keeps the unsigned subtraction from wrapping: deadline 5000 at tick 5200
    // gives a wait of 0.
    const DWORD wait = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    if (WaitForSingleObject(process.info.hProcess, wait) == WAIT_TIMEOUT) {
        result.timedOut = true;
        TerminateProcess(process.info.hProcess, 0xDEAD);
        // TerminateProcess returns before the process is gone, so the exit code is read after this
        // bounded wait.
        WaitForSingleObject(process.info.hProcess, 10000);
    }
    GetExitCodeProcess(process.info.hProcess, &result.exitCode);
}

struct WindowSearch {
    DWORD processId;
    const std::wstring* title;  // null: any title
    HWND found;
};

// Returning TRUE continues the enumeration and FALSE stops it at the first match. Hidden windows
// are passed over, and a given title must match exactly.
BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD processId = 0;
    GetWindowThreadProcessId(hwnd, &processId);
    if (processId != search->processId || !IsWindowVisible(hwnd))
        return TRUE;
    wchar_t title[256] = L"";
    GetWindowTextW(hwnd, title, 256);
    if (search->title != nullptr && *search->title != title)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

}  // namespace

RunResult RunProgramInteractively(const std::wstring& program, const std::wstring& arguments,
                                  const std::wstring& windowTitle, const std::function<void(HWND)>& whileOpen,
                                  const std::wstring& appData, DWORD timeoutMs)
{
    RunResult result;
    Process process;
    if (!StartProgram(program, arguments, appData, process)) {
        result.startError = process.startError;
        return result;
    }
    result.started = true;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    WindowSearch search{process.info.dwProcessId, &windowTitle, nullptr};
    while (GetTickCount64() < deadline) {
        EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || WaitForSingleObject(process.info.hProcess, 100) != WAIT_TIMEOUT)
            break;
    }
    if (search.found != nullptr) {
        result.windowShown = true;
        if (whileOpen)
            whileOpen(search.found);
        PostMessageW(search.found, WM_CLOSE, 0, 0);
    }
    AwaitEnd(process, deadline, result);
    return result;
}

RunResult RunProgramFile(const std::wstring& programPath, const std::wstring& arguments,
                         const std::wstring& currentFolder, const std::function<void(HWND)>& onWindow, DWORD timeoutMs)
{
    RunResult result;
    Process process;
    if (!StartProgramFile(programPath, arguments, L"", currentFolder, process)) {
        result.startError = process.startError;
        return result;
    }
    result.started = true;
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    WindowSearch search{process.info.dwProcessId, nullptr, nullptr};
    while (GetTickCount64() < deadline) {
        EnumWindows(&FindProcessWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || WaitForSingleObject(process.info.hProcess, 100) != WAIT_TIMEOUT)
            break;
    }
    if (search.found != nullptr) {
        result.windowShown = true;
        if (onWindow)
            onWindow(search.found);
    }
    AwaitEnd(process, deadline, result);
    return result;
}

RunResult RunProgram(const std::wstring& program, const std::wstring& arguments, const std::wstring& appData,
                     DWORD timeoutMs)
{
    RunResult result;
    Process process;
    if (!StartProgram(program, arguments, appData, process)) {
        result.startError = process.startError;
        return result;
    }
    result.started = true;
    AwaitEnd(process, GetTickCount64() + timeoutMs, result);
    return result;
}

bool StartTestProcess(const wchar_t* application, const std::wstring& commandLine, DWORD flags, void* environment,
                      const wchar_t* currentFolder, PROCESS_INFORMATION& process, const StartFailureReport& onFailure)
{
    const int kAttempts = 3;
    DWORD error = 0;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // CreateProcessW may write into the command line.
        std::vector<wchar_t> command(commandLine.begin(), commandLine.end());
        command.push_back(0);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        process = PROCESS_INFORMATION{};
        if (CreateProcessW(application, command.data(), nullptr, nullptr, FALSE, flags, environment, currentFolder, &si,
                           &process))
            return true;
        error = GetLastError();
        if (onFailure)
            onFailure(attempt, error);
        else
            std::fwprintf(stderr, L"start %d of %ls failed with error %lu\n", attempt, commandLine.c_str(), error);
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_BAD_EXE_FORMAT)
            break;
        if (attempt < kAttempts)
            Sleep(500);
    }
    process = PROCESS_INFORMATION{};
    SetLastError(error);
    return false;
}

void EndTestProcess(PROCESS_INFORMATION& process)
{
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    process = PROCESS_INFORMATION{};
}

std::wstring ChildTestCommand(const std::wstring& disabledTest, const std::wstring& options)
{
    return L"\"" + TestProgramPath() + L"\" --gtest_also_run_disabled_tests" + options +
           L" --gtest_filter=" + disabledTest;
}

std::wstring DataFolderFor(const std::wstring& appData)
{
    return appData + L"\\Ombrix\\Quoril 2";
}

HeldProcess::HeldProcess()
{
    const std::wstring self = TestProgramPath();
    StartTestProcess(self.c_str(), L"\"" + self + L"\" --gtest_list_tests", CREATE_SUSPENDED | CREATE_NO_WINDOW,
                     nullptr, nullptr, m_process);
}

HeldProcess::~HeldProcess()
{
    if (!Started())
        return;
    End();
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

void HeldProcess::End()
{
    if (!Started())
        return;
    TerminateProcess(m_process.hProcess, 1);
    WaitForSingleObject(m_process.hProcess, INFINITE);
}

}  // namespace testsupport

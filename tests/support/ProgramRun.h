#pragma once
// Starts a program of the build (normally Quoril.exe) the way a user or the Task Scheduler
// would, with a private application-data folder, and waits for it to end.
#include <windows.h>

#include <functional>
#include <string>

namespace testsupport {

struct RunResult {
    bool started = false;
    DWORD startError = 0;  // GetLastError of a start that failed
    bool timedOut = false;  // the program was still running after the timeout and was ended
    DWORD exitCode = 0;
    bool windowShown = false;  // an interactive run: its main window showed
};

// Runs OutFolder()\program with the given command-line arguments. When appData is not empty
// the child's APPDATA points there (so its data folder is appData\Ombrix\Quoril 2).
RunResult RunProgram(const std::wstring& program, const std::wstring& arguments,
                     const std::wstring& appData = L"", DWORD timeoutMs = 120000);

// An interactive start of the program: waits until the program shows a top-level window whose
// title is windowTitle, calls whileOpen with it, and closes it with WM_CLOSE as a user does; then
// waits for the program to end. A program that shows no such window, or does not end, is ended
// when timeoutMs has passed (timedOut); nothing waits longer.
RunResult RunProgramInteractively(const std::wstring& program, const std::wstring& arguments,
                                  const std::wstring& windowTitle, const std::function<void(HWND)>& whileOpen,
                                  const std::wstring& appData = L"", DWORD timeoutMs = 120000);

// Runs the program file at programPath (a full path, anywhere) with currentFolder as its current
// folder: waits until the program shows its first visible top-level window, whatever it is (a
// message box too), and calls onWindow with it, which has to make the program go on or end (answer
// the box, close the window); then waits for the program to end. A program that shows no window
// and does not end, or does not end after onWindow, is ended when timeoutMs has passed.
RunResult RunProgramFile(const std::wstring& programPath, const std::wstring& arguments,
                         const std::wstring& currentFolder, const std::function<void(HWND)>& onWindow,
                         DWORD timeoutMs = 60000);

// A process of the test's own: the test program started suspended, so that it does nothing. It
// runs until End(); after that its id names an ended process and, its handle being held until
// the object goes, is given to no other.
class HeldProcess {
public:
    HeldProcess();
    ~HeldProcess();
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;

    bool Started() const { return m_process.hProcess != nullptr; }
    DWORD Id() const { return m_process.dwProcessId; }
    void End();

private:
    PROCESS_INFORMATION m_process{};
};

// CreateProcessW for a test, tried again when it fails: under Wine a start among many others now
// and then fails with no cause of the test's (the child ends before it is running), and a start
// that failed ran nothing of the child's own. A program that is not there, or is no program, is
// tried once. Each failed attempt is told to onFailure (by default on stderr, with its error);
// after the last, false with GetLastError the last error.
using StartFailureReport = std::function<void(int attempt, DWORD error)>;
bool StartTestProcess(const wchar_t* application, const std::wstring& commandLine, DWORD flags, void* environment,
                      const wchar_t* currentFolder, PROCESS_INFORMATION& process,
                      const StartFailureReport& onFailure = {});

// Ends a process StartTestProcess started, waits until it has gone and lets its handles go.
void EndTestProcess(PROCESS_INFORMATION& process);

// A command line that starts the running test program again on one of its hidden tests
// ("Suite.DISABLED_Name"), as a child that does what a test needs of another process;
// 'options' are more GoogleTest options (" --gtest_..."), if any.
std::wstring ChildTestCommand(const std::wstring& disabledTest, const std::wstring& options = L"");

// The data folder the program uses for a given APPDATA.
std::wstring DataFolderFor(const std::wstring& appData);

}  // namespace testsupport

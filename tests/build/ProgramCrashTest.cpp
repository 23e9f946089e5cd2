// A test program that crashes ends at once, with Wine's report of the crash on its stderr, so that
// ctest sees the failure; it does not wait unseen behind a box until the test's timeout.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "tests/support/ProgramRun.h"

using namespace testsupport;

namespace {

// Ends the processes 'parent' started: the debugger that a crash starts waits behind its box
// after the crashed program has gone.
void EndChildrenOf(DWORD parent)
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ParentProcessID != parent)
            continue;
        if (HANDLE child = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID)) {
            TerminateProcess(child, 1);
            CloseHandle(child);
        }
    }
    CloseHandle(snapshot);
}

}  // namespace

// Run only as the child of the test below.
TEST(ProgramCrash, DISABLED_CrashesAtOnce)
{
    // What the crash report says goes nowhere: the parent test checks only how the program ends.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0,
                             nullptr);
    SetStdHandle(STD_OUTPUT_HANDLE, nul);
    SetStdHandle(STD_ERROR_HANDLE, nul);
    *static_cast<volatile int*>(nullptr) = 1;
}

TEST(ProgramCrash, EndsTheProgramWithoutABoxWaiting)
{
    const std::wstring command =
        ChildTestCommand(L"ProgramCrash.DISABLED_CrashesAtOnce", L" --gtest_catch_exceptions=0");
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(StartTestProcess(nullptr, command, CREATE_NO_WINDOW, nullptr, nullptr, process));
    const DWORD waited = WaitForSingleObject(process.hProcess, 60000);
    EXPECT_EQ(waited, WAIT_OBJECT_0) << "the crashed program still runs after a minute";
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    if (waited != WAIT_OBJECT_0) {
        EndChildrenOf(process.dwProcessId);
    } else {
        EXPECT_NE(exitCode, 0u);
    }
    EndTestProcess(process);
}

// The start of a program from a test: one that failed for a passing cause is made again, and one
// that can never start is not waited on.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/FileTree.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolders.h"

using namespace testsupport;

TEST(ProcessStart, AStartThatFailedIsMadeAgainOnceTheCauseHasGone)
{
    const std::wstring folder = NewScratchFolder(L"start");
    const std::wstring program = folder + L"\\held.exe";
    ASSERT_TRUE(CopyFileW(TestProgramPath().c_str(), program.c_str(), TRUE));
    // Held without sharing, the program file cannot be opened to start it.
    HANDLE held = CreateFileW(program.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    std::vector<DWORD> failures;
    PROCESS_INFORMATION process{};
    const bool started = StartTestProcess(program.c_str(), L"\"" + program + L"\" --gtest_list_tests",
                                          CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, process,
                                          [&](int, DWORD error) {
                                              failures.push_back(error);
                                              CloseHandle(held);
                                              held = nullptr;
                                          });
    if (held != nullptr)
        CloseHandle(held);
    EXPECT_TRUE(started);
    EXPECT_EQ(failures, std::vector<DWORD>{ERROR_SHARING_VIOLATION});
    if (started) {
        EXPECT_NE(process.hProcess, nullptr);
        EndTestProcess(process);
    }
    RemoveTree(folder);
}

struct NeverStartsCase {
    const char* name;
    const wchar_t* file;      // made in the scratch folder; null: nothing is made
    const char* content;
    DWORD error;
};

class NeverStarts : public testing::TestWithParam<NeverStartsCase> {};

TEST_P(NeverStarts, IsTriedOnceAndTellsWhy)
{
    const NeverStartsCase& c = GetParam();
    const std::wstring folder = NewScratchFolder(L"never");
    const std::wstring program = folder + L"\\" + (c.file != nullptr ? c.file : L"absent.exe");
    if (c.file != nullptr) {
        ASSERT_TRUE(WriteFileBytes(program, c.content));
    }

    std::vector<DWORD> failures;
    PROCESS_INFORMATION process{};
    const bool started = StartTestProcess(program.c_str(), L"\"" + program + L"\"", CREATE_SUSPENDED | CREATE_NO_WINDOW,
                                          nullptr, nullptr, process,
                                          [&](int, DWORD error) { failures.push_back(error); });
    const DWORD lastError = GetLastError();
    EXPECT_FALSE(started);
    EXPECT_EQ(lastError, c.error);
    EXPECT_EQ(failures, std::vector<DWORD>{c.error});
    EXPECT_EQ(process.hProcess, nullptr);
    if (started)
        EndTestProcess(process);
    RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(Programs, NeverStarts,
                         testing::Values(NeverStartsCase{"NotThere", nullptr, "", ERROR_FILE_NOT_FOUND},
                                         NeverStartsCase{"NoProgram", L"text.exe", "plain text, no program",
                                                         ERROR_BAD_EXE_FORMAT}),
                         [](const testing::TestParamInfo<NeverStartsCase>& info) { return info.param.name; });

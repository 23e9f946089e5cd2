// The two product files: the program starts under Wine and finds its resource library beside
// it, and its version resource carries the product's version.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "res/resource.h"
#include "tests/support/FileTree.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolders.h"

using namespace testsupport;

TEST(ProgramFiles, ProgramAndResourceLibraryLieSideBySide)
{
    EXPECT_TRUE(PathExists(OutFolder() + L"\\Quoril.exe"));
    EXPECT_TRUE(PathExists(OutFolder() + L"\\resEn.dll"));
}

TEST(ProgramFiles, ResourceLibraryLoadsAsResourcesAndHoldsTheProductName)
{
    HMODULE res = LoadLibraryExW((OutFolder() + L"\\resEn.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr);
    wchar_t text[64] = {};
    EXPECT_GT(LoadStringW(res, IDS_PRODUCT_NAME, text, 64), 0);
    EXPECT_STREQ(text, L"Quoril");
    FreeLibrary(res);
}

struct VersionCase {
    const wchar_t* field;
    const wchar_t* value;
};

class ProgramVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(ProgramVersion, VersionResourceField)
{
    std::wstring exe = OutFolder() + L"\\Quoril.exe";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    if (std::wstring(GetParam().field) == L"fixed") {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT len = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
        EXPECT_EQ(fixed->dwProductVersionMS, (2u << 16) | 0u);
        EXPECT_EQ(fixed->dwProductVersionLS, (4266u << 16) | 0u);
        EXPECT_EQ(fixed->dwFileVersionMS, (2u << 16) | 0u);
        EXPECT_EQ(fixed->dwFileVersionLS, (4266u << 16) | 0u);
        return;
    }
    std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + GetParam().field;
    wchar_t* value = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &len));
    EXPECT_STREQ(value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Fields, ProgramVersion,
                         testing::Values(VersionCase{L"fixed", L""}, VersionCase{L"ProductVersion", L"2.0.4266.0"},
                                         VersionCase{L"FileVersion", L"2.0.4266.0"},
                                         VersionCase{L"ProductName", L"Quoril"},
                                         VersionCase{L"CompanyName", L"Ombrix"}));

TEST(ProgramStart, StartsUnderWineAndEndsWithoutAWindowForAnUnknownJob)
{
    std::wstring appData = NewScratchFolder(L"appdata");
    RunResult run = RunProgram(L"Quoril.exe", L"-j \"No such job\"", appData, 60000);
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1u) << "the exit code of a job that could not be loaded";
    RemoveTree(appData);
}

// A copy writes its data under a temporary name of its own first. A run killed during a copy
// leaves that file behind: it is never taken for the user's file (a two-way run would copy the
// part to the other side), and the next synchronisation removes it, unless a copy of another
// running process may still be writing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <ostream>
#include <string>
#include <vector>

#include "engine/SafeFileCopy.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/SymbolicLinks.h"

using namespace enginetest;
using testsupport::File;
using testsupport::Folder;

namespace {

const FILETIME kOld = At(2021, 4, 1, 9, 0, 0);

std::wstring TempName(DWORD process, unsigned number)
{
    wchar_t name[64];
    swprintf(name, 64, L"~quoril-%lx-%x.tmp", process, number);
    return name;
}

enum class Maker { EndedProcess, ThisProcess, RunningProcess };

struct LeftoverCase {
    const char* name;
    bool onLeft;
    Maker maker;
    bool heldOpen;   // by another program, without sharing
    DWORD attributes;
    bool removed;
};

std::ostream& operator<<(std::ostream& out, const LeftoverCase& c) { return out << c.name; }

class LeftoverTempFile : public EngineFixture, public testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverTempFile, IsNeverListedAndRemovedOnceNoCopyCanFinishIt)
{
    const LeftoverCase& c = GetParam();
    testsupport::HeldProcess other;
    ASSERT_TRUE(other.Started());
    if (c.maker == Maker::EndedProcess)
        other.End();
    const DWORD process = c.maker == Maker::ThisProcess ? GetCurrentProcessId() : other.Id();
    const std::wstring root = c.onLeft ? m_left : m_right;
    const std::wstring leftover = root + L"\\Data\\" + TempName(process, 3);
    MakeLeft({File(L"a.txt", 4, kOld), Folder(L"Data")});
    MakeRight({Folder(L"Data")});
    testsupport::WriteFile(leftover, 10, kOld, c.attributes, 'p');
    m_job.m_nMethod = smTwoWayNewerWins;

    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(Rows(*m_engine), (std::vector<RowView>{{L"\\a.txt", false, csLeftOnly, saCopyToRight},
                                                     {L"\\Data", true, csSame, saNone}}));
    EXPECT_EQ(m_engine->m_nLeftFiles + m_engine->m_nRightFiles, 1) << "the temporary file is not counted";

    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.heldOpen) {
        held = CreateFileW(leftover.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    RunSynchronize();
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);

    EXPECT_EQ(testsupport::PathExists(leftover), !c.removed);
    const std::wstring otherSide = (c.onLeft ? m_right : m_left) + L"\\Data";
    EXPECT_EQ(testsupport::FolderEntryNames(otherSide), std::vector<std::wstring>{}) << "nothing of it is copied";
    EXPECT_EQ(m_engine->m_nFailedFileOps, 0);
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronizedUnattended);
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, LeftoverTempFile,
    testing::Values(LeftoverCase{"OfAnEndedProcessOnTheRight", false, Maker::EndedProcess, false, 0, true},
                    LeftoverCase{"OfAnEndedProcessOnTheLeft", true, Maker::EndedProcess, false, 0, true},
                    LeftoverCase{"OfThisProcess", false, Maker::ThisProcess, false, 0, true},
                    LeftoverCase{"ReadOnly", false, Maker::EndedProcess, false, FILE_ATTRIBUTE_READONLY, true},
                    LeftoverCase{"OfARunningProcess", false, Maker::RunningProcess, false, 0, false},
                    LeftoverCase{"HeldOpenByAnotherProgram", false, Maker::EndedProcess, true, 0, false}),
    [](const testing::TestParamInfo<LeftoverCase>& info) { return std::string(info.param.name); });

// Only names of exactly the copies' own form are theirs; every other name is the user's file.
TEST_F(EngineFixture, NamesOnlyLikeATemporaryFileAreTheUsersFiles)
{
    // Distinct also without case.
    const std::vector<std::wstring> names = {L"~quoril-1f-2.tmp.part", L"~quoril-1f.tmp",     L"~quoril-1F-4.tmp",
                                             L"~quoril-123456789-2.tmp", L"x~quoril-1f-2.tmp", L"~quoril-1f-5.TMP",
                                             L"~quoril--2.tmp"};
    for (const std::wstring& name : names)
        testsupport::WriteFile(m_right + L"\\" + name, 5, kOld);
    // A folder of that form is not a copy's either.
    MakeRight({Folder(L"~quoril-1f-6.tmp"), File(L"~quoril-1f-6.tmp\\inside.txt", 3, kOld)});
    m_job.m_nMethod = smTwoWayCopyMissing;
    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(m_engine->m_nRightFiles, static_cast<int>(names.size()) + 1);
    for (const std::wstring& name : names)
        EXPECT_NE(FindRow(*m_engine, L"\\" + name), nullptr) << testing::PrintToString(name);
    EXPECT_NE(FindRow(*m_engine, L"\\~quoril-1f-6.tmp\\inside.txt"), nullptr);
    RunSynchronize();
    for (const std::wstring& name : names)
        EXPECT_TRUE(testsupport::PathExists(m_left + L"\\" + name)) << testing::PrintToString(name);
}

// A folder that only the leftover holds is empty once the leftover is gone: a mirror removes it,
// however deep it lies.
struct LeftoverFolderCase {
    const char* name;
    std::wstring folder;  // below the right root
};

std::ostream& operator<<(std::ostream& out, const LeftoverFolderCase& c) { return out << c.name; }

class LeftoverFolder : public EngineFixture, public testing::WithParamInterface<LeftoverFolderCase> {};

TEST_P(LeftoverFolder, HoldingOnlyALeftoverIsRemovedByAMirror)
{
    const LeftoverFolderCase& c = GetParam();
    testsupport::HeldProcess ended;
    ASSERT_TRUE(ended.Started());
    ended.End();
    const std::wstring right = L"\\\\?\\" + m_right;
    MakeLeft({File(L"a.txt", 4, kOld)});
    testsupport::MakeTree(right, {File(L"a.txt", 4, kOld), Folder(c.folder)});
    testsupport::WriteFile(right + L"\\" + c.folder + L"\\" + TempName(ended.Id(), 1), 7, kOld);
    m_job.m_nMethod = smLeftToRightMirror;
    ASSERT_TRUE(RunCompare());
    RunSynchronize();
    const int removed = static_cast<int>(std::count(c.folder.begin(), c.folder.end(), L'\\')) + 1;
    EXPECT_EQ(m_engine->m_nRemovedFoldersRight, removed);
    EXPECT_EQ(m_engine->m_nFailedFolderOps, 0);
    EXPECT_FALSE(testsupport::PathExists(right + L"\\" + c.folder.substr(0, c.folder.find(L'\\'))));
}

INSTANTIATE_TEST_SUITE_P(
    Depths, LeftoverFolder,
    testing::Values(LeftoverFolderCase{"JustBelowTheRoot", L"Gone"},
                    // Past the classic limit of 260 characters, where a path alone no longer tells
                    // under Wine whether the file lies where it says.
                    LeftoverFolderCase{"PastTheClassicLimit", L"Gone\\" + std::wstring(120, L'd') + L"\\" +
                                                                  std::wstring(120, L'e')}),
    [](const testing::TestParamInfo<LeftoverFolderCase>& info) { return std::string(info.param.name); });

// A link of that name to a file elsewhere is not a leftover: nothing is deleted through it.
TEST_F(EngineFixture, LinkNamedLikeALeftoverDeletesNothing)
{
    testsupport::HeldProcess ended;
    ASSERT_TRUE(ended.Started());
    ended.End();
    const std::wstring outside = m_folder + L"\\outside.txt";
    testsupport::WriteFile(outside, 9, kOld, 0, 'o');
    const std::wstring link = m_right + L"\\" + TempName(ended.Id(), 1);
    testsupport::ScopedSymbolicLinks links;
    ASSERT_TRUE(links.Make(link, outside, false));
    m_job.m_nMethod = smLeftToRightMirror;
    ASSERT_TRUE(RunCompare());
    RunSynchronize();
    EXPECT_EQ(testsupport::ReadFileBytes(outside).size(), 9u) << "the file outside the job's folders is kept";
}

}  // namespace

// A folder that one side cannot list says nothing of what it holds. The other side's items
// below it must not be taken for items missing there: a mirror would delete its copies, a
// two-way run would copy blindly into a folder it cannot see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"

using namespace enginetest;
using testsupport::File;
using testsupport::Folder;

namespace {

struct UnlistedCase {
    int method;
    bool lockLeft;  // the left "Data" cannot be listed; else the right one
};

std::ostream& operator<<(std::ostream& out, const UnlistedCase& c)
{
    return out << "method " << c.method << (c.lockLeft ? ", left locked" : ", right locked");
}

class UnlistedFolder : public EngineFixture, public testing::WithParamInterface<UnlistedCase> {};

}  // namespace

TEST_P(UnlistedFolder, ItemsBelowItPlanNothingAndStayOnDisk)
{
    const UnlistedCase c = GetParam();
    const FILETIME t = At(2021, 6, 1);
    // Both sides hold Data; the side that stays listable has files and a sub-folder in it.
    const std::vector<testsupport::TreeEntry> full = {Folder(L"Data"), File(L"Data\\keep.txt", 10, t),
                                                      Folder(L"Data\\Sub"), File(L"Data\\Sub\\deep.txt", 20, t),
                                                      File(L"top.txt", 5, t)};
    const std::vector<testsupport::TreeEntry> bare = {Folder(L"Data"), File(L"Data\\hidden-by-lock.txt", 7, t)};
    MakeLeft(c.lockLeft ? bare : full);
    MakeRight(c.lockLeft ? full : bare);
    const std::wstring lockedPath = (c.lockLeft ? m_left : m_right) + L"\\Data";
    const std::wstring listedRoot = c.lockLeft ? m_right : m_left;

    m_job.m_nMethod = c.method;
    HANDLE lock = CreateFileW(lockedPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                              nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const bool compared = RunCompare();
    ASSERT_TRUE(compared);
    EXPECT_EQ(m_engine->m_nSkippedFolders, 1);

    for (const auto& row : m_engine->m_arrRows) {
        const std::wstring& path = row->m_left.m_strPath.IsEmpty() ? row->m_right.m_strPath.str() : row->m_left.m_strPath.str();
        if (path.rfind(L"\\Data\\", 0) == 0) {
            EXPECT_EQ(row->m_nAction, saNone) << "row " << std::string(path.begin(), path.end());
        }
    }
    RunSynchronize();
    CloseHandle(lock);

    for (const wchar_t* item : {L"\\Data\\keep.txt", L"\\Data\\Sub\\deep.txt"})
        EXPECT_TRUE(testsupport::PathExists(listedRoot + item)) << "still there";
    EXPECT_TRUE(testsupport::PathExists(lockedPath + L"\\hidden-by-lock.txt"));
    EXPECT_EQ(m_engine->m_nFailedFileOps, 0) << "nothing was tried below the folder";
}

INSTANTIATE_TEST_SUITE_P(EveryMethodEitherSide, UnlistedFolder,
                         testing::Values(UnlistedCase{0, true}, UnlistedCase{1, true}, UnlistedCase{4, true},
                                         UnlistedCase{5, true}, UnlistedCase{6, true}, UnlistedCase{7, true},
                                         UnlistedCase{8, true}, UnlistedCase{0, false}, UnlistedCase{2, false},
                                         UnlistedCase{3, false}, UnlistedCase{6, false}, UnlistedCase{7, false},
                                         UnlistedCase{8, false}));

// The folder rows themselves and everything outside the unlisted folder are planned as usual.
TEST_F(EngineFixture, FoldersBesideAnUnlistedOneArePlannedAsUsual)
{
    const FILETIME t = At(2021, 6, 1);
    MakeLeft({Folder(L"Data"), File(L"top.txt", 5, t), Folder(L"Other"), File(L"Other\\o.txt", 3, t)});
    MakeRight({Folder(L"Data"), File(L"Data\\r.txt", 4, t)});
    m_job.m_nMethod = smLeftToRightMirror;
    HANDLE lock = CreateFileW((m_left + L"\\Data").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    const bool compared = RunCompare();
    CloseHandle(lock);
    ASSERT_TRUE(compared);
    EXPECT_EQ(Rows(*m_engine), (std::vector<RowView>{{L"\\top.txt", false, csLeftOnly, saCopyToRight},
                                                     {L"\\Data", true, csSame, saNone},
                                                     {L"\\Data\\r.txt", false, csRightOnly, saNone},
                                                     {L"\\Other", true, csLeftOnly, saCreateFolderRight},
                                                     {L"\\Other\\o.txt", false, csLeftOnly, saCopyToRight}}));
}

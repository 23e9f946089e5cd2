// A folder that one side cannot list says nothing of what it holds. The other side's items
// below it must not be taken for items missing there: a mirror would delete its copies, a
// two-way run would copy blindly into a folder it cannot see.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/FolderListing.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/CaseNames.h"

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

// A listing that breaks off part-way (a share that went away, a device error) has not shown the
// whole folder: the folder counts as one that could not be listed, so that what the listing did
// not reach is not taken for missing.
namespace {

// Ends the listing of one folder after its first few entries with an error, as a listing that
// breaks off there would; the entries before have been read. The folder is told by its search
// pattern, its listing by the handle its first entry came with.
class ListingBreak {
public:
    ListingBreak(const std::wstring& pattern, int entries, DWORD error)
        : m_pfnFirst(g_pfnFindFirstFile), m_pfnNext(g_pfnFindNextFile)
    {
        s_pattern = pattern;
        s_entries = entries;
        s_error = error;
        s_handle = INVALID_HANDLE_VALUE;
        g_pfnFindFirstFile = FindFirst;
        g_pfnFindNextFile = FindNext;
    }
    ~ListingBreak()
    {
        g_pfnFindFirstFile = m_pfnFirst;
        g_pfnFindNextFile = m_pfnNext;
    }
    ListingBreak(const ListingBreak&) = delete;
    ListingBreak& operator=(const ListingBreak&) = delete;

private:
    static HANDLE WINAPI FindFirst(LPCWSTR pattern, LPWIN32_FIND_DATAW entry)
    {
        HANDLE handle = FindFirstFileW(pattern, entry);
        // A handle value comes back once its listing is closed: only the newest listing of
        // the folder is the one to break.
        if (handle != INVALID_HANDLE_VALUE && s_pattern == pattern) {
            s_handle = handle;
            s_read = 1;
        } else if (handle == s_handle) {
            s_handle = INVALID_HANDLE_VALUE;
        }
        return handle;
    }
    static BOOL WINAPI FindNext(HANDLE handle, LPWIN32_FIND_DATAW entry)
    {
        if (handle == s_handle && s_read == s_entries) {
            s_handle = INVALID_HANDLE_VALUE;
            SetLastError(s_error);
            return FALSE;
        }
        ++s_read;
        return FindNextFileW(handle, entry);
    }
    static inline std::wstring s_pattern;
    static inline int s_entries = 0;
    static inline DWORD s_error = 0;
    static inline HANDLE s_handle = INVALID_HANDLE_VALUE;
    static inline int s_read = 0;
    PFN_FIND_FIRST_FILE m_pfnFirst;
    PFN_FIND_NEXT_FILE m_pfnNext;
};

struct BreakCase {
    const char* what;
    int method;
    bool breakLeft;        // the left listing breaks off; else the right one
    const wchar_t* folder;  // where it breaks, relative to the root; "" for the root itself
    DWORD error;
};

void PrintTo(const BreakCase& c, std::ostream* out) { *out << c.what; }

class BrokenListing : public EngineFixture, public testing::WithParamInterface<BreakCase> {};

}  // namespace

TEST_P(BrokenListing, FolderCountsAsNotListedAndNothingBelowItChanges)
{
    const BreakCase c = GetParam();
    const FILETIME t = At(2021, 6, 1);
    const std::wstring folder = c.folder;
    const std::wstring prefix = folder.empty() ? L"" : folder + L"\\";
    // The same eight files on both sides; the side that lists in full also holds one of its own.
    std::vector<testsupport::TreeEntry> same;
    for (size_t end = folder.find(L'\\'); !folder.empty(); end = folder.find(L'\\', end + 1)) {
        same.push_back(Folder(folder.substr(0, end)));
        if (end == std::wstring::npos)
            break;
    }
    for (int i = 0; i < 8; ++i)
        same.push_back(File(prefix + L"file" + std::to_wstring(i) + L".txt", 10 + i, t));
    std::vector<testsupport::TreeEntry> whole = same;
    whole.push_back(File(prefix + L"only-here.txt", 4, t));
    MakeLeft(c.breakLeft ? same : whole);
    MakeRight(c.breakLeft ? whole : same);
    const std::wstring brokenRoot = c.breakLeft ? m_left : m_right;
    const std::wstring wholeRoot = c.breakLeft ? m_right : m_left;
    const std::vector<std::wstring> wholeBefore = testsupport::DescribeTree(wholeRoot);
    const std::vector<std::wstring> brokenBefore = testsupport::DescribeTree(brokenRoot);

    m_job.m_nMethod = c.method;
    {
        // Four entries read: "." and ".." or the root's first ones, and a few files at most.
        ListingBreak breakOff(L"\\\\?\\" + brokenRoot + L"\\" + prefix + L"*", 4, c.error);
        ASSERT_TRUE(RunCompare());
    }
    EXPECT_EQ(m_engine->m_nSkippedFolders, 1);
    ASSERT_EQ(m_engine->m_arrSkipped.size(), 1u);
    const CSyncLogEntry& entry = m_engine->m_arrSkipped[0];
    EXPECT_EQ(entry.m_nKind, LOG_SKIPPED_FOLDER);
    EXPECT_EQ(entry.m_dwError, c.error);
    ASSERT_NE(entry.m_pszPath, nullptr);
    EXPECT_EQ(std::wstring(entry.m_pszPath), L"\\\\?\\" + brokenRoot + L"\\" + prefix + L"*");
    for (const auto& row : m_engine->m_arrRows) {
        const std::wstring path =
            row->m_left.m_strPath.IsEmpty() ? row->m_right.m_strPath.str() : row->m_left.m_strPath.str();
        if (path.rfind(L"\\" + prefix, 0) == 0 && path != L"\\" + folder) {
            EXPECT_EQ(row->m_nAction, saNone) << std::string(path.begin(), path.end());
        }
    }

    RunSynchronize();
    EXPECT_EQ(testsupport::DescribeTree(wholeRoot), wholeBefore);
    EXPECT_EQ(testsupport::DescribeTree(brokenRoot), brokenBefore);
    EXPECT_EQ(m_engine->m_nFailedFileOps, 0) << "nothing was tried below the folder";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenListing,
    testing::Values(BreakCase{"MirrorLeftRootDroppedShare", smLeftToRightMirror, true, L"", ERROR_NETNAME_DELETED},
                    BreakCase{"MirrorLeftSubFolderNetworkError", smLeftToRightMirror, true, L"Data",
                              ERROR_UNEXP_NET_ERR},
                    BreakCase{"MirrorToTheLeftRightSubFolderDeviceError", smRightToLeftMirror, false, L"Data\\Deep",
                              ERROR_IO_DEVICE},
                    BreakCase{"TwoWayNewerWinsLeftSubFolder", smTwoWayNewerWins, true, L"Data", ERROR_NETNAME_DELETED},
                    BreakCase{"UpdateRightRoot", smLeftToRightUpdate, false, L"", ERROR_UNEXP_NET_ERR}),
    testsupport::CaseNameFromWhat());

// Copies and overwrites never leave a part of a file under the target's name: a copy cut off
// half-way leaves the old file (or none) and no temporary file; a file that appeared on the
// target side since the compare is left alone; the copy carries the source's attributes and
// time.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/SafeFileCopy.h"
#include "tests/engine/EngineTestSupport.h"

using namespace enginetest;
using testsupport::File;

namespace {

// Runs the compare and the synchronisation on real files, then reads the target side back from
// disk and checks it against the engine's counters, row logs and status. Trouble is staged either
// by swapping the global g_pfnSafeCopyData for a function that fails or interferes, or by touching
// files between the two steps. That order is essential: the compare fixes the rows and their
// actions, so a later change is met by the synchronisation alone. kOld and kNew lie a day apart
// and decide which side is newer.
const FILETIME kOld = At(2021, 4, 1, 9, 0, 0);
const FILETIME kNew = At(2021, 4, 2, 9, 0, 0);

// A copy that stops half-way because the disk is full: half the data is on the disk under the
// name it was given.
BOOL WINAPI CopyUntilTheDiskIsFull(LPCWSTR source, LPCWSTR target, BOOL failIfExists)
{
    // A real copy is made first, so that there is data to cut. If it fails, CopyFileW's own error
    // code is passed on untouched.
    if (!CopyFileW(source, target, failIfExists))
        return FALSE;
    // CopyFileW carries the source's attributes over, and a read-only file could not be opened for
    // writing below.
    SetFileAttributesW(target, FILE_ATTRIBUTE_NORMAL);
    HANDLE h = CreateFileW(target, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    LARGE_INTEGER size{};
    GetFileSizeEx(h, &size);
    // 300000 bytes become 150000; an odd size rounds down.
    size.QuadPart /= 2;
    // SetEndOfFile cuts at the current file position, so the pointer has to be moved first.
    SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    CloseHandle(h);
    // Set last, because the calls above may change the thread's error code, and the test expects
    // exactly this one in the log. Unlike a plain failed copy, the FALSE that follows leaves half
    // a file behind for the caller to clear away.
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

// method, targetExists and targetOnRight together must lead the compare to action; kind is the log
// kind that belongs to that action. A new row has to keep all five in step.
struct CutOffCase {
    const char* name;
    int method;
    bool targetExists;
    bool targetOnRight;
    int action;
    int kind;
};

// gtest finds this by argument type and prints the name instead of the raw bytes of the struct.
void PrintTo(const CutOffCase& c, std::ostream* out) { *out << c.name; }

class CopyCutOffHalfWay : public EngineFixture, public testing::WithParamInterface<CutOffCase> {};

TEST_P(CopyCutOffHalfWay, LeavesTheTargetAsItWasAndNoTemporaryFile)
{
    const CutOffCase& c = GetParam();
    const std::wstring& sourceRoot = c.targetOnRight ? m_left : m_right;
    const std::wstring& targetRoot = c.targetOnRight ? m_right : m_left;
    testsupport::MakeTree(sourceRoot, {File(L"big.bin", 300000, kNew, 0, 'n')});
    if (c.targetExists)
        testsupport::MakeTree(targetRoot, {File(L"big.bin", 1000, kOld, FILE_ATTRIBUTE_READONLY, 'o')});
    const std::string oldContent = testsupport::ReadFileBytes(targetRoot + L"\\big.bin");
    m_job.m_nMethod = c.method;
    ASSERT_TRUE(RunCompare());
    ASSERT_EQ(m_engine->m_arrRows.size(), 1u);
    ASSERT_EQ(m_engine->m_arrRows[0]->m_nAction, c.action);

    {
        ScopedEngineSetting<PFN_SAFE_COPY_DATA> fullDisk(g_pfnSafeCopyData, &CopyUntilTheDiskIsFull);
        RunSynchronize();
    }

    const std::vector<testsupport::TreeEntry> target = testsupport::ReadTree(targetRoot);
    if (c.targetExists) {
        ASSERT_EQ(target.size(), 1u) << "no temporary file beside the target";
        EXPECT_EQ(testsupport::ReadFileBytes(targetRoot + L"\\big.bin"), oldContent);
        EXPECT_EQ(CompareFileTime(&target[0].lastWrite, &kOld), 0) << "the old file keeps its time";
        EXPECT_TRUE(target[0].attributes & FILE_ATTRIBUTE_READONLY) << "and its attributes";
    } else {
        EXPECT_TRUE(target.empty()) << "neither a part of the file nor a temporary file";
    }
    ExpectOneFailedFileOperation(*m_engine, c.targetOnRight, c.kind, ERROR_DISK_FULL);
}

// The update methods replace the older file, so the source always carries kNew; the two-way method
// copies what one side lacks. Both directions of each are covered.
INSTANTIATE_TEST_SUITE_P(
    Table, CopyCutOffHalfWay,
    testing::Values(CutOffCase{"OverwriteRight", smLeftToRightUpdate, true, true, saOverwriteRight, LOG_OVERWRITTEN_RIGHT},
                    CutOffCase{"OverwriteLeft", smRightToLeftUpdate, true, false, saOverwriteLeft, LOG_OVERWRITTEN_LEFT},
                    CutOffCase{"CopyToRight", smTwoWayCopyMissing, false, true, saCopyToRight, LOG_COPIED_TO_RIGHT},
                    CutOffCase{"CopyToLeft", smTwoWayCopyMissing, false, false, saCopyToLeft, LOG_COPIED_TO_LEFT}),
    [](const testing::TestParamInfo<CutOffCase>& info) { return std::string(info.param.name); });

// A copy toward a side where a file of that name has appeared since the compare fails as a
// copy that must not overwrite does, and the file stays as it is.
TEST_F(EngineFixture, FileThatAppearedSinceTheCompareIsLeftAlone)
{
    // One file will collide and the other will not, which shows that a failure does not end the
    // run.
    MakeLeft({File(L"new.txt", 40, kNew, 0, 'l'), File(L"other.txt", 5, kNew, 0, 'm')});
    ASSERT_TRUE(RunCompare());
    // Written after the compare, so the row still says that the right side has no such file.
    testsupport::WriteFile(m_right + L"\\new.txt", 7, kOld, 0, 'r');
    const std::string appeared = testsupport::ReadFileBytes(m_right + L"\\new.txt");
    PostRecorder recorder;
    m_engine->m_hWndView = recorder.Window();
    RunSynchronize();

    const CCompareRow* row = FindRow(*m_engine, L"\\new.txt");
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->m_right.m_pLog, nullptr);
    EXPECT_TRUE(row->m_right.m_pLog->m_bFailed);
    // This is the code CopyFileW gives when told not to overwrite and the target exists.
    EXPECT_EQ(row->m_right.m_pLog->m_dwError, static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(testsupport::ReadFileBytes(m_right + L"\\new.txt"), appeared);
    EXPECT_EQ(m_engine->m_nCopiedToRight, 1) << "the other copy went through";
    EXPECT_EQ(m_engine->m_nFailedFileOps, 1);
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronizedWithFailures);
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

// A second synchronisation on the same rows meets the files the first one copied.
TEST_F(EngineFixture, SecondRunOnTheSameRowsOverwritesNothingItShouldNot)
{
    // Each side has one file the other lacks, so the first run copies once in each direction.
    MakeLeft({File(L"a.txt", 10, kNew, 0, 'a')});
    MakeRight({File(L"b.txt", 10, kNew, 0, 'b')});
    ASSERT_TRUE(RunCompare());
    RunSynchronize();
    ASSERT_EQ(m_engine->m_nCopiedToRight + m_engine->m_nCopiedToLeft, 2);
    // The copy of a.txt is swapped for a 3-byte file, while the copy of b.txt stays on the left.
    // No new compare follows, so both rows still ask for a copy.
    testsupport::WriteFile(m_right + L"\\a.txt", 3, kOld, 0, 'x');
    RunSynchronize();
    EXPECT_EQ(m_engine->m_nCopiedToRight + m_engine->m_nCopiedToLeft, 0) << "the counters start again from 0";
    // Both targets exist by now, a.txt on the right and b.txt on the left, and both copies must
    // refuse.
    EXPECT_EQ(m_engine->m_nFailedFileOps, 2);
    EXPECT_EQ(testsupport::ReadFileBytes(m_right + L"\\a.txt").size(), 3u);
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

// When the replacement itself fails (the target is in use), the target keeps its content and
// its read-only attribute, which was cleared only for the replacement.
TEST_F(EngineFixture, ReplacementThatFailsKeepsTheTargetWhole)
{
    MakeLeft({File(L"f.txt", 50, kNew, 0, 'n')});
    MakeRight({File(L"f.txt", 20, kOld, FILE_ATTRIBUTE_READONLY, 'o')});
    m_job.m_nMethod = smLeftToRightUpdate;
    ASSERT_TRUE(RunCompare());
    const std::string old = testsupport::ReadFileBytes(m_right + L"\\f.txt");
    // The handle shares reading and writing but not deletion, so the file can be read but neither
    // deleted nor renamed over while it is open.
    HANDLE inUse = CreateFileW((m_right + L"\\f.txt").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(inUse, INVALID_HANDLE_VALUE);
    RunSynchronize();
    // Closed before the checks, because an ASSERT that returns early would otherwise leave the
    // file locked.
    CloseHandle(inUse);

    EXPECT_EQ(m_engine->m_nFailedFileOps, 1);
    EXPECT_EQ(m_engine->m_nOverwrittenRight, 0);
    const std::vector<testsupport::TreeEntry> right = testsupport::ReadTree(m_right);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(testsupport::ReadFileBytes(m_right + L"\\f.txt"), old);
    EXPECT_TRUE(right[0].attributes & FILE_ATTRIBUTE_READONLY);
    const CCompareRow& row = *m_engine->m_arrRows[0];
    ASSERT_NE(row.m_right.m_pLog, nullptr);
    // Only the presence of an error is checked, not which one the failed replacement reports.
    EXPECT_NE(row.m_right.m_pLog->m_dwError, 0u);
}

// The attributes belong to the source. method and targetExists together choose between a fresh
// copy and an overwrite.
struct AttributeCase {
    const char* name;
    DWORD attributes;
    int method;
    bool targetExists;
};

void PrintTo(const AttributeCase& c, std::ostream* out) { *out << c.name; }

class CopiedFile : public EngineFixture, public testing::WithParamInterface<AttributeCase> {};

TEST_P(CopiedFile, CarriesTheSourceAttributesAndLastWriteTime)
{
    const AttributeCase& c = GetParam();
    // 09:00:37 matches neither constant, so a time left over from the old target cannot pass for
    // the source's.
    const FILETIME sourceTime = PlusSeconds(kNew, 37);
    MakeLeft({File(L"f.txt", 64, sourceTime, c.attributes, 's')});
    if (c.targetExists)
        MakeRight({File(L"f.txt", 8, kOld, 0, 't')});
    m_job.m_nMethod = c.method;
    ASSERT_TRUE(RunCompare());
    RunSynchronize();
    ASSERT_EQ(m_engine->m_nFailedFileOps, 0);

    const std::vector<testsupport::TreeEntry> left = testsupport::ReadTree(m_left), right = testsupport::ReadTree(m_right);
    ASSERT_EQ(right.size(), 1u);
    // Compared with what the disk reports for the source rather than with the case's value: for
    // the plain case that value is 0, which Windows does not report for an existing file.
    EXPECT_EQ(right[0].attributes, left[0].attributes);
    EXPECT_EQ(CompareFileTime(&right[0].lastWrite, &sourceTime), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(m_right + L"\\f.txt"), testsupport::ReadFileBytes(m_left + L"\\f.txt"));
}

// In the overwrite cases the old target has no special attribute, so a read-only or hidden result
// can only come from the source.
INSTANTIATE_TEST_SUITE_P(
    Table, CopiedFile,
    testing::Values(AttributeCase{"CopyPlain", 0, smTwoWayCopyMissing, false},
                    AttributeCase{"CopyReadOnly", FILE_ATTRIBUTE_READONLY, smTwoWayCopyMissing, false},
                    AttributeCase{"CopyHidden", FILE_ATTRIBUTE_HIDDEN, smTwoWayCopyMissing, false},
                    AttributeCase{"CopyReadOnlyHidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN,
                                  smTwoWayCopyMissing, false},
                    AttributeCase{"OverwriteWithReadOnly", FILE_ATTRIBUTE_READONLY, smLeftToRightUpdate, true},
                    AttributeCase{"OverwriteWithHidden", FILE_ATTRIBUTE_HIDDEN, smLeftToRightUpdate, true}),
    [](const testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.name); });

// A temporary name that is taken (a file left by a process that was killed) is never
// overwritten: the copy takes the next name.
std::wstring g_takenName;

// A plain function pointer carries no state, so the taken name is handed to the test through the
// global.
BOOL WINAPI FirstNameIsTaken(LPCWSTR source, LPCWSTR target, BOOL failIfExists)
{
    // Empty means that no call has been made yet; only the first name is occupied, and later calls
    // are ordinary copies.
    if (g_takenName.empty()) {
        g_takenName = target;
        testsupport::WriteFile(target, 11, kOld, 0, 'z');
    }
    // The engine's own flag is passed on. If it allowed overwriting, the planted file would be
    // lost and the 11-byte check would fail.
    return CopyFileW(source, target, failIfExists);
}

TEST_F(EngineFixture, TakenTemporaryNameIsLeftAloneAndTheNextOneUsed)
{
    MakeLeft({File(L"f.txt", 64, kNew, 0, 's')});
    MakeRight({File(L"f.txt", 8, kOld, 0, 't')});
    m_job.m_nMethod = smLeftToRightUpdate;
    ASSERT_TRUE(RunCompare());
    g_takenName.clear();
    {
        ScopedEngineSetting<PFN_SAFE_COPY_DATA> taken(g_pfnSafeCopyData, &FirstNameIsTaken);
        RunSynchronize();
    }
    ASSERT_FALSE(g_takenName.empty());
    EXPECT_EQ(m_engine->m_nOverwrittenRight, 1);
    EXPECT_EQ(testsupport::ReadFileBytes(m_right + L"\\f.txt"), testsupport::ReadFileBytes(m_left + L"\\f.txt"));
    EXPECT_EQ(testsupport::ReadFileBytes(g_takenName).size(), 11u) << "the file that held the name is untouched";
    EXPECT_EQ(TemporaryFilesLeft().size(), 1u) << "only that file";
}

}  // namespace

// The scan of one side: the sub-folder option, the four mask lists, the date and size filters,
// names the scan passes over, folders it cannot list, the root check, and a stop.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/VastrelAppBase.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SymbolicLinks.h"

using namespace enginetest;
using testsupport::File;
using testsupport::Folder;

namespace {

// Local midnight of a day, as the filter dialog stores a date.
COleDateTime LocalDate(int year, int month, int day) { return COleDateTime(year, month, day, 0, 0, 0); }

// The UTC file time whose local time is the given local date and time.
FILETIME FromLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    // The fields are first packed as they stand and then shifted by the zone.
    // LocalFileTimeToFileTime applies the daylight-saving state of today, not that of the given
    // date.
    FILETIME local = testsupport::UtcFileTime(year, month, day, hour, minute, second), utc{};
    LocalFileTimeToFileTime(&local, &utc);
    return utc;
}

// Runs 'work' on a thread of its own with only about 'bytes' of stack left below it. The
// thread's stack cannot be made that small (Wine gives every thread at least a megabyte), so
// all but 'bytes' of it is taken before 'work' starts.
void RunWithStackOf(size_t bytes, std::function<void()> work)
{
    struct Job {
        size_t bytes;
        std::function<void()> work;
    } job{bytes, std::move(work)};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* argument) -> DWORD {
            const Job& job = *static_cast<Job*>(argument);
            using PFN_LIMITS = void(WINAPI*)(PULONG_PTR, PULONG_PTR);
            const auto limits = reinterpret_cast<PFN_LIMITS>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetCurrentThreadStackLimits")));
            if (!limits)
                return 2;
            ULONG_PTR low = 0, high = 0;
            limits(&low, &high);
            volatile char here = 0;
            const ULONG_PTR free = reinterpret_cast<ULONG_PTR>(&here) - low;
            if (free < job.bytes + 16 * 1024)
                return 3;
            volatile char* taken = static_cast<volatile char*>(__builtin_alloca(free - job.bytes));
            taken[0] = 0;
            job.work();
            return taken[0];
        },
        &job, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    DWORD code = 1;
    GetExitCodeThread(thread, &code);
    CloseHandle(thread);
    ASSERT_EQ(code, 0u);
}

// Eight files and four folders, with values placed around the bounds of the cases: sizes 9, 10 and
// 11, and times one second before, exactly on and after 1 June. Temp occurs at two depths, and
// c.TXT differs from a.txt in the case of its extension.
std::vector<testsupport::TreeEntry> FilterTree()
{
    return {
        File(L"a.txt", 5, FromLocal(2021, 3, 1, 12)),
        File(L"b.doc", 10, FromLocal(2021, 6, 1, 0)),  // exactly on the date bound of the date cases
        File(L"readme", 20, FromLocal(2021, 9, 1, 12)),
        File(L"c.TXT", 9, FromLocal(2021, 6, 15, 12)),
        Folder(L"Temp"),
        File(L"Temp\\t.txt", 1, FromLocal(2021, 1, 1)),
        Folder(L"Data"),
        File(L"Data\\keep.txt", 11, FromLocal(2021, 7, 1)),
        Folder(L"Data\\Temp"),
        File(L"Data\\Temp\\u.txt", 12, FromLocal(2021, 7, 1)),
        Folder(L"Data\\Sub"),
        File(L"Data\\Sub\\deep.txt", 10, FromLocal(2021, 5, 31, 23, 59, 59)),
    };
}

// setUp changes the fixture's job only where the case needs it; everything else keeps its default.
struct FilterCase {
    const char* name;
    std::function<void(CSettings&)> setUp;
    std::vector<std::wstring> kept;  // in the trees' order
};

// The vectors are compared element by element, so the order counts: the files of a folder come
// before its sub-folders, and a folder is marked by its trailing backslash. This is the order
// TreePaths returns, not the order in which FilterTree lists the entries.
const std::vector<std::wstring> kEverything = {
    L"\\a.txt", L"\\b.doc", L"\\c.TXT", L"\\readme", L"\\Data\\", L"\\Data\\keep.txt", L"\\Data\\Sub\\",
    L"\\Data\\Sub\\deep.txt", L"\\Data\\Temp\\", L"\\Data\\Temp\\u.txt", L"\\Temp\\", L"\\Temp\\t.txt"};
// What remains when the file filters drop every file.
const std::vector<std::wstring> kFolders = {L"\\Data\\", L"\\Data\\Sub\\", L"\\Data\\Temp\\", L"\\Temp\\"};

// File filters leave folders alone, so all four stay even when nothing is kept in them. The order
// of the argument does not matter, but a path missing from kEverything is silently ignored, so a
// misspelt one makes the expectation too short.
std::vector<std::wstring> FoldersAnd(std::vector<std::wstring> files)
{
    // The expected paths in the trees' order: root files, then each folder with its files.
    std::vector<std::wstring> out;
    for (const std::wstring& p : kEverything) {
        const bool folder = p.back() == L'\\';
        if (folder || std::find(files.begin(), files.end(), p) != files.end())
            out.push_back(p);
    }
    return out;
}

// The struct holds a std::function, of which gtest could print nothing but bytes.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

class ScanFilters : public EngineFixture, public testing::WithParamInterface<FilterCase> {};

// Calls the steps of the left scan one by one and looks at the tree before any compare. The job
// must be set up before Prepare receives it, and the root check comes before the scan.
TEST_P(ScanFilters, KeepExactlyTheEntriesThatPass)
{
    MakeLeft(FilterTree());
    GetParam().setUp(m_job);
    m_engine->Reset();
    m_engine->Prepare(m_job);
    ASSERT_TRUE(m_engine->CheckRootFolders());
    m_engine->ScanLeft();

    const std::vector<std::wstring> kept = TreePaths(*m_engine->m_pLeftRoot);
    EXPECT_EQ(kept, GetParam().kept);
    // Counting from the paths ties the counters to the tree: without filters, 12 paths with 4
    // folders leave 8 files.
    int folders = 0;
    for (const std::wstring& p : kept)
        folders += p.back() == L'\\';
    EXPECT_EQ(m_engine->m_nLeftFolders, folders);
    EXPECT_EQ(m_engine->m_nLeftFiles, static_cast<int>(kept.size()) - folders);
    // A folder dropped by a mask is not a skipped one; that counter is for folders that could not
    // be listed.
    EXPECT_EQ(m_engine->m_nSkippedFolders, 0);
    // The tree is emptied by hand, as this test ends without a compare.
    m_engine->m_pLeftRoot->Clear();
}

// Modes with a single bound still receive a second date. Those cases pass 1 January 2000, which
// must have no effect on the result.
void DateFilter(CSettings& j, int mode, COleDateTime d1, COleDateTime d2)
{
    j.m_bDateFilter = true;
    j.m_nDateMode = mode;
    j.m_dtDate1 = d1;
    j.m_dtDate2 = d2;
}

// Sizes are given as text with a unit index. With the limit "1", unit 0 would keep no file of the
// tree, since even t.txt has 1 byte, while unit 1 means kilobytes and keeps them all.
void SizeFilter(CSettings& j, int mode, const wchar_t* s1, int u1, const wchar_t* s2 = L"0", int u2 = 0)
{
    j.m_bSizeFilter = true;
    j.m_nSizeMode = mode;
    j.m_strSize1 = s1;
    j.m_nSizeUnit1 = u1;
    j.m_strSize2 = s2;
    j.m_nSizeUnit2 = u2;
}

// Some results are easy to get wrong. Excluding *.* excludes nothing, whereas an include list of
// only ";" keeps no file. An include list for folders is applied at each depth: "Data" keeps Data
// but drops Data\Sub and Data\Temp, because their own names do not match, and files in the root
// are not affected. Folder masks see the bare name, so one with a backslash never matches. Greater
// and less drop the bound itself, between keeps both: sizes 9 to 10 keep c.TXT, b.doc and
// deep.txt.
INSTANTIATE_TEST_SUITE_P(
    Table, ScanFilters,
    testing::Values(
        FilterCase{"NoFilters", [](CSettings&) {}, kEverything},
        FilterCase{"SubFoldersOff", [](CSettings& j) { j.m_bSubFolders = false; },
                   {L"\\a.txt", L"\\b.doc", L"\\c.TXT", L"\\readme"}},
        FilterCase{"IncludeTxtAnyCase", [](CSettings& j) { j.m_strIncludeFiles = L"*.txt"; },
                   FoldersAnd({L"\\a.txt", L"\\c.TXT", L"\\Data\\keep.txt", L"\\Data\\Sub\\deep.txt",
                               L"\\Data\\Temp\\u.txt", L"\\Temp\\t.txt"})},
        FilterCase{"IncludeStarDotStarKeepsAll", [](CSettings& j) { j.m_strIncludeFiles = L"*.doc;*.*"; },
                   kEverything},
        FilterCase{"ExcludeStarDotStarExcludesNothing", [](CSettings& j) { j.m_strExcludeFiles = L"*.*"; },
                   kEverything},
        FilterCase{"PlainMaskMatchesTheWholeNameOnly", [](CSettings& j) { j.m_strIncludeFiles = L"README"; },
                   FoldersAnd({L"\\readme"})},
        FilterCase{"ExcludePlainAndWildcard", [](CSettings& j) { j.m_strExcludeFiles = L"readme, *.DOC"; },
                   FoldersAnd({L"\\a.txt", L"\\c.TXT", L"\\Data\\keep.txt", L"\\Data\\Sub\\deep.txt",
                               L"\\Data\\Temp\\u.txt", L"\\Temp\\t.txt"})},
        FilterCase{"EmptyPlainIncludeMaskKeepsNoFile", [](CSettings& j) { j.m_strIncludeFiles = L";"; },
                   kFolders},
        FilterCase{"ExcludedFolderIsNotEnteredAtAnyDepth", [](CSettings& j) { j.m_strExcludeFolders = L"temp"; },
                   {L"\\a.txt", L"\\b.doc", L"\\c.TXT", L"\\readme", L"\\Data\\", L"\\Data\\keep.txt",
                    L"\\Data\\Sub\\", L"\\Data\\Sub\\deep.txt"}},
        FilterCase{"IncludedFoldersApplyAtEveryDepth", [](CSettings& j) { j.m_strIncludeFolders = L"Data"; },
                   {L"\\a.txt", L"\\b.doc", L"\\c.TXT", L"\\readme", L"\\Data\\", L"\\Data\\keep.txt"}},
        FilterCase{"IncludedFolderWildcards", [](CSettings& j) { j.m_strIncludeFolders = L"D*;s?b"; },
                   {L"\\a.txt", L"\\b.doc", L"\\c.TXT", L"\\readme", L"\\Data\\", L"\\Data\\keep.txt",
                    L"\\Data\\Sub\\", L"\\Data\\Sub\\deep.txt"}},
        FilterCase{"FolderMaskWithBackslashNeverMatches",
                   [](CSettings& j) { j.m_strExcludeFolders = L"Data\\Temp"; }, kEverything},
        FilterCase{"FileMasksDoNotReachFolders", [](CSettings& j) { j.m_strExcludeFiles = L"Data;Temp"; },
                   kEverything},
        FilterCase{"SizeBetweenKeepsBothBounds", [](CSettings& j) { SizeFilter(j, fmBetween, L"9", 0, L"10", 0); },
                   FoldersAnd({L"\\b.doc", L"\\c.TXT", L"\\Data\\Sub\\deep.txt"})},
        FilterCase{"SizeGreaterDropsTheBound", [](CSettings& j) { SizeFilter(j, fmGreaterThan, L"10", 0); },
                   FoldersAnd({L"\\readme", L"\\Data\\keep.txt", L"\\Data\\Temp\\u.txt"})},
        FilterCase{"SizeLessDropsTheBound", [](CSettings& j) { SizeFilter(j, fmLessThan, L"10", 0); },
                   FoldersAnd({L"\\a.txt", L"\\c.TXT", L"\\Temp\\t.txt"})},
        FilterCase{"SizeInKilobytes", [](CSettings& j) { SizeFilter(j, fmLessThan, L"1", 1); }, kEverything},
        FilterCase{"DateLaterDropsTheBound",
                   [](CSettings& j) { DateFilter(j, fmGreaterThan, LocalDate(2021, 6, 1), LocalDate(2000, 1, 1)); },
                   FoldersAnd({L"\\c.TXT", L"\\readme", L"\\Data\\keep.txt", L"\\Data\\Temp\\u.txt"})},
        FilterCase{"DateEarlierDropsTheBound",
                   [](CSettings& j) { DateFilter(j, fmLessThan, LocalDate(2021, 6, 1), LocalDate(2000, 1, 1)); },
                   FoldersAnd({L"\\a.txt", L"\\Data\\Sub\\deep.txt", L"\\Temp\\t.txt"})},
        FilterCase{"DateBetweenKeepsBothBounds",
                   [](CSettings& j) { DateFilter(j, fmBetween, LocalDate(2021, 6, 1), LocalDate(2021, 7, 1)); },
                   FoldersAnd({L"\\b.doc", L"\\c.TXT", L"\\Data\\keep.txt", L"\\Data\\Temp\\u.txt"})},
        FilterCase{"FiltersTogether",
                   [](CSettings& j) {
                       // Leaves b.doc, c.TXT, keep.txt and u.txt; keep.txt lies exactly on the
                       // upper bound, and deep.txt misses the lower one by a second.
                       DateFilter(j, fmBetween, LocalDate(2021, 6, 1), LocalDate(2021, 7, 1));
                       // Drops c.TXT, whose 9 bytes are the bound itself.
                       SizeFilter(j, fmGreaterThan, L"9", 0);
                       // Drops u.txt, the last file that the date and size filters let through but
                       // the case does not expect.
                       j.m_strExcludeFiles = L"u.*";
                       // Matches Data whatever the case, and so removes both Temp folders and Sub.
                       j.m_strIncludeFolders = L"data";
                   },
                   {L"\\b.doc", L"\\Data\\", L"\\Data\\keep.txt"}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// A filter that is off leaves the bounds of an earlier run alone and does not filter.
TEST_F(EngineFixture, FilterSwitchedOffKeepsEverything)
{
    // Both bounds set below would drop files if they were applied: no file of the tree is as late
    // as 2030.
    MakeLeft(FilterTree());
    m_job.m_bSizeFilter = false;
    m_job.m_strSize1 = L"1";
    m_job.m_bDateFilter = false;
    m_job.m_dtDate1 = LocalDate(2030, 1, 1);
    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(m_engine->m_nLeftFiles, 8);
}

TEST_F(EngineFixture, ScanPassesOverNamesEndingInADot)
{
    MakeLeft({File(L"kept.txt", 1, At(2020, 1, 1))});
    // Only the extended-length form can make such names.
    const std::wstring dotted = L"\\\\?\\" + m_left + L"\\trailing.";
    HANDLE h = CreateFileW(dotted.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + m_left + L"\\folder.").c_str(), nullptr));

    ASSERT_TRUE(RunCompare());
    // Neither dotted name gets a row, so the one ordinary file is all the compare sees.
    EXPECT_EQ(Rows(*m_engine), (std::vector<RowView>{{L"\\kept.txt", false, csLeftOnly, saCopyToRight}}));
    EXPECT_EQ(m_engine->m_nLeftFiles, 1);
    EXPECT_EQ(m_engine->m_nLeftFolders, 0);
    // The ordinary form of a path loses its trailing dot, so both items have to be removed through
    // the prefix as well.
    DeleteFileW(dotted.c_str());
    RemoveDirectoryW((L"\\\\?\\" + m_left + L"\\folder.").c_str());
}

TEST_F(EngineFixture, HiddenAndSystemEntriesAreScannedLikeAnyOther)
{
    // inner.txt has no special attribute; finding it shows that the hidden system folder was
    // really entered.
    MakeLeft({File(L"hidden.txt", 1, At(2020, 1, 1), FILE_ATTRIBUTE_HIDDEN),
              Folder(L"HiddenDir", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM),
              File(L"HiddenDir\\inner.txt", 1, At(2020, 1, 1))});
    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(m_engine->m_nLeftFiles, 2);
    EXPECT_EQ(m_engine->m_nLeftFolders, 1);
    CCompareRow* row = FindRow(*m_engine, L"\\hidden.txt");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->m_left.m_dwAttributes & FILE_ATTRIBUTE_HIDDEN) << "the attributes are kept as listed";
}

// A folder held open without sharing cannot be listed: it is logged with its search pattern,
// counted, keeps its own row and contributes nothing below it.
TEST_F(EngineFixture, FolderThatCannotBeListedIsLoggedAndKeepsItsRow)
{
    MakeLeft({File(L"a.txt", 1, At(2020, 1, 1)), Folder(L"Locked"), File(L"Locked\\inside.txt", 1, At(2020, 1, 1)),
              Folder(L"Open"), File(L"Open\\b.txt", 1, At(2020, 1, 1))});
    // A share mode of 0 refuses every other open of the folder, and the backup flag is needed to
    // open a folder at all.
    HANDLE lock = CreateFileW((m_left + L"\\Locked").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    // The result is kept so that the handle can be closed before an ASSERT may leave the test.
    const bool compared = RunCompare();
    CloseHandle(lock);
    ASSERT_TRUE(compared);

    EXPECT_EQ(m_engine->m_nSkippedFolders, 1);
    ASSERT_EQ(m_engine->m_arrSkipped.size(), 1u);
    const CSyncLogEntry& entry = m_engine->m_arrSkipped[0];
    EXPECT_TRUE(entry.m_bFailed);
    EXPECT_EQ(entry.m_nKind, LOG_SKIPPED_FOLDER);
    EXPECT_EQ(entry.m_dwError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ASSERT_NE(entry.m_pszPath, nullptr);
    // The log holds the extended-length form although the job's root was given without it.
    EXPECT_EQ(std::wstring(entry.m_pszPath), L"\\\\?\\" + m_left + L"\\Locked\\*");
    ASSERT_NE(entry.m_pszMessage, nullptr);
    EXPECT_EQ(std::wstring(entry.m_pszMessage), GetSystemErrorText(ERROR_SHARING_VIOLATION));

    // inside.txt appears nowhere, while Open, which comes after the locked folder, is scanned as
    // usual.
    EXPECT_EQ(Rows(*m_engine), (std::vector<RowView>{{L"\\a.txt", false, csLeftOnly, saCopyToRight},
                                                     {L"\\Locked", true, csLeftOnly, saCreateFolderRight},
                                                     {L"\\Open", true, csLeftOnly, saCreateFolderRight},
                                                     {L"\\Open\\b.txt", false, csLeftOnly, saCopyToRight}}));
    EXPECT_EQ(m_engine->m_nLeftFolders, 2) << "the folder itself was kept";
    EXPECT_EQ(m_engine->m_nLeftFiles, 2);

    // The synchronisation keeps the skipped-folder log; it does not make the run a failed one.
    RunSynchronize();
    EXPECT_EQ(m_engine->m_nSkippedFolders, 1);
    EXPECT_EQ(m_engine->m_arrSkipped.size(), 1u);
    // A folder that was only skipped leaves the status without failures, unlike a failed file
    // operation.
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronizedUnattended);
}

// Reset drops what a run found and did; the job copy, the filter lists and the times stay.
TEST_F(EngineFixture, ResetDropsTheResultsOfARunButKeepsTheJobAndTheTimes)
{
    // One file to copy and one folder to skip give the reset something to clear among the counters
    // and in both arrays.
    MakeLeft({File(L"a.txt", 1, At(2020, 1, 1)), Folder(L"Locked")});
    m_job.m_strExcludeFiles = L"*.tmp";
    HANDLE lock = CreateFileW((m_left + L"\\Locked").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_TRUE(RunCompare());
    CloseHandle(lock);
    RunSynchronize();
    // Checked first, because zeros after Reset would prove nothing if these had been 0 already.
    ASSERT_EQ(m_engine->m_nSkippedFolders, 1);
    ASSERT_EQ(m_engine->m_nCopiedToRight, 1);
    // Copied by value, so the later comparison does not depend on what Reset does to the engine's
    // member.
    const COleDateTime start = m_engine->m_dtSyncStart;

    m_engine->Reset();
    const CSyncEngine& e = *m_engine;
    EXPECT_TRUE(e.m_arrRows.empty());
    EXPECT_TRUE(e.m_arrSkipped.empty());
    // The list is written by hand; a counter added to the engine is checked only once it is added
    // here too.
    const int32_t counters[] = {e.m_nLeftFolders, e.m_nRightFolders, e.m_nLeftFiles, e.m_nRightFiles,
                                e.m_nCopiedToLeft, e.m_nCopiedToRight, e.m_nDeletedLeftFiles, e.m_nDeletedRightFiles,
                                e.m_nOverwrittenRight, e.m_nOverwrittenLeft, e.m_nMovedToRight, e.m_nMovedToLeft,
                                e.m_nCreatedFoldersLeft, e.m_nCreatedFoldersRight, e.m_nRemovedFoldersLeft,
                                e.m_nRemovedFoldersRight, e.m_nFailedFolderOps, e.m_nSkippedFolders,
                                e.m_nFailedFileOps};
    for (int32_t c : counters)
        EXPECT_EQ(c, 0);
    EXPECT_EQ(e.m_dtSyncStart, start);
    EXPECT_EQ(e.m_job.m_strLeftFolder, m_left.c_str());
    // The single mask *.tmp, split from the job's text, is still there.
    EXPECT_EQ(e.m_arrExcludeFiles.size(), 1u);
}

// Links and junctions are never followed or copied: a real link to a folder of the same root is
// neither counted nor entered, and gets no row.
TEST_F(EngineFixture, LinksToFoldersAreNeitherCountedNorEntered)
{
    MakeLeft({Folder(L"Real"), File(L"Real\\f.txt", 1, At(2020, 1, 1))});
    testsupport::ScopedSymbolicLinks links;
    ASSERT_TRUE(links.Make(m_left + L"\\Link", L"Real", true)) << "no symbolic link could be made";
    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(m_engine->m_nLeftFolders, 1);
    EXPECT_EQ(m_engine->m_nLeftFiles, 1);
    EXPECT_EQ(FindRow(*m_engine, L"\\Link"), nullptr);
    EXPECT_EQ(FindRow(*m_engine, L"\\Link\\f.txt"), nullptr);
}

TEST_F(EngineFixture, RootThatCannotBeListedStopsTheCompareWithMessage2509)
{
    // Both roots are missing, so the test also shows that a failure on the left does not keep the
    // right from being checked.
    m_job.m_strLeftFolder = m_folder + L"\\Missing";
    m_job.m_strRightFolder = m_folder + L"\\Missing too";
    EXPECT_FALSE(RunCompare());
    for (const CErrorInfo* record : {&m_engine->m_errLeftRoot, &m_engine->m_errRightRoot}) {
        EXPECT_EQ(record->m_nMessageId, 2509);
        // Windows may report either code for a missing folder, depending on how it is asked; both
        // are accepted.
        EXPECT_TRUE(record->m_dwError == ERROR_PATH_NOT_FOUND || record->m_dwError == ERROR_FILE_NOT_FOUND)
            << record->m_dwError;
        // The stored text must belong to the stored code, whichever of the two it is.
        EXPECT_EQ(std::wstring(record->m_szSystemText), GetSystemErrorText(record->m_dwError));
    }
    EXPECT_TRUE(m_engine->m_arrRows.empty());

    // The next compare starts from clean records.
    m_job.m_strLeftFolder = m_left;
    m_job.m_strRightFolder = m_right;
    // The same engine object is used again, so an error record left over from the failed compare
    // would show up here.
    EXPECT_TRUE(RunCompare());
    EXPECT_EQ(m_engine->m_errLeftRoot.m_nMessageId, 0);
    EXPECT_EQ(m_engine->m_errRightRoot.m_nMessageId, 0);
    EXPECT_EQ(m_engine->m_errLeftRoot.m_dwError, 0u);
}

TEST_F(EngineFixture, OneRootMissingIsReportedForThatSideOnly)
{
    // The left root keeps the fixture's existing folder, and its record must stay empty although
    // the compare as a whole fails.
    m_job.m_strRightFolder = m_folder + L"\\Missing";
    EXPECT_FALSE(RunCompare());
    EXPECT_EQ(m_engine->m_errLeftRoot.m_nMessageId, 0);
    EXPECT_EQ(m_engine->m_errRightRoot.m_nMessageId, 2509);
}

// One progress message per kept folder or file, naming the side; nothing for what the filters
// drop.
TEST_F(EngineFixture, ScanPostsOneProgressMessagePerKeptEntry)
{
    // Kept on the left are a.txt, F and b.txt; with c.txt on the right that makes four messages.
    // drop.tmp must cause none.
    MakeLeft({File(L"a.txt", 1, At(2020, 1, 1)), File(L"drop.tmp", 1, At(2020, 1, 1)), Folder(L"F"),
              File(L"F\\b.txt", 1, At(2020, 1, 1))});
    MakeRight({File(L"c.txt", 1, At(2020, 1, 1))});
    m_job.m_strExcludeFiles = L"*.tmp";
    PostRecorder recorder;
    m_engine->m_hWndView = recorder.Window();
    m_engine->Reset();
    m_engine->Prepare(m_job);
    // Set after Prepare, so the window is in place when the scans start, whatever Reset and
    // Prepare do with it.
    m_engine->m_hWndView = recorder.Window();
    ASSERT_TRUE(m_engine->CheckRootFolders());
    m_engine->ScanLeft();
    m_engine->ScanRight();

    const std::vector<PostedMessage> posted = recorder.Posted(UM_SCAN_PROGRESS);
    ASSERT_EQ(posted.size(), 4u);
    for (size_t i = 0; i < posted.size(); ++i) {
        // The message carries the engine's address, which lets the receiver tell which engine
        // posted it.
        EXPECT_EQ(posted[i].wParam, reinterpret_cast<WPARAM>(m_engine.get()));
        // The left side is scanned first: messages 0 to 2 name side 0 and message 3 names side 1.
        EXPECT_EQ(posted[i].side, i < 3 ? 0 : 1) << i;
    }
    m_engine->m_pLeftRoot->Clear();
    m_engine->m_pRightRoot->Clear();
}

// A stop ends the scan after the entry in progress at every level; what was kept so far stays
// counted, the right side and the compare find the flag cleared at once.
TEST_F(EngineFixture, StopDuringTheScanEndsItAfterTheCurrentEntry)
{
    // Five nested levels with three files each make 20 entries per side, far more than the 6 after
    // which the scan is stopped.
    std::vector<testsupport::TreeEntry> tree;
    std::wstring deep;
    for (int level = 0; level < 5; ++level) {
        // The separator is left out at level 0 only, so the path grows from Level0 to
        // Level0\Level1 and so on.
        deep += (level ? L"\\" : L"") + std::wstring(L"Level") + std::to_wstring(level);
        tree.push_back(Folder(deep));
        for (int f = 0; f < 3; ++f)
            tree.push_back(File(deep + L"\\file" + std::to_wstring(f) + L".txt", 1, At(2020, 1, 1)));
    }
    MakeLeft(tree);
    MakeRight(tree);

    // Declared before the recorder, whose callback holds a reference to it, so it outlives the
    // recorder.
    int kept = 0;
    PostRecorder recorder([&](const PostedMessage& m) {
        // Clears the flag on the sixth scan message. The exact totals below hold only because the
        // callback has run before the scan takes its next entry.
        if (m.message == UM_SCAN_PROGRESS && ++kept == 6)
            g_bRunAllowed = 0;
    });
    m_engine->Reset();
    m_engine->Prepare(m_job);
    m_engine->m_hWndView = recorder.Window();
    ASSERT_TRUE(m_engine->CheckRootFolders());
    m_engine->ScanLeft();
    // Called although the scan was stopped, and so is the compare after it: each has to notice the
    // cleared flag by itself.
    m_engine->ScanRight();
    m_engine->Compare(m_engine->m_pLeftRoot.get(), m_engine->m_pRightRoot.get());

    // The sixth entry was already kept when the flag fell, so it counts, and no enclosing level
    // adds another while the recursion unwinds.
    EXPECT_EQ(m_engine->m_nLeftFolders + m_engine->m_nLeftFiles, 6);
    EXPECT_EQ(m_engine->m_nRightFolders + m_engine->m_nRightFiles, 0);
    EXPECT_EQ(recorder.Posted(UM_SCAN_PROGRESS).size(), 6u);
    EXPECT_TRUE(m_engine->m_arrRows.empty()) << "the compare stops before its first step";
    // Both trees are emptied by hand, as the left one still holds the six entries that the stopped
    // compare never took up.
    m_engine->m_pLeftRoot->Clear();
    m_engine->m_pRightRoot->Clear();
}

// The depth of a compare is the tree's: a tree far deeper than a small stack would hold level by
// level is scanned, compared and released whole on a thread with that stack, its rows in the
// same pre-order as any other.
TEST_F(EngineFixture, CompareOfATreeDeeperThanItsStackWouldHoldFinishes)
{
    const int depth = 300;
    std::vector<testsupport::TreeEntry> tree;
    std::vector<RowView> expected;
    std::wstring deep;
    for (int level = 0; level < depth; ++level) {
        deep += (level ? L"\\" : L"") + std::wstring(L"d");
        tree.push_back(Folder(deep));
        tree.push_back(File(deep + L"\\f.txt", level + 1, At(2020, 1, 1)));
        expected.push_back({L"\\" + deep, true, csLeftOnly, saCreateFolderRight});
        expected.push_back({L"\\" + deep + L"\\f.txt", false, csLeftOnly, saCopyToRight});
    }
    // Below the classic path limit only through the extended-length form.
    testsupport::MakeTree(L"\\\\?\\" + m_left, tree);

    // 32 KB of stack: room for what a compare takes whatever the tree (more without optimisation),
    // and for barely a hundred bytes a level of a scan or a merge that took stack per level.
    bool compared = false;
    RunWithStackOf(32 * 1024, [&] { compared = RunCompare(); });
    ASSERT_TRUE(compared);

    EXPECT_EQ(m_engine->m_nLeftFolders, depth);
    EXPECT_EQ(m_engine->m_nLeftFiles, depth);
    EXPECT_EQ(m_engine->m_nSkippedFolders, 0);
    EXPECT_EQ(Rows(*m_engine), expected);
    EXPECT_TRUE(m_engine->m_pLeftRoot->m_mapFolders.empty());
}

}  // namespace

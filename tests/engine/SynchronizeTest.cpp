// The synchronisation on real folder trees: one tree holding every state through each method,
// checked against the decision tables and on disk; logging, progress, counters, status and the
// saved job; read-only and hidden targets; failures; a stop.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <ostream>
#include <string>
#include <vector>

#include "classlib/AfxSeams.h"
#include "common/PathHelpers.h"
#include "common/VastrelAppBase.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/TestFolders.h"

using namespace enginetest;
using testsupport::File;
using testsupport::Folder;
using testsupport::TreeEntry;

namespace {

// Runs the compare and then the synchronisation on small real folder trees, and checks the planned
// rows, the disk, the counters, the log entries, the posted messages and the saved job. The tests
// build one or both sides, put their settings into m_job, call RunCompare to plan an action for
// each row, and then RunSynchronize to carry the plan out; a view window, where used, is attached
// between the two. EveryStateLeft, EveryStateRight and kEveryStatePlan describe one tree and have
// to be changed together. These two times, an hour apart, are what makes one file newer than
// another.
const FILETIME kOld = At(2020, 1, 1, 10, 0, 0);
const FILETIME kNew = At(2020, 1, 1, 11, 0, 0);

// Every state: one side only, the same, newer on either side (with the newer file the smaller
// or the larger, and of equal size), the same time with different sizes, folders on one side
// only with files and a sub-folder inside, and a folder on both sides.
std::vector<TreeEntry> EveryStateLeft()
{
    // The names tell how the left file stands to the right one: leftlarger.txt has 20 bytes here
    // and 10 on the right, with the same time. The letters differ between the sides wherever the
    // files do, so a copied file can be told from the one it replaced. For newersamesize.txt, with
    // 10 bytes on both sides, the size alone could not show whose content is there.
    return {
        File(L"leftlarger.txt", 20, kOld, 0, 'a'),  File(L"leftnewer.txt", 10, kNew, 0, 'b'),
        File(L"leftonly.txt", 7, kOld, 0, 'c'),     File(L"newersamesize.txt", 10, kNew, 0, 'd'),
        File(L"rightlarger.txt", 10, kOld, 0, 'e'), File(L"rightnewer.txt", 12, kOld, 0, 'f'),
        File(L"same.txt", 10, kOld, 0, 'g'),        Folder(L"Both"),
        File(L"Both\\x.txt", 3, kOld, 0, 'h'),      Folder(L"LeftDir"),
        File(L"LeftDir\\a.txt", 4, kOld, 0, 'i'),   Folder(L"LeftDir\\Sub"),
        File(L"LeftDir\\Sub\\b.txt", 5, kOld, 0, 'j'),
    };
}

std::vector<TreeEntry> EveryStateRight()
{
    // In leftnewer.txt and rightnewer.txt the newer file is also the smaller one, 10 bytes against
    // 12. Method 1 goes by time and method 4 by size, so they have to plan opposite actions for
    // these rows: 9 and 10 for leftnewer.txt, 10 and 9 for rightnewer.txt.
    return {
        File(L"leftlarger.txt", 10, kOld, 0, 'A'),  File(L"leftnewer.txt", 12, kOld, 0, 'B'),
        File(L"newersamesize.txt", 10, kOld, 0, 'D'), File(L"rightlarger.txt", 20, kOld, 0, 'E'),
        File(L"rightnewer.txt", 10, kNew, 0, 'F'),  File(L"rightonly.txt", 8, kOld, 0, 'K'),
        File(L"same.txt", 10, kOld, 0, 'g'),        Folder(L"Both"),
        File(L"Both\\x.txt", 3, kOld, 0, 'h'),      Folder(L"RightDir"),
        File(L"RightDir\\c.txt", 6, kOld, 0, 'l'),  Folder(L"RightDir\\Sub"),
        File(L"RightDir\\Sub\\d.txt", 9, kOld, 0, 'm'),
    };
}

// The rows of the tree and the action each method plans for them, by the decision tables.
struct PlannedRow {
    // Starts with a backslash, as the paths of the engine's rows do; the keys of a Disk have none,
    // so it is cut off before a lookup.
    const wchar_t* path;
    bool folder;
    int state;
    // The job's m_nMethod is the index, so the columns have to stay in the order of the method
    // numbers.
    int actions[9];  // methods 0 to 8
};

// Actions: 0 nothing; 1 and 2 create a folder left, right; 3 and 4 delete a file right, left; 5
// and 6 remove a folder right, left; 7 and 8 copy to the left, right; 9 and 10 overwrite right,
// left. Method 0 only fills gaps; 1 and 2 let the newer or the older file win, 3 and 4 the smaller
// or the larger; 5 and 6 bring the right side up to the left, 7 and 8 the reverse, and 6 and 8
// also delete what the source side lacks. The row order counts too: the files of a folder come
// before its sub-folders.
const std::vector<PlannedRow> kEveryStatePlan = {
    //                                               0  1   2   3   4   5  6   7   8
    {L"\\leftlarger.txt", false, csLeftLarger, {0, 0, 0, 10, 9, 9, 9, 10, 10}},
    {L"\\leftnewer.txt", false, csLeftNewer, {0, 9, 10, 9, 10, 9, 9, 10, 10}},  // left smaller
    {L"\\leftonly.txt", false, csLeftOnly, {8, 8, 8, 8, 8, 8, 8, 0, 4}},
    {L"\\newersamesize.txt", false, csLeftNewer, {0, 9, 10, 0, 0, 9, 9, 10, 10}},
    {L"\\rightlarger.txt", false, csRightLarger, {0, 0, 0, 9, 10, 9, 9, 10, 10}},
    {L"\\rightnewer.txt", false, csRightNewer, {0, 10, 9, 10, 9, 9, 9, 10, 10}},  // left larger
    {L"\\rightonly.txt", false, csRightOnly, {7, 7, 7, 7, 7, 0, 3, 7, 7}},
    {L"\\same.txt", false, csSame, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {L"\\Both", true, csSame, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {L"\\Both\\x.txt", false, csSame, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {L"\\LeftDir", true, csLeftOnly, {2, 2, 2, 2, 2, 2, 2, 0, 6}},
    {L"\\LeftDir\\a.txt", false, csLeftOnly, {8, 8, 8, 8, 8, 8, 8, 0, 4}},
    {L"\\LeftDir\\Sub", true, csLeftOnly, {2, 2, 2, 2, 2, 2, 2, 0, 6}},
    {L"\\LeftDir\\Sub\\b.txt", false, csLeftOnly, {8, 8, 8, 8, 8, 8, 8, 0, 4}},
    {L"\\RightDir", true, csRightOnly, {1, 1, 1, 1, 1, 0, 5, 1, 1}},
    {L"\\RightDir\\c.txt", false, csRightOnly, {7, 7, 7, 7, 7, 0, 3, 7, 7}},
    {L"\\RightDir\\Sub", true, csRightOnly, {1, 1, 1, 1, 1, 0, 5, 1, 1}},
    {L"\\RightDir\\Sub\\d.txt", false, csRightOnly, {7, 7, 7, 7, 7, 0, 3, 7, 7}},
};

// What one side holds on disk, by relative path without the leading "\".
struct DiskItem {
    bool folder = false;
    uint64_t size = 0;
    FILETIME lastWrite{};
    DWORD attributes = 0;
    std::string content;
};
using Disk = std::map<std::wstring, DiskItem>;

// Takes a snapshot of the whole tree with the file contents in memory, so a state from before the
// run can still be compared after the files have been overwritten or deleted. The map is keyed by
// relative path, which lets the two sides be looked up with the same key.
Disk ReadDisk(const std::wstring& root)
{
    Disk disk;
    for (const TreeEntry& e : testsupport::ReadTree(root)) {
        // The values fill DiskItem in the order its fields are declared, so a field added in the
        // middle has to be added here as well.
        DiskItem item{e.folder, e.size, e.lastWrite, e.attributes, {}};
        // A folder has no bytes to read; its content stays empty, and two folders are then told
        // apart by their times alone.
        if (!e.folder)
            item.content = testsupport::ReadFileBytes(root + L"\\" + e.path);
        disk[e.path] = item;
    }
    return disk;
}

// Leaves the attributes out, because a synchronised file is judged here by content and exact write
// time; the tests on read-only and hidden targets check the attributes themselves. The size needs
// no check of its own, as equal contents have equal length.
bool SameFile(const DiskItem& a, const DiskItem& b)
{
    return a.folder == b.folder && a.content == b.content && CompareFileTime(&a.lastWrite, &b.lastWrite) == 0;
}

// Gives gtest's printed form of a wide path, for the text shown with a failed check.
std::string Narrow(const std::wstring& s) { return testing::PrintToString(s); }

// The counters a plan moves, by action.
std::map<int, int> CountActions(const std::vector<PlannedRow>& plan, int method)
{
    // Looking up an action that the plan lacks yields 0, which is the count expected for it. With
    // method 6 the map holds 5 for overwriting right, 3 for copying to the right and 3 for
    // deleting right files, while overwriting left is absent and reads as 0.
    std::map<int, int> counts;
    for (const PlannedRow& row : plan)
        ++counts[row.actions[method]];
    return counts;
}

// EngineFixture already brings gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring a second one. The parameter is the method number.
class EveryStateTree : public EngineFixture, public testing::WithParamInterface<int> {};

// Works in three steps: the planned rows must match the table, then each row's effect is worked
// out from its action and checked on disk, and last the counters and log entries must tell the
// same story. The expected state is built from the snapshots taken before the run, not from the
// engine's own report, so an engine that counts an operation without doing it fails here.
TEST_P(EveryStateTree, IsComparedAndSynchronisedAsTheDecisionTablesSay)
{
    const int method = GetParam();
    MakeLeft(EveryStateLeft());
    MakeRight(EveryStateRight());
    m_job.m_nMethod = method;
    ASSERT_TRUE(RunCompare());

    std::vector<RowView> expected;
    for (const PlannedRow& row : kEveryStatePlan)
        expected.push_back({row.path, row.folder, row.state, row.actions[method]});
    // Stops the test when the plan is wrong, since the disk checks below take their actions from
    // the table and would then only add misleading failures.
    ASSERT_EQ(Rows(*m_engine), expected);
    // Seven files in the root, one in Both and two below the folder that only this side has make
    // 10; Both, that folder and its Sub make 3 folders.
    EXPECT_EQ(m_engine->m_nLeftFiles, 10);
    EXPECT_EQ(m_engine->m_nRightFiles, 10);
    EXPECT_EQ(m_engine->m_nLeftFolders, 3);
    EXPECT_EQ(m_engine->m_nRightFolders, 3);

    // Has to be read before the run: an overwritten or deleted file can be compared later only
    // through this snapshot.
    const Disk leftBefore = ReadDisk(m_left), rightBefore = ReadDisk(m_right);
    RunSynchronize();
    const Disk leftAfter = ReadDisk(m_left), rightAfter = ReadDisk(m_right);

    // Each row's effect on both sides, and nothing else on disk.
    std::set<std::wstring> leftExpected, rightExpected;
    for (const PlannedRow& row : kEveryStatePlan) {
        const std::wstring p = std::wstring(row.path).substr(1);
        const int action = row.actions[method];
        const bool onLeft = leftBefore.count(p) != 0, onRight = rightBefore.count(p) != 0;
        // An item stays where it was unless its action says otherwise, so saNone needs no case
        // below. A copy or a new folder turns the flag on for the side that lacked the item, and a
        // deletion turns it off.
        bool leftStays = onLeft, rightStays = onRight;
        switch (action) {
        case saCopyToRight:
        case saOverwriteRight:
            // An ASSERT, because the at() call after it throws when the path is missing.
            ASSERT_TRUE(rightAfter.count(p)) << Narrow(p);
            EXPECT_TRUE(SameFile(rightAfter.at(p), leftBefore.at(p))) << Narrow(p) << " takes the left file and its time";
            rightStays = true;
            break;
        case saCopyToLeft:
        case saOverwriteLeft:
            ASSERT_TRUE(leftAfter.count(p)) << Narrow(p);
            EXPECT_TRUE(SameFile(leftAfter.at(p), rightBefore.at(p))) << Narrow(p) << " takes the right file and its time";
            leftStays = true;
            break;
        case saCreateFolderRight:
            ASSERT_TRUE(rightAfter.count(p) && rightAfter.at(p).folder) << Narrow(p);
            rightStays = true;
            break;
        case saCreateFolderLeft:
            ASSERT_TRUE(leftAfter.count(p) && leftAfter.at(p).folder) << Narrow(p);
            leftStays = true;
            break;
        case saDeleteRightFile:
        case saRemoveRightFolder:
            rightStays = false;
            break;
        case saDeleteLeftFile:
        case saRemoveLeftFolder:
            leftStays = false;
            break;
        }
        if (leftStays)
            leftExpected.insert(p);
        if (rightStays)
            rightExpected.insert(p);
        // Rows that should not touch the left side must leave content and time as they were, which
        // also covers the source of a copy. A file that was just copied here is left out by
        // onLeft, and an overwritten one by its action; both were compared with the right side
        // above.
        if (onLeft && leftStays && action != saOverwriteLeft) {
            EXPECT_TRUE(leftAfter.count(p) && SameFile(leftAfter.at(p), leftBefore.at(p))) << Narrow(p) << " unchanged";
        }
        if (onRight && rightStays && action != saOverwriteRight) {
            EXPECT_TRUE(rightAfter.count(p) && SameFile(rightAfter.at(p), rightBefore.at(p))) << Narrow(p) << " unchanged";
        }
    }
    std::set<std::wstring> leftNow, rightNow;
    for (const auto& [p, item] : leftAfter)
        leftNow.insert(p);
    for (const auto& [p, item] : rightAfter)
        rightNow.insert(p);
    // Comparing whole sets also finds items that belong to no row, such as a leftover file or a
    // folder that should have gone.
    EXPECT_EQ(leftNow, leftExpected);
    EXPECT_EQ(rightNow, rightExpected);

    // Counters, entries and status.
    std::map<int, int> counts = CountActions(kEveryStatePlan, method);
    const CSyncEngine& e = *m_engine;
    EXPECT_EQ(e.m_nCreatedFoldersLeft, counts[saCreateFolderLeft]);
    EXPECT_EQ(e.m_nCreatedFoldersRight, counts[saCreateFolderRight]);
    EXPECT_EQ(e.m_nDeletedRightFiles, counts[saDeleteRightFile]);
    EXPECT_EQ(e.m_nDeletedLeftFiles, counts[saDeleteLeftFile]);
    EXPECT_EQ(e.m_nRemovedFoldersRight, counts[saRemoveRightFolder]);
    EXPECT_EQ(e.m_nRemovedFoldersLeft, counts[saRemoveLeftFolder]);
    EXPECT_EQ(e.m_nCopiedToLeft, counts[saCopyToLeft]);
    EXPECT_EQ(e.m_nCopiedToRight, counts[saCopyToRight]);
    EXPECT_EQ(e.m_nOverwrittenRight, counts[saOverwriteRight]);
    EXPECT_EQ(e.m_nOverwrittenLeft, counts[saOverwriteLeft]);
    EXPECT_EQ(e.m_nMovedToLeft + e.m_nMovedToRight, 0);
    EXPECT_EQ(e.m_nFailedFileOps + e.m_nFailedFolderOps, 0);
    EXPECT_EQ(e.m_nLeftFiles, 10) << "the scan counters keep the compare's values";
    // The run has no view window, and that gives the unattended status; with a view the same
    // success ends as lrsSynchronized.
    EXPECT_EQ(e.m_job.m_nStatus, lrsSynchronizedUnattended);

    // Both tables are indexed by the action number: the kind the log entry must have, and whether
    // it belongs to the left side. Action 9, overwriting right, gives kind 256 on the right;
    // action 4, deleting a left file, gives 1024 on the left. A new action needs an entry in each,
    // or the lookup runs past the end.
    static const int kindOf[] = {0, 4, 2, 2048, 1024, 16, 8, 128, 64, 256, 512};
    static const bool onLeftSide[] = {false, true, false, false, true, false, true, true, false, false, true};
    for (const auto& row : e.m_arrRows) {
        const int a = row->m_nAction;
        const CCompareSide& logged = onLeftSide[a] ? row->m_left : row->m_right;
        const CCompareSide& other = onLeftSide[a] ? row->m_right : row->m_left;
        // An entry hangs only on the side that was changed, so the opposite side must have none,
        // whatever the action.
        EXPECT_EQ(other.m_pLog, nullptr);
        if (a == saNone) {
            EXPECT_EQ(logged.m_pLog, nullptr);
            continue;
        }
        ASSERT_NE(logged.m_pLog, nullptr) << Narrow(logged.m_strPath.str());
        EXPECT_EQ(logged.m_pLog->m_nKind, kindOf[a]);
        // An entry for a success carries no error code, no message and no path of its own.
        EXPECT_FALSE(logged.m_pLog->m_bFailed);
        EXPECT_EQ(logged.m_pLog->m_dwError, 0u);
        EXPECT_EQ(logged.m_pLog->m_pszMessage, nullptr);
        EXPECT_EQ(logged.m_pLog->m_pszPath, nullptr);
    }
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

// The end of Range is exclusive, so this runs methods 0 to 8, one for each column of the plan,
// under the names Method0 to Method8.
INSTANTIATE_TEST_SUITE_P(Methods, EveryStateTree, testing::Range(0, 9),
                         [](const testing::TestParamInfo<int>& info) { return "Method" + std::to_string(info.param); });

// ---------------------------------------------------------------------------------------------

// With a view: one progress message per row (a row without an operation gets its message in
// the last pass), the job stamped with the start, given status 2, and saved.
TEST_F(EngineFixture, RunWithAViewPostsOneProgressMessagePerRowAndSavesTheJob)
{
    MakeLeft(EveryStateLeft());
    MakeRight(EveryStateRight());
    m_job.m_nMethod = smTwoWayNewerWins;
    // Starts from a failure status, so that the check for lrsSynchronized below shows that the run
    // itself replaced it.
    m_job.m_nStatus = lrsRootFolderFailed;
    ASSERT_TRUE(RunCompare());
    // The third field of SYSTEMTIME is the weekday, so this is 9 March 2024, 14:05:06.789. The
    // expected start below has whole seconds, so the milliseconds must not reach the stamp.
    SYSTEMTIME fixed{2024, 3, 0, 9, 14, 5, 6, 789};
    // The source refers to the local variable fixed, so the previous one is put back right after
    // the run, before any check can leave the test. With the clock standing still, start and end
    // of the run are the same moment.
    AfxLocalTimeSource previous = AfxSetLocalTimeSource([&](SYSTEMTIME& now) { now = fixed; });
    PostRecorder recorder;
    m_engine->m_hWndView = recorder.Window();
    RunSynchronize();
    AfxSetLocalTimeSource(previous);

    const std::vector<PostedMessage> posted = recorder.Posted(UM_SYNC_PROGRESS);
    ASSERT_EQ(posted.size(), m_engine->m_arrRows.size());
    size_t folders = 0;
    for (const PostedMessage& m : posted) {
        EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(m_engine.get()));
        EXPECT_EQ(m.info.bSucceeded, 1);
        folders += m.info.bFolder;
    }
    // The folder rows are Both, LeftDir, RightDir and their two Sub folders. Both has nothing to
    // do under this method and still has to be reported, or a progress display that counts rows
    // would never reach its end.
    EXPECT_EQ(folders, 5u);
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronized);
    const COleDateTime start(2024, 3, 9, 14, 5, 6);
    EXPECT_EQ(m_engine->m_dtSyncStart, start);
    EXPECT_EQ(m_engine->m_job.m_dtLastRun, start);
    EXPECT_EQ(m_engine->m_dtSyncEnd, start);

    CSettings saved;
    // Reads the job back from its file, so the status and time are checked as stored and not just
    // in memory; message id 0 means that the load succeeded.
    ASSERT_EQ(saved.Load(GetDataFolder() + L"\\Engine job\\" + CSettings::kFileName).m_nMessageId, 0);
    EXPECT_EQ(saved.m_nStatus, lrsSynchronized);
    EXPECT_EQ(saved.m_dtLastRun, start);
}

// The log level governs only the entries: the counters and the final status must come out as with
// full logging. The numbers are those of column 6 of the plan, for example 5 overwrites for the
// five files that differ between the sides.
TEST_F(EngineFixture, ErrorsOnlyLogLevelMakesNoEntryForSuccesses)
{
    MakeLeft(EveryStateLeft());
    MakeRight(EveryStateRight());
    m_job.m_nMethod = smLeftToRightMirror;
    m_job.m_nLogLevel = llErrorsOnly;
    ASSERT_TRUE(RunCompare());
    RunSynchronize();
    for (const auto& row : m_engine->m_arrRows) {
        EXPECT_EQ(row->m_left.m_pLog, nullptr);
        EXPECT_EQ(row->m_right.m_pLog, nullptr);
    }
    EXPECT_EQ(m_engine->m_nOverwrittenRight, 5);
    EXPECT_EQ(m_engine->m_nCopiedToRight, 3);
    EXPECT_EQ(m_engine->m_nDeletedRightFiles, 3);
    EXPECT_EQ(m_engine->m_nRemovedFoldersRight, 2);
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronizedUnattended);
}

TEST_F(EngineFixture, NothingToDoChangesNothingAndLogsNothing)
{
    MakeLeft({File(L"same.txt", 10, kOld), Folder(L"Both"), File(L"Both\\x.txt", 3, kOld)});
    MakeRight({File(L"same.txt", 10, kOld), Folder(L"Both"), File(L"Both\\x.txt", 3, kOld)});
    // The trees are made once and serve all nine methods, which works because no run may change
    // them. Each pass needs its own compare, as the method takes effect when the rows are planned.
    for (int method = 0; method < 9; ++method) {
        m_job.m_nMethod = method;
        ASSERT_TRUE(RunCompare());
        const Disk left = ReadDisk(m_left), right = ReadDisk(m_right);
        RunSynchronize();
        EXPECT_EQ(ReadDisk(m_left).size(), left.size());
        EXPECT_EQ(ReadDisk(m_right).size(), right.size());
        for (const auto& row : m_engine->m_arrRows) {
            EXPECT_EQ(row->m_nAction, saNone);
            EXPECT_EQ(row->m_left.m_pLog, nullptr);
            EXPECT_EQ(row->m_right.m_pLog, nullptr);
        }
        EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronizedUnattended) << method;
    }
}

// ---------------------------------------------------------------------------------------------
// Read-only and hidden targets

struct TargetCase {
    const char* name;
    DWORD targetAttributes;
    DWORD sourceAttributes;
};

// gtest finds this by its name and argument type and prints the case by name instead of as raw
// bytes.
void PrintTo(const TargetCase& c, std::ostream* out) { *out << c.name; }

class AttributedTarget : public EngineFixture, public testing::WithParamInterface<TargetCase> {};

// The left file is newer, so an update must overwrite the right one, even where the target is
// read-only and a plain write to it would be refused. Afterwards the target's old attributes must
// be gone: a read-only target under a hidden source ends up hidden and writable.
TEST_P(AttributedTarget, IsOverwrittenAndTakesTheSourceAttributes)
{
    const TargetCase& c = GetParam();
    MakeLeft({File(L"f.txt", 30, kNew, c.sourceAttributes, 's')});
    MakeRight({File(L"f.txt", 10, kOld, c.targetAttributes, 't')});
    m_job.m_nMethod = smLeftToRightUpdate;
    ASSERT_TRUE(RunCompare());
    ASSERT_EQ(Rows(*m_engine), (std::vector<RowView>{{L"\\f.txt", false, csLeftNewer, saOverwriteRight}}));
    const Disk left = ReadDisk(m_left);
    RunSynchronize();

    EXPECT_EQ(m_engine->m_nOverwrittenRight, 1);
    EXPECT_EQ(m_engine->m_nFailedFileOps, 0);
    const Disk right = ReadDisk(m_right);
    ASSERT_EQ(right.size(), 1u) << "no temporary file is left";
    EXPECT_TRUE(SameFile(right.at(L"f.txt"), left.at(L"f.txt")));
    // Only these two bits are compared, since others, such as the archive bit, may differ between
    // the files without meaning anything here. SameFile does not look at attributes at all.
    EXPECT_EQ(right.at(L"f.txt").attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
              c.sourceAttributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AttributedTarget,
    testing::Values(TargetCase{"ReadOnly", FILE_ATTRIBUTE_READONLY, 0}, TargetCase{"Hidden", FILE_ATTRIBUTE_HIDDEN, 0},
                    TargetCase{"ReadOnlyHidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, 0},
                    TargetCase{"ReadOnlySourceOverPlain", 0, FILE_ATTRIBUTE_READONLY},
                    TargetCase{"HiddenSourceOverReadOnly", FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_HIDDEN}),
    [](const testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// The overwritten file keeps the name its own side gives it.
TEST_F(EngineFixture, OverwriteKeepsTheLetterCaseOfTheTargetName)
{
    MakeLeft({File(L"Report.doc", 30, kNew, 0, 's')});
    MakeRight({File(L"report.DOC", 10, kOld, 0, 't')});
    m_job.m_nMethod = smLeftToRightUpdate;
    ASSERT_TRUE(RunCompare());
    RunSynchronize();
    const std::vector<TreeEntry> right = testsupport::ReadTree(m_right);
    // The two names must have been paired without regard to case. A file written under the left
    // name would show up as a second entry on a case-sensitive disk; the 30 bytes below show that
    // the content did come from the left.
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0].path, L"report.DOC");
    EXPECT_EQ(right[0].size, 30u);
}

// ---------------------------------------------------------------------------------------------
// Failures

// A file that cannot be deleted keeps every folder above it: each of those removals fails and
// is logged; the other folders go.
TEST_F(EngineFixture, FileThatCannotBeDeletedFailsTheRemovalOfEveryFolderAboveIt)
{
    MakeRight({Folder(L"Top"), File(L"Top\\a.txt", 1, kOld), Folder(L"Top\\Mid"), File(L"Top\\Mid\\b.txt", 1, kOld),
               Folder(L"Top\\Mid\\Deep"), File(L"Top\\Mid\\Deep\\c.txt", 1, kOld), Folder(L"Top\\Other"),
               File(L"Top\\Other\\d.txt", 1, kOld)});
    m_job.m_nMethod = smLeftToRightMirror;
    ASSERT_TRUE(RunCompare());
    // The share mode leaves out FILE_SHARE_DELETE, and that makes the deletion fail for as long as
    // the handle is open. It must therefore stay open until RunSynchronize has returned.
    HANDLE lock = CreateFileW((m_right + L"\\Top\\Mid\\Deep\\c.txt").c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    RunSynchronize();
    CloseHandle(lock);

    // The kind names the operation that was tried, also when it failed; whether it worked is held
    // in the failed flag alone.
    struct Outcome {
        const wchar_t* path;
        int kind;
        bool failed;
    };
    const Outcome outcomes[] = {
        {L"\\Top", LOG_RIGHT_FOLDER_REMOVED, true},         {L"\\Top\\a.txt", LOG_RIGHT_FILE_DELETED, false},
        {L"\\Top\\Mid", LOG_RIGHT_FOLDER_REMOVED, true},    {L"\\Top\\Mid\\b.txt", LOG_RIGHT_FILE_DELETED, false},
        {L"\\Top\\Mid\\Deep", LOG_RIGHT_FOLDER_REMOVED, true},
        {L"\\Top\\Mid\\Deep\\c.txt", LOG_RIGHT_FILE_DELETED, true},
        {L"\\Top\\Other", LOG_RIGHT_FOLDER_REMOVED, false}, {L"\\Top\\Other\\d.txt", LOG_RIGHT_FILE_DELETED, false},
    };
    for (const Outcome& o : outcomes) {
        CCompareRow* row = FindRow(*m_engine, o.path);
        ASSERT_NE(row, nullptr) << Narrow(o.path);
        ASSERT_NE(row->m_right.m_pLog, nullptr) << Narrow(o.path);
        const CSyncLogEntry& entry = *row->m_right.m_pLog;
        EXPECT_EQ(entry.m_nKind, o.kind) << Narrow(o.path);
        EXPECT_EQ(static_cast<bool>(entry.m_bFailed), o.failed) << Narrow(o.path);
        if (o.failed) {
            EXPECT_NE(entry.m_dwError, 0u);
            ASSERT_NE(entry.m_pszMessage, nullptr);
            // The message must be the system's text for the stored code, so the two cannot drift
            // apart.
            EXPECT_EQ(std::wstring(entry.m_pszMessage), GetSystemErrorText(entry.m_dwError));
        }
    }
    EXPECT_EQ(m_engine->m_nDeletedRightFiles, 3);
    EXPECT_EQ(m_engine->m_nFailedFileOps, 1);
    EXPECT_EQ(m_engine->m_nRemovedFoldersRight, 1);
    EXPECT_EQ(m_engine->m_nFailedFolderOps, 3);
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronizedUnattendedWithFailures);
    EXPECT_TRUE(testsupport::PathExists(m_right + L"\\Top\\Mid\\Deep\\c.txt"));
    EXPECT_FALSE(testsupport::PathExists(m_right + L"\\Top\\Other"));
}

// A folder whose creation fails makes the copies into it fail as well.
TEST_F(EngineFixture, CopiesIntoAFolderThatCouldNotBeCreatedFail)
{
    MakeLeft({Folder(L"X"), File(L"X\\a.txt", 1, kOld)});
    MakeRight({File(L"X", 5, kOld)});  // a file of that name, which the filter hides from the scan
    // The filter works on files only: it hides the file X on the right but not the folder X on the
    // left. The compare therefore sees a folder that is missing on the right and plans its
    // creation, which then fails on the file that has its name.
    m_job.m_strExcludeFiles = L"X";
    ASSERT_TRUE(RunCompare());
    PostRecorder recorder;
    m_engine->m_hWndView = recorder.Window();
    RunSynchronize();

    EXPECT_EQ(m_engine->m_nFailedFolderOps, 1);
    EXPECT_EQ(m_engine->m_nFailedFileOps, 1);
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronizedWithFailures);
    const CCompareRow* file = FindRow(*m_engine, L"\\X\\a.txt");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->m_right.m_pLog, nullptr);
    EXPECT_TRUE(file->m_right.m_pLog->m_bFailed);
    // The copy is still tried and logged with its own error, and not passed over because the
    // folder failed.
    EXPECT_EQ(file->m_right.m_pLog->m_dwError, static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    const std::vector<PostedMessage> posted = recorder.Posted(UM_SYNC_PROGRESS);
    // The order matters: folders are created before files are copied, so the folder's failure is
    // reported first. Failed rows post a message as well, with bSucceeded 0.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].info.bFolder, 1);
    EXPECT_EQ(posted[0].info.bSucceeded, 0);
    EXPECT_EQ(posted[1].info.bFolder, 0);
    EXPECT_EQ(posted[1].info.bSucceeded, 0);
    // The hidden file that stood in the way must keep its 5 bytes.
    EXPECT_EQ(ReadDisk(m_right).at(L"X").size, 5u);
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

// A stop during the file pass: no further row is treated, the last pass does nothing, the job
// is still saved as stopped by the user, stamped with the start of the run.
TEST_F(EngineFixture, StopDuringTheFilePassEndsTheRunAsStopped)
{
    std::vector<TreeEntry> tree = {Folder(L"New")};
    for (int i = 0; i < 6; ++i)
        tree.push_back(File(L"f" + std::to_wstring(i) + L".txt", 1, kOld));
    MakeLeft(tree);
    MakeRight({Folder(L"Gone")});
    m_job.m_nMethod = smLeftToRightMirror;
    ASSERT_TRUE(RunCompare());
    int progress = 0;
    PostRecorder recorder([&](const PostedMessage& m) {
        // The callback receives other messages too, so only the progress ones may be counted.
        if (m.message == UM_SYNC_PROGRESS && ++progress == 3)
            g_bRunAllowed = 0;
    });
    m_engine->m_hWndView = recorder.Window();
    RunSynchronize();

    EXPECT_EQ(recorder.Posted(UM_SYNC_PROGRESS).size(), 3u) << "one folder created, two files copied";
    EXPECT_EQ(m_engine->m_nCreatedFoldersRight, 1);
    EXPECT_EQ(m_engine->m_nCopiedToRight, 2);
    EXPECT_EQ(m_engine->m_nRemovedFoldersRight, 0);
    // Removing folders belongs to the last pass, so Gone must survive a stop in the file pass.
    EXPECT_TRUE(testsupport::PathExists(m_right + L"\\Gone"));
    // Gone, New and the two files copied before the stop.
    EXPECT_EQ(ReadDisk(m_right).size(), 4u);
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsStoppedByUser);
    EXPECT_EQ(m_engine->m_job.m_dtLastRun, m_engine->m_dtSyncStart);
    CSettings saved;
    ASSERT_EQ(saved.Load(GetDataFolder() + L"\\Engine job\\" + CSettings::kFileName).m_nMessageId, 0);
    EXPECT_EQ(saved.m_nStatus, lrsStoppedByUser);
}

TEST_F(EngineFixture, DeletionToTheRecycleBinMovesTheFileThere)
{
    const std::wstring trash = testsupport::TrashFilesFolder();
    // The recycle bin is shared with other programs and test runs, so the process id keeps this
    // name from meeting a file that is already there.
    const std::wstring name = L"recycled-" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    MakeRight({File(name, 17, kOld)});
    m_job.m_nMethod = smLeftToRightMirror;
    m_job.m_bRecycleBin = true;
    ASSERT_TRUE(RunCompare());
    RunSynchronize();
    EXPECT_EQ(m_engine->m_nDeletedRightFiles, 1);
    EXPECT_FALSE(testsupport::PathExists(m_right + L"\\" + name));
    EXPECT_TRUE(testsupport::PathExists(trash + L"\\" + name));
    DeleteFileW((trash + L"\\" + name).c_str());
    // The bin keeps a record for each file in the info folder beside it. Both are deleted, so that
    // the test leaves no entry behind.
    DeleteFileW((trash + L"\\..\\info\\" + name + L".trashinfo").c_str());
}

TEST_F(EngineFixture, RunWithoutAViewPostsNothing)
{
    MakeLeft(EveryStateLeft());
    // The recorder exists but its window is never given to the engine, so a message that arrives
    // here would have gone to a window nobody named.
    PostRecorder recorder;
    ASSERT_TRUE(RunCompare());
    RunSynchronize();
    EXPECT_TRUE(recorder.Posted(UM_SYNC_PROGRESS).empty());
    EXPECT_TRUE(recorder.Posted(UM_SCAN_PROGRESS).empty());
}

}  // namespace

namespace {

TEST_F(EngineFixture, DeletionToTheRecycleBinThatFailsIsLoggedAsAFailure)
{
    testsupport::TrashFilesFolder();
    MakeRight({File(L"busy.txt", 3, kOld)});
    m_job.m_nMethod = smLeftToRightMirror;
    m_job.m_bRecycleBin = true;
    ASSERT_TRUE(RunCompare());
    HANDLE busy = CreateFileW((m_right + L"\\busy.txt").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(busy, INVALID_HANDLE_VALUE);
    RunSynchronize();
    CloseHandle(busy);
    EXPECT_EQ(m_engine->m_nFailedFileOps, 1);
    EXPECT_TRUE(testsupport::PathExists(m_right + L"\\busy.txt"));
    const CCompareRow& row = *m_engine->m_arrRows[0];
    ASSERT_NE(row.m_right.m_pLog, nullptr);
    EXPECT_TRUE(row.m_right.m_pLog->m_bFailed);
    EXPECT_EQ(row.m_right.m_pLog->m_nKind, LOG_RIGHT_FILE_DELETED);
    // The shell's own reason, not a success code.
    EXPECT_EQ(row.m_right.m_pLog->m_dwError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ASSERT_NE(row.m_right.m_pLog->m_pszMessage, nullptr);
    EXPECT_EQ(std::wstring(row.m_right.m_pLog->m_pszMessage), GetSystemErrorText(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(m_engine->m_job.m_nStatus, lrsSynchronizedUnattendedWithFailures);
}

}  // namespace

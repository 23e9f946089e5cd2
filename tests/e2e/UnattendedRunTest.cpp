// The real program started as a scheduled task starts it: a job compared and synchronised
// without a window, the trees on disk afterwards, the job file's status and last run, the run
// log, the job notice another instance receives, and the interactive start that gives way.
#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "classlib/AfxDateTime.h"
#include "common/ResStrings.h"
#include "common/ValueSets.h"
#include "res/resource.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/FileTree.h"
#include "tests/support/SymbolicLinks.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolders.h"

namespace {

// Cases print as their names in failure messages.
template <typename Case>
    requires requires(const Case& c) { c.name; }
// The constraint keeps this operator to types with a name member; without it the template would
// offer itself for every type streamed in this namespace.
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

using testsupport::File;
using testsupport::Folder;
using testsupport::TreeEntry;

// The times are an hour apart, far more than the coarsest file time resolution, so which file is
// newer is never in doubt. Both lie in the past, so a copy stamped with the time of the run would
// fail the time check.
const FILETIME kOld = testsupport::UtcFileTime(2022, 6, 1, 10, 0, 0);
const FILETIME kNew = testsupport::UtcFileTime(2022, 6, 1, 11, 0, 0);

// Every state: one side only (files and folders with content), the same, newer on either
// side, the same time with either side larger.
std::vector<TreeEntry> EveryStateLeft()
{
    // The letters differ in case between the sides for the files that differ, "a" here and "A" on
    // the right, so the content found after a run tells which side it came from.
    return {File(L"leftlarger.txt", 20, kOld, 0, 'a'), File(L"leftnewer.txt", 10, kNew, 0, 'b'),
            File(L"leftonly.txt", 7, kOld, 0, 'c'),    File(L"rightlarger.txt", 10, kOld, 0, 'e'),
            File(L"rightnewer.txt", 12, kOld, 0, 'f'), File(L"same.txt", 10, kOld, 0, 'g'),
            Folder(L"Both"),                           File(L"Both\\x.txt", 3, kOld, 0, 'h'),
            Folder(L"LeftDir"),                        File(L"LeftDir\\a.txt", 4, kOld, 0, 'i'),
            Folder(L"LeftDir\\Sub"),                   File(L"LeftDir\\Sub\\b.txt", 5, kOld, 0, 'j')};
}

std::vector<TreeEntry> EveryStateRight()
{
    // The newer file of a pair is the smaller one: leftnewer.txt has 12 bytes here and 10 on the
    // left, rightnewer.txt 10 here and 12 on the left. A run that went by size would therefore
    // choose the wrong side.
    return {File(L"leftlarger.txt", 10, kOld, 0, 'A'), File(L"leftnewer.txt", 12, kOld, 0, 'B'),
            File(L"rightlarger.txt", 20, kOld, 0, 'E'), File(L"rightnewer.txt", 10, kNew, 0, 'F'),
            File(L"rightonly.txt", 8, kOld, 0, 'K'),   File(L"same.txt", 10, kOld, 0, 'g'),
            Folder(L"Both"),                           File(L"Both\\x.txt", 3, kOld, 0, 'h'),
            Folder(L"RightDir"),                       File(L"RightDir\\c.txt", 6, kOld, 0, 'l'),
            Folder(L"RightDir\\Sub"),                  File(L"RightDir\\Sub\\d.txt", 9, kOld, 0, 'm')};
}

// A side as it is on disk: path to its content and time ("" content for a folder).
struct Item {
    bool folder;
    std::string content;
    FILETIME time;
};
using Side = std::map<std::wstring, Item>;

Side ReadSide(const std::wstring& root)
{
    Side side;
    // Paths are relative to the root, so the same key finds an item on either side and the two
    // maps can be compared directly.
    for (const TreeEntry& e : testsupport::ReadTree(root))
        side[e.path] = {e.folder, e.folder ? "" : testsupport::ReadFileBytes(root + L"\\" + e.path), e.lastWrite};
    return side;
}

// Where each item is after the run: 'L' the left item as it was, 'R' the right one, '-' gone.
struct Outcome {
    const wchar_t* path;
    char left;
    char right;
};

struct MethodCase {
    // Becomes part of the test's name, so it has to be unique among the cases and made of letters
    // and digits.
    const char* name;
    int method;
    std::vector<Outcome> outcome;
};

// The two methods part where the times are equal or the right side is ahead. With equal times and
// different sizes, the two-way run leaves both files alone ('L', 'R') while the mirror overwrites
// the right one ('L', 'L'). The mirror also replaces the newer rightnewer.txt with the older left
// file and removes what exists on the right alone.
const MethodCase kMethods[] = {
    {"TwoWayNewerWins",
     smTwoWayNewerWins,
     {{L"leftlarger.txt", 'L', 'R'},   {L"leftnewer.txt", 'L', 'L'},      {L"leftonly.txt", 'L', 'L'},
      {L"rightlarger.txt", 'L', 'R'},  {L"rightnewer.txt", 'R', 'R'},     {L"rightonly.txt", 'R', 'R'},
      {L"same.txt", 'L', 'R'},         {L"Both", 'L', 'R'},               {L"Both\\x.txt", 'L', 'R'},
      {L"LeftDir", 'L', 'L'},          {L"LeftDir\\a.txt", 'L', 'L'},     {L"LeftDir\\Sub", 'L', 'L'},
      {L"LeftDir\\Sub\\b.txt", 'L', 'L'}, {L"RightDir", 'R', 'R'},        {L"RightDir\\c.txt", 'R', 'R'},
      {L"RightDir\\Sub", 'R', 'R'},    {L"RightDir\\Sub\\d.txt", 'R', 'R'}}},
    {"LeftToRightMirror",
     smLeftToRightMirror,
     {{L"leftlarger.txt", 'L', 'L'},   {L"leftnewer.txt", 'L', 'L'},      {L"leftonly.txt", 'L', 'L'},
      {L"rightlarger.txt", 'L', 'L'},  {L"rightnewer.txt", 'L', 'L'},     {L"rightonly.txt", '-', '-'},
      {L"same.txt", 'L', 'R'},         {L"Both", 'L', 'R'},               {L"Both\\x.txt", 'L', 'R'},
      {L"LeftDir", 'L', 'L'},          {L"LeftDir\\a.txt", 'L', 'L'},     {L"LeftDir\\Sub", 'L', 'L'},
      {L"LeftDir\\Sub\\b.txt", 'L', 'L'}, {L"RightDir", '-', '-'},        {L"RightDir\\c.txt", '-', '-'},
      {L"RightDir\\Sub", '-', '-'},    {L"RightDir\\Sub\\d.txt", '-', '-'}}},
};

// Builds the expected side from the two snapshots taken before the run and compares it with the
// side as it is now. For leftnewer.txt in the two-way run the right column says 'L', so the right
// side must now hold the left file's 10 bytes and its 11:00 time. A row that names a side without
// that item makes at() throw, which fails the test.
void ExpectSide(const Side& now, const Side& left, const Side& right, const std::vector<Outcome>& outcome, bool isLeft)
{
    Side expected;
    for (const Outcome& o : outcome) {
        const char from = isLeft ? o.left : o.right;
        if (from != '-')
            expected[o.path] = (from == 'L' ? left : right).at(o.path);
    }
    // Equal counts together with the presence check below rule out extra items. A path left out of
    // the table is thus expected to be gone, just like one marked '-'.
    ASSERT_EQ(now.size(), expected.size()) << (isLeft ? "left" : "right");
    for (const auto& [path, item] : expected) {
        ASSERT_TRUE(now.count(path)) << testing::PrintToString(path);
        const Item& got = now.at(path);
        EXPECT_EQ(got.folder, item.folder) << testing::PrintToString(path);
        EXPECT_EQ(got.content, item.content) << testing::PrintToString(path);
        // Folder times are left out, because creating or deleting an entry changes the time of the
        // folder that holds it.
        if (!item.folder) {
            EXPECT_EQ(CompareFileTime(&got.time, &item.time), 0) << testing::PrintToString(path) << " keeps its time";
        }
    }
}

// The current local time to the second, as the job file keeps it.
COleDateTime Now() { return COleDateTime::GetCurrentTime(); }

void ExpectOneLogOfTheRun(const e2e::TestJob& job)
{
    std::vector<std::wstring> logs = job.Logs();
    ASSERT_EQ(logs.size(), 1u);
    // The whole name has to match: exactly 14 digits and the extension, with nothing before or
    // after.
    EXPECT_TRUE(std::regex_match(logs[0], std::wregex(L"\\d{14}\\.htm"))) << testing::PrintToString(logs[0]);
    std::wstring text = job.LogText(logs[0]);
    // LogText gives an empty string without the byte-order mark, so this search fails for a log in
    // another encoding as well.
    EXPECT_NE(text.find(job.m_name), std::wstring::npos) << "a UTF-16 log that names the job";
    // The closing tags show that the log was written to its end and not cut off.
    EXPECT_NE(text.find(L"</BODY></HTML>"), std::wstring::npos);
}

// Every test holds the turn of the end-to-end tests for its whole length.
class EndToEnd : public testing::Test {
    e2e::OneTestAtATime m_turn;
};
template <typename Case>
class EndToEndWith : public testing::TestWithParam<Case> {
    e2e::OneTestAtATime m_turn;
};
class UnattendedRun : public EndToEnd {};
class JobNotice : public EndToEnd {};
class InteractiveStart : public EndToEnd {};

class UnattendedMethod : public EndToEndWith<MethodCase> {};

TEST_P(UnattendedMethod, SynchronisesTheTreesAndSavesStatusFiveWithTheLastRunAndItsLog)
{
    const MethodCase& c = GetParam();
    e2e::TestJob job(L"method");
    testsupport::MakeTree(job.m_left, EveryStateLeft());
    testsupport::MakeTree(job.m_right, EveryStateRight());
    job.m_job.m_nMethod = c.method;
    job.Save();
    // Taken before the run, since the run changes the very trees that the expected result is built
    // from.
    const Side left = ReadSide(job.m_left), right = ReadSide(job.m_right);

    // These two times enclose the run. They have whole seconds like the stored one; with
    // fractions, a run at 10:00:05.4 stored as 10:00:05 would seem to lie before a start taken at
    // 10:00:05.1.
    const COleDateTime before = Now();
    // The quotes are needed because the job name contains spaces and would otherwise arrive as
    // several arguments.
    e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");
    const COleDateTime after = Now();

    ExpectSide(ReadSide(job.m_left), left, right, c.outcome, true);
    ExpectSide(ReadSide(job.m_right), left, right, c.outcome, false);
    CSettings stored = job.Load();
    EXPECT_EQ(stored.m_nStatus, lrsSynchronizedUnattended);
    EXPECT_TRUE(stored.m_dtLastRun >= before && stored.m_dtLastRun <= after) << "the last run is this run";
    ExpectOneLogOfTheRun(job);
}

INSTANTIATE_TEST_SUITE_P(Methods, UnattendedMethod, testing::ValuesIn(kMethods),
                         [](const testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

TEST_F(UnattendedRun, FailedOperationGivesStatusSixAndTheOtherOperationsAreDone)
{
    e2e::TestJob job(L"failure");
    testsupport::MakeTree(job.m_left, EveryStateLeft());
    testsupport::MakeTree(job.m_right, EveryStateRight());
    job.m_job.m_nMethod = smLeftToRightMirror;
    job.Save();
    // A file the run must overwrite, held open by another program without sharing.
    HANDLE held = CreateFileW((job.m_right + L"\\rightnewer.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                              nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");
    // Closed before the checks, because the open handle shares nothing and would keep the test
    // from reading the file as well.
    CloseHandle(held);

    EXPECT_EQ(job.Load().m_nStatus, lrsSynchronizedUnattendedWithFailures);
    // One copy and one deletion stand for the other operations: both must be done although the
    // held file could not be overwritten.
    EXPECT_EQ(testsupport::ReadFileBytes(job.m_right + L"\\leftnewer.txt"),
              testsupport::ReadFileBytes(job.m_left + L"\\leftnewer.txt"));
    EXPECT_FALSE(testsupport::PathExists(job.m_right + L"\\rightonly.txt"));
    // The held file still differs from the left one, which has 12 bytes against its 10.
    EXPECT_NE(testsupport::ReadFileBytes(job.m_right + L"\\rightnewer.txt"),
              testsupport::ReadFileBytes(job.m_left + L"\\rightnewer.txt"));
    ExpectOneLogOfTheRun(job);
}

struct MissingRootCase {
    const char* name;
    bool left;
};

class MissingRoot : public EndToEndWith<MissingRootCase> {};

TEST_P(MissingRoot, GivesStatusOneTheLastRunAndOneLogAndSynchronisesNothing)
{
    e2e::TestJob job(L"missing root");
    // Each real folder holds one file, so a run that took the missing root for an empty one would
    // have something to copy or delete.
    testsupport::MakeTree(job.m_left, {File(L"only left.txt", 5, kOld)});
    testsupport::MakeTree(job.m_right, {File(L"only right.txt", 6, kOld)});
    if (GetParam().left)
        job.m_job.m_strLeftFolder = job.m_folder + L"\\Gone";
    else
        job.m_job.m_strRightFolder = job.m_folder + L"\\Gone";
    job.Save();

    const COleDateTime before = Now();
    e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");
    const COleDateTime after = Now();

    CSettings stored = job.Load();
    EXPECT_EQ(stored.m_nStatus, lrsRootFolderFailed);
    EXPECT_TRUE(stored.m_dtLastRun >= before && stored.m_dtLastRun <= after);
    ExpectOneLogOfTheRun(job);
    // The missing root must not have been created to receive files, and the one file on each side
    // must neither be gone nor have company.
    EXPECT_FALSE(testsupport::PathExists(job.m_folder + L"\\Gone"));
    EXPECT_EQ(testsupport::ReadTree(job.m_left).size(), 1u);
    EXPECT_EQ(testsupport::ReadTree(job.m_right).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Roots, MissingRoot,
                         testing::Values(MissingRootCase{"Left", true}, MissingRootCase{"Right", false}),
                         [](const testing::TestParamInfo<MissingRootCase>& info) { return info.param.name; });

// ---- a pair of roots of which one lies inside the other

enum class NestedPair { LeftInsideRight, RightInsideLeft, SameFolder, LeftInsideRightThroughALink };

struct NestedRootsCase {
    const char* name;
    NestedPair pair;
    int method;
};

class NestedRoots : public EndToEndWith<NestedRootsCase> {};

TEST_P(NestedRoots, ChangeNothingGiveStatusOneAndTheReasonInTheLog)
{
    const NestedRootsCase& c = GetParam();
    e2e::TestJob job(L"nested roots");
    testsupport::ScopedSymbolicLinks links;  // goes before the job's folders
    // The sub-folder holds the only copy of its file; a mirror into the folder around it would
    // delete it as missing on the other side.
    testsupport::MakeTree(job.m_right, {File(L"outer.txt", 5, kOld), Folder(L"Sub"), File(L"Sub\\only here.txt", 6, kNew),
                                        Folder(L"Sub\\Deeper"), File(L"Sub\\Deeper\\deep.txt", 7, kOld)});
    testsupport::MakeTree(job.m_left, {File(L"left.txt", 8, kOld)});
    switch (c.pair) {
    case NestedPair::LeftInsideRight:
        job.m_job.m_strLeftFolder = job.m_right + L"\\Sub";
        break;
    case NestedPair::RightInsideLeft:
        job.m_job.m_strLeftFolder = job.m_right;
        job.m_job.m_strRightFolder = job.m_right + L"\\Sub";
        break;
    case NestedPair::SameFolder:
        job.m_job.m_strLeftFolder = job.m_right;
        break;
    case NestedPair::LeftInsideRightThroughALink:
        ASSERT_TRUE(links.Make(job.m_folder + L"\\Alias", job.m_right, true));
        job.m_job.m_strLeftFolder = job.m_folder + L"\\Alias\\Sub";
        break;
    }
    job.m_job.m_nMethod = c.method;
    job.Save();
    const Side before = ReadSide(job.m_folder);

    const COleDateTime started = Now();
    const testsupport::RunResult result = e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");
    const COleDateTime ended = Now();
    const Side after = ReadSide(job.m_folder);

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 2u);
    ASSERT_EQ(after.size(), before.size()) << "nothing is added or deleted";
    for (const auto& [path, item] : before) {
        ASSERT_TRUE(after.count(path)) << testing::PrintToString(path);
        EXPECT_EQ(after.at(path).content, item.content) << testing::PrintToString(path);
        EXPECT_EQ(CompareFileTime(&after.at(path).time, &item.time), 0) << testing::PrintToString(path);
    }
    const CSettings stored = job.Load();
    EXPECT_EQ(stored.m_nStatus, lrsRootFolderFailed);
    EXPECT_TRUE(stored.m_dtLastRun >= started && stored.m_dtLastRun <= ended);
    ExpectOneLogOfTheRun(job);
    const std::vector<std::wstring> logs = job.Logs();
    ASSERT_EQ(logs.size(), 1u);
    const std::wstring reason = LoadResString(IDS_ERR_FOLDERS_NESTED).str();
    ASSERT_FALSE(reason.empty());
    EXPECT_NE(job.LogText(logs[0]).find(reason), std::wstring::npos) << "the log tells why nothing was synchronised";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, NestedRoots,
    testing::Values(NestedRootsCase{"LeftInsideRightMirrored", NestedPair::LeftInsideRight, smLeftToRightMirror},
                    NestedRootsCase{"LeftInsideRightTwoWay", NestedPair::LeftInsideRight, smTwoWayNewerWins},
                    NestedRootsCase{"RightInsideLeftMirroredToTheLeft", NestedPair::RightInsideLeft,
                                    smRightToLeftMirror},
                    NestedRootsCase{"SameFolderMirrored", NestedPair::SameFolder, smLeftToRightMirror},
                    NestedRootsCase{"LeftInsideRightThroughALinkMirrored", NestedPair::LeftInsideRightThroughALink,
                                    smLeftToRightMirror}),
    [](const testing::TestParamInfo<NestedRootsCase>& info) { return info.param.name; });

// ---- what a killed run left behind

TEST_F(UnattendedRun, LeftoversOfAKilledRunAreNeitherCopiedNorKeptAndTheJobFolderHoldsOnlyItsFiles)
{
    e2e::TestJob job(L"leftovers");
    // A run killed during a copy left part of a file under the copy's temporary name, and a save
    // killed half-way its record beside the job file.
    testsupport::HeldProcess killed;
    ASSERT_TRUE(killed.Started());
    killed.End();
    wchar_t leftoverName[64];
    swprintf(leftoverName, 64, L"~quoril-%lx-1.tmp", killed.Id());
    testsupport::MakeTree(job.m_left, {File(L"a.txt", 5, kOld), Folder(L"Data")});
    testsupport::MakeTree(job.m_right, {Folder(L"Data"), File(std::wstring(L"Data\\") + leftoverName, 9, kOld)});
    job.m_job.m_nMethod = smTwoWayNewerWins;
    job.Save();
    ASSERT_TRUE(testsupport::WriteFileBytes(job.JobFolder() + L"\\SyncJobSettings.tmp", "half a rec"));

    const testsupport::RunResult result = e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");

    EXPECT_EQ(result.exitCode, 0u);
    EXPECT_EQ(job.Load().m_nStatus, lrsSynchronizedUnattended);
    EXPECT_EQ(testsupport::FolderEntryNames(job.m_left + L"\\Data"), std::vector<std::wstring>{})
        << "the part is not copied as a file of the user's";
    EXPECT_EQ(testsupport::FolderEntryNames(job.m_right + L"\\Data"), std::vector<std::wstring>{});
    EXPECT_TRUE(testsupport::PathExists(job.m_right + L"\\a.txt"));
    EXPECT_EQ(testsupport::FolderEntryNames(job.JobFolder()), (std::vector<std::wstring>{L"Logs", L"SyncJobSettings.snc"}));
}

TEST_F(UnattendedRun, UnknownJobEndsWithoutAWordAndKeepsNothing)
{
    e2e::TestJob job(L"unknown");  // never saved
    // Listening before the program starts, or the absence of a notice would prove nothing.
    e2e::OtherInstance other;
    ASSERT_TRUE(other.Ready());
    e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");
    EXPECT_FALSE(testsupport::PathExists(job.JobFolder()));
    EXPECT_TRUE(other.NoticesAbout(job.m_name).empty());
}

// ---- the exit code, as the Task Scheduler and scripts read it

enum class RunSetup { Synchronises, FailsAnOperation, FolderNotListed, LeftRootMissing, UnknownJob, DamagedJobFile };

struct ExitCodeCase {
    const char* name;
    RunSetup setup;
    DWORD exitCode;
};

class ExitCode : public EndToEndWith<ExitCodeCase> {};

TEST_P(ExitCode, TellsHowTheRunEnded)
{
    const ExitCodeCase& c = GetParam();
    e2e::TestJob job(L"exit code");
    testsupport::MakeTree(job.m_left, {File(L"copied.txt", 5, kOld), File(L"held.txt", 6, kNew), Folder(L"Held"),
                                       File(L"Held\\inside.txt", 3, kOld)});
    testsupport::MakeTree(job.m_right, {File(L"held.txt", 7, kOld)});
    job.m_job.m_nMethod = smLeftToRightUpdate;
    if (c.setup == RunSetup::LeftRootMissing)
        job.m_job.m_strLeftFolder = job.m_folder + L"\\Gone";
    if (c.setup != RunSetup::UnknownJob)
        job.Save();
    if (c.setup == RunSetup::DamagedJobFile) {
        ASSERT_TRUE(testsupport::WriteFileBytes(job.JobFolder() + L"\\SyncJobSettings.snc", "not a job"));
    }
    // The file the run must overwrite, held open by another program without sharing.
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.setup == RunSetup::FailsAnOperation) {
        held = CreateFileW((job.m_right + L"\\held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }
    // A folder held so, which cannot be listed.
    if (c.setup == RunSetup::FolderNotListed) {
        held = CreateFileW((job.m_left + L"\\Held").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
    }

    const testsupport::RunResult result = e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");
    if (held != INVALID_HANDLE_VALUE)
        CloseHandle(held);

    ASSERT_TRUE(result.started);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, c.exitCode);
}

INSTANTIATE_TEST_SUITE_P(Runs, ExitCode,
                         testing::Values(ExitCodeCase{"Synchronised", RunSetup::Synchronises, 0},
                                         ExitCodeCase{"UnknownJob", RunSetup::UnknownJob, 1},
                                         ExitCodeCase{"DamagedJobFile", RunSetup::DamagedJobFile, 1},
                                         ExitCodeCase{"RootFolderMissing", RunSetup::LeftRootMissing, 2},
                                         ExitCodeCase{"OperationFailed", RunSetup::FailsAnOperation, 3},
                                         ExitCodeCase{"FolderNotListed", RunSetup::FolderNotListed, 3}),
                         [](const testing::TestParamInfo<ExitCodeCase>& info) { return info.param.name; });

// ---- the forms of the command line

struct SwitchFormCase {
    const char* name;
    const wchar_t* before;  // the arguments before the quoted job name
    const wchar_t* after;   // and after it
    // True when the program must run the job without a window, false when it must open its main
    // window and leave the job alone.
    bool runs;
};

class SwitchForm : public EndToEndWith<SwitchFormCase> {};

TEST_P(SwitchForm, RunsTheNamedJobOrStartsInteractively)
{
    const SwitchFormCase& c = GetParam();
    e2e::TestJob job(L"switch form");
    testsupport::MakeTree(job.m_left, {File(L"copied.txt", 5, kOld)});
    // With this method the single left file has to appear on the right, so its presence there
    // shows whether the job ran.
    job.m_job.m_nMethod = smLeftToRightUpdate;
    job.Save();

    // DashJ gives -j "name", while JAsTheLastArgument gives "name" -j: there the switch has no
    // argument after it, so it names no job and the start is interactive.
    const std::wstring arguments = std::wstring(c.before) + L"\"" + job.m_name + L"\"" + c.after;
    // The expected kind of start decides the helper: RunQuoril fails when a window keeps the
    // program open, and the interactive one fails when no main window appears.
    if (c.runs) {
        e2e::RunQuoril(arguments);
    } else {
        e2e::RunQuorilInteractively(arguments);
        e2e::RemoveWindowSettings();
    }

    CSettings stored = job.Load();
    if (c.runs) {
        EXPECT_EQ(stored.m_nStatus, lrsSynchronizedUnattended);
        EXPECT_TRUE(testsupport::PathExists(job.m_right + L"\\copied.txt"));
        EXPECT_EQ(job.Logs().size(), 1u);
    } else {
        // The interactive start was closed without running anything, so the job file must be as it
        // was saved.
        EXPECT_EQ(stored.m_nStatus, lrsNeverRun);
        EXPECT_FALSE(testsupport::PathExists(job.m_right + L"\\copied.txt"));
        EXPECT_TRUE(job.Logs().empty());
    }
}

// Power switches are left out here: the program would really end the session. The switch
// table with them is checked in process.
INSTANTIATE_TEST_SUITE_P(Forms, SwitchForm,
                         testing::Values(SwitchFormCase{"DashJ", L"-j ", L"", true},
                                         SwitchFormCase{"SlashUpperCaseJ", L"/J ", L"", true},
                                         SwitchFormCase{"JWithoutDash", L"j ", L"", true},
                                         SwitchFormCase{"ImportBeforeJ", L"-import -j ", L"", true},
                                         SwitchFormCase{"JAsTheLastArgument", L"", L" -j", false},
                                         SwitchFormCase{"NameWithoutJ", L"", L"", false}),
                         [](const testing::TestParamInfo<SwitchFormCase>& info) { return info.param.name; });

// ---- other instances

TEST_F(JobNotice, ReachesAnotherInstanceThroughTheMailboxWhenTheRunEnds)
{
    e2e::OtherInstance other;
    ASSERT_TRUE(other.Ready());
    e2e::TestJob job(L"notice");
    testsupport::MakeTree(job.m_left, {File(L"a.txt", 5, kOld)});
    job.Save();
    e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");

    std::vector<e2e::OtherInstance::Notice> notices = other.NoticesAbout(job.m_name);
    ASSERT_EQ(notices.size(), 1u) << "the notice is sent, not posted: it has arrived when the run ends";
    EXPECT_EQ(notices[0].sender, 0u) << "a run without a window has no sender window";
    // The listener's record starts with the code X, so U also shows that the mailbox was read
    // while the notice was being handled.
    EXPECT_EQ(notices[0].record.nCode, L'U');
    EXPECT_EQ(std::wstring(notices[0].record.szName2), L"");
}

TEST_F(JobNotice, ComesAlsoFromARunWhoseRootFolderFailed)
{
    e2e::OtherInstance other;
    ASSERT_TRUE(other.Ready());
    e2e::TestJob job(L"notice failed");
    // Just one root is missing; the right folder made by the job's constructor is still there.
    job.m_job.m_strLeftFolder = job.m_folder + L"\\Gone";
    job.Save();
    e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");

    std::vector<e2e::OtherInstance::Notice> notices = other.NoticesAbout(job.m_name);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].sender, 0u);
    EXPECT_EQ(notices[0].record.nCode, L'U');
}

TEST_F(InteractiveStart, SecondStartBringsTheRunningInstanceForwardAndEnds)
{
    // The running interactive instance: its single-instance mutex and its main window.
    HANDLE mutex = CreateMutexW(nullptr, FALSE, e2e::SharedName(L"{D616AD68-A898-4c92-BF78-8ECE56968AA9}").c_str());
    ASSERT_NE(mutex, nullptr);
    e2e::OtherInstance first;
    ASSERT_TRUE(first.Ready());
    // The mutex handle stays open across the run, since a named mutex disappears with its last
    // handle and this start would then count as the first. Opening a main window of its own would
    // keep the program running into the timeout, which RunQuoril reports as a failure.
    e2e::RunQuoril(L"");
    EXPECT_GE(first.Activations(), 1);
    CloseHandle(mutex);
}

TEST_F(InteractiveStart, FirstStartOpensMaximisedAndClosingKeepsTheWindowsPlace)
{
    bool maximised = false;
    RECT closedAt{};
    e2e::RunQuorilInteractively(L"", [&](HWND window) {
        maximised = IsZoomed(window) != FALSE;
        // Restored before it is moved, so that the place set next is that of a normal window and
        // the stored show state is SW_SHOWNORMAL.
        ShowWindow(window, SW_RESTORE);
        SetWindowPos(window, nullptr, 40, 30, 700, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        // Read back from the window and not assumed, as a window may adjust the size it is given.
        // Taken as given, 40, 30, 700 and 500 make the right edge 740 and the bottom 530; the
        // stored x2 and y2 are such edges, not a width and a height.
        GetWindowRect(window, &closedAt);
    });
    EXPECT_TRUE(maximised) << "without stored settings the window opens maximised";
    EXPECT_EQ(e2e::ReadWindowSetting(L"showCmd"), SW_SHOWNORMAL);
    EXPECT_EQ(e2e::ReadWindowSetting(L"x1"), closedAt.left);
    EXPECT_EQ(e2e::ReadWindowSetting(L"y1"), closedAt.top);
    EXPECT_EQ(e2e::ReadWindowSetting(L"x2"), closedAt.right);
    EXPECT_EQ(e2e::ReadWindowSetting(L"y2"), closedAt.bottom);
    EXPECT_NE(e2e::ReadWindowSetting(L"LftPnWdth"), -1) << "the splitter's columns are kept too";
    e2e::RemoveWindowSettings();
}

TEST_F(InteractiveStart, UnattendedRunBesideAnInteractiveInstanceStillRuns)
{
    HANDLE mutex = CreateMutexW(nullptr, FALSE, e2e::SharedName(L"{D616AD68-A898-4c92-BF78-8ECE56968AA9}").c_str());
    ASSERT_NE(mutex, nullptr);
    e2e::OtherInstance first;
    ASSERT_TRUE(first.Ready());
    e2e::TestJob job(L"beside");
    testsupport::MakeTree(job.m_left, {File(L"a.txt", 5, kOld)});
    job.Save();
    // Counted before the run, so the check below looks at what this run adds and not at the total.
    const int activationsBefore = first.Activations();
    e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");
    EXPECT_EQ(job.Load().m_nStatus, lrsSynchronizedUnattended);
    EXPECT_EQ(first.Activations(), activationsBefore) << "the unattended run takes no mutex and activates nothing";
    CloseHandle(mutex);
}

// The texts of a window's static controls, as a message box shows its text.
std::wstring StaticTexts(HWND window)
{
    std::wstring texts;
    // A lambda that captures nothing converts to the plain callback the function needs, so the
    // string travels through the LPARAM. The texts are joined without a separator, in the order
    // the windows are enumerated.
    EnumChildWindows(
        window,
        [](HWND child, LPARAM param) {
            wchar_t className[32] = L"";
            GetClassNameW(child, className, 32);
            // Window class names are not case-sensitive, so the comparison ignores case too.
            if (_wcsicmp(className, L"Static") == 0) {
                wchar_t text[512] = L"";
                // A text longer than 511 characters is cut to fit the buffer with its terminating
                // null.
                GetWindowTextW(child, text, 512);
                *reinterpret_cast<std::wstring*>(param) += text;
            }
            // FALSE would end the enumeration at this child.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

TEST_F(InteractiveStart, ResourceLibraryOnlyInTheCurrentFolderIsNotLoadedAndTheProgramSaysSoAndEnds)
{
    // The program alone in a folder; the current folder holds a resource library that is not
    // the program's.
    const std::wstring folder = testsupport::NewScratchFolder(L"e2e");
    const std::wstring program = folder + L"\\Quoril.exe";
    ASSERT_TRUE(CopyFileW((testsupport::OutFolder() + L"\\Quoril.exe").c_str(), program.c_str(), FALSE));
    // Without the library in what becomes the current folder, the program could not find it there
    // in any case and the test would pass for the wrong reason.
    ASSERT_TRUE(testsupport::PathExists(testsupport::OutFolder() + L"\\resEn.dll"));

    std::wstring className, text;
    const testsupport::RunResult result =
        testsupport::RunProgramFile(program, L"", testsupport::OutFolder(), [&](HWND window) {
            wchar_t name[64] = L"";
            GetClassNameW(window, name, 64);
            className = name;
            // Read while the box is still open, because its controls are gone once it has been
            // answered.
            text = StaticTexts(window);
            // Answered as a user answers the box; any other window is closed as a user does.
            PostMessageW(window, className == L"#32770" ? WM_COMMAND : WM_CLOSE, IDOK, 0);
        });
    // Cleans up after a start that got as far as its main window, which the checks below then
    // report.
    e2e::RemoveWindowSettings();
    // Done after the program has ended, since Windows does not delete the file of a running
    // program.
    testsupport::RemoveTree(folder);

    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.windowShown);
    EXPECT_FALSE(result.timedOut) << "the program ends when the box is answered";
    EXPECT_EQ(className, L"#32770") << "the first window is the message box, not the main window";
    // The class #32770 is shared by all standard dialogs, so the text is what identifies this
    // message.
    EXPECT_NE(text.find(L"Unable to load resource file"), std::wstring::npos) << testing::PrintToString(text);
}

// A scheduled run that could not even start must not tell the Task Scheduler it went well.
TEST_F(InteractiveStart, UnattendedRunWithoutTheResourceLibraryEndsWithTheCodeOfAJobNotLoaded)
{
    const std::wstring folder = testsupport::NewScratchFolder(L"e2e");
    const std::wstring program = folder + L"\\Quoril.exe";
    ASSERT_TRUE(CopyFileW((testsupport::OutFolder() + L"\\Quoril.exe").c_str(), program.c_str(), FALSE));

    std::wstring className;
    const testsupport::RunResult result =
        testsupport::RunProgramFile(program, L"-j \"Any job\"", folder, [&](HWND window) {
            wchar_t name[64] = L"";
            GetClassNameW(window, name, 64);
            className = name;
            PostMessageW(window, className == L"#32770" ? WM_COMMAND : WM_CLOSE, IDOK, 0);
        });
    testsupport::RemoveTree(folder);

    ASSERT_TRUE(result.started);
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(className, L"#32770");
    EXPECT_EQ(result.exitCode, 1u) << "the code of a job that could not be loaded";
}

}  // namespace

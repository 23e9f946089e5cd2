// A link or other reparse point below a root, on either side, is never entered, deleted,
// overwritten, copied from nor has its attributes changed, however the file system lists it:
// under Wine a link to a file lists as a plain file, and what is done to it happens to its
// target, here a file outside both folders. The links are real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/VastrelAppBase.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/CaseNames.h"
#include "tests/support/HostSide.h"
#include "tests/support/SymbolicLinks.h"
#include "tests/support/TestFolders.h"

using namespace enginetest;
using testsupport::File;
using testsupport::Folder;

namespace {

const FILETIME kOld = At(2021, 6, 1);
const FILETIME kNew = At(2021, 7, 1);

// The row that holds 'path' on the given side, or null.
const CCompareRow* RowOnSide(const CSyncEngine& engine, const std::wstring& path, bool left)
{
    for (const auto& row : engine.m_arrRows)
        if (CompareNoCase((left ? row->m_left : row->m_right).m_strPath.str(), path) == 0)
            return row.get();
    return nullptr;
}

class LinkFixture : public EngineFixture {
protected:
    LinkFixture()
    {
        m_outside = m_folder + L"\\Outside";
        testsupport::MakeTree(m_outside, {File(L"precious.txt", 40, kOld, 0, 'p'), Folder(L"Dir"),
                                          File(L"Dir\\inner.txt", 30, kOld, 0, 'i')});
    }

    std::wstring m_outside;
    testsupport::ScopedSymbolicLinks m_links;  // removed before the scratch folder goes
};

struct LinkCase {
    const char* what;
    int method;
    bool linkLeft;       // the link lies in the left root, else in the right one
    bool folder;         // a link to the outside folder, else to the outside file
    bool recycleBin;
    bool plainTwin;      // the other side holds a plain item of the link's name, newer
    DWORD targetAttributes;  // given to the outside file
    // The plain twin of a folder link holds a file and a folder with a file, which a run that
    // copies them would make in the link's target.
    bool twinHoldsItems = false;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.what; }

class Links : public LinkFixture, public testing::WithParamInterface<LinkCase> {};

}  // namespace

TEST_P(Links, AreNeitherScannedNorTouchedAndTheirTargetsStayAsTheyWere)
{
    const LinkCase c = GetParam();
    testsupport::TrashFilesFolder();
    if (c.targetAttributes)
        SetFileAttributesW((m_outside + L"\\precious.txt").c_str(), c.targetAttributes);
    const std::wstring linkName = c.folder ? L"LinkDir" : L"link.txt";
    const std::wstring linkRoot = c.linkLeft ? m_left : m_right;
    const std::wstring otherRoot = c.linkLeft ? m_right : m_left;
    MakeLeft({File(L"plain.txt", 5, kOld)});
    MakeRight({File(L"plain.txt", 5, kOld)});
    if (c.plainTwin)
        testsupport::MakeTree(otherRoot, {c.folder ? Folder(linkName) : File(linkName, 12, kNew, 0, 'n')});
    if (c.twinHoldsItems)
        testsupport::MakeTree(otherRoot + L"\\" + linkName,
                              {File(L"new.txt", 7, kNew, 0, 'n'), Folder(L"Sub"), File(L"Sub\\deep.txt", 6, kNew)});
    ASSERT_TRUE(m_links.Make(linkRoot + L"\\" + linkName, c.folder ? L"..\\Outside\\Dir" : L"..\\Outside\\precious.txt",
                             c.folder))
        << "no symbolic link could be made";
    const std::vector<std::wstring> outside = testsupport::DescribeTree(m_outside);

    m_job.m_nMethod = c.method;
    m_job.m_bRecycleBin = c.recycleBin;
    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(RowOnSide(*m_engine, L"\\" + linkName, c.linkLeft), nullptr) << "the link has no place in any row";
    EXPECT_EQ(c.linkLeft ? m_engine->m_nLeftFiles : m_engine->m_nRightFiles, 1) << "only plain.txt counts";
    EXPECT_EQ(c.linkLeft ? m_engine->m_nLeftFolders : m_engine->m_nRightFolders, 0);
    RunSynchronize();

    EXPECT_EQ(testsupport::DescribeTree(m_outside), outside);
    EXPECT_TRUE(testsupport::PathExists(linkRoot + L"\\" + linkName)) << "the link itself stays";
    if (!c.plainTwin) {
        EXPECT_FALSE(testsupport::PathExists(otherRoot + L"\\" + linkName)) << "nothing was copied from it";
    }
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Links,
    testing::Values(LinkCase{"MirrorWithAFileLinkOnTheRight", smLeftToRightMirror, false, false, false, false, 0},
                    LinkCase{"MirrorToTheRecycleBinWithAFileLinkOnTheRight", smLeftToRightMirror, false, false, true,
                             false, 0},
                    LinkCase{"UpdateWithAFileLinkOnTheLeft", smLeftToRightUpdate, true, false, false, false, 0},
                    LinkCase{"TwoWayWithAFileLinkOnTheRight", smTwoWayNewerWins, false, false, false, false, 0},
                    LinkCase{"MirrorOverAFileLinkToAReadOnlyFile", smLeftToRightMirror, false, false, false, true,
                             FILE_ATTRIBUTE_READONLY},
                    LinkCase{"MirrorToTheLeftOverAFileLinkOnTheLeft", smRightToLeftMirror, true, false, false, true,
                             FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN},
                    LinkCase{"MirrorWithAFolderLinkOnTheRight", smLeftToRightMirror, false, true, false, false, 0},
                    LinkCase{"UpdateWithAFolderLinkOnTheLeft", smLeftToRightUpdate, true, true, false, false, 0},
                    LinkCase{"MirrorOverAFolderLinkOnTheRight", smLeftToRightMirror, false, true, false, true, 0},
                    LinkCase{"MirrorIntoAFolderLinkOnTheRight", smLeftToRightMirror, false, true, false, true, 0, true},
                    LinkCase{"MirrorToTheLeftIntoAFolderLinkOnTheLeft", smRightToLeftMirror, true, true, false, true, 0,
                             true},
                    LinkCase{"TwoWayIntoAFolderLinkOnTheRight", smTwoWayNewerWins, false, true, false, true, 0, true}),
    testsupport::CaseNameFromWhat());

// Past the classic path limit the system names items in another form; a link there, to a file
// whose path passes it too, is told all the same.
TEST_F(LinkFixture, LinkWhosePathPassesTheClassicLimitIsToldToo)
{
    const std::wstring deep(120, L'd');
    const std::wstring name = std::wstring(150, L'n') + L".txt";
    const std::wstring prefixedOutside = L"\\\\?\\" + m_outside;
    testsupport::MakeTree(prefixedOutside, {Folder(deep), File(deep + L"\\" + name, 25, kOld, 0, 'q')});
    testsupport::MakeTree(L"\\\\?\\" + m_left, {Folder(deep)});
    testsupport::MakeTree(L"\\\\?\\" + m_right, {Folder(deep)});
    const std::wstring link = L"\\\\?\\" + m_right + L"\\" + deep + L"\\" + name;
    ASSERT_TRUE(m_links.Make(link, prefixedOutside + L"\\" + deep + L"\\" + name, false))
        << "no symbolic link could be made";
    const std::vector<std::wstring> outside = testsupport::DescribeTree(prefixedOutside);
    m_job.m_nMethod = smLeftToRightMirror;
    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(RowOnSide(*m_engine, L"\\" + deep + L"\\" + name, false), nullptr);
    EXPECT_EQ(m_engine->m_nRightFiles, 0);
    RunSynchronize();
    EXPECT_EQ(testsupport::DescribeTree(prefixedOutside), outside);
    EXPECT_TRUE(testsupport::PathExists(link));
}

// An item that was plain at the compare and is a link by the time of the synchronisation is
// left alone: the operation fails, is logged and counted, and the link's target is untouched.
namespace {

struct LateLinkCase {
    const char* what;
    int method;
    bool replaceLeft;  // the left victim.txt becomes the link, else the right one
    int action;        // planned by the compare
    int kind;          // of the failed entry, on the right
};

void PrintTo(const LateLinkCase& c, std::ostream* out) { *out << c.what; }

class LateLinks : public LinkFixture, public testing::WithParamInterface<LateLinkCase> {};

}  // namespace

TEST_P(LateLinks, OperationOnAnItemThatBecameALinkFailsAndLeavesItsTarget)
{
    const LateLinkCase c = GetParam();
    SetFileAttributesW((m_outside + L"\\precious.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    switch (c.action) {
    case saDeleteRightFile:
        MakeRight({File(L"victim.txt", 8, kOld)});
        break;
    case saOverwriteRight:
        MakeLeft({File(L"victim.txt", 9, kNew, 0, 'n')});
        MakeRight({File(L"victim.txt", 8, kOld)});
        break;
    case saCopyToRight:
        MakeLeft({File(L"victim.txt", 9, kNew, 0, 'n')});
        break;
    }
    m_job.m_nMethod = c.method;
    ASSERT_TRUE(RunCompare());
    ASSERT_EQ(m_engine->m_arrRows.size(), 1u);
    ASSERT_EQ(m_engine->m_arrRows[0]->m_nAction, c.action);

    const std::wstring victim = (c.replaceLeft ? m_left : m_right) + L"\\victim.txt";
    ASSERT_TRUE(DeleteFileW(victim.c_str()));
    ASSERT_TRUE(m_links.Make(victim, L"..\\Outside\\precious.txt", false)) << "no symbolic link could be made";
    const std::vector<std::wstring> outside = testsupport::DescribeTree(m_outside);
    RunSynchronize();

    EXPECT_EQ(testsupport::DescribeTree(m_outside), outside);
    EXPECT_TRUE(testsupport::PathExists(victim));
    // Every action here changes the right side, where its entry goes.
    ExpectOneFailedFileOperation(*m_engine, true, c.kind, ERROR_CANT_ACCESS_FILE);
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LateLinks,
    testing::Values(LateLinkCase{"DeleteOfARightFile", smLeftToRightMirror, false, saDeleteRightFile,
                                 LOG_RIGHT_FILE_DELETED},
                    LateLinkCase{"OverwriteOfTheTarget", smLeftToRightMirror, false, saOverwriteRight,
                                 LOG_OVERWRITTEN_RIGHT},
                    LateLinkCase{"OverwriteFromTheSource", smLeftToRightMirror, true, saOverwriteRight,
                                 LOG_OVERWRITTEN_RIGHT},
                    LateLinkCase{"CopyFromTheSource", smLeftToRightUpdate, true, saCopyToRight, LOG_COPIED_TO_RIGHT}),
    testsupport::CaseNameFromWhat());

// The folder the copies go into is moved away and a link to the outside folder put in its
// place while the synchronisation runs, by a program of the Linux side: before the first copy
// into it, or between two. No copy lands in the link's target; every copy after the swap fails
// and is logged, and leaves nothing in the folder that was moved either.
namespace {

struct SwappedFolderCase {
    const char* what;
    const wchar_t* folder;  // the copies go into it; its first folder is swapped
    bool betweenCopies;     // else before the first
    int copied;
};

void PrintTo(const SwappedFolderCase& c, std::ostream* out) { *out << c.what; }

class SwappedFolders : public LinkFixture, public testing::WithParamInterface<SwappedFolderCase> {
protected:
    // Moves the right "Sub" to "Moved" and makes "Sub" a link to the outside folder.
    bool SwapForALink()
    {
        const std::wstring folder = m_right + L"\\Sub";
        bool moved = false;
        if (testsupport::UnderWine())
            moved = testsupport::RunOnHost("/bin/mv",
                                           {"--", testsupport::HostPath(folder), testsupport::HostPath(m_right) + "/Moved"},
                                           [&] { return !testsupport::PathExists(folder); });
        else
            moved = MoveFileW(folder.c_str(), (m_right + L"\\Moved").c_str()) != FALSE;
        return moved && m_links.Make(folder, L"..\\Outside\\Dir", true);
    }
};

}  // namespace

TEST_P(SwappedFolders, CopiesIntoAFolderThatBecameALinkFailAndLeaveItsTarget)
{
    const SwappedFolderCase c = GetParam();
    const std::wstring folder = c.folder;
    MakeLeft({Folder(L"Sub"), Folder(folder), File(folder + L"\\a.txt", 9, kNew, 0, 'a'),
              File(folder + L"\\b.txt", 8, kNew, 0, 'b')});
    MakeRight({Folder(L"Sub"), Folder(folder)});
    // The link's target holds the folders below the swapped one too, so that a path through the
    // link leads somewhere.
    testsupport::MakeTree(m_outside + L"\\Dir", {Folder(L"Deep")});
    m_job.m_nMethod = smLeftToRightMirror;
    ASSERT_TRUE(RunCompare());
    const std::vector<std::wstring> outside = testsupport::DescribeTree(m_outside);

    bool swapped = false;
    PostRecorder recorder([&](const PostedMessage& posted) {
        if (c.betweenCopies && !swapped && posted.message == UM_SYNC_PROGRESS)
            swapped = SwapForALink();
    });
    m_engine->m_hWndView = recorder.Window();
    if (!c.betweenCopies)
        swapped = SwapForALink();
    RunSynchronize();

    ASSERT_TRUE(swapped) << "the folder could not be swapped for a link";
    EXPECT_EQ(testsupport::DescribeTree(m_outside), outside) << "nothing landed in the link's target";
    EXPECT_EQ(m_engine->m_nCopiedToRight, c.copied);
    EXPECT_EQ(m_engine->m_nFailedFileOps, 2 - c.copied);
    for (const wchar_t* name : {L"\\a.txt", L"\\b.txt"}) {
        const CCompareRow* row = RowOnSide(*m_engine, L"\\" + folder + name, true);
        ASSERT_NE(row, nullptr);
        const CSyncLogEntry* entry = row->m_right.m_pLog.get();
        if (entry != nullptr && entry->m_bFailed) {
            EXPECT_EQ(entry->m_dwError, static_cast<DWORD>(ERROR_CANT_ACCESS_FILE)) << testing::PrintToString(name);
        }
    }
    int movedFiles = 0;
    for (const testsupport::TreeEntry& e : testsupport::ReadTree(m_right + L"\\Moved"))
        movedFiles += e.folder ? 0 : 1;
    EXPECT_EQ(movedFiles, c.copied) << "only what was copied before the swap, no temporary file";
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SwappedFolders,
                         testing::Values(SwappedFolderCase{"BeforeTheFirstCopy", L"Sub", false, 0},
                                         SwappedFolderCase{"BetweenTwoCopies", L"Sub", true, 1},
                                         SwappedFolderCase{"AboveTheFolderBeforeTheFirstCopy", L"Sub\\Deep", false, 0},
                                         SwappedFolderCase{"AboveTheFolderBetweenTwoCopies", L"Sub\\Deep", true, 1}),
                         testsupport::CaseNameFromWhat());

// Among many files with planned operations, each link is told apart from the plain files beside
// it, on either side, however many checks run at once, and in the rows of every folder, also
// those checked after the rows before them had been.
namespace {

struct ManyFilesCase {
    const char* what;
    std::vector<std::pair<const wchar_t*, int>> folders;  // name, files in it
    // Left links are copied nowhere; a right link beside a newer left file is not overwritten.
    std::vector<std::pair<const wchar_t*, int>> leftLinks, rightLinks;
    bool synchronize;
    size_t batch;  // rows the compare makes before it checks them
};

void PrintTo(const ManyFilesCase& c, std::ostream* out) { *out << c.what; }

class ManyFiles : public LinkFixture, public testing::WithParamInterface<ManyFilesCase> {};

std::wstring ManyName(const wchar_t* folder, int i)
{
    wchar_t text[64];
    swprintf(text, 64, L"%ls\\f%04d.txt", folder, i);
    return text;
}

bool Holds(const std::vector<std::pair<const wchar_t*, int>>& list, const wchar_t* folder, int i)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& p) { return wcscmp(p.first, folder) == 0 && p.second == i; }) != list.end();
}

}  // namespace

TEST_P(ManyFiles, LinksAmongThemAreEachToldApart)
{
    const ManyFilesCase& c = GetParam();
    std::vector<testsupport::TreeEntry> left, right;
    int files = 0;
    for (const auto& [folder, count] : c.folders) {
        left.push_back(Folder(folder));
        right.push_back(Folder(folder));
        for (int i = 0; i < count; ++i)
            if (!Holds(c.leftLinks, folder, i))
                left.push_back(File(ManyName(folder, i), 10 + i % 7, kNew, 0, static_cast<char>('a' + i % 26)));
        files += count;
    }
    MakeLeft(left);
    MakeRight(right);
    for (const auto& [folder, i] : c.leftLinks)
        ASSERT_TRUE(m_links.Make(m_left + L"\\" + ManyName(folder, i), L"..\\..\\Outside\\precious.txt", false));
    for (const auto& [folder, i] : c.rightLinks)
        ASSERT_TRUE(m_links.Make(m_right + L"\\" + ManyName(folder, i), L"..\\..\\Outside\\precious.txt", false));
    const std::vector<std::wstring> outside = testsupport::DescribeTree(m_outside);

    m_job.m_nMethod = smLeftToRightMirror;
    {
        ScopedEngineSetting<size_t> batch(g_nLinkCheckBatch, c.batch);
        ASSERT_TRUE(RunCompare());
    }
    EXPECT_EQ(m_engine->m_nLeftFiles, files - static_cast<int>(c.leftLinks.size()));
    EXPECT_EQ(m_engine->m_nRightFiles, 0);
    EXPECT_EQ(m_engine->m_arrRows.size(), c.folders.size() + files - c.leftLinks.size());
    // The names are written in one case throughout.
    std::map<std::wstring, const CCompareRow*> rows[2];
    for (const auto& row : m_engine->m_arrRows) {
        rows[0][row->m_left.m_strPath.str()] = row.get();
        rows[1][row->m_right.m_strPath.str()] = row.get();
    }
    for (const auto& [folder, count] : c.folders) {
        for (int i = 0; i < count; ++i) {
            const std::wstring path = L"\\" + ManyName(folder, i);
            const CCompareRow* row = rows[0].count(path) ? rows[0][path] : nullptr;
            if (Holds(c.leftLinks, folder, i)) {
                EXPECT_EQ(row, nullptr) << testing::PrintToString(path);
                EXPECT_EQ(rows[1].count(path), 0u) << testing::PrintToString(path);
                continue;
            }
            ASSERT_NE(row, nullptr) << testing::PrintToString(path);
            EXPECT_TRUE(row->m_right.m_strPath.IsEmpty()) << testing::PrintToString(path);
            EXPECT_EQ(row->m_nAction, saCopyToRight) << testing::PrintToString(path);
        }
    }
    if (!c.synchronize)
        return;
    RunSynchronize();

    EXPECT_EQ(testsupport::DescribeTree(m_outside), outside);
    EXPECT_EQ(m_engine->m_nCopiedToRight, files - static_cast<int>(c.leftLinks.size() + c.rightLinks.size()));
    EXPECT_EQ(m_engine->m_nFailedFileOps, static_cast<int>(c.rightLinks.size())) << "a link holds the name";
    for (const auto& [folder, count] : c.folders) {
        for (int i = 0; i < count; ++i) {
            const std::wstring name = L"\\" + ManyName(folder, i);
            if (Holds(c.leftLinks, folder, i)) {
                EXPECT_FALSE(testsupport::PathExists(m_right + name)) << testing::PrintToString(name);
            } else if (!Holds(c.rightLinks, folder, i)) {
                EXPECT_EQ(testsupport::ReadFileBytes(m_right + name), testsupport::ReadFileBytes(m_left + name))
                    << testing::PrintToString(name);
            }
        }
    }
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ManyFiles,
    testing::Values(ManyFilesCase{"InOneFolder",
                                  {{L"Many", 400}},
                                  {{L"Many", 0}, {L"Many", 63}, {L"Many", 64}, {L"Many", 200}, {L"Many", 201}, {L"Many", 399}},
                                  {{L"Many", 17}, {L"Many", 150}, {L"Many", 333}},
                                  true,
                                  4096},
                    // Folders of more rows than the compare makes before it checks them, and one
                    // of fewer after them.
                    ManyFilesCase{"InFoldersCheckedOneAfterTheOther",
                                  {{L"A", 130}, {L"B", 110}, {L"C", 40}},
                                  {{L"A", 0}, {L"A", 129}, {L"B", 0}, {L"B", 55}, {L"C", 0}, {L"C", 39}},
                                  {{L"A", 100}, {L"B", 109}, {L"C", 20}},
                                  true,
                                  100}),
    testsupport::CaseNameFromWhat());

// A row whose link is taken out when the compare has gone on into a folder that one side cannot
// list is decided again as at its own place, where operations are planned: the right file
// beside a left link is deleted by a mirror, whenever the rows are checked.
namespace {

class LinkCheckedLater : public LinkFixture, public testing::WithParamInterface<size_t> {};

}  // namespace

TEST_P(LinkCheckedLater, RowIsDecidedAgainAsWhereItLies)
{
    MakeLeft({Folder(L"A"), Folder(L"Data")});
    MakeRight({Folder(L"A"), File(L"A\\x.txt", 6, kOld, 0, 'r'), Folder(L"Data"), File(L"Data\\r.txt", 5, kOld)});
    ASSERT_TRUE(m_links.Make(m_left + L"\\A\\x.txt", L"..\\..\\Outside\\precious.txt", false));
    m_job.m_nMethod = smLeftToRightMirror;
    const std::wstring locked = m_left + L"\\Data";
    HANDLE lock = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    bool compared = false;
    {
        ScopedEngineSetting<size_t> batch(g_nLinkCheckBatch, GetParam());
        compared = RunCompare();
    }
    CloseHandle(lock);
    ASSERT_TRUE(compared);
    ASSERT_EQ(m_engine->m_nSkippedFolders, 1);

    const CCompareRow* row = RowOnSide(*m_engine, L"\\A\\x.txt", false);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->m_left.m_strPath.IsEmpty()) << "the link has no place in the row";
    EXPECT_EQ(row->m_nAction, saDeleteRightFile);
    const CCompareRow* below = RowOnSide(*m_engine, L"\\Data\\r.txt", false);
    ASSERT_NE(below, nullptr);
    EXPECT_EQ(below->m_nAction, saNone) << "below the folder that could not be listed nothing is planned";
}

// Checked when the compare ends, or when the compare is in the folder that could not be listed.
INSTANTIATE_TEST_SUITE_P(Batches, LinkCheckedLater, testing::Values(size_t{4096}, size_t{3}));

// A compare stopped while its rows are checked for links ends with rows that were all checked,
// the first of them in order: no link is left in a row.
namespace {

std::atomic<int> g_checksBeforeTheStop{0};

DWORD CheckThenStop(const CRootPlace& root, const std::wstring& relative, DWORD listed)
{
    if (g_checksBeforeTheStop.fetch_sub(1) == 1)
        g_bRunAllowed = 0;
    return root.CheckItem(relative, listed);
}

}  // namespace

TEST_F(LinkFixture, CompareStoppedAmongTheLinkChecksKeepsOnlyCheckedRows)
{
    RunAllowedGuard runAllowed;
    constexpr int kFiles = 400;
    const std::vector<int> links = {3, 40, 41, 90, 250, 399};
    std::vector<testsupport::TreeEntry> left = {Folder(L"Many")};
    for (int i = 0; i < kFiles; ++i)
        if (std::find(links.begin(), links.end(), i) == links.end())
            left.push_back(File(ManyName(L"Many", i), 8, kNew));
    MakeLeft(left);
    for (int i : links)
        ASSERT_TRUE(m_links.Make(m_left + L"\\" + ManyName(L"Many", i), L"..\\..\\Outside\\precious.txt", false));
    m_job.m_nMethod = smLeftToRightMirror;

    g_checksBeforeTheStop = 100;
    {
        ScopedEngineSetting<PFN_ENGINE_CHECK_ITEM> check(g_pfnEngineCheckItem, &CheckThenStop);
        ASSERT_TRUE(RunCompare());
    }

    // The folder's row, then its files from the first on, the links left out.
    const auto& rows = m_engine->m_arrRows;
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0]->m_left.m_strPath.str(), L"\\Many");
    int next = 0;
    for (size_t r = 1; r < rows.size(); ++r, ++next) {
        while (std::find(links.begin(), links.end(), next) != links.end())
            ++next;
        EXPECT_EQ(rows[r]->m_left.m_strPath.str(), L"\\" + ManyName(L"Many", next)) << r;
    }
    EXPECT_LT(rows.size(), static_cast<size_t>(kFiles - links.size() + 1)) << "the stop took rows back";
}

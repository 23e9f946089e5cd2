// A link or other reparse point below a root, on either side, is never entered, deleted,
// overwritten, copied from nor has its attributes changed, however the file system lists it:
// under Wine a link to a file lists as a plain file, and what is done to it happens to its
// target, here a file outside both folders. The links are real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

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
    bool betweenCopies;  // else before the first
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
    MakeLeft({Folder(L"Sub"), File(L"Sub\\a.txt", 9, kNew, 0, 'a'), File(L"Sub\\b.txt", 8, kNew, 0, 'b')});
    MakeRight({Folder(L"Sub")});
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
    for (const wchar_t* name : {L"\\Sub\\a.txt", L"\\Sub\\b.txt"}) {
        const CCompareRow* row = RowOnSide(*m_engine, name, true);
        ASSERT_NE(row, nullptr);
        const CSyncLogEntry* entry = row->m_right.m_pLog.get();
        if (entry != nullptr && entry->m_bFailed) {
            EXPECT_EQ(entry->m_dwError, static_cast<DWORD>(ERROR_CANT_ACCESS_FILE)) << name;
        }
    }
    const std::vector<std::wstring> moved = testsupport::DescribeTree(m_right + L"\\Moved");
    EXPECT_EQ(moved.size(), static_cast<size_t>(c.copied)) << "only what was copied before the swap, no temporary file";
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, SwappedFolders,
                         testing::Values(SwappedFolderCase{"BeforeTheFirstCopy", false, 0},
                                         SwappedFolderCase{"BetweenTwoCopies", true, 1}),
                         testsupport::CaseNameFromWhat());

// Among many files with planned operations, each link is told apart from the plain files beside
// it, on either side, however many checks run at once.
TEST_F(LinkFixture, LinksAmongManyPlannedFilesAreEachToldApart)
{
    constexpr int kFiles = 400;
    auto name = [](int i) {
        wchar_t text[32];
        swprintf(text, 32, L"Many\\f%03d.txt", i);
        return std::wstring(text);
    };
    // Left links are copied nowhere; a right link beside a newer left file is not overwritten.
    const std::vector<int> leftLinks = {0, 63, 64, 200, 201, 399};
    const std::vector<int> rightLinks = {17, 150, 333};
    auto isIn = [](const std::vector<int>& list, int i) { return std::find(list.begin(), list.end(), i) != list.end(); };
    std::vector<testsupport::TreeEntry> left = {Folder(L"Many")};
    for (int i = 0; i < kFiles; ++i)
        if (!isIn(leftLinks, i))
            left.push_back(File(name(i), 10 + i % 7, kNew, 0, static_cast<char>('a' + i % 26)));
    MakeLeft(left);
    MakeRight({Folder(L"Many")});
    for (int i : leftLinks)
        ASSERT_TRUE(m_links.Make(m_left + L"\\" + name(i), L"..\\..\\Outside\\precious.txt", false));
    for (int i : rightLinks)
        ASSERT_TRUE(m_links.Make(m_right + L"\\" + name(i), L"..\\..\\Outside\\precious.txt", false));
    const std::vector<std::wstring> outside = testsupport::DescribeTree(m_outside);

    m_job.m_nMethod = smLeftToRightMirror;
    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(m_engine->m_nLeftFiles, kFiles - static_cast<int>(leftLinks.size()));
    EXPECT_EQ(m_engine->m_nRightFiles, 0);
    for (int i = 0; i < kFiles; ++i) {
        const std::wstring path = L"\\" + name(i);
        const CCompareRow* row = RowOnSide(*m_engine, path, true);
        if (isIn(leftLinks, i)) {
            EXPECT_EQ(row, nullptr) << i;
            EXPECT_EQ(RowOnSide(*m_engine, path, false), nullptr) << i;
            continue;
        }
        ASSERT_NE(row, nullptr) << i;
        EXPECT_TRUE(row->m_right.m_strPath.IsEmpty()) << i;
        EXPECT_EQ(row->m_nAction, saCopyToRight) << i;
    }
    RunSynchronize();

    EXPECT_EQ(testsupport::DescribeTree(m_outside), outside);
    EXPECT_EQ(m_engine->m_nCopiedToRight, kFiles - static_cast<int>(leftLinks.size() + rightLinks.size()));
    EXPECT_EQ(m_engine->m_nFailedFileOps, static_cast<int>(rightLinks.size())) << "a link holds the name";
    for (int i = 0; i < kFiles; ++i) {
        if (isIn(leftLinks, i) || isIn(rightLinks, i))
            continue;
        EXPECT_EQ(testsupport::ReadFileBytes(m_right + L"\\" + name(i)), testsupport::ReadFileBytes(m_left + L"\\" + name(i)))
            << i;
    }
    for (int i : leftLinks)
        EXPECT_FALSE(testsupport::PathExists(m_right + L"\\" + name(i))) << i;
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

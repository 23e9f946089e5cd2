// The real program, run as a scheduled task runs it, on trees that hold real symbolic links to
// a file outside both of the job's folders: the outside file and the links stay as they were,
// the source side stays as it was, and the job's status tells what happened.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/ValueSets.h"
#include "tests/e2e/E2eSupport.h"
#include "tests/support/CaseNames.h"
#include "tests/support/FileTree.h"
#include "tests/support/SymbolicLinks.h"
#include "tests/support/TestFolders.h"

namespace {

using testsupport::File;

const FILETIME kOld = testsupport::UtcFileTime(2022, 6, 1, 10, 0, 0);
const FILETIME kNew = testsupport::UtcFileTime(2022, 6, 1, 11, 0, 0);

struct LinkRunCase {
    const char* what;
    int method;
    bool linkLeft;    // the link lies in the left root, else in the right one
    bool recycleBin;
    bool plainTwin;   // the other side holds a plain, newer file of the link's name
    int status;       // the job's status after the run
};

void PrintTo(const LinkRunCase& c, std::ostream* out) { *out << c.what; }

class UnattendedRunWithLinks : public testing::TestWithParam<LinkRunCase> {
    e2e::OneTestAtATime m_turn;
};

}  // namespace

TEST_P(UnattendedRunWithLinks, LeavesTheFileOutsideBothFoldersAndTheSourceUntouched)
{
    const LinkRunCase c = GetParam();
    e2e::TestJob job(L"links");
    testsupport::TrashFilesFolder();
    const std::wstring outside = job.m_folder + L"\\Outside";
    testsupport::MakeTree(outside, {File(L"precious.txt", 40, kOld, FILE_ATTRIBUTE_READONLY, 'p')});
    const std::wstring linkRoot = c.linkLeft ? job.m_left : job.m_right;
    const std::wstring otherRoot = c.linkLeft ? job.m_right : job.m_left;
    testsupport::MakeTree(job.m_left, {File(L"plain.txt", 5, kOld, 0, 'a')});
    testsupport::MakeTree(job.m_right, {File(L"plain.txt", 5, kOld, 0, 'a'), File(L"extra.txt", 6, kOld, 0, 'x')});
    if (c.plainTwin)
        testsupport::MakeTree(otherRoot, {File(L"link.txt", 12, kNew, 0, 'n')});
    testsupport::ScopedSymbolicLinks links;  // goes before the job's folders
    ASSERT_TRUE(links.Make(linkRoot + L"\\link.txt", L"..\\Outside\\precious.txt", false))
        << "no symbolic link could be made";
    job.m_job.m_nMethod = c.method;
    job.m_job.m_bRecycleBin = c.recycleBin;
    job.Save();
    const std::vector<std::wstring> outsideBefore = testsupport::DescribeTree(outside);
    const bool towardRight = c.method == smLeftToRightUpdate || c.method == smLeftToRightMirror;
    const std::wstring source = towardRight ? job.m_left : job.m_right;
    const std::vector<std::wstring> sourceBefore = testsupport::DescribeTree(source);

    e2e::RunQuoril(L"-j \"" + job.m_name + L"\"");

    EXPECT_EQ(testsupport::DescribeTree(outside), outsideBefore);
    EXPECT_EQ(testsupport::DescribeTree(source), sourceBefore);
    EXPECT_TRUE(testsupport::PathExists(linkRoot + L"\\link.txt")) << "the link itself stays";
    if (!c.plainTwin) {
        EXPECT_FALSE(testsupport::PathExists(otherRoot + L"\\link.txt")) << "nothing was copied from it";
    }
    EXPECT_EQ(job.Load().m_nStatus, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnattendedRunWithLinks,
    testing::Values(LinkRunCase{"MirrorWithALinkOnTheRight", smLeftToRightMirror, false, false, false,
                                lrsSynchronizedUnattended},
                    LinkRunCase{"MirrorToTheRecycleBinWithALinkOnTheRight", smLeftToRightMirror, false, true, false,
                                lrsSynchronizedUnattended},
                    LinkRunCase{"UpdateWithALinkOnTheLeft", smLeftToRightUpdate, true, false, false,
                                lrsSynchronizedUnattended},
                    // The newer left file cannot take the link's name: a failure, told as one.
                    LinkRunCase{"MirrorOverALinkToAReadOnlyFile", smLeftToRightMirror, false, false, true,
                                lrsSynchronizedUnattendedWithFailures}),
    testsupport::CaseNameFromWhat());

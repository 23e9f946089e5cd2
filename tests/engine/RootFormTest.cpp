// A job's root folder can be written in several forms: plain, with a trailing backslash, with
// the extended-length prefix, or both. Each form must list, compare and synchronise the same
// items at the same places, also below paths longer than the classic limit of 260 characters.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"

using namespace enginetest;
using testsupport::File;
using testsupport::Folder;

namespace {

// Mirrors a left tree onto a right one, once for each pair of root forms, and checks that the
// result never depends on how the roots are written. The trees are built and checked through the
// prefixed form of the bare root; only the job receives the form under test, so a failing case
// points at the handling of the root text. Each case flows from the constants through Written into
// the job, then RunCompare must come before RunSynchronize, which acts on the rows the compare
// found.
std::wstring Prefixed(const std::wstring& path) { return L"\\\\?\\" + path; }

struct RootForm {
    const char* name;
    bool prefix;
    bool trailingBackslash;
};

// Neither part is added conditionally on what the root already holds, so the root must come in
// bare: C:\t with both flags becomes \\?\C:\t\.
std::wstring Written(const std::wstring& root, const RootForm& form)
{
    return (form.prefix ? Prefixed(root) : root) + (form.trailingBackslash ? L"\\" : L"");
}

struct RootFormCase {
    RootForm left;
    RootForm right;
};

// The suite has no name generator, so its cases are only numbered; gtest prints this text to tell
// which pair failed.
std::ostream& operator<<(std::ostream& out, const RootFormCase& c)
{
    return out << "left " << c.left.name << ", right " << c.right.name;
}

class RootForms : public EngineFixture, public testing::WithParamInterface<RootFormCase> {};

const RootForm kPlain{"plain", false, false};
const RootForm kTrailing{"trailing backslash", false, true};
const RootForm kPrefixed{"extended-length", true, false};
const RootForm kPrefixedTrailing{"extended-length with trailing backslash", true, true};

}  // namespace

TEST_P(RootForms, MirrorReachesTheSameItemsWhateverTheFormOfTheRoots)
{
    const RootFormCase c = GetParam();
    const FILETIME old = At(2022, 3, 1);
    const FILETIME later = At(2022, 3, 2);
    // A folder and a file whose full paths pass the classic limit of 260 characters.
    const std::wstring deep(120, L'd');
    // With the 120-character folder and a separator this gives 120 + 1 + 154 = 275 characters
    // before the root is even counted, while each single name stays below the 255 a file system
    // allows.
    const std::wstring longName = std::wstring(150, L'n') + L".txt";
    // changed.txt is both a day newer and one byte longer than its right-hand partner. Album and
    // the long folder have none, so the mirror must create both.
    testsupport::MakeTree(Prefixed(m_left),
                          {File(L"new.txt", 3, old), File(L"changed.txt", 5, later), Folder(L"Album"),
                           File(L"Album\\pic.jpg", 7, old), Folder(deep), File(deep + L"\\" + longName, 9, old)});
    testsupport::MakeTree(Prefixed(m_right), {File(L"changed.txt", 4, old), File(L"gone.txt", 2, old), Folder(L"Old"),
                                              File(L"Old\\stale.txt", 1, old)});
    m_job.m_strLeftFolder = Written(m_left, c.left).c_str();
    m_job.m_strRightFolder = Written(m_right, c.right).c_str();
    m_job.m_nMethod = smLeftToRightMirror;

    ASSERT_TRUE(RunCompare());
    EXPECT_EQ(m_engine->m_nSkippedFolders, 0);
    // A long folder that could not be listed would show here as 3 files instead of 4.
    EXPECT_EQ(m_engine->m_nLeftFiles, 4);
    EXPECT_EQ(m_engine->m_nRightFiles, 3);
    RunSynchronize();

    EXPECT_EQ(m_engine->m_nFailedFileOps, 0);
    EXPECT_EQ(m_engine->m_nFailedFolderOps, 0);
    // new.txt, pic.jpg and the long-named file are copies; changed.txt counts as an overwrite
    // only.
    EXPECT_EQ(m_engine->m_nCopiedToRight, 3);
    EXPECT_EQ(m_engine->m_nOverwrittenRight, 1);
    EXPECT_EQ(m_engine->m_nDeletedRightFiles, 2);
    EXPECT_EQ(m_engine->m_nCreatedFoldersRight, 2);
    EXPECT_EQ(m_engine->m_nRemovedFoldersRight, 1);
    for (const std::wstring& item : {std::wstring(L"\\new.txt"), std::wstring(L"\\Album\\pic.jpg"),
                                     L"\\" + deep + L"\\" + longName})
        EXPECT_TRUE(testsupport::PathExists(Prefixed(m_right + item))) << "copied";
    // The old file had 4 bytes, so the size alone proves the replacement.
    EXPECT_EQ(testsupport::ReadFileBytes(Prefixed(m_right + L"\\changed.txt")).size(), 5u) << "overwritten";
    for (const wchar_t* item : {L"\\gone.txt", L"\\Old\\stale.txt", L"\\Old"})
        EXPECT_FALSE(testsupport::PathExists(Prefixed(m_right + item))) << "removed";
    EXPECT_TRUE(TemporaryFilesLeft().empty());
}

// Each form stands on the left and on the right at least once. The mixed pairs matter most: the
// prefix adds 4 characters and the backslash 1, so an item path cut with the other root's length
// would come out wrong.
INSTANTIATE_TEST_SUITE_P(EachForm, RootForms,
                         testing::Values(RootFormCase{kPlain, kPlain}, RootFormCase{kTrailing, kTrailing},
                                         RootFormCase{kPrefixed, kPlain}, RootFormCase{kPlain, kPrefixed},
                                         RootFormCase{kPrefixedTrailing, kTrailing},
                                         RootFormCase{kTrailing, kPrefixedTrailing}));

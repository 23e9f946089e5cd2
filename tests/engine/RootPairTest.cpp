// The two roots of a job must lie apart: a folder paired with itself, or with a folder inside
// it, would be copied into itself or, mirrored, delete its own source. The compare refuses such
// a pair before it lists anything, however the paths reach the folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <ostream>
#include <string>

#include "common/ResStrings.h"
#include "res/resource.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/SymbolicLinks.h"

using namespace enginetest;
using testsupport::File;
using testsupport::Folder;

namespace {

enum class Pair {
    LeftInsideRight,
    RightInsideLeft,
    SameFolder,
    SameFolderOtherCase,
    SameFolderThroughALink,
    InsideThroughALink,
    ApartWithACommonStart,
};

struct RootPairCase {
    const char* name;
    Pair pair;
    bool refused;
};

std::ostream& operator<<(std::ostream& out, const RootPairCase& c) { return out << c.name; }

class RootPair : public EngineFixture, public testing::WithParamInterface<RootPairCase> {
protected:
    // Sets the job's roots for the case; false when a link for it could not be made.
    bool SetRoots(Pair pair)
    {
        switch (pair) {
        case Pair::LeftInsideRight:
            m_job.m_strLeftFolder = m_right + L"\\Sub";
            break;
        case Pair::RightInsideLeft:
            m_job.m_strRightFolder = m_left + L"\\Sub";
            break;
        case Pair::SameFolder:
            m_job.m_strRightFolder = m_left;
            break;
        case Pair::SameFolderOtherCase: {
            std::wstring upper = m_left;
            std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return std::towupper(c); });
            m_job.m_strRightFolder = upper;
            break;
        }
        case Pair::SameFolderThroughALink:
            m_job.m_strRightFolder = m_folder + L"\\Alias";
            return m_links.Make(m_folder + L"\\Alias", m_left, true);
        case Pair::InsideThroughALink:
            m_job.m_strLeftFolder = m_folder + L"\\Alias\\Sub";
            return m_links.Make(m_folder + L"\\Alias", m_right, true);
        case Pair::ApartWithACommonStart:
            m_job.m_strLeftFolder = m_right + L"2";
            CreateDirectoryW((m_right + L"2").c_str(), nullptr);
            break;
        }
        return true;
    }

    testsupport::ScopedSymbolicLinks m_links;  // removed before the fixture's folder goes
};

TEST_P(RootPair, NestedPairIsRefusedBeforeAnythingIsListed)
{
    const RootPairCase& c = GetParam();
    MakeLeft({File(L"a.txt", 1, At(2020, 1, 1)), Folder(L"Sub"), File(L"Sub\\b.txt", 2, At(2020, 1, 1))});
    MakeRight({File(L"c.txt", 3, At(2020, 1, 1)), Folder(L"Sub"), File(L"Sub\\d.txt", 4, At(2020, 1, 1))});
    ASSERT_TRUE(SetRoots(c.pair));

    const bool compared = RunCompare();
    DeleteFileW((m_folder + L"\\Alias").c_str());
    RemoveDirectoryW((m_right + L"2").c_str());

    EXPECT_EQ(compared, !c.refused);
    if (!c.refused) {
        EXPECT_EQ(m_engine->m_errLeftRoot.m_nMessageId, 0);
        EXPECT_EQ(m_engine->m_errRightRoot.m_nMessageId, 0);
        return;
    }
    const std::wstring text = LoadResString(IDS_ERR_FOLDERS_NESTED).str();
    ASSERT_FALSE(text.empty());
    for (const CErrorInfo* record : {&m_engine->m_errLeftRoot, &m_engine->m_errRightRoot}) {
        EXPECT_EQ(record->m_nMessageId, IDS_ERR_FOLDERS_NESTED);
        EXPECT_EQ(std::wstring(record->m_szMessage), text);
        EXPECT_EQ(record->m_dwError, 0u);
    }
    EXPECT_TRUE(m_engine->m_arrRows.empty());
    EXPECT_EQ(m_engine->m_nLeftFiles + m_engine->m_nRightFiles + m_engine->m_nLeftFolders + m_engine->m_nRightFolders,
              0)
        << "nothing is listed";
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RootPair,
    testing::Values(RootPairCase{"LeftInsideRight", Pair::LeftInsideRight, true},
                    RootPairCase{"RightInsideLeft", Pair::RightInsideLeft, true},
                    RootPairCase{"SameFolder", Pair::SameFolder, true},
                    RootPairCase{"SameFolderOtherCase", Pair::SameFolderOtherCase, true},
                    RootPairCase{"SameFolderThroughALink", Pair::SameFolderThroughALink, true},
                    RootPairCase{"InsideThroughALink", Pair::InsideThroughALink, true},
                    RootPairCase{"ApartWithACommonStart", Pair::ApartWithACommonStart, false}),
    [](const testing::TestParamInfo<RootPairCase>& info) { return std::string(info.param.name); });

}  // namespace

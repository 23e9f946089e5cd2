// The compare: rows in pre-order, the letter case of their paths, the time rule with the FAT
// tolerance, and the sizes when the times are equal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/engine/EngineTestSupport.h"

using namespace enginetest;
using testsupport::File;
using testsupport::Folder;

namespace {

TEST_F(EngineFixture, TwoEmptyRootsGiveNoRows)
{
    ASSERT_TRUE(RunCompare());
    EXPECT_TRUE(m_engine->m_arrRows.empty());
}

// The root's files first, then each folder: its own row, its files, its sub-folders; every name
// in CompareNoCase order; a folder on both sides written as the left writes it, on both sides
// and below it; a file's name, and a folder on one side only, as its own side writes them.
TEST_F(EngineFixture, RowsComeInPreOrderWithTheLetterCaseOfTheirSides)
{
    const FILETIME t = At(2020, 5, 1);
    MakeLeft({File(L"b.txt", 1, t), File(L"_under.txt", 1, t), Folder(L"Data"), File(L"Data\\Report.doc", 3, t),
              Folder(L"Data\\Sub"), File(L"Data\\Sub\\x.txt", 1, t), Folder(L"Zeta")});
    MakeRight({File(L"A.txt", 1, t), Folder(L"DATA"), File(L"DATA\\report.DOC", 3, t), Folder(L"DATA\\SUB"),
               File(L"DATA\\SUB\\y.txt", 1, t), Folder(L"DATA\\OnlyRight"), File(L"DATA\\OnlyRight\\Z.txt", 1, t)});
    ASSERT_TRUE(RunCompare());

    struct Expected {
        const wchar_t* left;
        const wchar_t* right;
        bool folder;
        int state;
    };
    const std::vector<Expected> expected = {
        {L"", L"\\A.txt", false, csRightOnly},
        {L"\\b.txt", L"", false, csLeftOnly},
        {L"\\_under.txt", L"", false, csLeftOnly},  // '_' comes after every letter
        {L"\\Data", L"\\Data", true, csSame},
        {L"\\Data\\Report.doc", L"\\Data\\report.DOC", false, csSame},
        {L"", L"\\Data\\OnlyRight", true, csRightOnly},
        {L"", L"\\Data\\OnlyRight\\Z.txt", false, csRightOnly},
        {L"\\Data\\Sub", L"\\Data\\Sub", true, csSame},
        {L"\\Data\\Sub\\x.txt", L"", false, csLeftOnly},
        {L"", L"\\Data\\Sub\\y.txt", false, csRightOnly},
        {L"\\Zeta", L"", true, csLeftOnly},
    };
    ASSERT_EQ(m_engine->m_arrRows.size(), expected.size()) << testing::PrintToString(Rows(*m_engine));
    for (size_t i = 0; i < expected.size(); ++i) {
        const CCompareRow& row = *m_engine->m_arrRows[i];
        EXPECT_EQ(row.m_left.m_strPath.str(), expected[i].left) << i;
        EXPECT_EQ(row.m_right.m_strPath.str(), expected[i].right) << i;
        EXPECT_EQ(row.m_bFolder, expected[i].folder) << i;
        EXPECT_EQ(row.m_nState, expected[i].state) << i;
    }
}

TEST_F(EngineFixture, SidesCarryTheListedDataAndEmptySidesCarryNothing)
{
    const FILETIME t = At(2020, 5, 1, 8, 30, 15);
    MakeLeft({File(L"only.txt", 1234, t, FILE_ATTRIBUTE_READONLY), Folder(L"Dir")});
    ASSERT_TRUE(RunCompare());

    const CCompareRow* file = FindRow(*m_engine, L"\\only.txt");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->m_left.m_nSize, 1234);
    EXPECT_TRUE(file->m_left.m_dwAttributes & FILE_ATTRIBUTE_READONLY);
    FILETIME local;
    SYSTEMTIME st;
    FileTimeToLocalFileTime(&t, &local);
    FileTimeToSystemTime(&local, &st);
    EXPECT_EQ(file->m_left.m_dtLastWrite, COleDateTime(st)) << "local time, whole seconds";
    EXPECT_EQ(file->m_left.m_pLog, nullptr);
    EXPECT_TRUE(file->m_right.m_strPath.IsEmpty());
    EXPECT_EQ(file->m_right.m_dtLastWrite, COleDateTime(0.0));
    EXPECT_EQ(file->m_right.m_nSize, 0);
    EXPECT_EQ(file->m_right.m_dwAttributes, 0u);

    const CCompareRow* folder = FindRow(*m_engine, L"\\Dir");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->m_left.m_nSize, 0);
    EXPECT_TRUE(folder->m_left.m_dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// ---------------------------------------------------------------------------------------------
// The time rule, on trees built in memory: the FAT tolerance cannot be had from a volume here.

struct TimeCase {
    const char* name;
    bool fatTolerance;
    int64_t leftOffset;  // 100 ns units after a whole second
    int64_t rightOffset;
    int64_t leftSize;
    int64_t rightSize;
    int state;
};

void PrintTo(const TimeCase& c, std::ostream* out) { *out << c.name; }

class TimeRule : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeRule, DecidesNewerOrLetsTheSizesDecide)
{
    const TimeCase& c = GetParam();
    CSyncEngine engine;
    engine.m_bFatTolerance = c.fatTolerance;
    CFolderNode left, right;
    const FILETIME base = At(2019, 7, 1, 10, 0, 0);
    auto add = [](CFolderNode& root, FILETIME ft, int64_t size) {
        auto node = std::make_unique<CFileNode>();
        node->m_ftLastWrite = ft;
        node->m_nSize = size;
        root.m_mapFiles.emplace(L"f.txt", std::move(node));
    };
    auto shifted = [&](int64_t offset) {
        ULARGE_INTEGER v{{base.dwLowDateTime, base.dwHighDateTime}};
        v.QuadPart += offset;
        return FILETIME{v.LowPart, v.HighPart};
    };
    add(left, shifted(c.leftOffset), c.leftSize);
    add(right, shifted(c.rightOffset), c.rightSize);
    engine.Compare(&left, &right);
    ASSERT_EQ(engine.m_arrRows.size(), 1u);
    EXPECT_EQ(engine.m_arrRows[0]->m_nState, c.state);
}

constexpr int64_t kSecond = 10000000;
constexpr int64_t kHour = 3600 * kSecond;

INSTANTIATE_TEST_SUITE_P(
    Table, TimeRule,
    testing::Values(TimeCase{"SameTimeSameSize", false, kHour, kHour, 5, 5, csSame},
                    TimeCase{"SameTimeLeftLarger", false, kHour, kHour, 10, 5, csLeftLarger},
                    TimeCase{"SameTimeRightLarger", false, kHour, kHour, 10, 20, csRightLarger},
                    TimeCase{"OneSecondMakesNewerWithoutTolerance", false, kHour + kSecond, kHour, 5, 5, csLeftNewer},
                    TimeCase{"OneSecondEarlierMakesRightNewer", false, kHour - kSecond, kHour, 5, 5, csRightNewer},
                    TimeCase{"FatTwoSecondsAreEqual", true, kHour + 2 * kSecond, kHour, 5, 5, csSame},
                    TimeCase{"FatTwoSecondsThenSizesDecide", true, kHour - 2 * kSecond, kHour, 5, 9, csRightLarger},
                    TimeCase{"FatThreeSecondsMakeNewer", true, kHour + 3 * kSecond, kHour, 5, 5, csLeftNewer},
                    TimeCase{"FatThreeSecondsEarlier", true, kHour - 3 * kSecond, kHour, 5, 5, csRightNewer},
                    // times count in whole seconds: the fractions are dropped before comparing
                    TimeCase{"FractionsWithinOneSecondAreEqual", false, kHour + 9000000, kHour + 1000000, 5, 5,
                             csSame},
                    TimeCase{"FractionsAcrossASecondBoundary", false, kHour + kSecond + 1000000, kHour + 9000000, 5, 5,
                             csLeftNewer},
                    TimeCase{"FatFractionsAcrossThreeSeconds", true, kHour + 3 * kSecond, kHour + 9000000, 5, 5,
                             csLeftNewer},
                    TimeCase{"NewerWinsOverSize", false, 2 * kHour, kHour, 1, 100, csLeftNewer},
                    TimeCase{"YearsApart", false, 0, 20LL * 365 * 24 * kHour, 1, 1, csRightNewer}),
    [](const testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

// Before 1900 a date value's fraction runs the other way round from its whole day; the later
// time is still the newer one.
TEST(TimeRule, TimesBefore1900CompareByTheCalendar)
{
    struct Case {
        int leftSecond, rightSecond, state;
    };
    for (const Case c : {Case{5, 0, csLeftNewer}, Case{0, 5, csRightNewer}, Case{7, 7, csSame}}) {
        CSyncEngine engine;
        CFolderNode left, right;
        auto add = [](CFolderNode& root, int second) {
            auto node = std::make_unique<CFileNode>();
            node->m_ftLastWrite = At(1890, 6, 1, 12, 0, second);
            root.m_mapFiles.emplace(L"old.txt", std::move(node));
        };
        add(left, c.leftSecond);
        add(right, c.rightSecond);
        engine.Compare(&left, &right);
        ASSERT_EQ(engine.m_arrRows.size(), 1u);
        EXPECT_EQ(engine.m_arrRows[0]->m_nState, c.state) << c.leftSecond << " vs " << c.rightSecond;
    }
}

TEST(CompareOrder, RelativePathOfAFolderIsBuiltFromTheStackOfNames)
{
    const std::wstring a = L"a", b = L"b";
    EXPECT_EQ(CSyncEngine::BuildRelativePath({&a, &b}, L"\\"), L"\\a\\b");
    EXPECT_EQ(CSyncEngine::BuildRelativePath({&a}, L"\\"), L"\\a");
    EXPECT_EQ(CSyncEngine::BuildRelativePath({}, L"\\"), L"");
}

// Names that the file system lists in any order are merged in CompareNoCase order, so a name
// present on both sides always meets its partner.
TEST_F(EngineFixture, NamesOnBothSidesMeetWhateverTheListingOrder)
{
    std::vector<testsupport::TreeEntry> left, right;
    const wchar_t* names[] = {L"_x", L"Zed", L"alpha", L"Beta", L"\u00e9t\u00e9", L"a_", L"AZ", L"1"};
    for (const wchar_t* n : names) {
        left.push_back(File(n, 1, At(2020, 1, 1)));
        right.push_back(File(n, 1, At(2020, 1, 1)));
    }
    MakeLeft(left);
    MakeRight(right);
    ASSERT_TRUE(RunCompare());
    std::vector<std::wstring> paths;
    for (const RowView& row : Rows(*m_engine)) {
        EXPECT_EQ(row.state, csSame) << row;
        paths.push_back(row.path);
    }
    EXPECT_EQ(paths, (std::vector<std::wstring>{L"\\1", L"\\alpha", L"\\AZ", L"\\a_", L"\\Beta", L"\\Zed", L"\\_x",
                                                L"\\\u00e9t\u00e9"}));
}

}  // namespace

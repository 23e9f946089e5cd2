// The engine's name ordering, the parsing of mask texts, the wildcard matchers and the size
// bounds of the size filter.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/FilterMask.h"
#include "engine/NameOrder.h"

namespace {

// ---------------------------------------------------------------------------------------------
// CompareNoCase

struct OrderCase {
    const wchar_t* a;
    const wchar_t* b;
    // Compared for equality, so the function must return exactly -1, 0 or 1 and not just a value
    // of the right sign.
    int expected;
};

// Found by googletest through the namespace of the type, so it must stay beside it. The texts go
// through PrintToString because a narrow stream does not write wide characters as text.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << testing::PrintToString(std::wstring(c.a)) << " vs " << testing::PrintToString(std::wstring(c.b)); }

class NameOrdering : public testing::TestWithParam<OrderCase> {};

TEST_P(NameOrdering, FoldsOnlyAsciiLettersAndPutsTheShorterNameFirst)
{
    const OrderCase& c = GetParam();
    EXPECT_EQ(CompareNoCase(c.a, c.b), c.expected) << "'" << testing::PrintToString(std::wstring(c.a)) << "' vs '"
                                                   << testing::PrintToString(std::wstring(c.b)) << "'";
    EXPECT_EQ(CompareNoCase(c.b, c.a), -c.expected) << "the ordering is antisymmetric";
}

INSTANTIATE_TEST_SUITE_P(
    Table, NameOrdering,
    testing::Values(OrderCase{L"abc", L"ABC", 0}, OrderCase{L"abc", L"abcd", -1}, OrderCase{L"", L"", 0},
                    OrderCase{L"", L"a", -1}, OrderCase{L"a", L"B", -1}, OrderCase{L"A", L"b", -1},
                    // letters compare as capitals: '_' (95) comes after 'Z' (90) but before 'a' (97)
                    OrderCase{L"a_", L"AZ", 1}, OrderCase{L"_", L"z", 1}, OrderCase{L"[", L"a", 1},
                    OrderCase{L"@", L"a", -1},
                    // no other letter is folded; code units beyond ASCII by their value
                    OrderCase{L"\u00e9", L"\u00c9", 1}, OrderCase{L"\u00c9", L"z", 1},
                    OrderCase{L"\u00c9", L"\u007f", 1}, OrderCase{L"\uffff", L"\u00e9", 1},
                    OrderCase{L"Report.doc", L"report.DOC", 0}, OrderCase{L"a.txt", L"a.txt1", -1},
                    OrderCase{L"file10", L"file9", -1}));

// A map treats two keys as one when neither is less than the other, hence the check in both
// directions.
TEST(NameOrdering, MapKeysThatDifferOnlyInAsciiCaseAreOneKey)
{
    CNoCaseLess less;
    EXPECT_FALSE(less(L"Data", L"DATA"));
    EXPECT_FALSE(less(L"DATA", L"Data"));
    EXPECT_TRUE(less(L"\u00c9", L"\u00e9")) << "accented capitals and small letters stay two names";
}

// ---------------------------------------------------------------------------------------------
// ParseFilterMasks

struct ParseCase {
    const wchar_t* text;
    std::vector<CFilterMask> expected;
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << testing::PrintToString(std::wstring(c.text)); }

class MaskTexts : public testing::TestWithParam<ParseCase> {};

TEST_P(MaskTexts, BecomeListsOfPlainAndWildcardMasks)
{
    const ParseCase& c = GetParam();
    // Starts with an entry so that the clear flag is put to the test: even the empty text, which
    // yields no masks, has to remove it.
    std::vector<CFilterMask> list = {CFilterMask(false, L"left over")};
    ParseFilterMasks(list, c.text, true);
    ASSERT_EQ(list.size(), c.expected.size()) << testing::PrintToString(std::wstring(c.text));
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].m_bWildcard, c.expected[i].m_bWildcard) << i;
        EXPECT_EQ(list[i].m_strMask, c.expected[i].m_strMask) << i;
    }
}

const CFilterMask Wild(const wchar_t* m) { return CFilterMask(true, m); }
const CFilterMask Plain(const wchar_t* m) { return CFilterMask(false, m); }

// A run of separators counts as one, so "*.txt;,*.doc" gives two masks and ";;a" gives one. A
// separator at the end leaves an empty plain mask, while an empty text gives none. Blanks are
// trimmed from each mask, so the blank before the separator in " ; x" becomes an empty mask. A
// mask that is exactly "*.*" after trimming empties the whole list wherever it stands; "*.**" is
// an ordinary wildcard.
INSTANTIATE_TEST_SUITE_P(
    Table, MaskTexts,
    testing::Values(ParseCase{L"", {}}, ParseCase{L"*.txt;,*.doc", {Wild(L"*.txt"), Wild(L"*.doc")}},
                    ParseCase{L" a.txt ; b.txt ", {Plain(L"a.txt"), Plain(L"b.txt")}},
                    ParseCase{L"*.txt;", {Wild(L"*.txt"), Plain(L"")}},
                    ParseCase{L"*.txt;*.*;*.doc", {}}, ParseCase{L"a;b; *.* ", {}},
                    ParseCase{L";", {Plain(L"")}}, ParseCase{L"   ", {Plain(L"")}},
                    ParseCase{L";;a", {Plain(L"a")}}, ParseCase{L"a,b", {Plain(L"a"), Plain(L"b")}},
                    ParseCase{L"\t\rx?y\r\t", {Wild(L"x?y")}},
                    // a line feed is no blank of a mask; duplicates stay
                    ParseCase{L"\na", {Plain(L"\na")}}, ParseCase{L"a;a", {Plain(L"a"), Plain(L"a")}},
                    ParseCase{L"*.**", {Wild(L"*.**")}}, ParseCase{L" ; x", {Plain(L""), Plain(L"x")}}));

TEST(MaskTexts, WithoutTheClearFlagAreAppended)
{
    std::vector<CFilterMask> list = {Plain(L"first")};
    ParseFilterMasks(list, L"second", false);
    // Has to stop the test on failure, since the next line reads the second element.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].m_strMask, L"second");
}

// ---------------------------------------------------------------------------------------------
// WildcardMatch and WildcardMatchNoCase

struct MatchCase {
    const wchar_t* mask;
    const wchar_t* name;
    // The two results differ only in rows where ASCII letter case decides; a name that matches
    // exactly also matches without case.
    bool exact;   // WildcardMatch
    bool noCase;  // WildcardMatchNoCase
};

void PrintTo(const MatchCase& c, std::ostream* out) { *out << testing::PrintToString(std::wstring(c.mask)) << " on " << testing::PrintToString(std::wstring(c.name)); }

class Wildcards : public testing::TestWithParam<MatchCase> {};

TEST_P(Wildcards, MatchStarAndQuestionMark)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(WildcardMatch(c.mask, c.name), c.exact) << testing::PrintToString(std::wstring(c.mask)) << " "
                                                      << testing::PrintToString(std::wstring(c.name));
    EXPECT_EQ(WildcardMatchNoCase(c.mask, c.name), c.noCase)
        << testing::PrintToString(std::wstring(c.mask)) << " " << testing::PrintToString(std::wstring(c.name));
}

// The mask must cover the whole name, so "a*b*c" fails on "abcb". Several rows need a star to take
// more after a first attempt fails: for "*ab" on "aab" the star first takes nothing, 'b' then
// meets the second 'a', and the match succeeds once the star takes the first 'a'. Likewise "*.?"
// on "a.b.c" must pass over the first dot. A question mark needs exactly one character, a star may
// take none.
INSTANTIATE_TEST_SUITE_P(
    Table, Wildcards,
    testing::Values(MatchCase{L"*.txt", L"a.txt", true, true}, MatchCase{L"*.txt", L".txt", true, true},
                    MatchCase{L"*.txt", L"a.txt1", false, false}, MatchCase{L"a?c", L"abc", true, true},
                    MatchCase{L"a?c", L"ac", false, false}, MatchCase{L"*", L"anything at all", true, true},
                    MatchCase{L"*", L"", true, true}, MatchCase{L"a*b*c", L"aXbYc", true, true},
                    MatchCase{L"a*b*c", L"abc", true, true}, MatchCase{L"a*b*c", L"abcb", false, false},
                    MatchCase{L"*.TXT", L"a.txt", false, true}, MatchCase{L"\u00c9*", L"\u00e9", false, false},
                    MatchCase{L"abc", L"ab", false, false}, MatchCase{L"ab", L"abc", false, false},
                    MatchCase{L"*a", L"banana", true, true}, MatchCase{L"*an*a", L"banana", true, true},
                    MatchCase{L"*x*", L"banana", false, false}, MatchCase{L"**", L"ab", true, true},
                    MatchCase{L"a**", L"a", true, true}, MatchCase{L"?", L"", false, false},
                    MatchCase{L"*?", L"", false, false}, MatchCase{L"*?", L"q", true, true},
                    MatchCase{L"*.?", L"a.b.c", true, true}, MatchCase{L"*ab", L"aab", true, true},
                    MatchCase{L"Read*", L"readme", false, true}, MatchCase{L"read*", L"README", false, true}));

// ---------------------------------------------------------------------------------------------
// SizeTextToBytes

struct SizeCase {
    const wchar_t* text;
    // The power of 1024 to multiply by, from 0 to 3; the table expects 0 bytes for a unit outside
    // that range.
    int unit;
    int64_t bytes;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << testing::PrintToString(std::wstring(c.text)) << " unit " << c.unit; }

class SizeBounds : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeBounds, AreTheLeadingNumberTimesTheUnit)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(SizeTextToBytes(c.text, c.unit), c.bytes) << testing::PrintToString(std::wstring(c.text)) << " unit "
                                                         << c.unit;
}

// Reading stops at the first character that is no digit, so "12abc" in unit 1 is 12 * 1024 =
// 12288, and "- 4" is 0 because the sign is not followed by a digit. The limit applies to the
// number before the multiplication, not to the product: "2" in unit 3 gives 2147483648, already
// one more than a signed 32-bit value holds, so the product must be formed in 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Table, SizeBounds,
    testing::Values(SizeCase{L"2", 3, 2147483648LL}, SizeCase{L"0", 0, 0}, SizeCase{L"0", 3, 0},
                    SizeCase{L"5", 4, 0}, SizeCase{L"5", -1, 0}, SizeCase{L"12abc", 1, 12288},
                    SizeCase{L"abc", 2, 0}, SizeCase{L"", 0, 0}, SizeCase{L" \t\n 7", 0, 7},
                    SizeCase{L"+3", 2, 3145728}, SizeCase{L"-4", 1, -4096}, SizeCase{L"- 4", 0, 0},
                    SizeCase{L"10 20", 0, 10}, SizeCase{L"1023", 1, 1047552},
                    // beyond the signed 32-bit range the number is held at its end
                    SizeCase{L"99999999999", 0, 2147483647LL}, SizeCase{L"-99999999999", 0, -2147483648LL},
                    SizeCase{L"2147483647", 3, 2147483647LL * 1073741824LL}));

}  // namespace

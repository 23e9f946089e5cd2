// CString: formatting with the Windows wide meaning of the conversions, comparison, trimming,
// searching, replacing, parts, buffers and strings from a resource module.
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>

#include "classlib/AfxResource.h"
#include "classlib/AfxString.h"
#include "res/resource.h"
#include "tests/classlib/StringPrint.h"
#include "tests/support/TestFolders.h"

namespace {

// ---- formatting: one case per conversion, each formatted through Format.
struct FormatCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // A plain function pointer, so the lambdas in the table may not capture anything. Each case
    // can thus pass its own argument types while the table keeps one type.
    CString (*format)();
    // Must stay valid until the tests have run. Literals do. The 5001-character text is put on the
    // heap and kept there, because c_str() of a temporary would dangle before the first test.
    const wchar_t* expected;
};

// Passes the arguments on with the types they have at the call, so a case must write the type its
// conversion expects, such as 5LL for %I64d. Literals arrive as pointers, and CString and
// std::wstring objects arrive as objects.
CString F(const wchar_t* fmt, auto... args)
{
    CString s;
    s.Format(fmt, args...);
    return s;
}

// Some results need a calculation. 65537 is 0x10001, and %hd keeps the low 16 bits, which gives 1.
// 0.25 lies exactly between 0.2 and 0.3 and goes to the even digit, 0.2. 1LL << 40 is followed by
// a %d, which prints 3 only if all 64 bits of the first argument were consumed. %p pads ABCDEF
// with ten zeros to sixteen digits. An unknown conversion and a lone percent sign are copied to
// the output unchanged.
const FormatCase kFormatCases[] = {
    {"WideTextForPercentS", [] { return F(L"[%s]", L"wide \u00e9\u4e2d"); }, L"[wide \u00e9\u4e2d]"},
    {"CStringArgumentForPercentS", [] { return F(L"<%s>", CString(L"job")); }, L"<job>"},
    {"StdWstringArgumentForPercentS", [] { return F(L"<%s>", std::wstring(L"job")); }, L"<job>"},
    {"NarrowTextForCapitalS", [] { return F(L"%S|%hs", "abc", "def"); }, L"abc|def"},
    {"WideTextForLs", [] { return F(L"%ls%ws", L"x", L"y"); }, L"xy"},
    {"NullTextPrintsNull", [] { return F(L"%s", static_cast<const wchar_t*>(nullptr)); }, L"(null)"},
    {"TextWidthPadsLeft", [] { return F(L"[%5s]", L"ab"); }, L"[   ab]"},
    {"TextWidthMinusPadsRight", [] { return F(L"[%-5s]", L"ab"); }, L"[ab   ]"},
    {"TextPrecisionCuts", [] { return F(L"[%.3s]", L"abcdef"); }, L"[abc]"},
    {"TextWidthFromStar", [] { return F(L"[%*s]", 4, L"a"); }, L"[   a]"},
    {"Decimal", [] { return F(L"%d", -42); }, L"-42"},
    {"DecimalI", [] { return F(L"%i", 7); }, L"7"},
    {"DecimalWidthZeroPad", [] { return F(L"%05d", 42); }, L"00042"},
    {"DecimalPlusFlag", [] { return F(L"%+d", 5); }, L"+5"},
    {"DecimalMinMaxInt", [] { return F(L"%d %d", INT_MIN, INT_MAX); }, L"-2147483648 2147483647"},
    {"LongIs32Bits", [] { return F(L"%ld|%lu", -1L, 4294967295UL); }, L"-1|4294967295"},
    {"Unsigned", [] { return F(L"%u", 4294967295u); }, L"4294967295"},
    {"UnsignedOfNegativeInt", [] { return F(L"%u", -1); }, L"4294967295"},
    {"HexLower", [] { return F(L"%x", 0xBEEFu); }, L"beef"},
    {"HexUpper", [] { return F(L"%X", 0xbeefu); }, L"BEEF"},
    {"HexEightDigitsUpper", [] { return F(L"0x%.8X", 0x514u); }, L"0x00000514"},
    {"HexCodeWithText", [] { return F(L"%x: %s", 0x80070005u, L"Access is denied."); }, L"80070005: Access is denied."},
    {"Octal", [] { return F(L"%o", 8); }, L"10"},
    {"I64Decimal", [] { return F(L"%I64d", -9000000000LL); }, L"-9000000000"},
    {"I64Unsigned", [] { return F(L"%I64u", 18446744073709551615ULL); }, L"18446744073709551615"},
    {"I64Hex", [] { return F(L"%I64X", 0x123456789ABCULL); }, L"123456789ABC"},
    {"LongLongDecimal", [] { return F(L"%lld", 9000000000LL); }, L"9000000000"},
    {"LongLongThenNextArgument", [] { return F(L"%lld %d", 1LL << 40, 3); }, L"1099511627776 3"},
    {"I64ThenText", [] { return F(L"%I64d %s", 5LL, L"B"); }, L"5 B"},
    {"ShortCutsTheValue", [] { return F(L"%hd", 65537); }, L"1"},
    {"FixedTwoDecimals", [] { return F(L"%.2f", 3.14159); }, L"3.14"},
    {"FixedTwoDecimalsRoundsUp", [] { return F(L"%.2f", 2.5678); }, L"2.57"},
    {"FixedDefaultSixDecimals", [] { return F(L"%f", 1.5); }, L"1.500000"},
    {"FixedNoDecimals", [] { return F(L"%.0f", 2.75); }, L"3"},
    {"FixedWidth", [] { return F(L"[%8.2f]", -1.5); }, L"[   -1.50]"},
    {"FloatArgumentPromoted", [] { return F(L"%.1f", 0.25f); }, L"0.2"},
    {"Exponent", [] { return F(L"%.2e", 12345.0); }, L"1.23e+04"},
    {"General", [] { return F(L"%g", 0.0001); }, L"0.0001"},
    {"WideChar", [] { return F(L"%c%c", L'A', L'\u00e9'); }, L"A\u00e9"},
    {"NarrowCharForCapitalC", [] { return F(L"%C", 'z'); }, L"z"},
    {"CharWidth", [] { return F(L"[%3c]", L'x'); }, L"[  x]"},
    {"PercentPercent", [] { return F(L"100%%"); }, L"100%"},
    {"PercentPercentBetween", [] { return F(L"%d%% of %d", 50, 8); }, L"50% of 8"},
    {"NoConversions", [] { return F(L"plain text"); }, L"plain text"},
    {"EmptyFormat", [] { return F(L""); }, L""},
    {"ManyArguments", [] { return F(L"%s (%d) %u %x %.2f %s", L"Job", 2, 3u, 255u, 0.5, L"end"); },
     L"Job (2) 3 ff 0.50 end"},
    {"LongTextBeyondAnyFixedBuffer", [] { return F(L"%s|", std::wstring(5000, L'q')); },
     (new std::wstring(std::wstring(5000, L'q') + L"|"))->c_str()},
    {"PointerIsSixteenUpperHexDigits", [] { return F(L"%p", reinterpret_cast<void*>(0xABCDEFull)); },
     L"0000000000ABCDEF"},
    {"UnknownConversionStaysAsWritten", [] { return F(L"a%yb"); }, L"a%yb"},
    {"LonePercentAtEndStays", [] { return F(L"50%"); }, L"50%"},
};

class StringFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(StringFormat, GivesTheWindowsResult)
{
    // Compares as std::wstring, so the length counts as well as the text.
    EXPECT_EQ(GetParam().format().str(), std::wstring(GetParam().expected));
}

// The generator names each test after its case, so a failure shows the conversion and not an
// index.
INSTANTIATE_TEST_SUITE_P(Conversions, StringFormat, testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StringFormatting, FormatReplacesAndAppendFormatAdds)
{
    CString s(L"old text");
    s.Format(L"%d", 1);
    EXPECT_EQ(s, L"1");
    s.AppendFormat(L"+%s", L"2");
    EXPECT_EQ(s, L"1+2");
}

TEST(StringFormatting, FormatMayUseItsOwnTextAsArgument)
{
    CString s(L"abc");
    // The string is both target and argument, so its old text must be read completely before the
    // result replaces it.
    s.Format(L"[%s]", s);
    EXPECT_EQ(s, L"[abc]");
}

// ---- comparison
struct CompareCase {
    const wchar_t* a;
    const wchar_t* b;
    // Compare must return exactly -1, 0 or 1 to match these columns; another number with the right
    // sign would fail.
    int exact;
    int noCase;
};

// Exact order goes by code unit: L"Z" is 90 and L"a" is 97, so the result is -1. Without case the
// Z becomes 122 and the result turns to 1. A text that is the start of a longer one sorts before
// it, as L"abc" and L"abcd" show.
const CompareCase kCompareCases[] = {
    {L"abc", L"abc", 0, 0},
    {L"abc", L"ABC", 1, 0},
    {L"ABC", L"abd", -1, -1},
    {L"abc", L"abcd", -1, -1},
    {L"abcd", L"abc", 1, 1},
    {L"", L"", 0, 0},
    {L"", L"a", -1, -1},
    // Only A to Z fold: other letters keep their case.
    {L"\u00e9", L"\u00c9", 1, 1},
    {L"Z", L"a", -1, 1},
    // Folding goes to lower case, so '_' (95) sorts before the letters.
    {L"a_", L"AZ", 1, -1},
};

class StringCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(StringCompare, ExactAndCaseInsensitive)
{
    const CompareCase& c = GetParam();
    CString a(c.a);
    EXPECT_EQ(a.Compare(c.b), c.exact);
    EXPECT_EQ(a.CompareNoCase(c.b), c.noCase);
    // The operators must agree with Compare. Equality is tried against a plain pointer, the other
    // two against a CString.
    EXPECT_EQ(a == c.b, c.exact == 0);
    EXPECT_EQ(a != CString(c.b), c.exact != 0);
    EXPECT_EQ(a < CString(c.b), c.exact < 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, StringCompare, testing::ValuesIn(kCompareCases));

TEST(StringCompare, OrdersMapKeysByCodeUnit)
{
    // The code units are B 66, a 97 and b 98, and the map uses operator<, so the capital comes
    // first although b was inserted before it.
    std::map<CString, int> m{{L"b", 2}, {L"B", 1}, {L"a", 3}};
    auto it = m.begin();
    EXPECT_EQ(it->first, L"B");
    EXPECT_EQ((++it)->first, L"a");
    EXPECT_EQ((++it)->first, L"b");
}

// ---- construction
TEST(StringConstruction, FromWideNarrowAndStdWstring)
{
    EXPECT_EQ(CString(L"wide").str(), L"wide");
    EXPECT_EQ(CString("narrow").str(), L"narrow");
    // The count limits how many characters are taken from the text.
    EXPECT_EQ(CString("abcdef", 3).str(), L"abc");
    EXPECT_EQ(CString(L"abcdef", 2).str(), L"ab");
    EXPECT_EQ(CString(std::wstring(L"std")).str(), L"std");
    // Here the number is a repeat count, because the first argument is a single character.
    EXPECT_EQ(CString(L'x', 3).str(), L"xxx");
    // The casts choose between the wide and the narrow constructor; a null pointer of either kind
    // gives an empty string.
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
    EXPECT_TRUE(CString(static_cast<const char*>(nullptr)).IsEmpty());
    // Text with an embedded NUL keeps its length when built from a std::wstring.
    EXPECT_EQ(CString(std::wstring(L"a\0b", 3)).GetLength(), 3);
}

TEST(StringConstruction, NarrowTextUsesTheAnsiCodePage)
{
    // 0xE9 is e-acute in the Western code page; the program converts through the system's
    // code page, whichever it is.
    const char narrow[] = "\xE9";
    // Zeroed because a conversion of exactly one byte writes no terminating NUL, and the
    // comparison below reads up to one.
    wchar_t expected[4] = {};
    MultiByteToWideChar(CP_ACP, 0, narrow, 1, expected, 4);
    EXPECT_EQ(CString(narrow).str(), std::wstring(expected));
}

// ---- trimming
struct TrimCase {
    const wchar_t* text;
    const wchar_t* both;
    const wchar_t* left;
    const wchar_t* right;
};

// Blanks inside the text stay, as in L"a b". White space is more than the ASCII set: the
// ideographic space U+3000 is trimmed too. A text of blanks alone becomes empty from either side.
const TrimCase kTrimCases[] = {
    {L"  a b  ", L"a b", L"a b  ", L"  a b"},
    {L"\t\r\n x \v\f", L"x", L"x \v\f", L"\t\r\n x"},
    {L"", L"", L"", L""},
    {L"   ", L"", L"", L""},
    {L"none", L"none", L"none", L"none"},
    {L"\u3000wide space\u3000", L"wide space", L"wide space\u3000", L"\u3000wide space"},
};

class StringTrim : public testing::TestWithParam<TrimCase> {};

TEST_P(StringTrim, WhiteSpace)
{
    const TrimCase& c = GetParam();
    // Each call starts from a fresh string, so one trim cannot influence the next.
    EXPECT_EQ(CString(c.text).Trim().str(), c.both);
    EXPECT_EQ(CString(c.text).TrimLeft().str(), c.left);
    EXPECT_EQ(CString(c.text).TrimRight().str(), c.right);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringTrim, testing::ValuesIn(kTrimCases));

TEST(StringTrim, GivenCharactersOnly)
{
    EXPECT_EQ(CString(L"xxaxbxx").Trim(L'x').str(), L"axb");
    EXPECT_EQ(CString(L"\"name\"").Trim(L'"').str(), L"name");
    // The argument is a set of characters and not a text to match: blank, dot and dash are removed
    // in whatever order they occur, until the a stops the trim.
    EXPECT_EQ(CString(L" .-a-. ").Trim(L" .-").str(), L"a");
    EXPECT_EQ(CString(L"--a--").TrimLeft(L'-').str(), L"a--");
    EXPECT_EQ(CString(L"--a--").TrimRight(L"-").str(), L"--a");
    // Given characters take the place of white space, so the blanks stay.
    EXPECT_EQ(CString(L" a ").Trim(L'x').str(), L" a ");
}

// ---- searching
TEST(StringFind, CharactersAndTextsFromAStart)
{
    // The doubled backslashes are single characters, so the text has backslashes at 1 and 3 and
    // the dot at 5.
    CString s(L"a\\b\\c.txt");
    EXPECT_EQ(s.Find(L'\\'), 1);
    // The start is an index into the whole string, and the result is too: searching from 2 gives
    // 3, not 1.
    EXPECT_EQ(s.Find(L'\\', 2), 3);
    EXPECT_EQ(s.Find(L'\\', 4), -1);
    EXPECT_EQ(s.Find(L'a', 100), -1);
    // A negative start finds nothing, although the a is at index 0; it is not moved to the
    // beginning.
    EXPECT_EQ(s.Find(L'a', -1), -1);
    EXPECT_EQ(s.Find(L"b\\c"), 2);
    EXPECT_EQ(s.Find(L"b\\c", 3), -1);
    EXPECT_EQ(s.Find(L"zz"), -1);
    EXPECT_EQ(s.ReverseFind(L'\\'), 3);
    EXPECT_EQ(s.ReverseFind(L'q'), -1);
    // The lowest position wins, not the order in the set: the backslash at 1 comes before the dot
    // at 5.
    EXPECT_EQ(s.FindOneOf(L".\\"), 1);
    EXPECT_EQ(s.FindOneOf(L"qz"), -1);
    EXPECT_EQ(CString().Find(L'a'), -1);
    EXPECT_EQ(CString().ReverseFind(L'a'), -1);
}

// ---- parts
struct PartCase {
    const char* name;
    // Takes the source as const, so a case can only read it and return a new string.
    CString (*part)(const CString&);
    const wchar_t* expected;
};

// Out-of-range numbers are cut to fit and are no error. Mid(4, 10) has two characters left and
// gives L"ef". Mid(-3, 2) moves the start to 0 but keeps the count of 2, hence L"ab". Negative
// counts give an empty string. The two Span functions take a set of characters:
// SpanExcluding(L"dc") stops at the c, the first member of the set in the text.
const PartCase kPartCases[] = {
    {"MidFromStart", [](const CString& s) { return s.Mid(2); }, L"cdef"},
    {"MidWithCount", [](const CString& s) { return s.Mid(1, 3); }, L"bcd"},
    {"MidCountBeyondEnd", [](const CString& s) { return s.Mid(4, 10); }, L"ef"},
    {"MidStartBeyondEnd", [](const CString& s) { return s.Mid(10); }, L""},
    {"MidNegativeStart", [](const CString& s) { return s.Mid(-3, 2); }, L"ab"},
    {"MidNegativeCount", [](const CString& s) { return s.Mid(1, -1); }, L""},
    {"Left", [](const CString& s) { return s.Left(2); }, L"ab"},
    {"LeftBeyondEnd", [](const CString& s) { return s.Left(99); }, L"abcdef"},
    {"LeftNegative", [](const CString& s) { return s.Left(-1); }, L""},
    {"Right", [](const CString& s) { return s.Right(2); }, L"ef"},
    {"RightBeyondEnd", [](const CString& s) { return s.Right(99); }, L"abcdef"},
    {"RightZero", [](const CString& s) { return s.Right(0); }, L""},
    {"SpanIncluding", [](const CString& s) { return s.SpanIncluding(L"ba"); }, L"ab"},
    {"SpanExcluding", [](const CString& s) { return s.SpanExcluding(L"dc"); }, L"ab"},
};

class StringPart : public testing::TestWithParam<PartCase> {};

TEST_P(StringPart, OfABCDEF)
{
    EXPECT_EQ(GetParam().part(CString(L"abcdef")).str(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Parts, StringPart, testing::ValuesIn(kPartCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- changing
TEST(StringReplace, CharactersAndTextsWithTheirCount)
{
    CString s(L"a.b.c");
    // The result is the number of replacements, not the new length.
    EXPECT_EQ(s.Replace(L'.', L'/'), 2);
    EXPECT_EQ(s, L"a/b/c");
    EXPECT_EQ(s.Replace(L'x', L'y'), 0);

    CString t(L"|NAME| and |NAME|");
    EXPECT_EQ(t.Replace(L"|NAME|", L"Backup"), 2);
    EXPECT_EQ(t, L"Backup and Backup");

    // A replacement that holds the searched text is not searched again.
    CString u(L"aaa");
    EXPECT_EQ(u.Replace(L"a", L"aa"), 3);
    EXPECT_EQ(u, L"aaaaaa");

    CString v(L"abab");
    EXPECT_EQ(v.Replace(L"ab", L""), 2);
    EXPECT_TRUE(v.IsEmpty());

    CString w(L"abc");
    // An empty search text matches nothing and leaves the string as it was, which the next call
    // relies on.
    EXPECT_EQ(w.Replace(L"", L"x"), 0);
    // A null replacement acts as an empty one, so the b is removed.
    EXPECT_EQ(w.Replace(L"b", nullptr), 1);
    EXPECT_EQ(w, L"ac");

    CString overlap(L"aaaa");
    // The search goes on behind each match: pairs are found at 0 and 2, and the overlapping one at
    // 1 is not counted.
    EXPECT_EQ(overlap.Replace(L"aa", L"b"), 2);
    EXPECT_EQ(overlap, L"bb");
}

TEST(StringEdit, RemoveInsertDelete)
{
    CString s(L"a-b-c");
    // Remove returns how many characters went, while Insert and Delete below return the new
    // length.
    EXPECT_EQ(s.Remove(L'-'), 2);
    EXPECT_EQ(s, L"abc");
    EXPECT_EQ(s.Insert(1, L'X'), 4);
    EXPECT_EQ(s, L"aXbc");
    // An index beyond the end appends: 4 characters and 3 more make 7.
    EXPECT_EQ(s.Insert(100, L"END"), 7);
    EXPECT_EQ(s, L"aXbcEND");
    // A negative index inserts at the front.
    EXPECT_EQ(s.Insert(-5, L">"), 8);
    EXPECT_EQ(s, L">aXbcEND");
    EXPECT_EQ(s.Delete(0), 7);
    EXPECT_EQ(s, L"aXbcEND");
    // Only three characters follow index 4, so the count of 100 is cut to 3 and 7 becomes 4.
    EXPECT_EQ(s.Delete(4, 100), 4);
    EXPECT_EQ(s, L"aXbc");
    // A start beyond the end removes nothing, and the unchanged length comes back.
    EXPECT_EQ(s.Delete(10, 1), 4);
    EXPECT_EQ(s.Delete(1, 0), 4);
    EXPECT_EQ(s, L"aXbc");
}

TEST(StringEdit, UpperAndLowerFoldOnlyAsciiLetters)
{
    // The e-acute stays small, because only A to Z and a to z are changed.
    EXPECT_EQ(CString(L"Job \"Name\" 1 \u00e9").MakeUpper().str(), L"JOB \"NAME\" 1 \u00e9");
    EXPECT_EQ(CString(L"ABC xyz \u00c9").MakeLower().str(), L"abc xyz \u00c9");
    EXPECT_EQ(CString(L"abc").MakeReverse().str(), L"cba");
}

TEST(StringEdit, CharactersByIndex)
{
    CString s(L"abc");
    EXPECT_EQ(s.GetAt(1), L'b');
    EXPECT_EQ(s[2], L'c');
    EXPECT_EQ(s[size_t{0}], L'a');
    // Overwrites in place; the length does not change.
    s.SetAt(0, L'X');
    EXPECT_EQ(s, L"Xbc");
    EXPECT_EQ(s.GetLength(), 3);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(StringConcat, OperatorsAndAppend)
{
    CString a(L"a");
    CString b = a + L"b" + CString(L"c") + L'd';
    EXPECT_EQ(b, L"abcd");
    // A literal or a character may stand on the left, which takes operators outside the class.
    EXPECT_EQ(L"<" + b, L"<abcd");
    EXPECT_EQ(L'>' + b, L">abcd");
    b += L"e";
    b += L'f';
    b += CString(L"g");
    b += std::wstring(L"h");
    EXPECT_EQ(b, L"abcdefgh");
    // The conversion gives a pointer into the string's own text, so b must not change while p is
    // in use.
    const wchar_t* p = b;
    EXPECT_STREQ(p, L"abcdefgh");
    EXPECT_STREQ(b.GetString(), L"abcdefgh");
    std::wstring w = b.str();
    EXPECT_EQ(w, L"abcdefgh");
}

TEST(StringTokenize, GivesTokensBetweenDelimiters)
{
    CString s(L";*.txt;;*.doc;");
    // Tokenize keeps its place in pos between calls, so the same variable must be passed on
    // untouched. Leading and doubled delimiters are skipped and give no empty tokens. An empty
    // result therefore means the end, and pos is then -1.
    int pos = 0;
    EXPECT_EQ(s.Tokenize(L";", pos), L"*.txt");
    EXPECT_EQ(s.Tokenize(L";", pos), L"*.doc");
    EXPECT_TRUE(s.Tokenize(L";", pos).IsEmpty());
    EXPECT_EQ(pos, -1);
}

// ---- buffers
TEST(StringBuffer, WrittenBySystemCallAndReleasedAtItsNul)
{
    CString s;
    // The buffer is written behind the string's back, so its length is out of date until
    // ReleaseBuffer has run.
    wchar_t* buf = s.GetBuffer(MAX_PATH);
    DWORD n = GetEnvironmentVariableW(L"SystemRoot", buf, MAX_PATH);
    s.ReleaseBuffer();
    ASSERT_GT(n, 0u);
    // The system call returns the length without the NUL, which must equal the length that
    // ReleaseBuffer measured.
    EXPECT_EQ(s.GetLength(), static_cast<int>(n));
    EXPECT_EQ(s.Find(L'\0'), -1);
}

TEST(StringBuffer, ReleaseWithLengthAndSetLength)
{
    CString s(L"abcdef");
    wchar_t* buf = s.GetBuffer();
    buf[0] = L'X';
    // An explicit length cuts the text there, after the third character.
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, L"Xbc");
    // Lengthens the string to 5 and keeps the first three characters; the two new ones must be
    // filled before the text is read.
    buf = s.GetBufferSetLength(5);
    buf[3] = L'y';
    buf[4] = L'z';
    // -1 means measure up to the NUL, as in the call without an argument.
    s.ReleaseBuffer(-1);
    EXPECT_EQ(s, L"Xbcyz");
}

TEST(StringSysString, CopiesTheText)
{
    // The temporary CString is gone after this statement, so the BSTR must be a copy of its own.
    // The caller frees it with SysFreeString.
    BSTR b = CString(L"bstr text").AllocSysString();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SysStringLen(b), 9u);
    EXPECT_STREQ(b, L"bstr text");
    SysFreeString(b);
}

// ---- resources
class StringResources : public testing::Test {
protected:
    void SetUp() override
    {
        // Loaded as a data file: its resources can be read, but none of its code runs.
        m_res = LoadLibraryExW((testsupport::OutFolder() + L"\\resEn.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_res, nullptr);
        // The current resource module is state outside the fixture, so it is saved here and put
        // back in TearDown for the tests that follow.
        m_previous = AfxGetResourceHandle();
    }
    void TearDown() override
    {
        // Restored before the library is freed, so the current resource module does not refer to
        // an unloaded one.
        AfxSetResourceHandle(m_previous);
        // TearDown also runs when the assertion in SetUp failed, and then there is no module to
        // free.
        if (m_res)
            FreeLibrary(m_res);
    }
    HMODULE m_res = nullptr;
    HINSTANCE m_previous = nullptr;
};

TEST_F(StringResources, LoadsAStringOfTheResourceLibrary)
{
    CString s;
    EXPECT_TRUE(s.LoadString(m_res, IDS_PRODUCT_NAME));
    EXPECT_EQ(s, L"Quoril");
}

TEST_F(StringResources, MissingIdLeavesTheTextAndSaysSo)
{
    CString s(L"before");
    EXPECT_FALSE(s.LoadString(m_res, 65000));
    // 65535 is the largest 16-bit id, the upper edge of the range.
    EXPECT_FALSE(s.LoadString(m_res, 65535));
    EXPECT_EQ(s, L"before");
}

TEST_F(StringResources, WithoutModuleUsesTheCurrentResourceModule)
{
    CString s;
    // The test program itself has no strings.
    EXPECT_FALSE(s.LoadString(IDS_PRODUCT_NAME));
    AfxSetResourceHandle(m_res);
    EXPECT_TRUE(s.LoadString(IDS_PRODUCT_NAME));
    EXPECT_EQ(s, L"Quoril");
    // The macro packs the id into a pointer value. The constructor must recognise it and load the
    // string instead of reading from that address.
    EXPECT_EQ(CString(MAKEINTRESOURCEW(IDS_PRODUCT_NAME)), L"Quoril");
    CString f;
    // With an id, the format text itself comes from the resource; this one has no conversions and
    // comes out unchanged.
    f.Format(IDS_PRODUCT_NAME);
    EXPECT_EQ(f, L"Quoril");
}

}  // namespace

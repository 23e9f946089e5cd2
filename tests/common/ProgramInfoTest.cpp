// The program's own path and version, the names of its scheduled tasks, unique names, the time
// format without seconds and the Windows version code.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "common/ProgramFile.h"
#include "common/TaskNames.h"
#include "common/TimeFormat.h"
#include "common/WindowsVersion.h"

namespace {

// Feeds small text and classification helpers with fixed inputs and compares the whole result.
// Most checks are tables: a case struct holds the input beside the expected answer, an empty
// parameterised fixture carries it, and one test body runs per row. Where the input is passed in,
// rows can describe systems other than the one running the test. The tests of the module path, the
// user's time format and the current Windows version read the machine instead, so they compare
// with what Windows reports or with a range.
TEST(ModulePath, IsTheProgramFileBareOrQuoted)
{
    wchar_t path[1024] = {};
    GetModuleFileNameW(nullptr, path, 1024);
    EXPECT_STREQ(GetModulePath(false), path);
    // The quotes go round the whole path, whether or not it has spaces. The leading CString makes
    // each + a string concatenation; two bare literals or pointers could not be added.
    EXPECT_STREQ(GetModulePath(true), CString(L"\"") + path + L"\"");
}

struct VersionCase {
    const wchar_t* pattern;
    const wchar_t* text;
};

class FileVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(FileVersion, FormatsTheProductVersion)
{
    // The pattern is the only input, so the numbers come from the program's version. A new version
    // means new texts in the rows below.
    EXPECT_STREQ(FormatFileVersion(GetParam().pattern), GetParam().text);
}

// The count of %d fields decides how many version parts are used: one gives 2, two give 2.0, three
// give 2.0.4266. Other characters are copied, so the ".0" in "%d.0" is plain text. No field at
// all, or four of them, gives an empty text and not the pattern itself.
INSTANTIATE_TEST_SUITE_P(Patterns, FileVersion,
                         testing::Values(VersionCase{L"%d", L"2"}, VersionCase{L"%d.0", L"2.0"},
                                         VersionCase{L"%d.%d", L"2.0"}, VersionCase{L"%d.%d.%d", L"2.0.4266"},
                                         VersionCase{L"Version %d.%d  (Build %d)", L"Version 2.0  (Build 4266)"},
                                         VersionCase{L"no fields", L""}, VersionCase{L"%d.%d.%d.%d", L""},
                                         VersionCase{L"", L""}));

TEST(TaskNames, PrefixAndBaseNameCarryTheMajorVersion)
{
    // The prefix ends in its own separator, so the base name is the prefix and the name joined
    // with nothing between.
    EXPECT_STREQ(GetTaskNamePrefix(), L"Quoril 2 - ");
    EXPECT_STREQ(GetTaskBaseName(L"Backup"), L"Quoril 2 - Backup");
}

struct UniqueCase {
    std::vector<CString> names;
    const wchar_t* base;
    const wchar_t* result;
};

class UniqueName : public testing::TestWithParam<UniqueCase> {};

TEST_P(UniqueName, IsNotInTheList)
{
    // The first pattern forms the name without a number and takes the base alone; the second takes
    // the base and then the number.
    EXPECT_STREQ(MakeUniqueName(GetParam().names, GetParam().base, L"%s", L"%s (%d)"), GetParam().result);
}

// The plain name is tried first, then numbers from 2 up until one is free. With "A" and "a (2)"
// taken, "A (2)" matches despite its case, so the answer is "A (3)". The order of the list does
// not matter, a gap is filled ("A" and "A (3)" give "A (2)"), and a name listed twice counts once.
INSTANTIATE_TEST_SUITE_P(
    Lists, UniqueName,
    testing::Values(UniqueCase{{}, L"A", L"A"}, UniqueCase{{L"A", L"a (2)"}, L"A", L"A (3)"},
                    UniqueCase{{L"X", L"A"}, L"A", L"A (2)"}, UniqueCase{{L"A (2)"}, L"A", L"A"},
                    UniqueCase{{L"a"}, L"A", L"A (2)"},
                    UniqueCase{{L"A (3)", L"A", L"A (2)"}, L"A", L"A (4)"},
                    UniqueCase{{L"A", L"A (3)"}, L"A", L"A (2)"},
                    UniqueCase{{L"A", L"A"}, L"A", L"A (2)"},
                    UniqueCase{{L"Backup", L"Other"}, L"Backup", L"Backup (2)"}));

TEST(UniqueName, PatternsAreTheCallersOwn)
{
    std::vector<CString> names{L"Job-1", L"Job-2"};
    // "Job-1" from the first pattern is taken, "Job-2" from the second is taken too, and 3 is
    // free. The unnumbered pattern may itself contain a digit, which makes one continuous series.
    EXPECT_STREQ(MakeUniqueName(names, L"Job", L"%s-1", L"%s-%d"), L"Job-3");
}

struct SecondsCase {
    const wchar_t* format;
    const wchar_t* separator;
    const wchar_t* result;
};

class TimeFormatWithoutSeconds : public testing::TestWithParam<SecondsCase> {};

TEST_P(TimeFormatWithoutSeconds, RemovesTheSecondsField)
{
    EXPECT_STREQ(RemoveSecondsFromTimeFormat(GetParam().format, GetParam().separator), GetParam().result);
}

// The separator goes together with the seconds field after it, be it "s" or "ss", and text behind
// it stays: "h:mm:ss tt" becomes "h:mm tt". A separator that does not occur before the seconds
// leaves the format as it was. One field is removed per call, so "HH:mm:ss:ss" keeps its first
// ":ss".
INSTANTIATE_TEST_SUITE_P(Formats, TimeFormatWithoutSeconds,
                         testing::Values(SecondsCase{L"HH:mm:ss", L":", L"HH:mm"},
                                         SecondsCase{L"h:mm:ss tt", L":", L"h:mm tt"},
                                         SecondsCase{L"HH:mm", L":", L"HH:mm"},
                                         SecondsCase{L"H.mm.s", L".", L"H.mm"},
                                         SecondsCase{L"tt h:mm:s", L":", L"tt h:mm"},
                                         SecondsCase{L"HH:mm:ss", L".", L"HH:mm:ss"},
                                         SecondsCase{L"HH:mm:ss:ss", L":", L"HH:mm:ss"}));

TEST(TimeFormatWithoutSeconds, UsersFormatHasNoSecondsLeft)
{
    wchar_t separator[64] = {};
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIME, separator, 64);
    CString format = GetTimeFormatNoSeconds();
    EXPECT_FALSE(format.IsEmpty());
    // Find gives -1 when nothing matches and 0 for a match at the start, so only a negative result
    // means absent. The exact format depends on the user's settings and cannot be compared.
    EXPECT_LT(format.Find(CString(separator) + L"s"), 0);
}

struct VersionRecord {
    DWORD platform;
    DWORD major;
    DWORD minor;
    BYTE productType;
    WORD suiteMask;
    // Handed over beside the record, not in it. When false, a 5.1 workstation that would otherwise
    // be recognised becomes wvUnknown.
    bool extended;
    int code;
};

class WindowsVersionCode : public testing::TestWithParam<VersionRecord> {};

TEST_P(WindowsVersionCode, OfTheSystemsRecord)
{
    // Zeroes what the row does not set, such as the build number, so the expected codes rest on
    // the five fields below and the extended flag.
    OSVERSIONINFOEXW info{};
    info.dwPlatformId = GetParam().platform;
    info.dwMajorVersion = GetParam().major;
    info.dwMinorVersion = GetParam().minor;
    info.wProductType = GetParam().productType;
    info.wSuiteMask = GetParam().suiteMask;
    EXPECT_EQ(ClassifyWindowsVersion(info, GetParam().extended), GetParam().code);
}

const DWORD k9x = VER_PLATFORM_WIN32_WINDOWS;
const DWORD kNT = VER_PLATFORM_WIN32_NT;
const BYTE kWs = VER_NT_WORKSTATION;
const BYTE kSrv = VER_NT_SERVER;

INSTANTIATE_TEST_SUITE_P(
    Records, WindowsVersionCode,
    testing::Values(VersionRecord{VER_PLATFORM_WIN32s, 3, 10, 0, 0, true, wvWin32s},
                    VersionRecord{k9x, 4, 0, 0, 0, true, wvWin95}, VersionRecord{k9x, 4, 10, 0, 0, true, wvWin98},
                    VersionRecord{k9x, 4, 90, 0, 0, true, wvWinMe}, VersionRecord{k9x, 4, 20, 0, 0, true, wvUnknown},
                    VersionRecord{k9x, 5, 0, 0, 0, true, wvUnknown},
                    VersionRecord{kNT, 4, 0, kWs, 0, true, wvNTWorkstation},
                    VersionRecord{kNT, 5, 0, kWs, 0, true, wvNTWorkstation},
                    VersionRecord{kNT, 5, 1, kWs, VER_SUITE_PERSONAL, true, wvWinXPHome},
                    VersionRecord{kNT, 5, 1, kWs, 0, true, wvWinXPProfessional},
                    VersionRecord{kNT, 10, 0, kWs, 0, true, wvUnknown},
                    VersionRecord{kNT, 4, 0, kSrv, 0, true, wvNTServer},
                    VersionRecord{kNT, 10, 0, kSrv, 0, true, wvNTServer},
                    VersionRecord{kNT, 5, 0, kSrv, 0, true, wvWin2000Server},
                    VersionRecord{kNT, 5, 2, kSrv, 0, true, wvWinServer2003},
                    VersionRecord{kNT, 5, 1, kSrv, 0, true, wvNTServer},
                    VersionRecord{kNT, 5, 0, VER_NT_DOMAIN_CONTROLLER, 0, true, wvUnknown},
                    VersionRecord{kNT, 5, 1, kWs, 0, false, wvUnknown},
                    VersionRecord{7, 5, 0, kWs, 0, true, wvUnknown}));

struct ProductTypeCase {
    const wchar_t* value;
    int code;
};

class NTProductType : public testing::TestWithParam<ProductTypeCase> {};

TEST_P(NTProductType, FromTheRegistryValue) { EXPECT_EQ(ClassifyNTProductType(GetParam().value), GetParam().code); }

// Case is ignored, and two different texts stand for a server. Unlike the version record above, no
// version number takes part.
INSTANTIATE_TEST_SUITE_P(Values, NTProductType,
                         testing::Values(ProductTypeCase{L"WinNT", wvNTWorkstation},
                                         ProductTypeCase{L"WINNT", wvNTWorkstation},
                                         ProductTypeCase{L"LanmanNT", wvNTServer},
                                         ProductTypeCase{L"ServerNT", wvNTServer},
                                         ProductTypeCase{L"Other", wvUnknown}, ProductTypeCase{L"", wvUnknown}));

TEST(WindowsVersionCode, OfThisSystemIsACodeOfTheTable)
{
    int code = GetWindowsVersionCode();
    EXPECT_GE(code, 0);
    EXPECT_LE(code, 11);
    // The code 7 lies inside the accepted range but is not a valid answer, so the two bounds alone
    // would let it through.
    EXPECT_NE(code, 7);
}

}  // namespace

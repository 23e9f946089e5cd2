// The archive: exact bytes of every value the job file holds, the archive string format in all
// its length forms, and the archive and file errors a short or unwritable file gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "classlib/AfxArchive.h"
#include "tests/classlib/ByteFile.h"

using bytefile::Hex;
using bytefile::ToHex;

namespace {

// Both outcome codes are negative so that they stay apart from the CArchiveException causes, which
// MFC numbers from 0 upwards. One int can then carry every result of Outcome.
constexpr int kNoError = -1;
constexpr int kFileError = -2;

// Runs an archive action and tells how it ended: kNoError, the cause of a CArchiveException
// or kFileError for a CFileException. Exception objects are deleted as callers do.
int Outcome(const std::function<void()>& action, CString* fileName = nullptr)
{
    // The class library throws pointers to heap objects, so the handlers catch by pointer. An
    // exception of another type passes through and fails the running test.
    try {
        action();
    } catch (CArchiveException* e) {
        // The cause and the file name have to be copied before Delete, which frees the object they
        // are read from.
        const int cause = e->m_cause;
        if (fileName != nullptr)
            *fileName = e->m_strFileName;
        e->Delete();
        return cause;
    } catch (CFileException* e) {
        e->Delete();
        return kFileError;
    }
    return kNoError;
}

// Shared base of the archive tests. Stored turns a storing action into the bytes it leaves on
// disk, and Loaded runs a loading action over given bytes. googletest builds a new fixture for
// every test, so no test sees the files of another.
class ArchiveFile : public testing::Test {
protected:
    // The bytes of a file written through a storing archive.
    std::string Stored(const std::function<void(CArchive&)>& store, int bufferSize = 4096)
    {
        const std::wstring path = m_folder.Path(L"stored.bin");
        {
            CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite);
            CArchive ar(&file, CArchive::store, bufferSize);
            // The order matters here: the action fills the archive's buffer, Close moves the rest
            // of that buffer into the file, and only then is the file closed. The bytes are read
            // back after the block, when both objects are gone.
            store(ar);
            ar.Close();
            file.Close();
        }
        return testsupport::ReadFileBytes(path);
    }

    // Reads a file holding 'bytes' through a loading archive; returns how it ended.
    int Loaded(const std::string& bytes, const std::function<void(CArchive&)>& load, int bufferSize = 4096,
               CString* fileName = nullptr)
    {
        const std::wstring path = m_folder.Path(L"loaded.bin");
        bytefile::WriteBytes(path, bytes);
        // The file is declared before the archive and so outlives it. The archive holds just a
        // pointer to it.
        CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load, bufferSize);
        // An ASSERT_ macro that fails inside the action leaves the lambda alone. The outcome is
        // then still kNoError, while the failure is recorded with the test.
        const int outcome = Outcome([&] { load(ar); }, fileName);
        // Abort lets go of the file without the closing step, so a load that broke off halfway
        // isn't followed by more work on the file when the archive is destroyed.
        ar.Abort();
        return outcome;
    }

    // Created with the fixture and removed with it. Stored and Loaded use different names in it,
    // so a test may call one after the other.
    bytefile::ScratchFolder m_folder{L"archive"};
};

// ---------------------------------------------------------------------------------------------
// Texts as written

struct TextWriteCase {
    const char* name;
    int length;
    // Hex text with the three marker bytes FF FE FF first and the length field after them. The
    // code units aren't included, since the test builds those itself.
    const char* prefix;  // marker and length form
};

// ArchiveFile already derives from testing::Test, so only the parameter interface is added here.
// TestWithParam would bring in a second Test base.
class ArchiveTextWrite : public ArchiveFile, public testing::WithParamInterface<TextWriteCase> {};

TEST_P(ArchiveTextWrite, WritesTheUtf16MarkerTheShortestLengthFormAndTheCodeUnits)
{
    const TextWriteCase& c = GetParam();
    std::wstring text;
    for (int i = 0; i < c.length; ++i)
        text += static_cast<wchar_t>(0x20AC + i % 5);  // above 0xFF, so both bytes of a unit count
    const std::string bytes = Stored([&](CArchive& ar) { ar << CString(text); });

    const std::string prefix = Hex(c.prefix);
    // Two bytes per code unit follow the prefix. For Length254 that is 4 + 508 = 512 bytes, and
    // for Length0xFFFE it is 10 + 131068 = 131078.
    ASSERT_EQ(bytes.size(), prefix.size() + 2 * static_cast<size_t>(c.length));
    EXPECT_EQ(ToHex(bytes.substr(0, prefix.size())), ToHex(prefix));
    if (c.length > 0) {
        // The first units are 0x20AC and 0x20AD, stored low byte first. With a single letter,
        // substr returns just the two bytes that are left.
        EXPECT_EQ(ToHex(bytes.substr(prefix.size(), 4)), c.length > 1 ? "AC 20 AD 20" : "AC 20");
    }

    CString back;
    EXPECT_EQ(Loaded(bytes, [&](CArchive& ar) { ar >> back; }), kNoError);
    // Comparing inside EXPECT_TRUE keeps a failure down to one message instead of printing two
    // texts of up to 65534 units.
    EXPECT_TRUE(back.str() == text) << "the text read back differs";
}

// The lengths sit on the edges between the forms. Up to 254 one byte is enough; from 255 an FF
// announces a 16-bit length. 0xFFFE can't use that form, because FF followed by the word FE FF is
// the UTF-16 marker itself, so FF and FF FF announce a 32-bit length instead.
INSTANTIATE_TEST_SUITE_P(LengthForms, ArchiveTextWrite,
                         testing::Values(TextWriteCase{"Empty", 0, "FF FE FF 00"},
                                         TextWriteCase{"OneLetter", 1, "FF FE FF 01"},
                                         TextWriteCase{"Length254", 254, "FF FE FF FE"},
                                         TextWriteCase{"Length255", 255, "FF FE FF FF FF 00"},
                                         TextWriteCase{"Length0xFFFD", 0xFFFD, "FF FE FF FF FD FF"},
                                         TextWriteCase{"Length0xFFFE", 0xFFFE, "FF FE FF FF FF FF FE FF 00 00"}),
                         [](const testing::TestParamInfo<TextWriteCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Texts as read

struct TextReadCase {
    std::string name;
    // A std::string rather than a C string, since many cases contain zero bytes and need the
    // explicit size.
    std::string bytes;
    std::wstring expected;
    // With kNoError the test compares the text with 'expected'; with any other value 'expected'
    // isn't looked at.
    int outcome;  // kNoError, or the CArchiveException cause
};

// Converts with the machine's ANSI code page, so the expected text of a byte above 0x7F is the one
// the system gives where the test runs. The input must fit 16 characters. As the byte count is
// passed explicitly, n counts no terminator.
std::wstring AnsiToWide(const std::string& bytes)
{
    wchar_t buffer[16] = {};
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), buffer, 16);
    return std::wstring(buffer, static_cast<size_t>(n));
}

std::vector<TextReadCase> TextReadCases()
{
    // With this marker in front, the length counts 16-bit units; without it, the length counts
    // 8-bit characters.
    const std::string utf16Marker = Hex("FF FE FF");
    std::string wide256;
    for (int i = 0; i < 256; ++i)
        wide256 += Hex("7A 00");
    // Each FF field passes on to the next wider length: one byte, then 16, 32 and 64 bits. FF 2C
    // 01 is therefore 0x012C = 300, and seven FF bytes (1 + 2 + 4) come before a 64-bit length.
    // Wide forms are accepted for short texts too. A 64-bit length of 0x80000000 is refused as a
    // generic error, while 0x7FFFFFFF in that form and 0x80000000 in the 32-bit form are read as
    // lengths and end at the end of the file.
    return {
        {"EightBitShortForm", Hex("03") + "abc", L"abc", kNoError},
        {"EightBitEmpty", Hex("00"), L"", kNoError},
        {"EightBitSixteenBitLength", Hex("FF 2C 01") + std::string(300, 'q'), std::wstring(300, L'q'), kNoError},
        {"EightBitThirtyTwoBitLength", Hex("FF FF FF 03 00 00 00") + "abc", L"abc", kNoError},
        {"EightBitSixtyFourBitLength", Hex("FF FF FF FF FF FF FF 03 00 00 00 00 00 00 00") + "abc", L"abc", kNoError},
        {"Utf16ShortForm", utf16Marker + Hex("02 41 00 AC 20"), L"A\x20AC", kNoError},
        {"Utf16Empty", utf16Marker + Hex("00"), L"", kNoError},
        {"Utf16SixteenBitLength", utf16Marker + Hex("FF 00 01") + wide256, std::wstring(256, L'z'), kNoError},
        {"Utf16ThirtyTwoBitLength", utf16Marker + Hex("FF FF FF 02 00 00 00 41 00 42 00"), L"AB", kNoError},
        {"Utf16SixtyFourBitLength",
         utf16Marker + Hex("FF FF FF FF FF FF FF 02 00 00 00 00 00 00 00 41 00 42 00"), L"AB", kNoError},
        {"Utf16EmbeddedNulEndsTheText", utf16Marker + Hex("03 41 00 00 00 42 00"), L"A", kNoError},
        {"EightBitEmbeddedNulEndsTheText", Hex("03 61 00 62"), L"a", kNoError},
        {"EightBitBytesAboveSevenFInTheAnsiCodePage", Hex("02 80 E9"), AnsiToWide(Hex("80 E9")), kNoError},
        {"Utf16SixtyFourBitLengthAbove0x7FFFFFFF",
         utf16Marker + Hex("FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00 41 00"), L"", CArchiveException::genericException},
        {"EightBitSixtyFourBitLengthAbove0x7FFFFFFF", Hex("FF FF FF FF FF FF FF 00 00 00 80 00 00 00 00 41"), L"",
         CArchiveException::genericException},
        {"SixtyFourBitLength0x7FFFFFFFPastTheEnd", utf16Marker + Hex("FF FF FF FF FF FF FF FF FF FF 7F 00 00 00 00 41 00"),
         L"", CArchiveException::endOfFile},
        {"ThirtyTwoBitLength0x80000000PastTheEnd", utf16Marker + Hex("FF FF FF 00 00 00 80 41 00"), L"",
         CArchiveException::endOfFile},
        {"Utf16LengthPastTheEnd", utf16Marker + Hex("05 41 00 42 00"), L"", CArchiveException::endOfFile},
        {"Utf16OddByteLeft", utf16Marker + Hex("01 41"), L"", CArchiveException::endOfFile},
        {"EightBitLengthPastTheEnd", Hex("05 61 62"), L"", CArchiveException::endOfFile},
        {"MarkerCutShort", Hex("FF FE"), L"", CArchiveException::endOfFile},
        {"LengthFieldCutShort", utf16Marker + Hex("FF 10"), L"", CArchiveException::endOfFile},
        {"EmptyFile", "", L"", CArchiveException::endOfFile},
    };
}

class ArchiveTextRead : public ArchiveFile, public testing::WithParamInterface<TextReadCase> {};

TEST_P(ArchiveTextRead, ReadsEveryLengthFormAndRefusesBadLengths)
{
    const TextReadCase& c = GetParam();
    // A value after the text shows that the text took exactly its own bytes.
    const std::string bytes = c.outcome == kNoError ? c.bytes + Hex("2A 00 00 00") : c.bytes;
    // A starting text that no case expects: a successful read of an empty text must clear it, and
    // a failed read must leave it as it is.
    CString text(L"before");
    int after = 0;
    CString archiveName;
    // The int is read straight after the text, so a text that took too few or too many bytes
    // shifts it. In Utf16EmbeddedNulEndsTheText all three units must be consumed although the
    // result is just "A"; otherwise 'after' wouldn't be 0x2A = 42.
    const int outcome = Loaded(bytes, [&](CArchive& ar) { ar >> text >> after; }, 4096, &archiveName);
    ASSERT_EQ(outcome, c.outcome);
    if (c.outcome == kNoError) {
        // The message shows the text as hex bytes, two per unit, which makes control characters
        // and wrong code units visible.
        EXPECT_TRUE(text.str() == c.expected) << "read: " << ToHex(std::string(
            reinterpret_cast<const char*>(text.GetString()), static_cast<size_t>(text.GetLength()) * 2));
        EXPECT_EQ(after, 42);
    } else {
        EXPECT_TRUE(text == L"before") << "a failed read changed the text";
        // Loaded writes its input to loaded.bin, so the exception has to carry the full path of
        // that file.
        EXPECT_TRUE(archiveName == CString(m_folder.Path(L"loaded.bin").c_str()))
            << "the archive error names " << archiveName.str().size() << " characters, not the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ArchiveTextRead, testing::ValuesIn(TextReadCases()),
                         [](const testing::TestParamInfo<TextReadCase>& info) { return info.param.name; });

// Guards against widening bytes by a plain cast, which would turn 0x80 into U+0080. Where the
// system's own conversion gives U+0080 as well, the two can't be told apart and the test is
// skipped.
TEST_F(ArchiveFile, AnsiConversionIsNotAByteWidening)
{
    // In the Western code pages 0x80 is the euro sign; the test means something only there.
    if (AnsiToWide(Hex("80")) == L"\x0080")
        GTEST_SKIP() << "the ANSI code page maps 0x80 to U+0080";
    CString text;
    // 01 is the one-byte length of an 8-bit text and 80 its single character.
    ASSERT_EQ(Loaded(Hex("01 80"), [&](CArchive& ar) { ar >> text; }), kNoError);
    EXPECT_NE(text.GetLength() == 1 ? text[0] : 0, L'\x0080');
}

// ---------------------------------------------------------------------------------------------
// Values: exact bytes and the way back

struct ValueCase {
    // One value in both directions: 'store' must produce exactly 'bytes', and 'loadAndCheck' gets
    // those bytes back.
    const char* name;
    std::function<void(CArchive&)> store;
    const char* bytes;
    // Reads and compares in one step, because the type of the value is known only inside the
    // lambda and not in the table.
    std::function<void(CArchive&)> loadAndCheck;
};

// SetStatus comes last because it changes the status and leaves the value alone. That way a null
// date can hold 1.5.
COleDateTime DateWithStatus(DATE value, COleDateTime::DateTimeStatus status)
{
    COleDateTime date(value);
    date.SetStatus(status);
    return date;
}

// The table names T explicitly, as T selects the archive operator under test and so the number of
// bytes. The lambdas capture by value because they run long after this function has returned.
template <typename T>
ValueCase Scalar(const char* name, T value, const char* bytes)
{
    return {name, [value](CArchive& ar) { ar << value; }, bytes, [value](CArchive& ar) {
                T read{};
                ar >> read;
                // Exact comparison is right for the doubles too: 1.5 and -1.25 have exact binary
                // forms.
                EXPECT_EQ(read, value);
            }};
}

ValueCase Date(const char* name, COleDateTime value, const char* bytes)
{
    return {name, [value](CArchive& ar) { ar << value; }, bytes, [value](CArchive& ar) {
                // Starts with a value and a status that the read has to replace, since no case in
                // the table stores 99.0.
                COleDateTime read = DateWithStatus(99.0, COleDateTime::invalid);
                ar >> read;
                EXPECT_EQ(read.GetStatus(), value.GetStatus());
                EXPECT_EQ(read.m_dt, value.m_dt);
            }};
}

std::vector<ValueCase> ValueCases()
{
    // Numbers are stored low byte first: -2 is FE FF FF FF. A date takes twelve bytes, a 32-bit
    // status (0 valid, 1 invalid, 2 null) and then the double, so 1.5 with status null gives 02 00
    // 00 00 and the eight bytes of 1.5. The value is written whatever the status says.
    return {
        Scalar<int>("IntFormatWord", 0x40000000, "00 00 00 40"),
        Scalar<int>("IntNegative", -2, "FE FF FF FF"),
        Scalar<LONG>("Long", -123456789L, "EB 32 A4 F8"),
        Scalar<DWORD>("Dword", 0xDEADBEEFUL, "EF BE AD DE"),
        Scalar<UINT>("Uint", 7u, "07 00 00 00"),
        Scalar<BYTE>("Byte", static_cast<BYTE>(0xAB), "AB"),
        Scalar<bool>("BoolTrue", true, "01"),
        Scalar<bool>("BoolFalse", false, "00"),
        Scalar<double>("Double", 1.5, "00 00 00 00 00 00 F8 3F"),
        Scalar<double>("DoubleNegative", -1.25, "00 00 00 00 00 00 F4 BF"),
        Date("DateValid", COleDateTime(36526.5), "00 00 00 00 00 00 00 00 D0 D5 E1 40"),
        Date("DateZero", COleDateTime(), "00 00 00 00 00 00 00 00 00 00 00 00"),
        Date("DateBefore1899", COleDateTime(-1.25), "00 00 00 00 00 00 00 00 00 00 F4 BF"),
        Date("DateInvalid", DateWithStatus(0.0, COleDateTime::invalid), "01 00 00 00 00 00 00 00 00 00 00 00"),
        Date("DateNullKeepsItsValue", DateWithStatus(1.5, COleDateTime::null), "02 00 00 00 00 00 00 00 00 00 F8 3F"),
        {"TextLiteralIsStoredAsText", [](CArchive& ar) { ar << L"ab"; }, "FF FE FF 02 61 00 62 00",
         [](CArchive& ar) {
             // The literal is written in the same form as a CString, marker and length included,
             // so it can be read back into one.
             CString text;
             ar >> text;
             EXPECT_TRUE(text == L"ab");
         }},
        {"FormatWordThenEmptyText", [](CArchive& ar) { ar << 0x40000000 << CString(); }, "00 00 00 40 FF FE FF 00",
         [](CArchive& ar) {
             int word = 0;
             // Not empty at the start, so that IsEmpty proves the read replaced the text.
             CString text(L"x");
             ar >> word >> text;
             EXPECT_EQ(word, 0x40000000);
             EXPECT_TRUE(text.IsEmpty());
         }},
    };
}

class ArchiveValue : public ArchiveFile, public testing::WithParamInterface<ValueCase> {};

TEST_P(ArchiveValue, StoresLittleEndianBytesAndReadsThemBack)
{
    const ValueCase& c = GetParam();
    const std::string bytes = Stored(c.store);
    // The table's hex text goes through Hex and ToHex so that both sides have the same spacing and
    // case, and a failure prints readable bytes.
    EXPECT_EQ(ToHex(bytes), ToHex(Hex(c.bytes)));
    EXPECT_EQ(Loaded(bytes, c.loadAndCheck), kNoError);
}

INSTANTIATE_TEST_SUITE_P(JobFileValues, ArchiveValue, testing::ValuesIn(ValueCases()),
                         [](const testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

struct BoolReadCase {
    const char* byte;
    bool expected;
};

class ArchiveBoolRead : public ArchiveFile, public testing::WithParamInterface<BoolReadCase> {};

TEST_P(ArchiveBoolRead, AnyByteButZeroIsTrue)
{
    // Starts as the opposite of the expected value, so a read that left the variable untouched
    // would fail the test.
    bool value = !GetParam().expected;
    ASSERT_EQ(Loaded(Hex(GetParam().byte), [&](CArchive& ar) { ar >> value; }), kNoError);
    EXPECT_EQ(value, GetParam().expected);
}

// 02 and FF matter here: a reader that compared the byte with 1 would take them for false.
INSTANTIATE_TEST_SUITE_P(Bytes, ArchiveBoolRead,
                         testing::Values(BoolReadCase{"00", false}, BoolReadCase{"01", true}, BoolReadCase{"02", true},
                                         BoolReadCase{"FF", true}));

// ---------------------------------------------------------------------------------------------
// Short files

struct ShortFileCase {
    const char* name;
    const char* bytes;  // one byte fewer than the value needs
    // The variables inside stay local because just the exception counts; the value is never looked
    // at.
    std::function<void(CArchive&)> load;
};

class ArchiveShortFile : public ArchiveFile, public testing::WithParamInterface<ShortFileCase> {};

TEST_P(ArchiveShortFile, ValueCutShortIsAnEndOfFileArchiveError)
{
    CString archiveName;
    // The int overload of the outcome is enough here, as a file error would come back as -2 and a
    // read that succeeded as -1.
    EXPECT_EQ(Loaded(Hex(GetParam().bytes), GetParam().load, 4096, &archiveName), CArchiveException::endOfFile);
    EXPECT_TRUE(archiveName == CString(m_folder.Path(L"loaded.bin").c_str()));
}

// The Date case has 11 of its 12 bytes. SecondIntAfterAFirst has 5 of 8: the first int is
// complete, and the error must come from the second, whose single byte isn't enough.
INSTANTIATE_TEST_SUITE_P(
    Values, ArchiveShortFile,
    testing::Values(ShortFileCase{"Int", "01 02 03", [](CArchive& ar) { int v; ar >> v; }},
                    ShortFileCase{"Bool", "", [](CArchive& ar) { bool v; ar >> v; }},
                    ShortFileCase{"Double", "00 00 00 00 00 00 F8", [](CArchive& ar) { double v; ar >> v; }},
                    ShortFileCase{"Date", "00 00 00 00 00 00 00 00 00 00 F8", [](CArchive& ar) { COleDateTime v; ar >> v; }},
                    ShortFileCase{"SecondIntAfterAFirst", "01 00 00 00 02", [](CArchive& ar) { int a, b; ar >> a >> b; }}),
    [](const testing::TestParamInfo<ShortFileCase>& info) { return std::string(info.param.name); });

// The status is read into the date before the value. 02 00 00 00 sets it to null, and the two
// bytes that follow are too few for a double, so m_dt keeps 7.0. After such an error the object is
// a mix of old and new.
TEST_F(ArchiveFile, DateCutShortKeepsTheStatusAlreadyRead)
{
    COleDateTime date(7.0);
    EXPECT_EQ(Loaded(Hex("02 00 00 00 00 00"), [&](CArchive& ar) { ar >> date; }), CArchiveException::endOfFile);
    EXPECT_EQ(date.GetStatus(), COleDateTime::null);
    EXPECT_EQ(date.m_dt, 7.0);
}

// Read reports a short count where operator>> throws. Of the 16 bytes asked for it gives 5, then
// 0, so callers of Read have to check the count themselves.
TEST_F(ArchiveFile, RawReadGivesWhatIsLeftWithoutAnError)
{
    char buffer[16] = {};
    // 99 can't be a real count for a 16-byte buffer, which shows that both calls assigned their
    // result.
    UINT first = 99, second = 99;
    EXPECT_EQ(Loaded("hello", [&](CArchive& ar) {
                  first = ar.Read(buffer, sizeof buffer);
                  second = ar.Read(buffer, sizeof buffer);
              }),
              kNoError);
    EXPECT_EQ(first, 5u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
}

// ---------------------------------------------------------------------------------------------
// Buffering

class ArchiveBufferSize : public ArchiveFile, public testing::WithParamInterface<int> {};

TEST_P(ArchiveBufferSize, ValuesAcrossBufferBoundariesComeBackUnchanged)
{
    // Round i writes 4 + 1 + 4 + 2 * (i % 40) + 3 bytes, from 12 to 90, so the fields keep landing
    // at new places in the buffer and some texts are longer than the small buffers. With the last
    // 20 bytes the file has 14920.
    auto store = [](CArchive& ar) {
        for (int i = 0; i < 300; ++i) {
            ar << i << static_cast<bool>(i % 2) << CString(std::wstring(static_cast<size_t>(i % 40), L'a' + i % 26));
            ar.Write("raw", 3);
        }
        ar << COleDateTime(-1.25) << 2.5;
    };
    const std::string reference = Stored(store, 4096);
    const std::string bytes = Stored(store, GetParam());
    // The buffer size must not show in the file. The bytes are compared with those of the
    // 4096-byte buffer, and the default size of Stored is the same.
    ASSERT_EQ(ToHex(bytes), ToHex(reference));

    EXPECT_EQ(Loaded(bytes,
                     [](CArchive& ar) {
                         for (int i = 0; i < 300; ++i) {
                             int n = -1;
                             bool b = false;
                             CString s;
                             char raw[3] = {};
                             ar >> n >> b >> s;
                             // Read and operator>> take from the same buffer, so raw bytes and
                             // values can alternate without losing the place.
                             ASSERT_EQ(ar.Read(raw, 3), 3u);
                             ASSERT_EQ(n, i);
                             ASSERT_EQ(b, i % 2 != 0);
                             ASSERT_TRUE(s.str() == std::wstring(static_cast<size_t>(i % 40), L'a' + i % 26));
                             ASSERT_EQ(std::string(raw, 3), "raw");
                         }
                         COleDateTime date;
                         double d = 0;
                         ar >> date >> d;
                         EXPECT_EQ(date.m_dt, -1.25);
                         EXPECT_EQ(d, 2.5);
                     },
                     GetParam()),
              kNoError);
}

// 16 and 17 split many values between two fills, and the odd size moves the split each time. 4096
// needs several fills for the 14920 bytes, while 65536 holds them all at once.
INSTANTIATE_TEST_SUITE_P(Sizes, ArchiveBufferSize, testing::Values(16, 17, 100, 4096, 65536));

// ---------------------------------------------------------------------------------------------
// Closing, the file underneath, and its errors

TEST_F(ArchiveFile, ClosingWritesTheBufferAndLeavesTheFileOpen)
{
    // Archive and file are separate objects: the archive uses the file but doesn't own it, so the
    // caller still has an open file after Close.
    CFile file(m_folder.Path(L"open.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    CArchive ar(&file, CArchive::store, 4096);
    EXPECT_EQ(ar.GetFile(), &file);
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
    ar << 1 << 2;
    ar.Close();
    // Two ints of four bytes each have reached the file.
    EXPECT_EQ(file.GetLength(), 8u);
    file.Write("x", 1);  // still open
    EXPECT_EQ(file.GetLength(), 9u);
}

TEST_F(ArchiveFile, AnUnclosedStoringArchiveWritesItsBufferWhenDestroyed)
{
    CFile file(m_folder.Path(L"unclosed.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    {
        // The inner block ends the archive's life before the length is checked. Its destructor has
        // to do the writing, as nobody calls Close.
        CArchive ar(&file, CArchive::store, 4096);
        ar << 5;
    }
    EXPECT_EQ(file.GetLength(), 4u);
}

TEST_F(ArchiveFile, AnAbortedArchiveWritesNothing)
{
    CFile file(m_folder.Path(L"aborted.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar << 5;
        // After Abort the destructor has nothing left to flush, so the buffered int is dropped and
        // the file stays empty.
        ar.Abort();
    }
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(ArchiveFile, ClosingALoadingArchiveGivesTheUnreadBytesBack)
{
    const std::wstring path = m_folder.Path(L"twelve.bin");
    bytefile::WriteBytes(path, Hex("01 00 00 00 02 00 00 00 03 00 00 00"));
    CFile file(path.c_str(), CFile::modeRead);
    // The buffer is large enough to take all twelve bytes with the first read, though only four of
    // them are asked for.
    CArchive ar(&file, CArchive::load, 4096);
    EXPECT_TRUE(ar.IsLoading());
    int first = 0;
    ar >> first;
    // Close moves the file back over the eight unread bytes, so the position becomes 12 - 8 = 4
    // and the next reader of the file starts at the second int.
    ar.Close();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(file.GetPosition(), 4u);
}

TEST_F(ArchiveFile, FailedFlushOfAStoringArchiveIsAFileErrorWithTheSystemCode)
{
    const std::wstring path = m_folder.Path(L"readonly.bin");
    bytefile::WriteBytes(path, "");
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::store, 4096);
    // The four bytes just go into the buffer, so the missing write permission isn't noticed until
    // Close flushes it.
    ar << 1;
    LONG osError = 0;
    try {
        ar.Close();
        ADD_FAILURE() << "closing wrote to a file opened for reading";
    } catch (CFileException* e) {
        // Copied out before Delete. The check after the handler also fails when nothing was
        // thrown, because osError is then still 0.
        osError = e->m_lOsError;
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
        e->Delete();
    }
    EXPECT_EQ(osError, ERROR_ACCESS_DENIED);
}

// A destructor that lets an exception out ends the program, so the failed flush has to be
// swallowed there. Code that needs to know whether the data was written must call Close itself.
TEST_F(ArchiveFile, DestroyingAnArchiveWhoseFileFailsDoesNotThrow)
{
    const std::wstring path = m_folder.Path(L"readonly.bin");
    bytefile::WriteBytes(path, "");
    CFile file(path.c_str(), CFile::modeRead);
    // The braces belong to the tested statement: the archive is created and destroyed inside them,
    // so the check covers its destructor.
    EXPECT_NO_THROW({
        CArchive ar(&file, CArchive::store, 4096);
        ar << 1;
    });
}

TEST_F(ArchiveFile, FailedReadOfTheFileIsAFileError)
{
    CFile file(m_folder.Path(L"writeonly.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
    // Four bytes are present, enough for an int. The read can thus fail only for lack of read
    // access, not because the file is too short.
    file.Write("abcd", 4);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 4096);
    EXPECT_EQ(Outcome([&] { int v; ar >> v; }), kFileError);
    ar.Abort();
}

// The cause describes the archive and not the attempted action: storing into a loading archive
// gives readOnly, and loading from a storing one gives writeOnly. The file itself allows both
// directions, so the error comes from the archive.
TEST_F(ArchiveFile, WritingToALoadingArchiveAndReadingFromAStoringOneAreArchiveErrors)
{
    const std::wstring path = m_folder.Path(L"direction.bin");
    bytefile::WriteBytes(path, Hex("01 00 00 00"));
    CFile file(path.c_str(), CFile::modeReadWrite);
    {
        CArchive ar(&file, CArchive::load, 4096);
        EXPECT_EQ(Outcome([&] { ar << 1; }), CArchiveException::readOnly);
    }
    {
        CArchive ar(&file, CArchive::store, 4096);
        EXPECT_EQ(Outcome([&] { int v; ar >> v; }), CArchiveException::writeOnly);
        // Ends the storing archive without a flush, so that its destructor has nothing to write.
        ar.Abort();
    }
}

TEST(ArchiveException, IsAClassLibraryExceptionWithATextNamingTheFile)
{
    // Made with new because Delete frees it, just as with a thrown exception. The path is plain
    // text here and no such file is opened.
    CArchiveException* e = new CArchiveException(CArchiveException::endOfFile, L"C:\\jobs\\x.snc");
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CArchiveException)));
    wchar_t text[256] = {};
    EXPECT_TRUE(e->GetErrorMessage(text, 256));
    EXPECT_NE(std::wstring(text).find(L"C:\\jobs\\x.snc"), std::wstring::npos);
    e->Delete();
}

}  // namespace

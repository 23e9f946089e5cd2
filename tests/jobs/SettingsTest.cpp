// The job record and its job file: writing, reading, the previous version's files, copies, and
// every failure with its message.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <thread>
#include <vector>

#include "common/PathHelpers.h"
#include "jobs/Settings.h"
#include "res/resource.h"
#include "tests/jobs/JobFileBytes.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/FileTree.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolders.h"

using namespace testsupport;
using namespace jobfile;

namespace {

// The assertion ends this helper only. A test whose file could not be written is marked as failed
// but runs on.
void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    ASSERT_TRUE(WriteFileBytes(path, bytes));
}

// The record through a storing archive straight into a file.
void StoreRecord(CSettings& job, const std::wstring& path)
{
    // Goes around Save, so the bytes are those of SerializeSettings alone, and the target can be
    // any path whose folder exists.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    EXPECT_EQ(job.SerializeSettings(ar).m_nMessageId, 0);
    // The archive buffers what it is given and is therefore closed, which flushes it, before the
    // file beneath it.
    ar.Close();
    file.Close();
}

// Builds the full expected message with its path, so that the tests compare the whole text and not
// just the message number.
std::wstring Message(const wchar_t* format, const std::wstring& argument)
{
    CString text;
    text.Format(format, argument);
    return text.str();
}

// Takes ints because values above 0x7F, such as 0xFF, would be a narrowing error in a braced list
// of char. Zero bytes are kept, which a plain string literal would not manage when turned into a
// std::string.
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// A job of a name no other test or run uses, in the data folder; its folder goes at the end.
class JobFile : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the last part of the scratch folder's path is wanted, as the unique part of the job
        // name: a folder ending in "\abc" gives the job "Record abc". The folder itself is removed
        // at once.
        std::wstring scratch = NewScratchFolder(L"job");
        m_name = L"Record " + scratch.substr(scratch.find_last_of(L'\\') + 1);
        RemoveTree(scratch);
        // The job's folder is named here but not created; SaveCreatesTheMissingJobFolder depends
        // on its absence.
        m_folder = GetDataFolder() + L"\\" + m_name;
        m_path = m_folder + L"\\SyncJobSettings.snc";
        m_scratch = NewScratchFolder(L"jobfiles");
    }
    void TearDown() override
    {
        // The job's folder lies in the data folder, outside the scratch folder, so it has to be
        // removed separately.
        RemoveTree(m_folder);
        RemoveTree(m_scratch);
    }

    // A file of the scratch folder with these bytes.
    std::wstring ScratchFile(const std::string& bytes, const wchar_t* name = L"SyncJobSettings.snc")
    {
        std::wstring path = m_scratch + L"\\" + name;
        WriteBytes(path, bytes);
        return path;
    }

    // Sets nothing but the name, which Save needs to find the folder; the other values are those
    // of a new record.
    CSettings Job() const
    {
        CSettings job;
        job.m_strName = m_name.c_str();
        return job;
    }

    // m_path is where Save puts the job called m_name. m_scratch is for files the tests write
    // themselves, so loading from there and saving touch different files.
    std::wstring m_name, m_folder, m_path, m_scratch;
};

// A record whose values mostly differ from those of a new one, so that a field skipped, swapped or
// cut short on the way through the file shows up.
CSettings FullRecord(const std::wstring& name)
{
    CSettings s;
    s.m_strName = name.c_str();
    s.m_dtCreated = COleDateTime(2023, 1, 2, 3, 4, 5);
    s.m_dtModified = COleDateTime(2024, 6, 7, 8, 9, 10);
    // The value and the status are set separately, because the file stores both: a date marked
    // null must still bring back its number.
    s.m_dtLastRun.m_dt = 45100.75;
    s.m_dtLastRun.m_status = COleDateTime::null;
    // The text holds characters beyond ASCII, one of them Chinese, which would be lost on most
    // systems if the text passed through the ANSI code page.
    s.m_strLeftFolder = L"C:\\Daten\\Fotos \x00e9t\x00e9 \x4e2d";
    s.m_strRightFolder = L"\\\\server\\share\\backup";
    s.m_nStatus = 4;
    s.m_bSubFolders = true;
    s.m_nMethod = 6;
    s.m_bReserved1 = true;
    s.m_bRecycleBin = true;
    s.m_bReserved2 = false;
    s.m_strIncludeFiles = L"*.jpg;*.png";
    s.m_strExcludeFiles = CString(L'x', 300);  // the 16-bit length form
    s.m_strIncludeFolders = L"";
    s.m_strExcludeFolders = CString(L'y', 70000);  // the 32-bit length form
    s.m_bDateFilter = true;
    s.m_bSizeFilter = true;
    s.m_nDateMode = 2;
    s.m_nSizeMode = 1;
    s.m_dtDate1 = COleDateTime(2020, 2, 29, 0, 0, 0);
    // A negative date lies before 30 December 1899, the zero day of OLE dates; here it also
    // carries the invalid status.
    s.m_dtDate2.m_dt = -1.25;
    s.m_dtDate2.m_status = COleDateTime::invalid;
    s.m_strSize1 = L"100";
    s.m_strSize2 = L"2048";
    s.m_nSizeUnit1 = 1;
    s.m_nSizeUnit2 = 3;
    s.m_nPowerAction = 3;
    s.m_nLogLevel = 1;
    return s;
}

TEST_F(JobFile, DefaultRecordMakesA138ByteFile)
{
    CSettings job;
    std::wstring path = ScratchFile(std::string());
    StoreRecord(job, path);
    std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 138u);
    // The format word 0x40000000 is stored with its lowest byte first, followed by the name: the
    // mark FF FE FF for UTF-16 text and a length of 0.
    EXPECT_EQ(bytes.substr(0, 8), Bytes({0x00, 0x00, 0x00, 0x40, 0xFF, 0xFE, 0xFF, 0x00}));
    Fields expected;
    // The date bounds of a new record are not zero, so they are copied from the job. The remaining
    // fields must agree with the defaults of Fields.
    expected.date1 = {0, job.m_dtDate1.m_dt};
    expected.date2 = {0, job.m_dtDate2.m_dt};
    EXPECT_EQ(bytes, Encode(expected));
}

TEST_F(JobFile, DefaultRecordReadsBackWithTheSameValues)
{
    CSettings job = Job();
    CErrorInfo saved = job.Save();
    ASSERT_EQ(saved.m_nMessageId, 0) << saved.m_szMessage;
    // Taken after Save, so the file is compared with the record as Save left it.
    Fields expected = FieldsOf(job);
    EXPECT_EQ(ReadFileBytes(m_path), Encode(expected));
    CSettings read;
    CErrorInfo loaded = read.Load(m_path);
    ASSERT_EQ(loaded.m_nMessageId, 0) << loaded.m_szMessage;
    ExpectSameValues(read, expected);
}

TEST_F(JobFile, SavedFileReadsBackIdenticallyByteForByte)
{
    CSettings job = FullRecord(m_name);
    ASSERT_EQ(job.Save().m_nMessageId, 0);
    std::string first = ReadFileBytes(m_path);
    // The expected bytes come from the tests' own encoder. Reading back alone would not notice a
    // mistake made the same way in writing and reading.
    EXPECT_EQ(first, Encode(FieldsOf(job)));

    CSettings loaded;
    CErrorInfo result = loaded.Load(m_path);
    ASSERT_EQ(result.m_nMessageId, 0) << result.m_szMessage;
    ExpectSameValues(loaded, FieldsOf(job));
    // The two unusual statuses are also checked by name, so that neither turns into a valid date
    // on loading.
    EXPECT_EQ(loaded.m_dtLastRun.m_status, COleDateTime::null);
    EXPECT_EQ(loaded.m_dtDate2.m_status, COleDateTime::invalid);

    // Saving the loaded record must give the first file again, which shows that loading lost
    // nothing that is stored.
    ASSERT_EQ(loaded.Save().m_nMessageId, 0);
    EXPECT_EQ(ReadFileBytes(m_path), first);
}

// A name length and the prefix that must precede a name of that length.
struct LengthFormCase {
    size_t length;
    std::string prefix;  // the bytes before the units
};

class TextLengthForm : public testing::TestWithParam<LengthFormCase> {};

TEST_P(TextLengthForm, IsTheShortestThatHoldsTheLength)
{
    std::wstring path = NewScratchFolder(L"lenform") + L"\\job.snc";
    CSettings job;
    job.m_strName = CString(L'n', static_cast<int>(GetParam().length));
    StoreRecord(job, path);
    std::string bytes = ReadFileBytes(path);
    // The name follows the four bytes of the format word, so its prefix begins at offset 4.
    EXPECT_EQ(bytes.substr(4, GetParam().prefix.size()), GetParam().prefix);
    // The 138 bytes already contain the four-byte prefix of an empty name, which is taken off
    // again, and a character takes two bytes. For length 255 that is 138 + 510 + 6 - 4 = 650.
    EXPECT_EQ(bytes.size(), 138u + 2 * GetParam().length + GetParam().prefix.size() - 4);
    RemoveTree(path.substr(0, path.find_last_of(L'\\')));
}

// The lengths lie on both sides of each limit. One byte holds up to 254, because 0xFF announces a
// 16-bit length. That one holds up to 0xFFFD, because 0xFFFE is the UTF-16 mark and 0xFFFF
// announces a 32-bit length, so 0xFFFE already takes the longer form.
INSTANTIATE_TEST_SUITE_P(
    Lengths, TextLengthForm,
    testing::Values(LengthFormCase{1, Bytes({0xFF, 0xFE, 0xFF, 0x01})},
                    LengthFormCase{254, Bytes({0xFF, 0xFE, 0xFF, 0xFE})},
                    LengthFormCase{255, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
                    LengthFormCase{0xFFFD, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
                    LengthFormCase{0xFFFE, Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})}));

// The left folder's text in one of the forms the archive string format allows.
struct StringFormCase {
    // For a row that must not load, the text is not looked at.
    const char* form;
    std::string bytes;
    bool loads;
    std::wstring text;
};

std::string Utf16Units(const std::wstring& text)
{
    std::string out;
    Units(out, text);
    return out;
}

// The length is given explicitly; the bytes are "caf" and 0xE9, whose meaning depends on the code
// page.
std::string AnsiText()
{
    // The ANSI code page's own conversion is the one the reader must use.
    return std::string("caf\xE9", 4);
}

std::wstring AnsiTextWide()
{
    wchar_t wide[8] = {};
    // Converts with the code page of the machine the test runs on, so the expected text is right
    // under any setting. With an explicit length of 4 no terminator is written, which is why the
    // result is built from the returned count.
    int n = MultiByteToWideChar(CP_ACP, 0, AnsiText().data(), 4, wide, 8);
    return std::wstring(wide, n);
}

class ArchiveStringForm : public testing::TestWithParam<StringFormCase> {};

TEST_P(ArchiveStringForm, IsReadByLoad)
{
    Fields f;
    f.name = L"Forms";
    // The raw bytes stand where the left folder's text would. The right folder and the log level
    // come later in the file and act as probes: a length misread by one byte would shift them.
    f.leftRaw = GetParam().bytes;
    f.right = L"R";
    f.logLevel = 1;
    std::wstring folder = NewScratchFolder(L"forms");
    std::wstring path = folder + L"\\SyncJobSettings.snc";
    WriteBytes(path, Encode(f));
    CSettings job;
    CErrorInfo result = job.Load(path);
    if (GetParam().loads) {
        EXPECT_EQ(result.m_nMessageId, 0) << GetParam().form;
        EXPECT_EQ(job.m_strLeftFolder.str(), GetParam().text) << GetParam().form;
        // The values after the text are read from their right places.
        EXPECT_STREQ(job.m_strRightFolder, L"R") << GetParam().form;
        EXPECT_EQ(job.m_nLogLevel, 1) << GetParam().form;
    } else {
        EXPECT_EQ(result.m_nMessageId, IDS_ERR_READ_JOB_FILE) << GetParam().form;
        // The file opened without trouble and only its content is wrong, so no Windows error code
        // goes with the message.
        EXPECT_EQ(result.m_dwError, 0u);
        // Reading stops at the left folder, so the right folder keeps the value of a new record.
        EXPECT_STREQ(job.m_strRightFolder, L"") << GetParam().form;
    }
    RemoveTree(folder);
}

// The UTF-16 rows start with FF FE FF and the 8-bit rows with the length itself. Text holding a
// NUL ends there, yet its full length is consumed, since the probes after it must still be right.
// The refused rows claim 0x80000000 characters, and 0x7FFF characters where three are present.
INSTANTIATE_TEST_SUITE_P(
    Forms, ArchiveStringForm,
    testing::Values(
        StringFormCase{"utf-16, byte length", Bytes({0xFF, 0xFE, 0xFF, 3}) + Utf16Units(L"abc"), true, L"abc"},
        StringFormCase{"utf-16, empty", Bytes({0xFF, 0xFE, 0xFF, 0}), true, L""},
        StringFormCase{"utf-16, 16-bit length", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 3, 0}) + Utf16Units(L"abc"), true, L"abc"},
        StringFormCase{"utf-16, 32-bit length",
                       Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0}) + Utf16Units(L"abc"), true, L"abc"},
        StringFormCase{"utf-16, 64-bit length",
                       Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0}) +
                           Utf16Units(L"abc"),
                       true, L"abc"},
        StringFormCase{"utf-16 holding a NUL", Bytes({0xFF, 0xFE, 0xFF, 3}) + Utf16Units(std::wstring(L"a\0b", 3)), true, L"a"},
        StringFormCase{"8-bit, byte length", Bytes({3}) + "abc", true, L"abc"},
        StringFormCase{"8-bit, ANSI code page", Bytes({4}) + AnsiText(), true, AnsiTextWide()},
        StringFormCase{"8-bit, 16-bit length", Bytes({0xFF, 3, 0}) + "abc", true, L"abc"},
        StringFormCase{"8-bit, 32-bit length", Bytes({0xFF, 0xFF, 0xFF, 3, 0, 0, 0}) + "abc", true, L"abc"},
        StringFormCase{"8-bit holding a NUL", Bytes({3, 'x', 0, 'y'}), true, L"x"},
        StringFormCase{"64-bit length above 0x7FFFFFFF",
                       Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0, 0, 0, 0}), false,
                       L""},
        StringFormCase{"length past the end of the file", Bytes({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x7F}) + Utf16Units(L"abc"),
                       false, L""}));

TEST_F(JobFile, FormatWordIsKeptWhenReadAndWrittenAsTheConstant)
{
    Fields f;
    f.version = 0x12345678;
    f.name = m_name;
    std::wstring path = ScratchFile(Encode(f));
    CSettings job;
    ASSERT_EQ(job.Load(path).m_nMessageId, 0);
    // Load takes any format word and keeps it in the record without refusing the file.
    EXPECT_EQ(static_cast<uint32_t>(job.m_nVersion), 0x12345678u);
    // Save picks the folder by the record's name and not by the file it was loaded from, so the
    // result is read from m_path. The word 0x12345678 is not written back.
    ASSERT_EQ(job.Save().m_nMessageId, 0);
    EXPECT_EQ(ReadFileBytes(m_path).substr(0, 4), Bytes({0, 0, 0, 0x40}));
}

TEST_F(JobFile, BoolByteOfTwoReadsTrueAndIsWrittenAsOne)
{
    Fields f;
    f.name = m_name;
    // Any byte other than zero reads as true. The values 2 and 0x80 come back as 1 when the job is
    // saved, so the second file differs from the first in just these two bytes.
    f.subFolders = 2;
    f.recycleBin = 0x80;
    std::wstring path = ScratchFile(Encode(f));
    CSettings job;
    ASSERT_EQ(job.Load(path).m_nMessageId, 0);
    EXPECT_TRUE(job.m_bSubFolders);
    EXPECT_TRUE(job.m_bRecycleBin);
    EXPECT_FALSE(job.m_bReserved1);
    ASSERT_EQ(job.Save().m_nMessageId, 0);
    f.subFolders = 1;
    f.recycleBin = 1;
    EXPECT_EQ(ReadFileBytes(m_path), Encode(f));
}

TEST_F(JobFile, ExtraBytesAfterTheLogLevelAreIgnored)
{
    Fields f;
    f.name = m_name;
    f.logLevel = 1;
    // The log level is the last value of the file, and Load does not look at what follows it.
    std::wstring path = ScratchFile(Encode(f) + "trailing bytes");
    CSettings job;
    EXPECT_EQ(job.Load(path).m_nMessageId, 0);
    EXPECT_EQ(job.m_nLogLevel, 1);
}

TEST_F(JobFile, FileCutShortInTheLeftFolderKeepsWhatWasRead)
{
    Fields f;
    f.version = 0x40000001;
    f.name = m_name;
    f.created = {0, 44000.5};
    f.modified = {1, 44001.5};
    f.lastRun = {2, 44002.5};
    f.left = L"C:\\left folder";
    f.right = L"D:\\right";
    f.status = 2;
    f.powerAction = 4;
    std::string bytes = Encode(f);
    // Offset of the left folder: four bytes of format word, the encoded name, and three dates of
    // 12 bytes each, a 4-byte status and an 8-byte value.
    size_t leftStart = 4 + Text(m_name).size() + 36;
    // Keeps the left folder's four-byte prefix and 6 more bytes, which is three of its 14
    // characters, so the file ends in the middle of the text.
    std::wstring path = ScratchFile(bytes.substr(0, leftStart + 4 + 6));
    CSettings job;
    CErrorInfo result = job.Load(path);
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_READ_JOB_FILE);
    EXPECT_EQ(result.m_dwError, 0u);
    EXPECT_EQ(std::wstring(result.m_szMessage),
              Message(L"The job file \"%s\" is damaged or incomplete and could not be read.", path));
    // What stood before the cut is in the record although Load failed; a caller must not take a
    // failed record for an untouched one.
    EXPECT_EQ(static_cast<uint32_t>(job.m_nVersion), 0x40000001u);
    EXPECT_EQ(job.m_strName.str(), m_name);
    EXPECT_EQ(job.m_dtCreated.m_dt, 44000.5);
    EXPECT_EQ(job.m_dtModified.m_status, COleDateTime::invalid);
    EXPECT_EQ(job.m_dtLastRun.m_status, COleDateTime::null);
    EXPECT_EQ(job.m_dtLastRun.m_dt, 44002.5);
    // The three characters that could be read are dropped; a text is taken over whole or not at
    // all.
    EXPECT_STREQ(job.m_strLeftFolder, L"");
    EXPECT_STREQ(job.m_strRightFolder, L"");
    EXPECT_EQ(job.m_nStatus, 0);
    EXPECT_EQ(job.m_nPowerAction, 0);
}

TEST_F(JobFile, EmptyFileLeavesTheRecordAsItWas)
{
    std::wstring path = ScratchFile(std::string());
    CSettings job = FullRecord(L"Before");
    // Nothing can be read from an empty file, not even the format word, so this is the case in
    // which a failed Load leaves a filled record untouched.
    Fields before = FieldsOf(job);
    CErrorInfo result = job.Load(path);
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_READ_JOB_FILE);
    ExpectSameValues(job, before);
}

TEST_F(JobFile, MissingFileGivesTheLoadMessageWithFileNotFound)
{
    std::wstring path = m_scratch + L"\\absent\\SyncJobSettings.snc";
    CSettings job;
    CErrorInfo result = job.Load(path);
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_LOAD_JOB_FILE);
    EXPECT_EQ(std::wstring(result.m_szMessage), Message(L"The job file \"%s\" could not be opened or read.", path));
    // Here the folder is missing too, and Windows may report either the file or the path. Below,
    // the folder exists and the code must be exactly ERROR_FILE_NOT_FOUND.
    EXPECT_TRUE(result.m_dwError == ERROR_FILE_NOT_FOUND || result.m_dwError == ERROR_PATH_NOT_FOUND);
    std::wstring missing = m_scratch + L"\\SyncJobSettings.snc";
    CSettings other;
    CErrorInfo second = other.Load(missing);
    EXPECT_EQ(second.m_nMessageId, IDS_ERR_LOAD_JOB_FILE);
    EXPECT_EQ(second.m_dwError, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_STREQ(second.m_szSystemText, GetSystemErrorText(ERROR_FILE_NOT_FOUND).c_str());
}

TEST_F(JobFile, FileBeingWrittenElsewhereDoesNotLoad)
{
    Fields f;
    f.name = m_name;
    std::wstring path = ScratchFile(Encode(f));
    // This handle shares both reading and writing, so the sharing violation must come from Load
    // itself, which opens the file without allowing others to write.
    HANDLE writer = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    CSettings job;
    CErrorInfo result = job.Load(path);
    // Closed before the checks, so the file is free again when the fixture removes the folder.
    CloseHandle(writer);
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_LOAD_JOB_FILE);
    EXPECT_EQ(result.m_dwError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
}

TEST_F(JobFile, SaveCreatesTheMissingJobFolder)
{
    // Makes sure the folder comes from Save and was not left behind by something else.
    ASSERT_FALSE(PathExists(m_folder));
    CSettings job = Job();
    EXPECT_EQ(job.Save().m_nMessageId, 0);
    EXPECT_TRUE(PathExists(m_path));
    // The job file must be the sole entry: whatever Save wrote beside it on the way has to be
    // gone.
    EXPECT_EQ(FolderEntryNames(m_folder), std::vector<std::wstring>{L"SyncJobSettings.snc"});
}

// Does not use the fixture, because the fixture works in the real data folder and this test needs
// an application data folder in which nothing exists yet.
TEST(JobRecord, SaveForANewUserCreatesTheDataFolderWithItsParents)
{
    std::wstring scratch = NewScratchFolder(L"newuser");
    std::wstring dataFolder;
    {
        ScopedAppDataFolder appData(scratch + L"\\AppData");
        // Stops here if the redirection did not take effect; otherwise the job would be saved to
        // the real data folder.
        ASSERT_TRUE(appData.Active());
        // Kept in a variable declared outside the block, because the path is needed after the
        // redirection has ended.
        dataFolder = GetDataFolder();
        EXPECT_EQ(dataFolder, appData.Folder() + L"\\Ombrix\\Quoril 2");
        ASSERT_FALSE(PathExists(scratch + L"\\AppData\\Ombrix"));
        CSettings job;
        job.m_strName = L"First job";
        CErrorInfo result = job.Save();
        EXPECT_EQ(result.m_nMessageId, 0) << result.m_szMessage;
    }
    // "First job" has nine characters of two bytes each, so the file has 138 + 18 = 156 bytes.
    EXPECT_EQ(ReadFileBytes(dataFolder + L"\\First job\\SyncJobSettings.snc").size(), 138u + 2 * 9);
    RemoveTree(scratch);
}

TEST_F(JobFile, SaveOfAFileHeldElsewhereFailsAndLeavesTheOldFileWhole)
{
    CSettings job = FullRecord(m_name);
    ASSERT_EQ(job.Save().m_nMessageId, 0);
    std::string before = ReadFileBytes(m_path);
    // Another instance reads the job with writing denied.
    HANDLE reader = CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // A record different from the saved one, so that a partial or complete write would change the
    // bytes compared below.
    CSettings changed = Job();
    CErrorInfo result = changed.Save();
    CloseHandle(reader);
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_SAVE_JOB_FILE);
    EXPECT_NE(result.m_dwError, 0u);
    EXPECT_EQ(std::wstring(result.m_szMessage), Message(L"The job could not be saved to the file \"%s\".", m_path));
    EXPECT_EQ(ReadFileBytes(m_path), before);
    // The record written beside the job file is gone again.
    EXPECT_EQ(FolderEntryNames(m_folder), std::vector<std::wstring>{L"SyncJobSettings.snc"});
}

TEST_F(JobFile, SaveWhereTheJobFolderCannotBeMadeWritesNothing)
{
    // A file stands where the job's folder belongs.
    ASSERT_EQ(CreateFolderPath(GetDataFolder()).m_nMessageId, 0);
    WriteBytes(m_folder, "not a folder");
    CSettings job = Job();
    CErrorInfo result = job.Save();
    EXPECT_NE(result.m_nMessageId, 0);
    EXPECT_EQ(ReadFileBytes(m_folder), "not a folder");
    // What stands at m_folder is a file here, so the test deletes it as one.
    DeleteFileW(m_folder.c_str());
}

// Names that load but that the file system would turn into another folder: the name
// followed by a dot or blank is the folder of the job without them, and "..." reaches the
// folder above the data folder.
struct NameElsewhereCase {
    const char* name;
    const wchar_t* suffix;  // after the fixture's own job name
    const wchar_t* whole;   // instead of it, when set
};

// Takes the fixture for its own job, the one that a name with a dot or blank added would reach.
class SaveOfANameElsewhere : public JobFile, public testing::WithParamInterface<NameElsewhereCase> {};

TEST_P(SaveOfANameElsewhere, WritesNothingAndLeavesTheOtherJobWhole)
{
    const NameElsewhereCase& c = GetParam();
    CSettings own = Job();
    own.m_strLeftFolder = L"C:\\own";
    // The job of the plain name is saved first, so that there is a file which a wrongly directed
    // save would overwrite.
    ASSERT_EQ(own.Save().m_nMessageId, 0);
    const std::string before = ReadFileBytes(m_path);
    const std::wstring above = GetDataFolder().substr(0, GetDataFolder().find_last_of(L'\\'));
    // The folder above the data folder is not the test's own. If a job file is already there, the
    // test neither checks nor deletes it.
    const bool aboveHadFile = GetFileAttributesW((above + L"\\SyncJobSettings.snc").c_str()) != INVALID_FILE_ATTRIBUTES;

    CSettings other;
    // The joined name is a temporary that lives until the end of this statement, long enough for
    // the assignment to copy it.
    other.m_strName = c.whole != nullptr ? c.whole : (m_name + c.suffix).c_str();
    other.m_strLeftFolder = L"C:\\other";
    CErrorInfo result = other.Save();

    // Save must refuse while preparing the folder, before any file is written.
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_CREATE_FOLDER);
    EXPECT_EQ(ReadFileBytes(m_path), before) << "the job of the plain name keeps its file";
    EXPECT_EQ(FolderEntryNames(m_folder), std::vector<std::wstring>{L"SyncJobSettings.snc"});
    if (!aboveHadFile) {
        EXPECT_EQ(GetFileAttributesW((above + L"\\SyncJobSettings.snc").c_str()), INVALID_FILE_ATTRIBUTES);
        // If the check above fails, the stray file is removed so that it cannot affect the next
        // run.
        DeleteFileW((above + L"\\SyncJobSettings.snc").c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, SaveOfANameElsewhere,
                         testing::Values(NameElsewhereCase{"TrailingDot", L".", nullptr},
                                         NameElsewhereCase{"TrailingDots", L"..", nullptr},
                                         NameElsewhereCase{"TrailingBlank", L" ", nullptr},
                                         NameElsewhereCase{"ThreeDots", L"", L"..."},
                                         NameElsewhereCase{"Empty", L"", L""}),
                         [](const testing::TestParamInfo<NameElsewhereCase>& info) { return std::string(info.param.name); });

TEST_F(JobFile, TwoSavesAtOnceNeverMixTheirBytes)
{
    CSettings one = FullRecord(m_name);
    CSettings two = Job();
    two.m_strLeftFolder = L"E:\\other";
    ASSERT_EQ(one.Save().m_nMessageId, 0);
    // Saving each record once gives the two byte sequences that may be found later; any other
    // content is a mixture or a fragment.
    std::string oneBytes = ReadFileBytes(m_path);
    ASSERT_EQ(two.Save().m_nMessageId, 0);
    std::string twoBytes = ReadFileBytes(m_path);
    // One slot for each thread, so the counts need no lock.
    std::vector<int> failures(2, 0);
    // The record is taken by value, so each thread saves a copy of its own and the two share
    // nothing but the file.
    auto saveMany = [&](CSettings job, int slot) {
        for (int i = 0; i < 25; ++i) {
            CErrorInfo r = job.Save();
            if (r.m_nMessageId != 0) {
                // A save may lose against the other thread, but then it must say so with the save
                // message.
                EXPECT_EQ(r.m_nMessageId, IDS_ERR_SAVE_JOB_FILE);
                ++failures[slot];
            }
            std::string now = ReadFileBytes(m_path);
            // An empty result is passed over, as the read may have come at a moment when the file
            // could not be had; any other result must be one record whole.
            if (!now.empty()) {
                EXPECT_TRUE(now == oneBytes || now == twoBytes) << "a job file of " << now.size() << " bytes";
            }
        }
    };
    std::thread a(saveMany, one, 0);
    std::thread b(saveMany, two, 1);
    a.join();
    b.join();
    std::string last = ReadFileBytes(m_path);
    EXPECT_TRUE(last == oneBytes || last == twoBytes);
    // Two threads make 25 saves each, 50 in all, and at least one of them has to succeed.
    EXPECT_LT(failures[0] + failures[1], 50);
    EXPECT_EQ(FolderEntryNames(m_folder), std::vector<std::wstring>{L"SyncJobSettings.snc"});
}

class UnusableStoredName : public testing::TestWithParam<std::wstring> {};

// The name decides which folder a job is saved to, so a name that is a path, a drive or a step to
// another folder makes the file count as damaged. Both loaders must refuse it.
TEST_P(UnusableStoredName, FileIsDamaged)
{
    Fields f;
    f.name = GetParam();
    // The left folder comes after the name; that it stays empty shows that reading stopped at the
    // name.
    f.left = L"C:\\left";
    std::wstring folder = NewScratchFolder(L"badname");
    std::wstring path = folder + L"\\SyncJobSettings.snc";
    WriteBytes(path, Encode(f));
    CSettings job;
    CErrorInfo result = job.Load(path);
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_READ_JOB_FILE);
    EXPECT_EQ(std::wstring(result.m_szMessage),
              Message(L"The job file \"%s\" is damaged or incomplete and could not be read.", path));
    EXPECT_STREQ(job.m_strName, L"");
    EXPECT_STREQ(job.m_strLeftFolder, L"");
    CSettings old;
    // The same fields again in the previous version's layout, written over the first file.
    WriteBytes(path, Encode(f, true));
    EXPECT_EQ(old.LoadOldFormat(path.c_str()).m_nMessageId, IDS_ERR_READ_JOB_FILE);
    EXPECT_STREQ(old.m_strName, L"");
    RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(Names, UnusableStoredName,
                         testing::Values(L"", L".", L"..", L"..\\x", L"a\\b", L"a/b", L"/", L"C:", L"C:x",
                                         L"\\\\server\\share", L"Other.", L"Other ", L"x..", L"...", L" ",
                                         L"a*b", L"a?b", L"a\"b", L"a<b", L"a>b", L"a|b", L"a\tb"));

class UsableStoredName : public testing::TestWithParam<std::wstring> {};

TEST_P(UsableStoredName, Loads)
{
    Fields f;
    f.name = GetParam();
    std::wstring folder = NewScratchFolder(L"goodname");
    std::wstring path = folder + L"\\SyncJobSettings.snc";
    WriteBytes(path, Encode(f));
    CSettings job;
    EXPECT_EQ(job.Load(path).m_nMessageId, 0);
    EXPECT_EQ(job.m_strName.str(), GetParam());
    RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(Names, UsableStoredName, testing::Values(L"..x", L"a.b", L" x", L"Backup 2"));

TEST_F(JobFile, PreviousVersionsFileHasNoFormatWordPowerActionOrLogLevel)
{
    Fields f;
    f.name = L"";
    std::string old = Encode(f, true);
    // Twelve bytes fewer than the 138 of the present form: four for the format word and eight for
    // the power action and the log level.
    ASSERT_EQ(old.size(), 126u);  // the form the previous version wrote for all-empty texts
    f.name = L"Old job";
    f.left = L"C:\\a";
    f.method = 7;
    f.sizeUnit2 = 2;
    std::wstring path = ScratchFile(Encode(f, true));
    CSettings job;
    // Set to values that the old file cannot supply, to tell what the loader resets from what it
    // leaves alone: the version stays 77, while the power action and the log level become 0.
    job.m_nVersion = 77;
    job.m_nPowerAction = 3;
    job.m_nLogLevel = 1;
    CErrorInfo result = job.LoadOldFormat(path.c_str());
    ASSERT_EQ(result.m_nMessageId, 0) << result.m_szMessage;
    EXPECT_EQ(job.m_nVersion, 77);
    EXPECT_EQ(job.m_nPowerAction, 0);
    EXPECT_EQ(job.m_nLogLevel, 0);
    // The comparison covers the version as well, so the expected fields are given the value the
    // record kept.
    f.version = 77;
    ExpectSameValues(job, f);
}

TEST_F(JobFile, PreviousVersionsFileFailures)
{
    Fields f;
    f.name = L"Old";
    std::string old = Encode(f, true);
    // One missing byte at the very end is enough to make the file count as damaged, though the
    // name at its start has been read and stays in the record.
    std::wstring shortPath = ScratchFile(old.substr(0, old.size() - 1), L"short.snc");
    CSettings cut;
    CErrorInfo shortResult = cut.LoadOldFormat(shortPath.c_str());
    EXPECT_EQ(shortResult.m_nMessageId, IDS_ERR_READ_JOB_FILE);
    EXPECT_EQ(std::wstring(shortResult.m_szMessage),
              Message(L"The job file \"%s\" is damaged or incomplete and could not be read.", shortPath));
    EXPECT_STREQ(cut.m_strName, L"Old");

    CSettings missing;
    std::wstring absent = m_scratch + L"\\absent.snc";
    CErrorInfo missingResult = missing.LoadOldFormat(absent.c_str());
    EXPECT_EQ(missingResult.m_nMessageId, IDS_ERR_LOAD_JOB_FILE);
    EXPECT_EQ(missingResult.m_dwError, static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(JobRecord, CopyHasItsOwnTaskListAndEveryField)
{
    CSettings source = FullRecord(L"Source");
    CScheduleInfo task;
    task.m_strTaskName = L"Quoril 2 - Source.job";
    task.m_arrTriggerTexts.push_back(CString(L"0. At 09:00 every day"));
    task.m_stNextRunTime.wYear = 2031;
    source.m_arrSchedules.push_back(task);
    source.m_arrSchedules.push_back(task);
    source.m_stNextRun.wYear = 2031;
    source.m_stNextRun.wMonth = 5;

    CSettings copy;
    // The target starts with more entries than the source has; after the assignment it must hold
    // exactly the source's two, with none left over.
    copy.m_arrSchedules.resize(5);
    copy = source;
    ExpectSameValues(copy, FieldsOf(source));
    ASSERT_EQ(copy.m_arrSchedules.size(), 2u);
    EXPECT_EQ(copy.m_stNextRun.wMonth, 5);
    // The changes are made in the copy and looked for in the source, down to the trigger texts
    // inside a task. Shared lists would show them in both.
    copy.m_arrSchedules[0].m_arrTriggerTexts[0] = L"changed";
    copy.m_arrSchedules[0].m_strTaskName = L"changed";
    EXPECT_STREQ(source.m_arrSchedules[0].m_arrTriggerTexts[0], L"0. At 09:00 every day");
    EXPECT_STREQ(source.m_arrSchedules[0].m_strTaskName, L"Quoril 2 - Source.job");

    CSettings constructed(source);
    ExpectSameValues(constructed, FieldsOf(source));
    EXPECT_EQ(constructed.m_arrSchedules.size(), 2u);

    CSettings& self = source;
    // Through the reference both sides are the same object. An assignment that emptied its own
    // list before copying would lose the two tasks here.
    source = self;
    ExpectSameValues(source, FieldsOf(constructed));
    EXPECT_EQ(source.m_arrSchedules.size(), 2u);
    EXPECT_STREQ(source.m_arrSchedules[1].m_arrTriggerTexts[0], L"0. At 09:00 every day");
}

TEST(JobRecord, NewRecordHasNoTasksAndDateBoundsAtTheSameMoment)
{
    CSettings job;
    EXPECT_EQ(job.m_nVersion, 0x40000000);
    EXPECT_TRUE(job.m_arrSchedules.empty());
    EXPECT_EQ(job.m_stNextRun.wYear, 0);
    // The creation date of a new record is zero yet valid, whereas the date bounds hold a real
    // moment, as the last check shows.
    EXPECT_EQ(job.m_dtCreated.m_dt, 0.0);
    EXPECT_EQ(job.m_dtCreated.m_status, COleDateTime::valid);
    EXPECT_EQ(job.m_dtDate1, job.m_dtDate2);
    EXPECT_EQ(job.m_dtDate1.m_status, COleDateTime::valid);
    EXPECT_GT(job.m_dtDate1.m_dt, 0.0);
}

TEST(JobRecord, RunTimeClassCreatesADefaultRecord)
{
    CRuntimeClass* cls = RUNTIME_CLASS(CSettings);
    EXPECT_STREQ(cls->m_lpszClassName, "CSettings");
    EXPECT_EQ(cls->m_wSchema, 1u);
    EXPECT_EQ(cls->m_pBaseClass, RUNTIME_CLASS(CObject));
    // The class can be found by its name at run time, which MFC needs to create an object knowing
    // only the name.
    EXPECT_EQ(CRuntimeClass::FromName("CSettings"), cls);
    CObject* made = cls->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CSettings)));
    EXPECT_EQ(static_cast<CSettings*>(made)->m_nVersion, 0x40000000);
    // CreateObject hands ownership to the caller. Deleting through the base pointer is correct
    // because the destructor of CObject is virtual.
    delete made;
}

}  // namespace

namespace {

// Two large records that a process saves by turns until it is stopped (see below).
CSettings CrashRecord(const std::wstring& name, bool second)
{
    // Both records carry the same name and therefore go to the same file.
    CSettings job = FullRecord(name);
    // The long text has the same length in both records, about 4 MB in the file, so a mixture of
    // the two could have the right size. Only a comparison of the full content tells them apart.
    job.m_strExcludeFolders = CString(second ? L'b' : L'a', 2000000);  // a save takes a while
    job.m_nMethod = second ? 2 : 5;
    return job;
}

std::wstring EnvironmentValue(const wchar_t* name)
{
    wchar_t value[1024] = {};
    DWORD n = GetEnvironmentVariableW(name, value, 1024);
    // On success the count excludes the terminator. An unset variable gives 0, and a value too
    // long for the buffer gives the size needed, 1024 or more; both come back as an empty text.
    return n > 0 && n < 1024 ? std::wstring(value, n) : std::wstring();
}

// Run only as the child of the test below: saves the two records by turns until ended.
TEST(JobFileChild, DISABLED_SavesByTurnsUntilEnded)
{
    std::wstring name = EnvironmentValue(L"QUORIL_TEST_SAVING_JOB");
    std::wstring marker = EnvironmentValue(L"QUORIL_TEST_SAVING_MARKER");
    // The disabled test can still be started by hand; without the variables it ends here and saves
    // nothing.
    ASSERT_FALSE(name.empty());
    CSettings first = CrashRecord(name, false);
    CSettings second = CrashRecord(name, true);
    // The loop has an end, so a child whose parent is gone does not run forever.
    for (int i = 0; i < 100000; ++i) {
        (i % 2 ? second : first).Save();
        // The marker appears after the second save, when both records have been through a save, so
        // the parent does not end the process before there is a job file to look at.
        if (i == 1)
            WriteBytes(marker, "saving");
    }
}

}  // namespace

TEST_F(JobFile, ProcessEndedDuringASaveLeavesAWholeJobFile)
{
    std::string firstBytes = Encode(FieldsOf(CrashRecord(m_name, false)));
    std::string secondBytes = Encode(FieldsOf(CrashRecord(m_name, true)));
    const DWORD delays[] = {2, 9, 23, 41, 67};
    for (DWORD delay : delays) {
        std::wstring marker = m_scratch + L"\\saving-" + std::to_wstring(delay);
        SetEnvironmentVariableW(L"QUORIL_TEST_SAVING_JOB", m_name.c_str());
        SetEnvironmentVariableW(L"QUORIL_TEST_SAVING_MARKER", marker.c_str());
        const std::wstring command = testsupport::ChildTestCommand(L"JobFileChild.DISABLED_SavesByTurnsUntilEnded");
        PROCESS_INFORMATION pi{};
        const bool started = testsupport::StartTestProcess(nullptr, command, CREATE_NO_WINDOW, nullptr, nullptr, pi);
        SetEnvironmentVariableW(L"QUORIL_TEST_SAVING_JOB", nullptr);
        SetEnvironmentVariableW(L"QUORIL_TEST_SAVING_MARKER", nullptr);
        ASSERT_TRUE(started);
        bool saving = false;
        for (int waited = 0; waited < 30000 && !saving; waited += 10) {
            saving = PathExists(marker);
            if (!saving && WaitForSingleObject(pi.hProcess, 10) == WAIT_OBJECT_0)
                break;
        }
        if (saving)
            Sleep(delay);
        testsupport::EndTestProcess(pi);
        ASSERT_TRUE(saving) << "the saving process did not start";

        std::string bytes = ReadFileBytes(m_path);
        EXPECT_TRUE(bytes == firstBytes || bytes == secondBytes)
            << "after " << delay << " ms the job file holds " << bytes.size() << " bytes";
        CSettings loaded;
        EXPECT_EQ(loaded.Load(m_path).m_nMessageId, 0) << "after " << delay << " ms";
    }
    // What the killed saves left beside the job file goes with the next save.
    CSettings job = Job();
    ASSERT_EQ(job.Save().m_nMessageId, 0);
    EXPECT_EQ(FolderEntryNames(m_folder), std::vector<std::wstring>{L"SyncJobSettings.snc"});
}

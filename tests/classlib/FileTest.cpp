// The file class: open modes and sharing as the job file and the run log use them, the
// system error codes that reach the callers, and reading, writing and seeking.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "classlib/AfxFile.h"
#include "tests/classlib/ByteFile.h"

namespace {

// What a call threw as a CFileException* (deleted here, as callers do); osError 0 when the call
// threw nothing.
struct ThrownFileError {
    LONG osError = 0;
    int cause = -1;
    CString fileName;
};

// Turns a throw into a value that can be compared. Only CFileException pointers are caught;
// anything else passes through and fails the test.
ThrownFileError CatchFileError(const std::function<void()>& call)
{
    ThrownFileError thrown;
    try {
        call();
    } catch (CFileException* e) {
        // The fields are copied out first, because the exception object is gone after Delete.
        thrown = {e->m_lOsError, e->m_cause, e->m_strFileName};
        e->Delete();
    }
    return thrown;
}

class FileFolder : public testing::Test {
protected:
    // Each test gets its own fixture object and with it its own ScratchFolder member.
    bytefile::ScratchFolder m_folder{L"file"};
};

// ---------------------------------------------------------------------------------------------
// Opening: the system's error code, the cause and the name

struct OpenFailureCase {
    const char* name;
    const wchar_t* relativePath;
    UINT flags;
    LONG osError;
    int cause;
};

// FileFolder already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second testing::Test base.
class FileOpenFailure : public FileFolder, public testing::WithParamInterface<OpenFailureCase> {};

TEST_P(FileOpenFailure, OpenReportsTheSystemCodeAndTheConstructorThrowsIt)
{
    const OpenFailureCase& c = GetParam();
    const std::wstring path = m_folder.Path(c.relativePath);

    CFile file;
    // Open fills this object and returns FALSE instead of throwing. It lives on the stack, so it
    // is not released with Delete.
    CFileException error;
    EXPECT_FALSE(file.Open(path.c_str(), c.flags, &error));
    EXPECT_EQ(error.m_lOsError, c.osError);
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_TRUE(error.m_strFileName == CString(path.c_str()));
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);

    // A constructor cannot return a failure, so the same code, cause and name have to arrive as an
    // exception.
    const ThrownFileError thrown = CatchFileError([&] { CFile opened(path.c_str(), c.flags); });
    EXPECT_EQ(thrown.osError, c.osError);
    EXPECT_EQ(thrown.cause, c.cause);
    EXPECT_TRUE(thrown.fileName == CString(path.c_str()));
}

// The second row creates its file, so a missing file alone would be no error. What fails there is
// the folder, which gives ERROR_PATH_NOT_FOUND and badPath.
INSTANTIATE_TEST_SUITE_P(
    Causes, FileOpenFailure,
    testing::Values(OpenFailureCase{"MissingFile", L"missing.snc", CFile::modeRead | CFile::shareDenyWrite,
                                    ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
                    OpenFailureCase{"MissingFolder", L"no-such-folder\\x.snc",
                                    CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, ERROR_PATH_NOT_FOUND,
                                    CFileException::badPath}),
    [](const testing::TestParamInfo<OpenFailureCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Sharing between two opens of the same file

struct SharingCase {
    const char* name;
    UINT first;
    UINT second;
    LONG osError;  // of the second open, 0 when it succeeds
};

class FileSharing : public FileFolder, public testing::WithParamInterface<SharingCase> {};

TEST_P(FileSharing, SecondOpenFollowsTheSharingOfTheFirst)
{
    const SharingCase& c = GetParam();
    const std::wstring path = m_folder.Path(L"shared.snc");
    // The file has to exist beforehand, because the rows that open for reading first do not create
    // it.
    bytefile::WriteBytes(path, "content");
    // Stays open until the end of the test, so the second open meets its sharing mode.
    CFile first(path.c_str(), c.first);
    CFile second;
    CFileException error;
    const BOOL opened = second.Open(path.c_str(), c.second, &error);
    // The code is read only after a failure; a successful open counts as 0, the value the table
    // uses for it.
    EXPECT_EQ(opened ? 0 : error.m_lOsError, c.osError);
    if (!opened) {
        EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    }
}

// Other readers are let in, but no open that wants to write.
constexpr UINT kRead = CFile::modeRead | CFile::shareDenyWrite;
// Has write access itself and shuts out other writers. It cannot coexist with kRead in either
// order, since kRead tolerates no writer.
constexpr UINT kSave = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite;
constexpr UINT kLog = CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone;

// Windows checks both ways: the access of the second open against the sharing of the first, and
// the reverse. In ReadWhileSaveHasItOpen the first open would allow readers, but the new reader
// denies the write access already held, so it fails. The reader of the log therefore has to deny
// nothing either.
INSTANTIATE_TEST_SUITE_P(
    Modes, FileSharing,
    testing::Values(SharingCase{"TwoReadersDenyingWrite", kRead, kRead, 0},
                    SharingCase{"SaveWhileReadDeniesWrite", kRead, kSave, ERROR_SHARING_VIOLATION},
                    SharingCase{"ReadWhileSaveHasItOpen", kSave, kRead, ERROR_SHARING_VIOLATION},
                    SharingCase{"SaveWhileSaveHasItOpen", kSave, kSave, ERROR_SHARING_VIOLATION},
                    SharingCase{"ReaderOfALogThatDeniesNothing", kLog, CFile::modeRead | CFile::shareDenyNone, 0},
                    SharingCase{"AnyOpenOfAnExclusiveFile", CFile::modeRead | CFile::shareExclusive,
                                CFile::modeRead | CFile::shareDenyNone, ERROR_SHARING_VIOLATION}),
    [](const testing::TestParamInfo<SharingCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Create and truncate

struct CreateCase {
    const char* name;
    UINT flags;
    bool exists;
    // 10 when the existing "0123456789" is kept, 0 when the file is new or truncated.
    ULONGLONG lengthAfterOpen;
};

class FileCreate : public FileFolder, public testing::WithParamInterface<CreateCase> {};

TEST_P(FileCreate, CreateTruncatesUnlessToldNotTo)
{
    const CreateCase& c = GetParam();
    const std::wstring path = m_folder.Path(L"c.bin");
    if (c.exists)
        bytefile::WriteBytes(path, "0123456789");
    CFile file(path.c_str(), c.flags);
    EXPECT_EQ(file.GetLength(), c.lengthAfterOpen);
    // Holds for modeNoTruncate too: the kept content stays, but writing would start at its
    // beginning and not append.
    EXPECT_EQ(file.GetPosition(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FileCreate,
    testing::Values(CreateCase{"CreateOverExisting", CFile::modeCreate | CFile::modeWrite, true, 0},
                    CreateCase{"CreateNew", CFile::modeCreate | CFile::modeWrite, false, 0},
                    CreateCase{"CreateNoTruncateKeeps", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite,
                               true, 10},
                    CreateCase{"CreateNoTruncateNew", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite,
                               false, 0},
                    CreateCase{"OpenExisting", CFile::modeRead | CFile::typeBinary, true, 10}),
    [](const testing::TestParamInfo<CreateCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Reading, writing, seeking

TEST_F(FileFolder, ReadWriteSeekAndLengthWorkOnTheSameFile)
{
    const std::wstring path = m_folder.Path(L"rw.bin");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    file.SeekToBegin();
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    // The read of 4 bytes left the position at 4, and 4 - 2 is 2, so the next two bytes are "23".
    EXPECT_EQ(file.Seek(-2, CFile::current), 2u);
    EXPECT_EQ(file.Read(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "23");
    // Counted from the length: 10 - 3 is 7, which leaves "789".
    EXPECT_EQ(file.Seek(-3, CFile::end), 7u);
    EXPECT_EQ(file.Read(buffer, 8), 3u);  // only what is left
    EXPECT_EQ(std::string(buffer, 3), "789");
    // At the end of the file Read returns 0 and does not throw.
    EXPECT_EQ(file.Read(buffer, 8), 0u);
    EXPECT_EQ(file.SeekToEnd(), 10u);
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    file.Flush();
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    // Read back only after Close, because the file was opened with shareExclusive and a second
    // open would have been refused. SetLength(5) has cut off "56789".
    EXPECT_EQ(testsupport::ReadFileBytes(path), "01234");
}

TEST_F(FileFolder, FilePathIsFullAndNameAndTitleAreItsLastPart)
{
    const std::wstring path = m_folder.Path(L"Job.Settings.snc");
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_TRUE(file.GetFilePath() == CString(path.c_str()));
    EXPECT_TRUE(file.GetFileName() == L"Job.Settings.snc");
    // Only the last extension is dropped; the earlier dot belongs to the title.
    EXPECT_TRUE(file.GetFileTitle() == L"Job.Settings");

    // A relative name becomes the full path of the current folder.
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    SetCurrentDirectoryW(m_folder.Root().c_str());
    CFile relative(L"relative.bin", CFile::modeCreate | CFile::modeWrite);
    // The current folder belongs to the whole process, so it is put back at once. The check below
    // then also shows that the full path was fixed when the file was opened and not worked out
    // when asked for.
    SetCurrentDirectoryW(current);
    EXPECT_TRUE(relative.GetFilePath() == CString(m_folder.Path(L"relative.bin").c_str()));
}

struct FailingCallCase {
    const char* name;
    UINT flags;
    // Gets a file opened with only one kind of access and makes the call that needs the other.
    std::function<void(CFile&)> call;
};

class FileFailingCall : public FileFolder, public testing::WithParamInterface<FailingCallCase> {};

TEST_P(FileFailingCall, ThrowsAFileExceptionWithTheSystemCodeAndTheName)
{
    const std::wstring path = m_folder.Path(L"f.bin");
    bytefile::WriteBytes(path, "abc");
    CFile file(path.c_str(), GetParam().flags);
    const ThrownFileError thrown = CatchFileError([&] { GetParam().call(file); });
    // The open succeeds; it is the later call that the system refuses, because the handle lacks
    // the right.
    EXPECT_EQ(thrown.osError, ERROR_ACCESS_DENIED);
    EXPECT_EQ(thrown.cause, CFileException::accessDenied);
    EXPECT_TRUE(thrown.fileName == CString(path.c_str()));
}

INSTANTIATE_TEST_SUITE_P(
    Calls, FileFailingCall,
    testing::Values(FailingCallCase{"WriteToAFileOpenForReading", CFile::modeRead, [](CFile& f) { f.Write("x", 1); }},
                    FailingCallCase{"ReadFromAFileOpenForWriting", CFile::modeWrite,
                                    [](CFile& f) {
                                        char b[4];
                                        f.Read(b, 4);
                                    }}),
    [](const testing::TestParamInfo<FailingCallCase>& info) { return std::string(info.param.name); });

TEST_F(FileFolder, SetLengthOfAFileOpenForReadingThrowsTheSystemsCode)
{
    const std::wstring path = m_folder.Path(L"f.bin");
    bytefile::WriteBytes(path, "abc");
    // The same operation on a plain handle yields the code to expect, so the test need not name
    // one. The position is moved to 1 to match SetLength(1) below.
    HANDLE direct = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(direct, INVALID_HANDLE_VALUE);
    SetFilePointer(direct, 1, nullptr, FILE_BEGIN);
    ASSERT_FALSE(SetEndOfFile(direct));
    // Taken before CloseHandle, which could change the thread's last error.
    const LONG systemCode = static_cast<LONG>(GetLastError());
    CloseHandle(direct);

    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    EXPECT_EQ(CatchFileError([&] { file.SetLength(1); }).osError, systemCode);
    // The refused call leaves all three bytes of "abc" in place.
    EXPECT_EQ(file.GetLength(), 3u);
}

TEST_F(FileFolder, DestroyingAnOpenFileClosesItAndAbortNeverThrows)
{
    const std::wstring path = m_folder.Path(L"closed.bin");
    {
        // Nothing closes this file but the end of the block. The exclusive open after it can only
        // succeed if the destructor released the handle.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    }
    CFile again;
    EXPECT_TRUE(again.Open(path.c_str(), CFile::modeRead | CFile::shareExclusive));
    EXPECT_NO_THROW(again.Abort());
    // The file is already closed by now, so a second Abort and a Close after it have to do nothing
    // quietly.
    EXPECT_NO_THROW(again.Abort());
    EXPECT_NO_THROW(again.Close());
}

// ---------------------------------------------------------------------------------------------
// The exception

struct OsErrorCase {
    LONG osError;
    int cause;
};

class FileExceptionCause : public testing::TestWithParam<OsErrorCase> {};

TEST_P(FileExceptionCause, SystemCodeMapsToTheCause)
{
    EXPECT_EQ(CFileException::OsErrorToException(GetParam().osError), GetParam().cause);
}

// Several codes may share a cause: ERROR_PATH_NOT_FOUND and ERROR_INVALID_NAME both give badPath.
// A code without a cause of its own, here 99999, becomes genericException.
INSTANTIATE_TEST_SUITE_P(
    Codes, FileExceptionCause,
    testing::Values(OsErrorCase{NO_ERROR, CFileException::none},
                    OsErrorCase{ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
                    OsErrorCase{ERROR_PATH_NOT_FOUND, CFileException::badPath},
                    OsErrorCase{ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
                    OsErrorCase{ERROR_ACCESS_DENIED, CFileException::accessDenied},
                    OsErrorCase{ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
                    OsErrorCase{ERROR_LOCK_VIOLATION, CFileException::lockViolation},
                    OsErrorCase{ERROR_HANDLE_EOF, CFileException::endOfFile},
                    OsErrorCase{ERROR_DISK_FULL, CFileException::diskFull},
                    OsErrorCase{ERROR_INVALID_NAME, CFileException::badPath},
                    OsErrorCase{99999, CFileException::genericException}));

TEST(FileException, ThrowOsErrorThrowsAHeapObjectOnlyForAnError)
{
    // NO_ERROR passes without a throw, so a caller can hand over a result code without testing it
    // first.
    EXPECT_NO_THROW(CFileException::ThrowOsError(NO_ERROR, L"x"));
    CFileException* caught = nullptr;
    try {
        CFileException::ThrowOsError(ERROR_SHARING_VIOLATION, L"C:\\a\\b.snc");
    } catch (CException* e) {
        // Caught through the base type to show that such a handler works. An object of another
        // type is released here and leaves caught null, which the assertion then reports.
        caught = dynamic_cast<CFileException*>(e);
        if (caught == nullptr)
            e->Delete();
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_TRUE(caught->IsKindOf(RUNTIME_CLASS(CFileException)));
    EXPECT_EQ(caught->m_cause, CFileException::sharingViolation);
    EXPECT_EQ(caught->m_lOsError, ERROR_SHARING_VIOLATION);
    EXPECT_TRUE(caught->m_strFileName == L"C:\\a\\b.snc");
    // The object is on the heap and outlives the catch block, so the test has to release it after
    // the last check.
    caught->Delete();
}

TEST(FileException, ErrorMessageNamesTheFileDiffersByCauseAndIsCutToTheBuffer)
{
    std::wstring previous;
    // Relies on the causes being consecutive values from none to endOfFile. Each message is
    // compared with the one before it, so neighbouring causes must differ in text.
    for (int cause = CFileException::none; cause <= CFileException::endOfFile; ++cause) {
        CFileException e(cause, 0, L"C:\\data\\Job\\SyncJobSettings.snc");
        wchar_t text[512] = {};
        ASSERT_TRUE(e.GetErrorMessage(text, 512));
        EXPECT_NE(std::wstring(text).find(L"C:\\data\\Job\\SyncJobSettings.snc"), std::wstring::npos) << cause;
        EXPECT_NE(std::wstring(text), previous) << cause;
        previous = text;
    }
    CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"C:\\data\\x.snc");
    wchar_t shortText[6];
    // The call is told of 5 of the 6 characters. It may write 4 and the terminator, and the last
    // '#' has to survive.
    wmemset(shortText, L'#', 6);
    ASSERT_TRUE(e.GetErrorMessage(shortText, 5));
    EXPECT_EQ(wcslen(shortText), 4u);
    EXPECT_EQ(shortText[5], L'#');
}

}  // namespace

// Paths in the extended-length form, volume roots and kinds, deleting single items, the data
// folder and creating folders with their parents.
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <string>

#include "common/PathHelpers.h"
#include "res/resource.h"
#include "tests/support/FileTree.h"
#include "tests/support/SymbolicLinks.h"
#include "tests/support/TestFolders.h"

using namespace testsupport;

namespace {

// One input path with the results expected from stripping and from adding the prefix; each starts
// from the same input.
struct PrefixCase {
    const wchar_t* path;
    const wchar_t* stripped;
    const wchar_t* added;
};

class LongPathPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(LongPathPrefix, StripAndAdd)
{
    EXPECT_STREQ(StripLongPathPrefix(GetParam().path), GetParam().stripped);
    EXPECT_STREQ(AddLongPathPrefix(GetParam().path), GetParam().added);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, LongPathPrefix,
    testing::Values(PrefixCase{L"D:\\a", L"D:\\a", L"\\\\?\\D:\\a"},
                    PrefixCase{L"\\\\?\\D:\\a", L"D:\\a", L"\\\\?\\D:\\a"},
                    PrefixCase{L"\\\\?\\UNC\\srv\\sh", L"\\\\srv\\sh", L"\\\\?\\UNC\\srv\\sh"},
                    // The "UNC" test is exact: lower case is no network path.
                    PrefixCase{L"\\\\?\\unc\\srv", L"unc\\srv", L"\\\\?\\unc\\srv"},
                    PrefixCase{L"\\\\srv\\sh\\a", L"\\\\srv\\sh\\a", L"\\\\?\\UNC\\srv\\sh\\a"},
                    PrefixCase{L"\\\\?\\", L"", L"\\\\?\\"},
                    PrefixCase{L"relative\\x", L"relative\\x", L"\\\\?\\relative\\x"},
                    PrefixCase{L"", L"", L"\\\\?\\"}));

struct RootCase {
    const wchar_t* path;
    const wchar_t* root;
};

class VolumeRoot : public testing::TestWithParam<RootCase> {};

TEST_P(VolumeRoot, OfPath) { EXPECT_STREQ(GetVolumeRootPath(GetParam().path), GetParam().root); }

// A bare letter or a letter with a colon is completed to D:\. For a network path the root is
// server and share with a closing backslash, and an extended-length prefix does not appear in the
// result.
INSTANTIATE_TEST_SUITE_P(Paths, VolumeRoot,
                         testing::Values(RootCase{L"D", L"D:\\"}, RootCase{L"D:", L"D:\\"},
                                         RootCase{L"D:\\data", L"D:\\"}, RootCase{L"D:\\data\\x\\y", L"D:\\"},
                                         RootCase{L"\\\\srv\\sh", L"\\\\srv\\sh\\"},
                                         RootCase{L"\\\\srv\\sh\\d\\e", L"\\\\srv\\sh\\"},
                                         RootCase{L"\\\\srv", L"\\"},
                                         RootCase{L"\\\\?\\D:\\x", L"D:\\"},
                                         RootCase{L"\\\\?\\UNC\\srv\\sh\\x", L"\\\\srv\\sh\\"}));

struct KindCase {
    const wchar_t* name;
    int kind;
};

class FileSystemName : public testing::TestWithParam<KindCase> {};

TEST_P(FileSystemName, GivesItsKind) { EXPECT_EQ(FileSystemKindFromName(GetParam().name), GetParam().kind); }

// The name must match exactly: lower case, a trailing space or the shorter "FAT" all give
// fsUnknown, as does a file system without a kind of its own.
INSTANTIATE_TEST_SUITE_P(Names, FileSystemName,
                         testing::Values(KindCase{L"NTFS", fsNTFS}, KindCase{L"FAT32", fsFAT32},
                                         KindCase{L"FAT16", fsFAT16}, KindCase{L"FAT12", fsFAT12},
                                         KindCase{L"UDF", fsUDF}, KindCase{L"CDFS", fsCDFS},
                                         KindCase{L"ntfs", fsUnknown}, KindCase{L"FAT", fsUnknown},
                                         KindCase{L"NTFS ", fsUnknown}, KindCase{L"exFAT", fsUnknown},
                                         KindCase{L"", fsUnknown}));

TEST(FileSystemKind, VolumeThatCannotBeQueriedIsUnknown)
{
    // Bit 0 stands for drive A, so a letter's bit is its distance from A: D is bit 3 and Y bit 24.
    // A clear bit marks a letter without a volume.
    DWORD drives = GetLogicalDrives();
    wchar_t letter = 0;
    for (wchar_t c = L'Y'; c >= L'D'; --c) {
        if (!(drives & (1u << (c - L'A')))) {
            letter = c;
            break;
        }
    }
    // With all letters from D to Y in use there is no missing volume to ask about, and the test
    // fails here before it could query a real one.
    ASSERT_NE(letter, 0);
    EXPECT_EQ(GetFileSystemKind(CString(letter) + L":\\data"), fsUnknown);
}

TEST(FileSystemKind, PathsOfOneVolumeGiveOneKind)
{
    std::wstring folder = NewScratchFolder(L"fskind");
    // The kinds are compared with each other and not with a fixed value, because the scratch
    // folder may lie on any file system.
    EXPECT_EQ(GetFileSystemKind(folder.c_str()), GetFileSystemKind(GetVolumeRootPath(folder.c_str())));
    EXPECT_EQ(GetFileSystemKind(AddLongPathPrefix(folder.c_str())), GetFileSystemKind(folder.c_str()));
    RemoveTree(folder);
}

TEST(DeleteFileOrFolder, ReadOnlyFileIsDeletedForGood)
{
    std::wstring folder = NewScratchFolder(L"delro");
    std::wstring file = folder + L"\\locked.txt";
    WriteFile(file, 10, {}, FILE_ATTRIBUTE_READONLY);
    // A value that no call here would produce, so the check below can see that a successful delete
    // leaves the caller's variable alone.
    DWORD error = 12345;
    // The first false deletes for good and not into the recycle bin; the last says that the item
    // is a file. The read-only attribute must not stop the deletion.
    EXPECT_TRUE(DeleteFileOrFolder(file.c_str(), false, &error, false));
    EXPECT_FALSE(PathExists(file));
    EXPECT_EQ(error, 12345u);  // written only on failure
    RemoveTree(folder);
}

TEST(DeleteFileOrFolder, ExtendedLengthPathIsDeletedForGood)
{
    std::wstring folder = NewScratchFolder(L"dellong");
    std::wstring file = folder + L"\\plain.txt";
    WriteFile(file, 3, {});
    // The error pointer may be null when the caller does not want the code.
    EXPECT_TRUE(DeleteFileOrFolder(AddLongPathPrefix(file.c_str()), false, nullptr, false));
    EXPECT_FALSE(PathExists(file));
    RemoveTree(folder);
}

struct DeleteFailureCase {
    const wchar_t* name;
    bool isFolder;
    bool toRecycleBin;
    DWORD error;
};

class DeleteFileOrFolderFailure : public testing::TestWithParam<DeleteFailureCase> {};

TEST_P(DeleteFileOrFolderFailure, ReportsTheSystemsError)
{
    const DeleteFailureCase& c = GetParam();
    if (c.toRecycleBin)
        TrashFilesFolder();
    std::wstring folder = NewScratchFolder(L"delfail");
    MakeTree(folder, {testsupport::Folder(L"full"), testsupport::File(L"full\\inside.txt", 4, {}),
                      testsupport::File(L"held.txt", 4, {})});
    // Another program holds this one open without sharing.
    HANDLE held = CreateFileW((folder + L"\\held.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DWORD error = 0;
    EXPECT_FALSE(DeleteFileOrFolder((folder + L"\\" + c.name).c_str(), c.toRecycleBin, &error, c.isFolder));
    EXPECT_EQ(error, c.error);
    CloseHandle(held);
    RemoveTree(folder);
}

INSTANTIATE_TEST_SUITE_P(Items, DeleteFileOrFolderFailure,
                         testing::Values(DeleteFailureCase{L"missing.txt", false, false, ERROR_FILE_NOT_FOUND},
                                         DeleteFailureCase{L"full", true, false, ERROR_DIR_NOT_EMPTY},
                                         DeleteFailureCase{L"held.txt", false, false, ERROR_SHARING_VIOLATION},
                                         DeleteFailureCase{L"missing.txt", false, true, ERROR_FILE_NOT_FOUND},
                                         DeleteFailureCase{L"held.txt", false, true, ERROR_SHARING_VIOLATION}));

struct ShellResultCase {
    int result;
    DWORD error;
};

class ShellOperationResult : public testing::TestWithParam<ShellResultCase> {};

TEST_P(ShellOperationResult, GivesTheSystemsCode)
{
    EXPECT_EQ(ShellOperationError(GetParam().result), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Results, ShellOperationResult,
    testing::Values(ShellResultCase{ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION},
                    ShellResultCase{ERROR_FILE_NOT_FOUND, ERROR_FILE_NOT_FOUND}, ShellResultCase{0x78, ERROR_ACCESS_DENIED},
                    ShellResultCase{0x75, ERROR_CANCELLED}, ShellResultCase{0x7C, ERROR_BAD_PATHNAME},
                    ShellResultCase{0xB7, ERROR_FILENAME_EXCED_RANGE}, ShellResultCase{0x402, ERROR_PATH_NOT_FOUND}));

TEST(DeleteFileOrFolder, ToTheRecycleBinTheFileArrivesThere)
{
    std::wstring trash = TrashFilesFolder();
    std::wstring folder = NewScratchFolder(L"delbin");
    // The scratch folder's own name is unique across runs and processes.
    std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1) + L".txt";
    std::wstring file = folder + L"\\" + name;
    WriteFile(file, 20, {});
    // Passes the extended-length form on purpose of the check below: the file has to arrive in the
    // bin under its plain name all the same.
    EXPECT_TRUE(DeleteFileOrFolder(AddLongPathPrefix(file.c_str()), true, nullptr, false));
    EXPECT_FALSE(PathExists(file));
    EXPECT_TRUE(PathExists(trash + L"\\" + name));
    // RemoveTree clears only the scratch folder, so the file in the bin and its .trashinfo record
    // in the neighbouring info folder are removed here.
    DeleteFileW((trash + L"\\" + name).c_str());
    DeleteFileW((trash + L"\\..\\info\\" + name + L".trashinfo").c_str());
    RemoveTree(folder);
}

struct InsideCase {
    const wchar_t* inner;
    const wchar_t* outer;
    bool inside;
};

class FolderInside : public testing::TestWithParam<InsideCase> {};

TEST_P(FolderInside, OnlyTheFolderItselfOrOneBelowIt)
{
    EXPECT_EQ(FolderIsOrLiesInside(GetParam().inner, GetParam().outer), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, FolderInside,
    testing::Values(InsideCase{L"\\\\?\\D:\\data", L"\\\\?\\D:\\data", true},
                    InsideCase{L"\\\\?\\D:\\Data\\Sub", L"\\\\?\\d:\\data", true},
                    InsideCase{L"\\\\?\\D:\\data\\a\\b", L"\\\\?\\D:\\data\\", true},
                    InsideCase{L"\\\\?\\D:\\anything", L"\\\\?\\D:\\", true},
                    InsideCase{L"\\\\?\\D:\\", L"\\\\?\\D:\\", true},
                    InsideCase{L"\\\\?\\D:\\data2", L"\\\\?\\D:\\data", false},
                    InsideCase{L"\\\\?\\D:\\data", L"\\\\?\\D:\\data\\sub", false},
                    InsideCase{L"\\\\?\\E:\\data", L"\\\\?\\D:\\data", false},
                    InsideCase{L"\\\\?\\UNC\\srv\\sh\\a", L"\\\\?\\UNC\\srv\\sh", true},
                    InsideCase{L"\\\\?\\UNC\\srv\\share", L"\\\\?\\UNC\\srv\\sh", false},
                    InsideCase{L"\\\\?\\D:\\data", L"", false}));

TEST(FinalPath, FollowsLinksAndGivesTheFileSystemsLetterCase)
{
    std::wstring folder = NewScratchFolder(L"final");
    MakeTree(folder, {testsupport::Folder(L"Real"), testsupport::Folder(L"Real\\Sub")});
    testsupport::ScopedSymbolicLinks links;
    ASSERT_TRUE(links.Make(folder + L"\\Alias", folder + L"\\Real", true));
    const std::wstring real = GetFinalPath((folder + L"\\Real\\Sub").c_str());
    EXPECT_EQ(real.substr(0, 4), L"\\\\?\\");
    EXPECT_EQ(GetFinalPath((folder + L"\\REAL\\sub").c_str()), real);
    EXPECT_EQ(GetFinalPath((folder + L"\\Alias\\Sub").c_str()), real);
    EXPECT_EQ(GetFinalPath(AddLongPathPrefix((folder + L"\\Alias\\Sub").c_str())), real);
    EXPECT_EQ(GetFinalPath((folder + L"\\Missing").c_str()), L"");
    links.Remove(folder + L"\\Alias");
    RemoveTree(folder);
}

TEST(DataFolder, IsTheMakersFolderOfTheMajorVersionInTheUsersApplicationData)
{
    wchar_t appData[MAX_PATH] = {};
    // The expected path is built from the folder the system reports for the current user, so the
    // test holds for whichever account runs it.
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData), S_OK);
    EXPECT_EQ(GetDataFolder(), std::wstring(appData) + L"\\Ombrix\\Quoril 2");
}

TEST(CreateFolderPath, CreatesEveryMissingParent)
{
    std::wstring folder = NewScratchFolder(L"mkdir");
    std::wstring deep = folder + L"\\a\\b\\c";
    // None of a, b and c exists yet, so the call has to create three levels, parents first.
    CErrorInfo result = CreateFolderPath(deep);
    // Message id 0 is the sign of success.
    EXPECT_EQ(result.m_nMessageId, 0);
    // For a missing path GetFileAttributesW returns a value with all bits set, which would pass
    // this test too. The PathExists check that follows is what rules that out.
    EXPECT_TRUE(GetFileAttributesW(deep.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_TRUE(PathExists(deep));
    // A folder that exists already is no failure.
    EXPECT_EQ(CreateFolderPath(deep).m_nMessageId, 0);
    EXPECT_EQ(CreateFolderPath(folder).m_nMessageId, 0);
    RemoveTree(folder);
}

TEST(CreateFolderPath, FolderThatCannotBeCreatedGivesItsMessage)
{
    std::wstring folder = NewScratchFolder(L"mkdirfail");
    // A plain file stands where the parent folder would have to be, so "sub" cannot be created
    // beneath it.
    WriteFile(folder + L"\\file", 1, {});
    std::wstring blocked = folder + L"\\file\\sub";
    CErrorInfo result = CreateFolderPath(blocked);
    EXPECT_EQ(result.m_nMessageId, IDS_ERR_CREATE_FOLDER);
    // Only a nonzero code is required; which one the system gives is left open.
    EXPECT_NE(result.m_dwError, 0u);
    // The message names the whole path that was asked for, not just the part that failed.
    EXPECT_EQ(std::wstring(result.m_szMessage), L"The folder \"" + blocked + L"\" could not be created.");
    EXPECT_FALSE(PathExists(blocked));
    RemoveTree(folder);
}

}  // namespace

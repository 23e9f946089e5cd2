// The folder-tree fixture that every end-to-end test leans on: what it makes is exactly what
// a program reading the disk sees.
#include <gtest/gtest.h>

#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>

#include "tests/support/FileTree.h"
#include "tests/support/TestFolders.h"

using namespace testsupport;

// Checks the helper that makes trees against the helper that reads them, so that a failure
// elsewhere can be blamed on the program and not on the fixture.
TEST(FolderTreeFixture, MakesExactNamesSizesTimesAndAttributes)
{
    std::wstring root = NewScratchFolder(L"tree");
    FILETIME t1 = UtcFileTime(2021, 3, 4, 5, 6, 8);
    FILETIME t2 = UtcFileTime(1999, 12, 31, 23, 59, 58);
    // Six entries are named, but seven exist on disk: the parent Docs\Deep is created on the way
    // to Docs\Deep\Er.
    MakeTree(root, {
                       Folder(L"Docs"),
                       File(L"Docs\\Report.TXT", 1234, t1),
                       File(L"Docs\\Empty", 0, t2),
                       Folder(L"Docs\\Deep\\Er"),
                       File(L"Docs\\Deep\\Er\\big.bin", 200000, t1, FILE_ATTRIBUTE_READONLY),
                       File(L"hidden.dat", 10, t2, FILE_ATTRIBUTE_HIDDEN),
                   });
    std::vector<TreeEntry> tree = ReadTree(root);
    // Stops here on a wrong count, which keeps the index into expect within its seven entries.
    ASSERT_EQ(tree.size(), 7u);
    // Listed in the order ReadTree gives: sorted by path, with a folder ahead of its contents. A
    // plain file shows attributes 0, so ReadTree must not report further bits.
    struct Expect {
        const wchar_t* path;
        bool folder;
        uint64_t size;
        DWORD attributes;
    } expect[] = {
        {L"Docs", true, 0, FILE_ATTRIBUTE_DIRECTORY},
        {L"Docs\\Deep", true, 0, FILE_ATTRIBUTE_DIRECTORY},
        {L"Docs\\Deep\\Er", true, 0, FILE_ATTRIBUTE_DIRECTORY},
        {L"Docs\\Deep\\Er\\big.bin", false, 200000, FILE_ATTRIBUTE_READONLY},
        {L"Docs\\Empty", false, 0, 0},
        {L"Docs\\Report.TXT", false, 1234, 0},
        {L"hidden.dat", false, 10, FILE_ATTRIBUTE_HIDDEN},
    };
    for (size_t i = 0; i < tree.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "entry " << i);
        EXPECT_EQ(tree[i].path, expect[i].path);
        EXPECT_EQ(tree[i].folder, expect[i].folder);
        // The size of a folder is not compared.
        if (!expect[i].folder) {
            EXPECT_EQ(tree[i].size, expect[i].size);
        }
        EXPECT_EQ(tree[i].attributes, expect[i].attributes);
    }
    // The indexes follow the table above: 5 is Report.TXT, 4 is Empty and 3 is big.bin.
    EXPECT_EQ(CompareFileTime(&tree[5].lastWrite, &t1), 0);
    EXPECT_EQ(CompareFileTime(&tree[4].lastWrite, &t2), 0);
    EXPECT_EQ(CompareFileTime(&tree[3].lastWrite, &t1), 0);
    // The tree contains a read-only file, which Windows does not delete as it stands, so
    // RemoveTree has to cope with that attribute as well.
    RemoveTree(root);
    EXPECT_FALSE(PathExists(root));
}

TEST(FolderTreeFixture, FilesOfEqualSizeDifferInContentByFill)
{
    std::wstring root = NewScratchFolder(L"fill");
    FILETIME t = UtcFileTime(2020, 1, 1);
    // Size, time and attributes are the same; only the fill character differs, so nothing but the
    // content can tell the two files apart.
    MakeTree(root, {File(L"a", 100, t, 0, 'a'), File(L"b", 100, t, 0, 'k')});
    EXPECT_NE(ReadFileBytes(root + L"\\a"), ReadFileBytes(root + L"\\b"));
    EXPECT_EQ(ReadFileBytes(root + L"\\a").size(), 100u);
    RemoveTree(root);
}

TEST(RecycleBinFixture, DeletionsLandInTheProcesssOwnBinAndNeverInTheUsers)
{
    const std::wstring trash = TrashFilesFolder();
    std::wstring userTrash;
    if (const char* home = std::getenv("HOME"))
        userTrash = L"Z:" + std::wstring(home, home + std::strlen(home)) + L"/.local/share/Trash/files";
    for (wchar_t& c : userTrash)
        if (c == L'/')
            c = L'\\';
    ASSERT_NE(_wcsicmp(trash.c_str(), userTrash.c_str()), 0);

    const std::wstring folder = NewScratchFolder(L"bin");
    // The scratch folder's own name is unique across runs and processes.
    const std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1) + L".txt";
    MakeTree(folder, {File(name, 5, UtcFileTime(2020, 1, 1))});
    std::wstring from = folder + L"\\" + name + L'\0';
    SHFILEOPSTRUCTW op{};
    op.wFunc = FO_DELETE;
    op.pFrom = from.c_str();
    op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ASSERT_EQ(SHFileOperationW(&op), 0);
    EXPECT_TRUE(PathExists(trash + L"\\" + name));
    if (!userTrash.empty()) {
        EXPECT_FALSE(PathExists(userTrash + L"\\" + name));
    }
    RemoveTree(folder);
}

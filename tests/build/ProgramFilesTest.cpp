// The two product files: the program starts under Wine and finds its resource library beside
// it, its version resource carries the product's version, and neither carries the debug
// information, which the program keeps in a file of its own beside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/support/FileTree.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TestFolders.h"

using namespace testsupport;

TEST(ProgramFiles, ProgramAndResourceLibraryLieSideBySide)
{
    EXPECT_TRUE(PathExists(OutFolder() + L"\\Quoril.exe"));
    EXPECT_TRUE(PathExists(OutFolder() + L"\\resEn.dll"));
}

TEST(ProgramFiles, ResourceLibraryLoadsAsResourcesAndHoldsTheProductName)
{
    // Loaded as a data file, the library is mapped without running any of its code, which is
    // enough for reading strings.
    HMODULE res = LoadLibraryExW((OutFolder() + L"\\resEn.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr);
    wchar_t text[64] = {};
    // LoadStringW returns the number of characters copied, and 0 when the string is missing.
    EXPECT_GT(LoadStringW(res, IDS_PRODUCT_NAME, text, 64), 0);
    EXPECT_STREQ(text, L"Quoril");
    FreeLibrary(res);
}

namespace {

struct ImageSection {
    std::string name;
    std::string data;
};

// The sections of a Windows image, with names longer than eight characters (such as
// ".debug_info") read from the image's string table. Empty when the file is no image.
std::vector<ImageSection> ReadImageSections(const std::wstring& path)
{
    const std::string image = ReadFileBytes(path);
    auto fits = [&](size_t offset, size_t size) { return offset <= image.size() && size <= image.size() - offset; };
    if (!fits(0, sizeof(IMAGE_DOS_HEADER)))
        return {};
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, image.data(), sizeof dos);
    const size_t ntAt = static_cast<size_t>(dos.e_lfanew);
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || !fits(ntAt, sizeof(IMAGE_NT_HEADERS64)))
        return {};
    IMAGE_NT_HEADERS64 nt;
    std::memcpy(&nt, image.data() + ntAt, sizeof nt);
    const size_t stringsAt = nt.FileHeader.PointerToSymbolTable + size_t{nt.FileHeader.NumberOfSymbols} * 18;
    size_t sectionAt = ntAt + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + nt.FileHeader.SizeOfOptionalHeader;
    std::vector<ImageSection> sections;
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i, sectionAt += sizeof(IMAGE_SECTION_HEADER)) {
        if (!fits(sectionAt, sizeof(IMAGE_SECTION_HEADER)))
            return {};
        IMAGE_SECTION_HEADER header;
        std::memcpy(&header, image.data() + sectionAt, sizeof header);
        ImageSection section;
        section.name.assign(reinterpret_cast<const char*>(header.Name), strnlen(reinterpret_cast<const char*>(header.Name), 8));
        if (section.name.size() > 1 && section.name[0] == '/') {
            const size_t nameAt = stringsAt + std::stoul(section.name.substr(1));
            if (nt.FileHeader.PointerToSymbolTable == 0 || !fits(nameAt, 1))
                return {};
            section.name.assign(image.c_str() + nameAt, strnlen(image.c_str() + nameAt, image.size() - nameAt));
        }
        if (fits(header.PointerToRawData, header.SizeOfRawData))
            section.data = image.substr(header.PointerToRawData, header.SizeOfRawData);
        sections.push_back(section);
    }
    return sections;
}

}  // namespace

class ProductFile : public testing::TestWithParam<const wchar_t*> {};

TEST_P(ProductFile, CarriesNoDebugSections)
{
    std::vector<ImageSection> sections = ReadImageSections(OutFolder() + L"\\" + GetParam());
    ASSERT_FALSE(sections.empty());
    for (const ImageSection& section : sections)
        EXPECT_FALSE(section.name.starts_with(".debug")) << section.name;
}

INSTANTIATE_TEST_SUITE_P(Files, ProductFile, testing::Values(L"Quoril.exe", L"resEn.dll"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return info.index == 0 ? std::string("Program") : std::string("ResourceLibrary");
                         });

// A crash under Wine or gdb can still be read: the program names its debug file, which lies
// beside it and holds the debug information.
TEST(ProgramFiles, ProgramNamesItsDebugFileBesideIt)
{
    std::string link;
    for (const ImageSection& section : ReadImageSections(OutFolder() + L"\\Quoril.exe"))
        if (section.name == ".gnu_debuglink")
            link = section.data.c_str();
    EXPECT_EQ(link, "Quoril.exe.debug");
    bool hasDebugInfo = false;
    for (const ImageSection& section : ReadImageSections(OutFolder() + L"\\Quoril.exe.debug"))
        hasDebugInfo = hasDebugInfo || section.name == ".debug_info";
    EXPECT_TRUE(hasDebugInfo);
}

// The field is the name of a version string, except for "fixed", which selects the binary part of
// the version resource; its value is then not used.
struct VersionCase {
    const wchar_t* field;
    const wchar_t* value;
};

class ProgramVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(ProgramVersion, VersionResourceField)
{
    std::wstring exe = OutFolder() + L"\\Quoril.exe";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, block.data()));
    if (std::wstring(GetParam().field) == L"fixed") {
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT len = 0;
        // VerQueryValueW returns a pointer into block and not a copy, so block has to outlive its
        // use.
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len));
        // Each DWORD packs two 16-bit numbers, the higher one first: 2 and 0 here, 4266 and 0 in
        // the lower half, together 2.0.4266.0. The strings in the table below have to change along
        // with these numbers.
        EXPECT_EQ(fixed->dwProductVersionMS, (2u << 16) | 0u);
        EXPECT_EQ(fixed->dwProductVersionLS, (4266u << 16) | 0u);
        EXPECT_EQ(fixed->dwFileVersionMS, (2u << 16) | 0u);
        EXPECT_EQ(fixed->dwFileVersionLS, (4266u << 16) | 0u);
        return;
    }
    // The strings lie under a language and code page key: 0409 is US English and 04b0 is Unicode
    // (1200). A resource built with another language would not be found here.
    std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + GetParam().field;
    wchar_t* value = nullptr;
    UINT len = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &len));
    EXPECT_STREQ(value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Fields, ProgramVersion,
                         testing::Values(VersionCase{L"fixed", L""}, VersionCase{L"ProductVersion", L"2.0.4266.0"},
                                         VersionCase{L"FileVersion", L"2.0.4266.0"},
                                         VersionCase{L"ProductName", L"Quoril"},
                                         VersionCase{L"CompanyName", L"Ombrix"}));

TEST(ProgramStart, StartsUnderWineAndEndsWithoutAWindowForAnUnknownJob)
{
    std::wstring appData = NewScratchFolder(L"appdata");
    RunResult run = RunProgram(L"Quoril.exe", L"-j \"No such job\"", appData, 60000);
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1u) << "the exit code of a job that could not be loaded";
    RemoveTree(appData);
}

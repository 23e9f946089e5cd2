// The run log's text buffer and file: templates from the resource library, replacement of
// placeholders, and what reaches the disk when.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "common/ResStrings.h"
#include "reports/HtmlReportFile.h"
#include "res/resource.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestFolders.h"

using testsupport::NewScratchFolder;
using testsupport::ReadFileBytes;
using testsupport::RemoveTree;

namespace {

// The bytes are taken as they lie in memory, so this fits little-endian UTF-16 with a two-byte
// wchar_t: 22 bytes give 11 characters. A byte order mark stays as the first character, and an odd
// last byte is dropped by the division.
std::wstring Utf16(const std::string& bytes)
{
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

std::wstring ReadText(const std::wstring& path) { return Utf16(ReadFileBytes(path)); }

// Passing false keeps the first character, so callers see the template as it is stored. A failed
// load is recorded here but does not stop the caller, which then gets whatever text the new object
// holds.
std::wstring TemplateText(UINT id)
{
    CHtmlReportFile file;
    EXPECT_TRUE(file.LoadTemplate(id, L"Template", false).Succeeded());
    return file.GetText().str();
}

// Each test runs on a new fixture object and so gets its own scratch folder. The report objects
// are locals of the test bodies and are destroyed before TearDown removes the tree.
class HtmlReportFileTest : public ::testing::Test {
protected:
    void TearDown() override { RemoveTree(m_folder); }
    std::wstring m_folder = NewScratchFolder(L"htmlfile");
};

// ---- the templates of the resource library

struct TemplateCase {
    UINT id;
    // Each entry has to occur at least once; the search is case-sensitive, so "<TABLE" does not
    // match a lower-case tag.
    std::vector<std::wstring> required;
    std::vector<std::wstring> absent;
    int headerCells;  // column headings of the section's table (0 for the head)
};

class ReportTemplate : public ::testing::TestWithParam<TemplateCase> {};

// Counts matches that do not overlap, as each search starts behind the last hit: "<TH><TH>"
// matches at 0 and 4 and gives 2. The part must not be empty, or the search position would never
// advance.
size_t Count(const std::wstring& text, const std::wstring& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

TEST_P(ReportTemplate, HoldsWhatTheLogNeedsFromIt)
{
    const TemplateCase& c = GetParam();
    const std::wstring text = TemplateText(c.id);
    // With an empty text the checks for absent parts would pass without proving anything, so the
    // test ends here.
    ASSERT_FALSE(text.empty());
    for (const std::wstring& part : c.required)
        EXPECT_NE(text.find(part), std::wstring::npos) << "missing " << testing::PrintToString(part);
    for (const std::wstring& part : c.absent)
        EXPECT_EQ(text.find(part), std::wstring::npos) << "unexpected " << testing::PrintToString(part);
    if (c.headerCells > 0) {
        // Only the bare tag is counted; a heading cell written with attributes would be missed and
        // make the number too low.
        EXPECT_EQ(Count(text, L"<TH>"), static_cast<size_t>(c.headerCells));
        // The section writers blank the first character: it must be one that can go.
        EXPECT_TRUE(iswspace(text[0])) << "first character " << static_cast<int>(text[0]);
    }
    // Nothing is fetched from elsewhere: no scripts, style sheets, images or fonts.
    for (const wchar_t* outside : {L"<SCRIPT", L"<script", L"<LINK", L"<link", L"<IMG", L"<img", L"url(", L"@import"})
        EXPECT_EQ(text.find(outside), std::wstring::npos) << testing::PrintToString(std::wstring(outside));
}

// The list is checked in both directions: each name must occur in the head, and each name found in
// the head must be in this list. A placeholder added to or removed from the template therefore
// needs the same change here.
const std::vector<std::wstring> kHeadPlaceholders = {
    L"|PRODUCT_NAME|", L"|SITE_URL|", L"|JOB_NAME|", L"|CREATE_DATE|", L"|MODIFY_DATE|",
    L"|LEFT_FOLDER|", L"|RIGHT_FOLDER|", L"|SYNC_METHOD|", L"|SYNC_OPTION1|",
    L"|INCLUDE_SUBDIRECTORY|", L"|RECYCLE_BIN|", L"|JOB_STATUS|", L"|SKIPPED_FILES_NO|",
    L"|STARTED_AT|", L"|FINISHED_AT|", L"|ELAPSED_TIME|", L"|LEFT_FILES_NO|", L"|RIGHT_FILES_NO|",
    L"|LEFT_FOLDER_NO|", L"|RIGHT_FOLDER_NO|", L"|IDS_LB_J_I_COPIED_TO_LEFT|",
    L"|IDS_LB_J_I_COPIED_TO_RIGHT|", L"|IDS_LB_J_I_DELETED_LEFT_FILES|",
    L"|IDS_LB_J_I_DELETED_RIGHT_FILES|", L"|COPIED_FILES_TO_LEFT_NO|", L"|COPIED_FILES_TO_RIGHT_NO|",
    L"|DELETED_FILES_ON_LEFT_NO|", L"|DELETED_FILES_ON_RIGHT_NO|", L"|IDS_LB_J_I_MOVED_FILES_TO_LEFT|",
    L"|IDS_LB_J_I_MOVED_FILES_TO_RIGHT|", L"|IDS_LB_J_I_FILE_OVERWRITTEN_TO_LEFT|",
    L"|IDS_LB_J_I_FILE_OVERWRITTEN_TO_RIGHT|", L"|MOVED_FILES_TO_LEFT_NO|", L"|MOVED_FILES_TO_RIGHT_NO|",
    L"|FILE_OVERWRITTEN_ON_LEFT_NO|", L"|FILE_OVERWRITTEN_ON_RIGHT_NO|",
    L"|IDS_LB_J_I_CREATED_FOLDER_ON_LEFT|", L"|IDS_LB_J_I_CREATED_FOLDER_ON_RIGHT|",
    L"|IDS_LB_J_I_DELETED_LEFT_FOLDER|", L"|IDS_LB_J_I_DELETED_RIGHT_FOLDER|",
    L"|CREATED_FOLDER_ON_LEFT_NO|", L"|CREATED_FOLDER_ON_RIGHT_NO|", L"|DELETED_LEFT_FOLDER_NO|",
    L"|DELETED_RIGHT_FOLDER_NO|", L"|INCLUDE_FILES|", L"|INCLUDE_FOLDERS|", L"|EXCLUDE_FILES|",
    L"|EXCLUDE_FOLDERS|", L"|FILE_DATE|", L"|FILE_SIZE|",
};

// Adds the markup and the two style classes to the placeholders. ".Data" is not a substring of
// ".AltData", so finding one does not satisfy the other.
std::vector<std::wstring> HeadRequirements()
{
    std::vector<std::wstring> parts = kHeadPlaceholders;
    for (const wchar_t* part : {L"<HTML>", L"<HEAD>", L"</HEAD>", L"<BODY>", L".Data", L".AltData"})
        parts.push_back(part);
    return parts;
}

// The head must leave its body open, because the sections are appended behind it; for the same
// reason a section may not open or close a body. The title and contents placeholders belong to the
// sections alone. The head must also come without a byte order mark of its own.
INSTANTIATE_TEST_SUITE_P(
    Templates, ReportTemplate,
    ::testing::Values(
        TemplateCase{IDR_HTML_REPORT, HeadRequirements(), {L"</BODY>", L"</HTML>", L"|TITLE|", L"|CONTENTS|", L"\xFEFF"}, 0},
        TemplateCase{IDR_HTML_FILE_SECTION, {L"|TITLE|", L"|CONTENTS|", L"<TABLE", L"</TABLE>"}, {L"<BODY", L"</BODY>"}, 4},
        TemplateCase{IDR_HTML_PATH_SECTION, {L"|TITLE|", L"|CONTENTS|", L"<TABLE", L"</TABLE>"}, {L"<BODY", L"</BODY>"}, 3},
        TemplateCase{IDR_HTML_SKIPPED_FOLDERS, {L"|TITLE|", L"|CONTENTS|", L"<TABLE", L"</TABLE>"}, {L"<BODY", L"</BODY>"}, 2}));

TEST(HtmlReportFileTemplates, EachPlaceholderOfTheHeadIsNamedOnce)
{
    // Every placeholder name in the head is one the writer replaces; a misspelt one would stay
    // in every log.
    const std::wstring text = TemplateText(IDR_HTML_REPORT);
    size_t named = 0;
    // Bars are taken in pairs, an opening and a closing one, and the search goes on behind the
    // closing one. In "|A|x|B|" the first pair is at 0 and 2, giving a name of 2 - 0 + 1 = 3
    // characters, and the next search starts at 3. A stray bar would shift all later pairs or
    // leave the last one without a partner, which the assertion catches.
    for (size_t at = text.find(L'|'); at != std::wstring::npos;) {
        const size_t end = text.find(L'|', at + 1);
        ASSERT_NE(end, std::wstring::npos);
        const std::wstring name = text.substr(at, end - at + 1);
        EXPECT_NE(std::find(kHeadPlaceholders.begin(), kHeadPlaceholders.end(), name), kHeadPlaceholders.end())
            << testing::PrintToString(name);
        ++named;
        at = text.find(L'|', end + 1);
    }
    // A name may stand in the head more than once, so the count may exceed the size of the list.
    // That each single name is present is checked by the parameterized test above.
    EXPECT_GE(named, kHeadPlaceholders.size());
}

// ---- LoadTemplate

TEST_F(HtmlReportFileTest, LoadTemplateAppendsTheTextAndBlanksTheFirstCharacterWhenAsked)
{
    const std::wstring plain = TemplateText(IDR_HTML_PATH_SECTION);

    CHtmlReportFile blanked;
    ASSERT_TRUE(blanked.LoadTemplate(IDR_HTML_PATH_SECTION, L"Template", true).Succeeded());
    // The length stays the same: the blank overwrites the first character and is not put in front
    // of it.
    EXPECT_EQ(blanked.GetText().str(), L" " + plain.substr(1));

    // The blank replaces the first character of the whole text, not of the template.
    CHtmlReportFile after;
    // With text already in the buffer, "X" is the character that goes, while the appended template
    // keeps its first one.
    after.Append(L"XY");
    ASSERT_TRUE(after.LoadTemplate(IDR_HTML_PATH_SECTION, L"Template", true).Succeeded());
    EXPECT_EQ(after.GetText().str(), L" Y" + plain);

    // The template's own NUL-free text, nothing past it.
    EXPECT_EQ(plain.find(L'\0'), std::wstring::npos);
}

TEST_F(HtmlReportFileTest, AMissingTemplateGives2006WithItsNameAndLeavesTheText)
{
    CHtmlReportFile file;
    file.Append(L"kept");
    // Blanking is asked for on purpose: if it were done before the template is known to exist,
    // "kept" would come back as " ept".
    const CErrorInfo info = file.LoadTemplate(4321, L"Imaginary Report Template", true);
    EXPECT_EQ(info.m_nMessageId, 2006);
    // A missing template carries a system error code, unlike the write failures below, which leave
    // it at 0.
    EXPECT_NE(info.m_dwError, 0u);
    EXPECT_NE(std::wstring(info.m_szMessage).find(L"Imaginary Report Template"), std::wstring::npos);
    EXPECT_EQ(file.GetText().str(), L"kept");
}

// ---- ReplaceAll

struct ReplaceCase {
    const wchar_t* text;
    const wchar_t* placeholder;
    const wchar_t* value;
    const wchar_t* expected;
    // The return value of ReplaceAll, which is the number of replacements and not the number of
    // characters changed.
    int count;
};

class ReplaceAll : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAll, ReplacesEveryOccurrenceWithoutRescanningWhatItInserts)
{
    const ReplaceCase& c = GetParam();
    CHtmlReportFile file;
    file.Append(c.text);
    EXPECT_EQ(file.ReplaceAll(c.placeholder, c.value), c.count);
    EXPECT_EQ(file.GetText().str(), c.expected);
}

const ReplaceCase kReplaceCases[] = {
    {L"<p>|JOB_NAME|</p><b>|JOB_NAME|</b>", L"|JOB_NAME|", L"Photos", L"<p>Photos</p><b>Photos</b>", 2},
    {L"<p>|JOB_NAME|</p>", L"|LEFT_FOLDER|", L"C:\\x", L"<p>|JOB_NAME|</p>", 0},
    {L"x|A|y|A|", L"|A|", L"|A||A|", L"x|A||A|y|A||A|", 2},
    {L"|A||A|", L"|A|", L"", L"", 2},
    {L"|A|A|", L"|A|", L"<", L"<A|", 1},
    {L"R&D <%s> 100%", L"<%s>", L"%d", L"R&D %d 100%", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAll, ::testing::ValuesIn(kReplaceCases));

// The same replacements with the value appended piece by piece, as the sections' rows are:
// the file gets what ReplaceAll and a Flush give it.
class ReplaceAllWritingOut : public HtmlReportFileTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceAllWritingOut, WritesWhatReplaceAllWouldHave)
{
    const ReplaceCase& c = GetParam();
    const std::wstring path = m_folder + L"\\short.htm";
    CHtmlReportFile file;
    file.Append(L"head|");
    ASSERT_TRUE(file.SaveAs(path.c_str()).Succeeded());
    file.Append(c.text);
    int calls = 0;
    const CErrorInfo result = file.ReplaceAllWritingOut(c.placeholder, [&] {
        ++calls;
        for (const wchar_t* v = c.value; *v != 0; ++v)
            file.Append(CString(*v));
    });
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(calls, c.count);
    EXPECT_EQ(file.GetText().str(), c.expected);  // short: nothing written out yet
    ASSERT_TRUE(file.Flush().Succeeded());
    EXPECT_EQ(ReadText(path), std::wstring(L"head|") + c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllWritingOut, ::testing::ValuesIn(kReplaceCases));

TEST_F(HtmlReportFileTest, ALongValueGoesToTheFileWhileItIsAppendedAndNeverWholeInTheText)
{
    const std::wstring path = m_folder + L"\\long.htm";
    std::vector<std::wstring> pieces;
    std::wstring value;
    for (int i = 0; value.size() < 5u * CHtmlReportFile::kWriteOutLength; ++i) {
        pieces.push_back(L"<TR><TD>row " + std::to_wstring(i) + L"</TD><TD>" + std::wstring(i % 97, L'x') + L"</TD></TR>\n");
        value += pieces.back();
    }
    CHtmlReportFile file;
    ASSERT_TRUE(file.SaveAs(path.c_str()).Succeeded());
    file.Append(L"<TABLE>|ROWS|</TABLE><P>|ROWS|</P>");
    size_t longest = 0;
    const CErrorInfo result = file.ReplaceAllWritingOut(L"|ROWS|", [&] {
        for (const std::wstring& piece : pieces) {
            file.Append(piece.c_str());
            longest = std::max(longest, static_cast<size_t>(file.GetText().GetLength()));
        }
    });
    ASSERT_TRUE(result.Succeeded());
    EXPECT_LT(longest, CHtmlReportFile::kWriteOutLength + pieces.back().size() + 8);
    EXPECT_GT(ReadText(path).size(), value.size());  // most of it is on the disk already
    ASSERT_TRUE(file.Flush().Succeeded());
    EXPECT_EQ(ReadText(path), L"<TABLE>" + value + L"</TABLE><P>" + value + L"</P>");
}

TEST_F(HtmlReportFileTest, ALongValueThatCannotBeWrittenGives2007AndLeavesNoText)
{
    CHtmlReportFile file;  // no file open: the first write out fails
    file.Append(L"<TABLE>|ROWS|</TABLE>");
    const CErrorInfo result = file.ReplaceAllWritingOut(L"|ROWS|", [&] {
        for (int i = 0; i < 4 * CHtmlReportFile::kWriteOutLength / 16; ++i)
            file.Append(L"<TR>0123456789ab");
    });
    EXPECT_EQ(result.m_nMessageId, 2007);
    EXPECT_TRUE(file.GetText().IsEmpty());
}

// ---- SaveAs, Flush and the destructor

TEST_F(HtmlReportFileTest, SaveAsMakesTheFoldersAndWritesTheTextAsUtf16WithoutATerminator)
{
    // Neither "Job" nor "Logs" exists in the new scratch folder, so SaveAs has to create two
    // levels.
    const std::wstring path = m_folder + L"\\Job\\Logs\\20240102030405.htm";
    CHtmlReportFile file;
    file.Append(L"\xFEFF<p>\x00E9t\x00E9</p>");
    ASSERT_TRUE(file.SaveAs(path.c_str()).Succeeded());
    // A successful save empties the buffer; otherwise the next Flush would write the same text
    // again.
    EXPECT_TRUE(file.GetText().IsEmpty());
    const std::string bytes = ReadFileBytes(path);
    // The length is given because the literal contains zero bytes, at which it would otherwise
    // end. The 11 characters, byte order mark included, make 22 bytes, so a written terminator
    // would show as two more. The mark comes from the text appended above.
    const std::string expected("\xFF\xFE<\0p\0>\0\xE9\0t\0\xE9\0<\0/\0p\0>\0", 22);
    EXPECT_EQ(bytes, expected);
}

TEST_F(HtmlReportFileTest, SaveAsReplacesAnOlderFileOfTheSameName)
{
    const std::wstring path = m_folder + L"\\again.htm";
    testsupport::WriteFile(path, 4096, FILETIME{});
    CHtmlReportFile file;
    file.Append(L"new");
    ASSERT_TRUE(file.SaveAs(path.c_str()).Succeeded());
    // The whole file is compared, so any rest of the older content behind the three new characters
    // would make this fail.
    EXPECT_EQ(ReadText(path), L"new");
}

TEST_F(HtmlReportFileTest, FlushAppendsAndOnlyFlushedTextReachesTheDisk)
{
    const std::wstring path = m_folder + L"\\pieces.htm";
    {
        // The inner scope destroys the report object before the last read, which shows that the
        // destructor drops unflushed text instead of writing it.
        CHtmlReportFile file;
        file.Append(L"head");
        ASSERT_TRUE(file.SaveAs(path.c_str()).Succeeded());
        file.Append(L"|section one");
        ASSERT_TRUE(file.Flush().Succeeded());
        EXPECT_TRUE(file.GetText().IsEmpty());
        // Read while the report object still exists, so Flush itself must have brought the text to
        // the file.
        EXPECT_EQ(ReadText(path), L"head|section one");
        file.Append(L"|never written");
    }
    EXPECT_EQ(ReadText(path), L"head|section one");
}

TEST_F(HtmlReportFileTest, AReaderMayOpenTheLogWhileItIsWritten)
{
    const std::wstring path = m_folder + L"\\open.htm";
    CHtmlReportFile file;
    file.Append(L"head");
    ASSERT_TRUE(file.SaveAs(path.c_str()).Succeeded());
    // The reader has to grant write sharing, because the log is still open for writing; without it
    // Windows would refuse the open with a sharing violation. The writer in turn has to allow
    // readers.
    HANDLE reader = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(reader);
    file.Append(L"|more");
    EXPECT_TRUE(file.Flush().Succeeded());
}

struct WriteFailureCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    bool save;  // SaveAs to the broken path; else Flush without an open file
};

// The base fixture takes no parameter, so the parameter interface is mixed in beside it, which
// keeps the scratch folder and its removal.
class HtmlReportFileWriteFailure : public HtmlReportFileTest, public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(HtmlReportFileWriteFailure, Gives2007WithTheFileErrorsText)
{
    // A plain file where the log's folder should be: neither the folder nor the log can be made.
    const std::wstring blocker = m_folder + L"\\Logs";
    testsupport::WriteFile(blocker, 1, FILETIME{});
    const std::wstring path = blocker + L"\\20240102030405.htm";

    CHtmlReportFile file;
    file.Append(L"text");
    // In the Flush case SaveAs was never called, so there is no file to write to and the path
    // plays no part in the error.
    const CErrorInfo info = GetParam().save ? file.SaveAs(path.c_str()) : file.Flush();
    EXPECT_EQ(info.m_nMessageId, 2007);
    EXPECT_EQ(info.m_dwError, 0u);
    const std::wstring message = info.m_szMessage;
    const CString format = LoadResString(2007);
    // Everything before the "%s" must appear unchanged in the message, so its position is also the
    // length of the prefix to compare.
    const int argument = format.Find(L"%s");
    ASSERT_GE(argument, 0);
    // The message carries a description of the file error in place of its "%s".
    EXPECT_EQ(message.substr(0, argument), format.Left(argument).str());
    // Two characters less than the format is the length with an empty description. For a format of
    // 10 characters that is 8, so the message needs at least 9.
    EXPECT_GT(message.size(), static_cast<size_t>(format.GetLength() - 2));
    if (GetParam().save) {
        EXPECT_NE(message.find(L"20240102030405.htm"), std::wstring::npos) << testing::PrintToString(message);
    }
    EXPECT_FALSE(testsupport::PathExists(path));
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlReportFileWriteFailure,
                         ::testing::Values(WriteFailureCase{"LogCannotBeCreated", true},
                                           WriteFailureCase{"NoOpenFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The run log of a run, read back from the disk: its bytes, its head and its sections, after
// real compares and synchronisations of small trees, and what is on disk when writing fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "classlib/AfxSeams.h"
#include "common/ErrorInfo.h"
#include "common/PathHelpers.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "common/VastrelAppBase.h"
#include "engine/SyncEngine.h"
#include "reports/HtmlReportFile.h"
#include "reports/ReportFormats.h"
#include "res/resource.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/FileTree.h"
#include "tests/support/HostSide.h"
#include "tests/support/TestFolders.h"

using testsupport::File;
using testsupport::Folder;
using testsupport::MakeTree;
using testsupport::NewScratchFolder;
using testsupport::PathExists;
using testsupport::ReadFileBytes;
using testsupport::RemoveTree;
using testsupport::UtcFileTime;

namespace {

// ---- reading a log back

std::wstring Utf16(const std::string& bytes)
{
    // The byte count is divided by the size of wchar_t, two on Windows, so an odd last byte is
    // dropped here; the test of the raw file checks the even length separately. The byte-order
    // mark is kept as character 0, which is why callers start reading the head at index 1.
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

std::wstring Text(UINT id) { return LoadResString(id).str(); }

// The markup must match the log character for character, because ReadSections() and HeadValue()
// hand back the text with its tags still in it.
std::wstring Red(const std::wstring& text) { return L"<font color=\"red\">" + text + L"</font>"; }

// HTML text as a browser shows it: the character references decoded.
std::wstring HtmlDecoded(const std::wstring& html)
{
    static const struct {
        const wchar_t* name;
        wchar_t c;
    } named[] = {{L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}};
    std::wstring text;
    for (size_t i = 0; i < html.size(); ++i) {
        const size_t end = html[i] == L'&' ? html.find(L';', i) : std::wstring::npos;
        if (end == std::wstring::npos) {
            text += html[i];
            continue;
        }
        const std::wstring ref = html.substr(i + 1, end - i - 1);
        bool decoded = false;
        if (ref.size() > 1 && ref[0] == L'#') {
            const bool hex = ref[1] == L'x' || ref[1] == L'X';
            text += static_cast<wchar_t>(std::wcstoul(ref.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10));
            decoded = true;
        }
        for (const auto& n : named)
            if (!decoded && ref == n.name) {
                text += n.c;
                decoded = true;
            }
        if (decoded)
            i = end;
        else
            text += html[i];
    }
    return text;
}

// Every tag of an HTML text in order, as a browser's tokenizer finds them: from "<" to the ">"
// that is not inside a quoted attribute value; comments whole.
std::vector<std::wstring> HtmlTags(const std::wstring& html)
{
    std::vector<std::wstring> tags;
    for (size_t at = html.find(L'<'); at != std::wstring::npos; at = html.find(L'<', at)) {
        size_t end = std::wstring::npos;
        if (html.compare(at, 4, L"<!--") == 0) {
            end = html.find(L"-->", at);
            end = end == std::wstring::npos ? html.size() : end + 3;
        } else {
            wchar_t quote = 0;
            for (end = at + 1; end < html.size(); ++end) {
                const wchar_t c = html[end];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == L'"' || c == L'\'') {
                    quote = c;
                } else if (c == L'>') {
                    break;
                }
            }
            end = std::min(end + 1, html.size());
        }
        tags.push_back(html.substr(at, end - at));
        at = end;
    }
    return tags;
}

// One table cell as it stands in the log: the class attribute, the markup between the tags, and
// whether its other attributes contain colspan="4". The text is neither stripped nor unescaped.
struct Cell {
    std::wstring cls;
    std::wstring text;
    bool spansFour = false;
};
using Row = std::vector<Cell>;
struct Section {
    std::wstring title;
    std::vector<Row> rows;
};

// The sections after the head, as a browser would read their tables: the title, then each
// row's cells with their style class, their text decoded. A row ends at "</TR>".
std::vector<Section> ReadSections(const std::wstring& log)
{
    std::vector<Section> sections;
    static const std::wregex cell(LR"re(<TD class="(\w+)"([^>]*)>(.*?)</TD>)re");
    for (size_t at = log.find(L"<CAPTION>"); at != std::wstring::npos; at = log.find(L"<CAPTION>", at + 1)) {
        Section section;
        const size_t titleEnd = log.find(L"</CAPTION>", at);
        section.title = HtmlDecoded(log.substr(at + 9, titleEnd - at - 9));
        const size_t tableEnd = log.find(L"</TABLE>", titleEnd);
        const std::wstring body = log.substr(titleEnd, tableEnd - titleEnd);
        size_t rowStart = 0;
        for (size_t rowEnd = body.find(L"</TR>"); rowEnd != std::wstring::npos;
             rowStart = rowEnd + 5, rowEnd = body.find(L"</TR>", rowStart)) {
            const std::wstring rowText = body.substr(rowStart, rowEnd + 5 - rowStart);
            Row row;
            for (std::wsregex_iterator it(rowText.begin(), rowText.end(), cell), end; it != end; ++it)
                row.push_back({(*it)[1].str(), HtmlDecoded((*it)[3].str()),
                               (*it)[2].str().find(L"colspan=\"4\"") != std::wstring::npos});
            if (!row.empty())
                section.rows.push_back(row);
        }
        sections.push_back(section);
    }
    return sections;
}

// Builds the expected title from the same two kinds of resource text the tests look for: the
// kind's title with the counter text formatted for count appended directly, without a separator
// added here.
std::wstring KindTitle(UINT titleId, int count)
{
    CString counted;
    counted.Format(LoadResString(IDS_REPORT_SECTION_COUNT).GetString(), count);
    return Text(titleId) + counted.str();
}

// The twelve kinds in the log's order, with their titles.
struct Kind {
    int kind;
    UINT titleId;
};
// The tests use a position in this table as the index into the sections of a full log: 1 is copies
// to the right, 7 deleted right files, 11 removed right folders. Reordering the table therefore
// also moves the indexes in MirrorCase and in the tests that name sections by number.
const Kind kKinds[] = {
    {LOG_COPIED_TO_LEFT, IDS_LB_J_I_COPIED_TO_LEFT},
    {LOG_COPIED_TO_RIGHT, IDS_LB_J_I_COPIED_TO_RIGHT},
    {LOG_MOVED_TO_LEFT, IDS_LB_J_I_MOVED_FILES_TO_LEFT},
    {LOG_MOVED_TO_RIGHT, IDS_LB_J_I_MOVED_FILES_TO_RIGHT},
    {LOG_OVERWRITTEN_LEFT, IDS_LB_J_I_FILE_OVERWRITTEN_TO_LEFT},
    {LOG_OVERWRITTEN_RIGHT, IDS_LB_J_I_FILE_OVERWRITTEN_TO_RIGHT},
    {LOG_LEFT_FILE_DELETED, IDS_LB_J_I_DELETED_LEFT_FILES},
    {LOG_RIGHT_FILE_DELETED, IDS_LB_J_I_DELETED_RIGHT_FILES},
    {LOG_FOLDER_CREATED_LEFT, IDS_LB_J_I_CREATED_FOLDER_ON_LEFT},
    {LOG_FOLDER_CREATED_RIGHT, IDS_LB_J_I_CREATED_FOLDER_ON_RIGHT},
    {LOG_LEFT_FOLDER_REMOVED, IDS_LB_J_I_DELETED_LEFT_FOLDER},
    {LOG_RIGHT_FOLDER_REMOVED, IDS_LB_J_I_DELETED_RIGHT_FOLDER},
};

// One expected row of a kind section: its path cells and its outcome (0 done, else the error).
struct ExpectedRow {
    // A copy or an overwrite has two paths, the source first and then the target; a deletion or a
    // folder operation has the one path it worked on.
    std::vector<std::wstring> paths;
    DWORD error = 0;
};

// Checks a kind section row by row. A failed ASSERT in here leaves this helper, not the test that
// called it, so the caller goes on with its next section.
void ExpectRows(const Section& section, const std::vector<ExpectedRow>& expected)
{
    // The sizes must agree before the loop, which indexes the section's rows by the expected ones.
    ASSERT_EQ(section.rows.size(), expected.size()) << testing::PrintToString(section.title);
    for (size_t i = 0; i < expected.size(); ++i) {
        const Row& row = section.rows[i];
        SCOPED_TRACE(testing::PrintToString(section.title) + " row " + std::to_string(i));
        // The two extra cells are the time in front and the outcome at the end: a copy row has 2 +
        // 2 = 4 cells, a deletion row 1 + 2 = 3.
        ASSERT_EQ(row.size(), expected[i].paths.size() + 2);
        // The style alternates by the row's position in the section, beginning with "Data". The
        // skipped-folders section begins with "AltData" instead, so its tests do not use this
        // helper.
        for (const Cell& c : row)
            EXPECT_EQ(c.cls, i % 2 == 0 ? L"Data" : L"AltData");
        EXPECT_FALSE(row[0].text.empty());  // the time of the operation
        for (size_t p = 0; p < expected[i].paths.size(); ++p)
            EXPECT_EQ(row[p + 1].text, expected[i].paths[p]);
        // For a failure the word for it is red and the system's error text follows in the normal
        // colour. A skipped folder differs: there the error text itself is red.
        const std::wstring outcome = expected[i].error == 0
                                         ? Text(IDS_REPORT_OPERATION_DONE)
                                         : Red(Text(IDS_REPORT_OPERATION_FAILED)) + GetSystemErrorText(expected[i].error);
        EXPECT_EQ(row.back().text, outcome);
    }
}

// A kind without operations still has one row: a single cell across four columns, styled "AltData"
// although it is the first row.
void ExpectNothingRow(const Section& section)
{
    ASSERT_EQ(section.rows.size(), 1u) << testing::PrintToString(section.title);
    ASSERT_EQ(section.rows[0].size(), 1u);
    EXPECT_EQ(section.rows[0][0].cls, L"AltData");
    EXPECT_TRUE(section.rows[0][0].spansFour);
    EXPECT_EQ(section.rows[0][0].text, Text(IDS_REPORT_SECTION_EMPTY));
}

// The text that stands in the log where the head's template has 'placeholder' (its first
// place): the log is walked along the template, each placeholder's value running up to the
// template's text that follows it.
std::wstring HeadValue(const std::wstring& log, const std::wstring& placeholder)
{
    // The walk uses the template from the current resource library, so that library must hold the
    // head template when this is called. EXPECT is used because gtest's ASSERT macros need a
    // function that returns void.
    CHtmlReportFile head;
    EXPECT_TRUE(head.LoadTemplate(IDR_HTML_REPORT, L"Report Template", false).Succeeded());
    const std::wstring& tmpl = head.GetText().str();
    static const std::wregex name(LR"(\|[A-Z0-9_]+\|)");
    size_t pos = 1;  // after the byte-order mark
    size_t literalStart = 0;
    for (std::wsregex_iterator it(tmpl.begin(), tmpl.end(), name), end; it != end; ++it) {
        const size_t at = static_cast<size_t>(it->position());
        const std::wstring literal = tmpl.substr(literalStart, at - literalStart);
        // The fixed text before the placeholder must stand at exactly this place in the log. The
        // message returned otherwise equals none of the expected values, so the comparison in the
        // test fails and shows the reason.
        if (log.compare(pos, literal.size(), literal) != 0)
            return L"<log does not follow the template>";
        pos += literal.size();
        literalStart = at + it->length();
        auto next = std::next(it);
        // Behind the last placeholder, the text that follows is the rest of the template.
        const size_t nextAt = next == end ? tmpl.size() : static_cast<size_t>(next->position());
        const std::wstring following = tmpl.substr(literalStart, nextAt - literalStart);
        // With template "A|X|B|Y|C" and a log of the mark plus "A12B3C", pos is 2 after "A", "B"
        // is found at 4, and the value of |X| is "12". The walk goes on at "B" and finds "3" for
        // |Y|. Two placeholders side by side have nothing between them, so the first one gets an
        // empty value. A value containing the text that follows it would be cut at that text.
        const size_t valueEnd = following.empty() ? pos : log.find(following, pos);
        if (valueEnd == std::wstring::npos)
            return L"<log does not follow the template>";
        if (it->str() == placeholder)
            return log.substr(pos, valueEnd - pos);
        pos = valueEnd;
    }
    return L"<placeholder not in the template>";
}

// ---- the fixture: a job on two folders of a scratch tree, a private data folder and a clock

const SYSTEMTIME kClock = {2024, 5, 0, 6, 7, 8, 9, 0};
// The clock's digits in the order year, month, day, hour, minute, second: 2024, 05, 06, 07, 08,
// 09. SYSTEMTIME's third field is the day of the week and does not enter the name, nor do the
// milliseconds. A change of kClock needs the same change here.
const wchar_t kLogName[] = L"20240506070809.htm";

// Each test gets its own scratch tree, engine and job. A test changes m_job first and then calls
// Compare(), Synchronize() and WriteLog(), in that order; leaving out a step is deliberate in the
// tests about failed roots and about the head.
class RunLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each reading of the local time gives the same instant while the test runs, which makes
        // the log's name predictable. The former source is kept so that TearDown() can put it back
        // for the tests that follow.
        m_previousClock = AfxSetLocalTimeSource([](SYSTEMTIME& now) { now = kClock; });
        m_left = m_root + L"\\Left";
        m_right = m_root + L"\\Right";
        CreateDirectoryW(m_left.c_str(), nullptr);
        CreateDirectoryW(m_right.c_str(), nullptr);
        m_job.m_strName = L"Run log job";
        m_job.m_strLeftFolder = m_left.c_str();
        m_job.m_strRightFolder = m_right.c_str();
        m_job.m_bSubFolders = true;
        // At this level each of the twelve kinds has a section, even an empty one. Tests of the
        // shorter log set llErrorsOnly themselves before Compare().
        m_job.m_nLogLevel = llAll;
    }

    void TearDown() override
    {
        // The engine goes first, while the clock and data folder it worked with are still in
        // place. The scope of the private data folder ends before the tree is removed, because
        // that folder lies inside m_root.
        m_engine.reset();
        AfxSetLocalTimeSource(m_previousClock);
        m_appData.reset();
        RemoveTree(m_root);
    }

    // A compare as the compare thread runs it.
    void Compare()
    {
        // The engine receives the job in Prepare(), so settings of m_job have to be made before
        // this method is called. It can be called again for a second run on the same engine.
        m_engine->Reset();
        m_engine->Prepare(m_job);
        // When a root cannot be reached, there is no scan and no comparison, and the engine keeps
        // the error of that root for the log. The root failure tests depend on this early end.
        if (m_engine->CheckRootFolders()) {
            m_engine->DetectFileSystems();
            m_engine->ScanLeft();
            m_engine->ScanRight();
            m_engine->Compare(m_engine->m_pLeftRoot.get(), m_engine->m_pRightRoot.get());
            // The trees of both sides are emptied once they are compared. The compared rows stay
            // in m_arrRows, where the mirror test still looks up a row after the synchronisation.
            m_engine->m_pLeftRoot->Clear();
            m_engine->m_pRightRoot->Clear();
        }
    }

    // The job's name is a folder of the path, so a test that renamed the job would also move its
    // log.
    std::wstring LogFolder() const { return GetDataFolder() + L"\\" + m_job.m_strName.str() + L"\\Logs"; }
    std::wstring LogPath() const { return LogFolder() + L"\\" + kLogName; }

    // Writes the log and reads it back; the result must be success.
    std::wstring WriteLog()
    {
        // Message id 0 stands for success. Tests that expect an error call WriteReport() directly
        // instead. EXPECT lets the method go on and return what is on disk, even if the result was
        // an error.
        const CErrorInfo result = m_engine->WriteReport();
        EXPECT_EQ(result.m_nMessageId, 0) << testing::PrintToString(std::wstring(result.m_szMessage));
        EXPECT_EQ(m_engine->GetLogFilePath(), LogPath());
        return Utf16(ReadFileBytes(LogPath()));
    }

    // The log's text after the head.
    static std::wstring AfterHead(const std::wstring& log)
    {
        // Cuts at the first section's table and returns the rest, closing tags included. A log
        // without any section gives an empty string, although its closing tags are there; the
        // tests of logs without sections compare with that.
        const size_t body = log.find(L"<TABLE class=\"Section\"");
        return body == std::wstring::npos ? std::wstring() : log.substr(body);
    }

    // The relative path brings its own leading backslash, as L(L"\\a.txt") does; none is added
    // here.
    std::wstring L(const std::wstring& relative) const { return m_left + relative; }
    std::wstring R(const std::wstring& relative) const { return m_right + relative; }

    // The order of the members matters: m_appData's initialiser uses m_root, and the private data
    // folder is in place before the engine is constructed.
    std::wstring m_root = NewScratchFolder(L"runlog");
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData =
        std::make_unique<testsupport::ScopedAppDataFolder>(m_root + L"\\AppData");
    std::unique_ptr<CSyncEngine> m_engine = std::make_unique<CSyncEngine>();
    AfxLocalTimeSource m_previousClock;
    std::wstring m_left;
    std::wstring m_right;
    CSettings m_job;
};

// The two times lie five months apart, so a file with kNew is clearly the newer one. Files with
// the same time and size on both sides count as equal in the tests that expect no operation.
const FILETIME kOld = UtcFileTime(2023, 1, 10, 12, 0, 0);
const FILETIME kNew = UtcFileTime(2023, 6, 10, 12, 0, 0);

// ---- the file as a whole

TEST_F(RunLogTest, TheFileIsUtf16WithAByteOrderMarkAndEndsWithTheClosingTags)
{
    MakeTree(m_left, {File(L"a.txt", 10, kOld)});
    Compare();
    m_engine->Synchronize();
    WriteLog();
    // WriteLog() returns characters, so the file is read again as bytes to check the mark and the
    // length themselves.
    const std::string bytes = ReadFileBytes(LogPath());
    ASSERT_GE(bytes.size(), 4u);
    // The mark U+FEFF in little-endian order: FF first, then FE.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\xFF\xFE"));
    EXPECT_EQ(bytes.size() % 2, 0u);
    const std::wstring log = Utf16(bytes);
    const std::wstring closing = L"</BODY></HTML>";
    ASSERT_GE(log.size(), closing.size());
    EXPECT_EQ(log.substr(log.size() - closing.size()), closing);  // and no NUL after it
    EXPECT_EQ(log.find(L'\0'), std::wstring::npos);
    // The first "</BODY>" in the whole text is the one at the end, so the closing tags were
    // written once.
    EXPECT_EQ(log.find(L"</BODY>"), log.size() - closing.size());

    // The head's first character directly after the mark; no placeholder is left anywhere.
    CHtmlReportFile head;
    ASSERT_TRUE(head.LoadTemplate(IDR_HTML_REPORT, L"Report Template", false).Succeeded());
    EXPECT_EQ(log[1], head.GetText()[0]);
    EXPECT_FALSE(std::regex_search(log, std::wregex(LR"(\|[A-Z0-9_]+\|)")));
    // Each section follows the previous one after its closing line, the section template's
    // first character having become a blank.
    EXPECT_NE(log.find(L"</TABLE>"), std::wstring::npos);
    // This needs two sections next to each other; the full log level supplies twelve.
    EXPECT_NE(log.find(L"\n<br><br>\n <TABLE class=\"Section\""), std::wstring::npos);
}

TEST_F(RunLogTest, ALaterRunInTheSameSecondReplacesTheLog)
{
    Compare();
    m_engine->Synchronize();
    const std::wstring first = WriteLog();
    // The fixed clock gives the second log the same name. At this level a run without failures
    // writes no section, so the second log is shorter, and a rest of the first one behind it would
    // show up in the checks below.
    m_job.m_nLogLevel = llErrorsOnly;
    Compare();
    m_engine->Synchronize();
    const std::wstring second = WriteLog();
    EXPECT_LT(second.size(), first.size());
    EXPECT_EQ(AfterHead(second), L"");
}

// ---- sections of a real run

TEST_F(RunLogTest, ATwoWayRunListsCopiesOverwritesFolderCreationsAndAFailedCopy)
{
    // One item for each outcome: "shared.txt" is newer here and goes to the right, "older.txt" is
    // newer there and comes to the left, and each folder or file found on one side is created on
    // the other.
    MakeTree(m_left, {File(L"new left.txt", 11, kOld), File(L"shared.txt", 12, kNew), File(L"older.txt", 13, kOld),
                      Folder(L"Album"), File(L"Album\\pic.jpg", 14, kOld)});
    MakeTree(m_right, {File(L"from right.txt", 15, kOld), File(L"shared.txt", 16, kOld), File(L"older.txt", 17, kNew),
                       File(L"blocked.txt", 18, kOld), Folder(L"Music")});
    m_job.m_nMethod = smTwoWayNewerWins;
    Compare();
    // A file of that name appears on the left after the compare: the copy toward it fails.
    testsupport::WriteFile(L(L"\\blocked.txt"), 1, kOld);
    m_engine->Synchronize();
    const std::wstring log = WriteLog();
    const std::vector<Section> sections = ReadSections(log);

    // Every kind has a section at log level 0, in the fixed order, titled with its counter.
    const int counts[] = {1, 2, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0};
    // The counts below follow the order of kKinds. A difference in the number of sections has to
    // end the test here, before they are indexed.
    ASSERT_EQ(sections.size(), std::size(kKinds));
    for (size_t k = 0; k < std::size(kKinds); ++k)
        EXPECT_EQ(sections[k].title, KindTitle(kKinds[k].titleId, counts[k]));

    // Two rows under a title that says 1: the failed copy is listed but not counted. The file that
    // appeared late makes the copy end with ERROR_FILE_EXISTS instead of replacing it.
    ExpectRows(sections[0], {{{R(L"\\blocked.txt"), L(L"\\blocked.txt")}, ERROR_FILE_EXISTS},
                             {{R(L"\\from right.txt"), L(L"\\from right.txt")}}});
    ExpectRows(sections[1], {{{L(L"\\new left.txt"), R(L"\\new left.txt")}},
                             {{L(L"\\Album\\pic.jpg"), R(L"\\Album\\pic.jpg")}}});
    ExpectNothingRow(sections[2]);
    ExpectNothingRow(sections[3]);
    ExpectRows(sections[4], {{{R(L"\\older.txt"), L(L"\\older.txt")}}});
    ExpectRows(sections[5], {{{L(L"\\shared.txt"), R(L"\\shared.txt")}}});
    ExpectNothingRow(sections[6]);
    ExpectNothingRow(sections[7]);
    // A created folder is listed by the path where it was made, without the folder it was modelled
    // on.
    ExpectRows(sections[8], {{{L(L"\\Music")}}});
    ExpectRows(sections[9], {{{R(L"\\Album")}}});
    ExpectNothingRow(sections[10]);
    ExpectNothingRow(sections[11]);

    // The head's counters and the failing status of a run without a window.
    EXPECT_EQ(HeadValue(log, L"|COPIED_FILES_TO_LEFT_NO|"), L"1");
    EXPECT_EQ(HeadValue(log, L"|COPIED_FILES_TO_RIGHT_NO|"), L"2");
    EXPECT_EQ(HeadValue(log, L"|FILE_OVERWRITTEN_ON_LEFT_NO|"), L"1");
    EXPECT_EQ(HeadValue(log, L"|FILE_OVERWRITTEN_ON_RIGHT_NO|"), L"1");
    EXPECT_EQ(HeadValue(log, L"|CREATED_FOLDER_ON_LEFT_NO|"), L"1");
    EXPECT_EQ(HeadValue(log, L"|CREATED_FOLDER_ON_RIGHT_NO|"), L"1");
    // The one skipped file is "blocked.txt", whose copy failed.
    EXPECT_EQ(HeadValue(log, L"|SKIPPED_FILES_NO|"), L"1");
    // The files are those the compare found. On the left these are "new left.txt", "shared.txt",
    // "older.txt" and "Album\pic.jpg", so 4; the "blocked.txt" written there after the compare is
    // not among them. The right side also had 4.
    EXPECT_EQ(HeadValue(log, L"|LEFT_FILES_NO|"), L"4");
    EXPECT_EQ(HeadValue(log, L"|RIGHT_FILES_NO|"), L"4");
    EXPECT_EQ(HeadValue(log, L"|LEFT_FOLDER_NO|"), L"1");
    EXPECT_EQ(HeadValue(log, L"|RIGHT_FOLDER_NO|"), L"1");
    EXPECT_EQ(HeadValue(log, L"|JOB_STATUS|"), Red(Text(IDS_RUN_STATUS_UNATTENDED_FAILURES)));
    // No folder failed to list: no skipped-folder section.
    EXPECT_EQ(log.find(Text(IDS_REPORT_SKIPPED_FOLDERS)), std::wstring::npos);
}

// A mirror run deletes the files and removes the folders that only the other side has; one
// file is held open, so its deletion and the removal of its folder fail.
struct MirrorCase {
    const char* name;
    int method;
    bool extraOnRight;  // where the items to delete are
    // This and the next field are positions in kKinds, and equally in the sections of a full log.
    size_t filesSection;
    size_t foldersSection;
};

class RunLogMirror : public RunLogTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(RunLogMirror, ListsDeletionsAndRemovalsWithTheirFailures)
{
    const MirrorCase& c = GetParam();
    const std::wstring& extra = c.extraOnRight ? m_right : m_left;
    // "keep.txt" is the same on both sides and must not appear in any list; the other items exist
    // on one side and are there to be deleted.
    MakeTree(c.extraOnRight ? m_left : m_right, {File(L"keep.txt", 5, kOld)});
    MakeTree(extra, {File(L"keep.txt", 5, kOld), File(L"gone.txt", 6, kOld), Folder(L"Old"), File(L"Old\\x.txt", 7, kOld),
                     Folder(L"Stuck"), File(L"Stuck\\locked.txt", 8, kOld)});
    m_job.m_nMethod = c.method;
    // With the recycle bin off, the files are deleted directly.
    m_job.m_bRecycleBin = false;
    Compare();
    // A share mode of 0 refuses others any access, including deletion, while the handle is open.
    // It is opened after the compare, so the scan still sees an ordinary file, and closed before
    // the log is read and the tree removed.
    HANDLE held = CreateFileW((extra + L"\\Stuck\\locked.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    m_engine->Synchronize();
    CloseHandle(held);
    const std::wstring log = WriteLog();
    const std::vector<Section> sections = ReadSections(log);
    ASSERT_EQ(sections.size(), std::size(kKinds));

    // The recorded error of the held file, whatever the platform calls it, and of its folder.
    const CCompareRow* lockedRow = nullptr;
    // The row belongs to the engine; the plain pointer is valid while m_arrRows keeps it. The
    // paths in the rows are relative to the root and begin with a backslash.
    for (const auto& row : m_engine->m_arrRows)
        if ((c.extraOnRight ? row->m_right : row->m_left).m_strPath == L"\\Stuck\\locked.txt")
            lockedRow = row.get();
    ASSERT_NE(lockedRow, nullptr);
    const CSyncLogEntry* lockedEntry = (c.extraOnRight ? lockedRow->m_right : lockedRow->m_left).m_pLog.get();
    ASSERT_NE(lockedEntry, nullptr);
    ASSERT_TRUE(lockedEntry->m_bFailed);

    auto at = [&](const wchar_t* relative) { return extra + relative; };
    // The title counts the two files that were really deleted, while three rows follow. For the
    // folders it is one removed and two listed: "Stuck" still holds the open file and so ends with
    // ERROR_DIR_NOT_EMPTY.
    EXPECT_EQ(sections[c.filesSection].title, KindTitle(kKinds[c.filesSection].titleId, 2));
    ExpectRows(sections[c.filesSection],
               {{{at(L"\\gone.txt")}}, {{at(L"\\Old\\x.txt")}}, {{at(L"\\Stuck\\locked.txt")}, lockedEntry->m_dwError}});
    EXPECT_EQ(sections[c.foldersSection].title, KindTitle(kKinds[c.foldersSection].titleId, 1));
    ExpectRows(sections[c.foldersSection], {{{at(L"\\Old")}}, {{at(L"\\Stuck")}, ERROR_DIR_NOT_EMPTY}});
}

// When the left side is the model, the deletions happen on the right, at positions 7 and 11; the
// opposite direction uses 6 and 10.
INSTANTIATE_TEST_SUITE_P(Methods, RunLogMirror,
                         ::testing::Values(MirrorCase{"LeftToRight", smLeftToRightMirror, true, 7, 11},
                                           MirrorCase{"RightToLeft", smRightToLeftMirror, false, 6, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunLogTest, ErrorsOnlyListsTheFailedOperationsUnderTheCountOfTheSuccessfulOnes)
{
    MakeTree(m_left, {File(L"a.txt", 1, kOld), File(L"b.txt", 2, kOld), File(L"c.txt", 3, kOld), File(L"d.txt", 4, kOld),
                      File(L"e.txt", 5, kOld)});
    m_job.m_nMethod = smLeftToRightUpdate;
    m_job.m_nLogLevel = llErrorsOnly;
    Compare();
    // Two of the five targets appear after the compare, so the copies of "b.txt" and "d.txt" fail
    // and the other three succeed.
    testsupport::WriteFile(R(L"\\b.txt"), 1, kOld);
    testsupport::WriteFile(R(L"\\d.txt"), 1, kOld);
    m_engine->Synchronize();
    const std::wstring log = WriteLog();
    const std::vector<Section> sections = ReadSections(log);
    // Kinds without a failure are left out at this level, so one section remains. Its title says 3
    // for the successes although its two rows are the failures. The row styles follow the rows
    // written: b is "Data" and d "AltData", whatever their places among the five files.
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, KindTitle(IDS_LB_J_I_COPIED_TO_RIGHT, 3));
    ExpectRows(sections[0], {{{L(L"\\b.txt"), R(L"\\b.txt")}, ERROR_FILE_EXISTS},
                             {{L(L"\\d.txt"), R(L"\\d.txt")}, ERROR_FILE_EXISTS}});
}

// A root stored with a trailing backslash (a drive's root, or a folder chosen that way): the
// rows name each item with one separator between root and relative path, as the operations
// reached it.
TEST_F(RunLogTest, RootsWithATrailingBackslashNameTheItemsWithOneSeparator)
{
    MakeTree(m_left, {File(L"new.txt", 1, kOld), Folder(L"Sub"), File(L"shared.txt", 5, kNew)});
    MakeTree(m_right, {File(L"shared.txt", 4, kOld), File(L"extra.txt", 2, kOld)});
    // The job's roots now end with a backslash while the relative paths begin with one. The
    // expected paths are built from m_left and m_right, which have none at the end, so a doubled
    // separator would fail the comparison.
    m_job.m_strLeftFolder = (m_left + L"\\").c_str();
    m_job.m_strRightFolder = (m_right + L"\\").c_str();
    m_job.m_nMethod = smLeftToRightMirror;
    Compare();
    m_engine->Synchronize();
    const std::vector<Section> sections = ReadSections(WriteLog());
    ASSERT_EQ(sections.size(), std::size(kKinds));
    ExpectRows(sections[1], {{{L(L"\\new.txt"), R(L"\\new.txt")}}});
    ExpectRows(sections[5], {{{L(L"\\shared.txt"), R(L"\\shared.txt")}}});
    ExpectRows(sections[7], {{{R(L"\\extra.txt")}}});
    ExpectRows(sections[9], {{{R(L"\\Sub")}}});
}

struct QuietRunCase {
    const char* name;
    int logLevel;
    // False leaves one identical file on each side, so nothing is to be done; true adds a new file
    // and a new folder on the left, which succeed.
    bool plannedOperations;
    size_t sections;
};

class RunLogQuietRun : public RunLogTest, public ::testing::WithParamInterface<QuietRunCase> {};

TEST_P(RunLogQuietRun, ShowsEveryKindAtLevelZeroAndOnlyFailuresAtLevelOne)
{
    const QuietRunCase& c = GetParam();
    MakeTree(m_left, {File(L"same.txt", 3, kOld)});
    MakeTree(m_right, {File(L"same.txt", 3, kOld)});
    if (c.plannedOperations)
        MakeTree(m_left, {File(L"new.txt", 4, kOld), Folder(L"Sub")});
    m_job.m_nLogLevel = c.logLevel;
    Compare();
    m_engine->Synchronize();
    const std::wstring log = WriteLog();
    const std::vector<Section> sections = ReadSections(log);
    ASSERT_EQ(sections.size(), c.sections);
    if (c.sections == 0) {
        // The head, then directly the closing tags.
        EXPECT_EQ(AfterHead(log), L"");
        EXPECT_EQ(log.find(L"<CAPTION>"), std::wstring::npos);
    }
    // With planned operations some sections would have real rows, so the single empty row is
    // expected just where nothing was planned.
    if (c.sections == std::size(kKinds) && !c.plannedOperations)
        for (const Section& s : sections)
            ExpectNothingRow(s);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunLogQuietRun,
                         ::testing::Values(QuietRunCase{"NothingPlannedEveryOperation", llAll, false, 12},
                                           QuietRunCase{"NothingPlannedErrorsOnly", llErrorsOnly, false, 0},
                                           QuietRunCase{"SuccessesOnlyErrorsOnly", llErrorsOnly, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- folders that could not be listed

struct RootFailureCase {
    const char* name;
    bool leftMissing;
    bool rightMissing;
    bool leftInsideRight = false;
};

class RunLogRootFailure : public RunLogTest, public ::testing::WithParamInterface<RootFailureCase> {};

TEST_P(RunLogRootFailure, AnUnattendedRunWhoseCompareFailedLogsTheRootsByTheTimeOfWriting)
{
    const RootFailureCase& c = GetParam();
    if (c.leftMissing)
        m_job.m_strLeftFolder = (m_root + L"\\No left").c_str();
    if (c.rightMissing)
        m_job.m_strRightFolder = (m_root + L"\\No right").c_str();
    if (c.leftInsideRight) {
        MakeTree(m_right, {Folder(L"Sub")});
        m_job.m_strLeftFolder = (m_right + L"\\Sub").c_str();
    }
    m_job.m_nLogLevel = llErrorsOnly;
    Compare();
    // As the unattended run leaves the job before it writes the log.
    m_engine->m_job.m_nStatus = lrsRootFolderFailed;
    const std::wstring log = WriteLog();  // named by the clock: the run never synchronised

    const std::wstring notSet = Text(IDS_NOT_SET);
    EXPECT_EQ(HeadValue(log, L"|STARTED_AT|"), COleDateTime(kClock).Format(0, LANG_USER_DEFAULT).str());
    EXPECT_EQ(HeadValue(log, L"|FINISHED_AT|"), notSet);
    EXPECT_EQ(HeadValue(log, L"|ELAPSED_TIME|"), notSet);
    EXPECT_EQ(HeadValue(log, L"|JOB_STATUS|"), Red(Text(IDS_RUN_STATUS_ROOT_NOT_LISTED)));
    for (const wchar_t* counter : {L"|LEFT_FILES_NO|", L"|RIGHT_FILES_NO|", L"|COPIED_FILES_TO_RIGHT_NO|", L"|SKIPPED_FILES_NO|"})
        EXPECT_EQ(HeadValue(log, counter), L"0") << testing::PrintToString(std::wstring(counter));

    std::vector<std::pair<std::wstring, const CErrorInfo*>> expected;
    if (c.leftMissing || c.leftInsideRight)
        expected.push_back({m_job.m_strLeftFolder.str(), &m_engine->m_errLeftRoot});
    if (c.rightMissing || c.leftInsideRight)
        expected.push_back({m_job.m_strRightFolder.str(), &m_engine->m_errRightRoot});
    const std::vector<Section> sections = ReadSections(log);
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_EQ(sections[0].title, Text(IDS_REPORT_SKIPPED_FOLDERS));
    ASSERT_EQ(sections[0].rows.size(), expected.size());
    for (size_t n = 0; n < expected.size(); ++n) {
        const Row& row = sections[0].rows[n];
        ASSERT_EQ(row.size(), 2u);
        EXPECT_EQ(row[0].cls, n % 2 == 0 ? L"AltData" : L"Data");
        EXPECT_EQ(row[0].text, expected[n].first);
        if (c.leftInsideRight) {
            // Both folders, with the reason the wizard gives for such a pair.
            EXPECT_EQ(row[1].text, Red(Text(IDS_ERR_FOLDERS_NESTED)));
            continue;
        }
        const DWORD error = expected[n].second->m_dwError;
        EXPECT_TRUE(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) << error;
        EXPECT_EQ(row[1].text, Red(GetSystemErrorText(error)));
    }
}

INSTANTIATE_TEST_SUITE_P(Roots, RunLogRootFailure,
                         ::testing::Values(RootFailureCase{"Left", true, false}, RootFailureCase{"Right", false, true},
                                           RootFailureCase{"Both", true, true},
                                           RootFailureCase{"LeftInsideRight", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunLogTest, FoldersTheScanCouldNotEnterAreListedWithTheirRecordedPaths)
{
    MakeTree(m_left, {File(L"a.txt", 1, kOld)});
    Compare();
    // The extended prefix and the search pattern at the end must reach the log unchanged. Neither
    // folder exists; the entries are added by hand below, after Compare(), because that begins
    // with a reset of the engine.
    const std::wstring first = L"\\\\?\\" + m_left + L"\\Private\\*";
    const std::wstring second = L"\\\\?\\" + m_right + L"\\Gone\\*";
    m_engine->AddSkippedFolder(ERROR_ACCESS_DENIED, first);
    m_engine->AddSkippedFolder(ERROR_PATH_NOT_FOUND, second);
    m_engine->Synchronize();
    const std::vector<Section> sections = ReadSections(WriteLog());
    // The skipped folders come as one extra section in front, so each kind is found one position
    // later than in the other tests: 1 + 12 = 13.
    ASSERT_EQ(sections.size(), 1u + std::size(kKinds));
    EXPECT_EQ(sections[0].title, Text(IDS_REPORT_SKIPPED_FOLDERS));
    ASSERT_EQ(sections[0].rows.size(), 2u);
    EXPECT_EQ(sections[0].rows[0][0].cls, L"AltData");
    EXPECT_EQ(sections[0].rows[0][0].text, first);
    EXPECT_EQ(sections[0].rows[0][1].text, Red(GetSystemErrorText(ERROR_ACCESS_DENIED)));
    EXPECT_EQ(sections[0].rows[1][0].cls, L"Data");
    EXPECT_EQ(sections[0].rows[1][0].text, second);
    EXPECT_EQ(sections[0].rows[1][1].text, Red(GetSystemErrorText(ERROR_PATH_NOT_FOUND)));
    // The kinds follow the skipped folders.
    EXPECT_EQ(sections[1].title, KindTitle(IDS_LB_J_I_COPIED_TO_LEFT, 0));
}

// ---- names that are markup

// Windows refuses <, >, " and | in names, yet a tree may hold them (a share, a disk another
// system wrote). Under Wine such entries are made, and removed, on the host's side, through
// its shell; the scan then finds them as they are spelt.
std::string ShellQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs a shell script on the host, its file and its finishing mark kept in 'folder'. Wine tells
// no host program's exit code: the script's last step leaves the mark, which is awaited.
bool RunScriptOnHost(std::string script, const std::wstring& folder)
{
    const std::wstring scriptPath = folder + L"\\host-script.sh";
    const std::wstring donePath = folder + L"\\host-script.done";
    script = "set -e\n" + script + "printf x > " + ShellQuoted(testsupport::HostPath(folder) + "/host-script.done") + "\n";
    if (testsupport::HostPath(folder).empty() || !testsupport::WriteFileBytes(scriptPath, script))
        return false;
    const bool finished = testsupport::RunOnHost("/bin/sh", {testsupport::HostPath(scriptPath)}, [&] { return PathExists(donePath); });
    DeleteFileW(donePath.c_str());
    DeleteFileW(scriptPath.c_str());
    return finished;
}

// Makes the entries below root; folders end in "\".
bool MakeHostEntries(const std::wstring& root, const std::vector<std::wstring>& entries)
{
    std::string script;
    for (std::wstring entry : entries) {
        const bool folder = !entry.empty() && entry.back() == L'\\';
        if (folder)
            entry.pop_back();
        for (wchar_t& c : entry)
            if (c == L'\\')
                c = L'/';
        std::string name(entry.size() * 4 + 1, '\0');
        name.resize(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, entry.c_str(), static_cast<int>(entry.size()),
                                                            name.data(), static_cast<int>(name.size()), nullptr, nullptr)));
        const std::string path = ShellQuoted(testsupport::HostPath(root) + "/" + name);
        script += folder ? "mkdir -p " + path + "\n" : "printf x > " + path + "\n";
    }
    return RunScriptOnHost(script, root);
}

// Removes what lies below root, whatever its names.
bool RemoveHostEntries(const std::wstring& root)
{
    const std::string host = testsupport::HostPath(root);
    return !host.empty() && RunScriptOnHost("find " + ShellQuoted(host) + " -mindepth 1 -delete\n", root);
}

std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Every path cell of the log's sections, decoded: the skipped folders' first cells, and the
// cells between the time and the outcome of the kinds' rows.
std::vector<std::wstring> PathCells(const std::wstring& log)
{
    std::vector<std::wstring> cells;
    for (const Section& section : ReadSections(log))
        for (const Row& row : section.rows) {
            if (row.size() == 2)
                cells.push_back(row[0].text);
            for (size_t i = 1; i + 1 < row.size(); ++i)
                cells.push_back(row[i].text);
        }
    std::sort(cells.begin(), cells.end());
    return cells;
}

struct HostileNameCase {
    const char* name;
    const wchar_t* text;
    friend void PrintTo(const HostileNameCase& c, std::ostream* os) { *os << c.name; }
};

class RunLogNames : public RunLogTest, public ::testing::WithParamInterface<HostileNameCase> {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(RemoveHostEntries(m_root));
        RunLogTest::TearDown();
    }
};

// A run over a tree whose files and folders carry the name, in a job that carries it in its
// name, its folders (where Windows takes it) and its masks, with a folder the scan could not
// enter. The log must hold no markup from the name: its tags are those of the same run with a
// tame name in its place, and each name, path and mask reads as written.
TEST_P(RunLogNames, EveryNameReadsAsWrittenAndAddsNoMarkup)
{
    const std::wstring name = GetParam().text;
    const std::wstring tame = L"Tame0";
    const bool windowsName = name.find_first_of(L"<>:\"/\\|?*") == std::wstring::npos;
    const std::wstring inJob = windowsName ? name : L"R&D";
    m_left = m_root + L"\\Left " + inJob;
    m_right = m_root + L"\\Right " + inJob;
    CreateDirectoryW(m_left.c_str(), nullptr);
    CreateDirectoryW(m_right.c_str(), nullptr);
    m_job.m_strName = (L"Job " + inJob).c_str();
    m_job.m_strLeftFolder = m_left.c_str();
    m_job.m_strRightFolder = m_right.c_str();
    m_job.m_strExcludeFiles = (name + L"*.bak").c_str();
    m_job.m_strExcludeFolders = (name + L".skip").c_str();
    m_job.m_strIncludeFiles = (L"*;" + name).c_str();
    ASSERT_TRUE(MakeHostEntries(m_left, {name + L".txt", name + L"\\", name + L"\\in " + name + L".txt"}));
    ASSERT_TRUE(MakeHostEntries(m_right, {L"r " + name + L".txt"}));
    Compare();
    const std::wstring skipped = L"\\\\?\\" + m_left + L"\\sub" + name + L"\\*";
    m_engine->AddSkippedFolder(ERROR_ACCESS_DENIED, skipped);
    m_engine->Synchronize();
    ASSERT_EQ(m_engine->WriteReport().m_nMessageId, 0);
    const std::wstring log = Utf16(ReadFileBytes(m_engine->GetLogFilePath()));
    ASSERT_FALSE(log.empty());

    // The same run with every name made tame.
    CSettings& job = m_engine->m_job;
    for (CString* text : {&job.m_strName, &job.m_strLeftFolder, &job.m_strRightFolder, &job.m_strExcludeFiles,
                          &job.m_strExcludeFolders, &job.m_strIncludeFiles})
        *text = Replaced(text->str(), name, tame).c_str();
    for (const auto& row : m_engine->m_arrRows)
        for (CCompareSide* side : {&row->m_left, &row->m_right})
            side->m_strPath = Replaced(side->m_strPath.str(), name, tame).c_str();
    // Folders that Windows cannot open by such a name are skipped by the scan itself.
    std::vector<std::pair<DWORD, std::wstring>> skippedFolders;
    for (const CSyncLogEntry& entry : m_engine->m_arrSkipped)
        skippedFolders.push_back({entry.m_dwError, Replaced(entry.m_pszPath, name, tame)});
    m_engine->m_arrSkipped.clear();
    for (const auto& [error, path] : skippedFolders)
        m_engine->AddSkippedFolder(error, path);
    ASSERT_EQ(m_engine->WriteReport().m_nMessageId, 0);
    const std::wstring tameLog = Utf16(ReadFileBytes(m_engine->GetLogFilePath()));
    ASSERT_FALSE(tameLog.empty());
    ASSERT_NE(tameLog, log);

    EXPECT_EQ(HtmlTags(log), HtmlTags(tameLog));

    for (const wchar_t* placeholder : {L"|JOB_NAME|", L"|LEFT_FOLDER|", L"|RIGHT_FOLDER|", L"|INCLUDE_FILES|",
                                       L"|EXCLUDE_FILES|", L"|EXCLUDE_FOLDERS|"})
        EXPECT_EQ(HtmlDecoded(HeadValue(log, placeholder)), Replaced(HtmlDecoded(HeadValue(tameLog, placeholder)), tame, name))
            << testing::PrintToString(std::wstring(placeholder));
    EXPECT_EQ(HtmlDecoded(HeadValue(log, L"|JOB_NAME|")), L"Job " + inJob);

    std::vector<std::wstring> expected;
    for (const std::wstring& cell : PathCells(tameLog))
        expected.push_back(Replaced(cell, tame, name));
    std::sort(expected.begin(), expected.end());
    const std::vector<std::wstring> cells = PathCells(log);
    EXPECT_EQ(cells, expected);
    // The names reached the log: the file at the top of the left tree and the skipped folder.
    EXPECT_NE(std::find(cells.begin(), cells.end(), m_left + L"\\" + name + L".txt"), cells.end());
    EXPECT_NE(std::find(cells.begin(), cells.end(), skipped), cells.end());
}

INSTANTIATE_TEST_SUITE_P(
    Names, RunLogNames,
    ::testing::Values(HostileNameCase{"ImageTag", L"<img src=x onerror=alert(1)>"},
                      HostileNameCase{"BoldTag", L"sub<b>x"},
                      HostileNameCase{"EscapedAmpersand", L"a&amp;b"},
                      HostileNameCase{"Ampersand", L"Tom & Jerry"},
                      HostileNameCase{"Quotes", L"say \"hi\""},
                      HostileNameCase{"Apostrophe", L"it's"},
                      HostileNameCase{"Comment", L"<!-- a"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the sections as the writer has always written them

// Rows of a run, one per operation, made by hand so that nothing on the disk takes part: a
// success and a failure of every kind that a synchronisation carries out, both sides' roots
// with markup in them, and two folders the scan could not enter.
struct RecordedRow {
    const wchar_t* left;   // the left side's path; null: not on the left
    const wchar_t* right;  // the right side's
    bool folder;
    int kind;
    bool onLeft;             // the entry is the left side's
    const wchar_t* failure;  // the entry's message for a failed operation; null for a success
    bool later;              // the entry was made at the second time of the run
};

const RecordedRow kRecordedRows[] = {
    {nullptr, L"\\Music", true, LOG_FOLDER_CREATED_LEFT, true, nullptr, false},
    {nullptr, L"\\Music\\Live", true, LOG_FOLDER_CREATED_LEFT, true, L"Access is denied. <left>", false},
    {L"\\Album", nullptr, true, LOG_FOLDER_CREATED_RIGHT, false, nullptr, false},
    {L"\\Album & Co", nullptr, true, LOG_FOLDER_CREATED_RIGHT, false, L"The disk is full.", true},
    {L"\\a.txt", nullptr, false, LOG_COPIED_TO_RIGHT, false, nullptr, false},
    {nullptr, L"\\b.txt", false, LOG_COPIED_TO_LEFT, true, nullptr, false},
    {nullptr, L"\\blocked.txt", false, LOG_COPIED_TO_LEFT, true, L"The file exists.", true},
    {L"\\c <1>.txt", nullptr, false, LOG_COPIED_TO_RIGHT, false, L"The file \"c\" exists.", false},
    {L"\\d.txt", L"\\D.TXT", false, LOG_OVERWRITTEN_RIGHT, false, nullptr, true},
    {L"\\e.txt", L"\\e.txt", false, LOG_OVERWRITTEN_RIGHT, false, L"Sharing violation.", false},
    {L"\\f.txt", L"\\f.txt", false, LOG_OVERWRITTEN_LEFT, true, nullptr, false},
    {L"\\g.txt", L"\\g.txt", false, LOG_OVERWRITTEN_LEFT, true, L"Access is denied.", false},
    {L"\\h.txt", nullptr, false, LOG_LEFT_FILE_DELETED, true, nullptr, false},
    {L"\\i.txt", nullptr, false, LOG_LEFT_FILE_DELETED, true, L"In use & locked.", true},
    {nullptr, L"\\j.txt", false, LOG_RIGHT_FILE_DELETED, false, nullptr, false},
    {nullptr, L"\\k.txt", false, LOG_RIGHT_FILE_DELETED, false, L"Access is denied.", false},
    {nullptr, L"\\Old", true, LOG_RIGHT_FOLDER_REMOVED, false, nullptr, false},
    {nullptr, L"\\Old\\Kept", true, LOG_RIGHT_FOLDER_REMOVED, false, L"The directory is not empty.", false},
    {L"\\Gone", nullptr, true, LOG_LEFT_FOLDER_REMOVED, true, nullptr, true},
    {L"\\Gone\\Held", nullptr, true, LOG_LEFT_FOLDER_REMOVED, true, L"The directory is not empty.", false},
};

const DWORD kRecordedSkipErrors[] = {ERROR_ACCESS_DENIED, ERROR_PATH_NOT_FOUND};

// The run log's sections, byte for byte, with marks where the machine gives the text: the two
// times of the run in the user's locale ({time 1}, {time 2}) and the system's texts of the
// skipped folders' errors ({error N}).
const wchar_t kRecordedSections[] =
#include "tests/reports/RunLogRecord.inc"
    ;

TEST_F(RunLogTest, TheSectionsOfARunOfEveryKindReadByteForByteAsRecorded)
{
    m_job.m_strLeftFolder = L"C:\\Sync & Co\\Left";
    m_job.m_strRightFolder = L"\\\\server\\<share>\\Right";
    m_engine->Reset();
    m_engine->Prepare(m_job);
    const COleDateTime first(kClock);
    const COleDateTime second = first + COleDateTimeSpan(0, 0, 1, 7);
    for (const RecordedRow& r : kRecordedRows) {
        auto row = std::make_unique<CCompareRow>();
        row->m_bFolder = r.folder;
        row->m_left.m_strPath = r.left ? r.left : L"";
        row->m_right.m_strPath = r.right ? r.right : L"";
        auto entry = std::make_unique<CSyncLogEntry>(r.failure != nullptr, r.kind, r.failure ? 5 : 0, nullptr, r.failure);
        entry->m_dtTime = r.later ? second : first;
        (r.onLeft ? row->m_left : row->m_right).m_pLog = std::move(entry);
        m_engine->AddRow(std::move(row));
    }
    // The titles count the successes: one of each kind.
    for (int32_t* counter : {&m_engine->m_nCopiedToLeft, &m_engine->m_nCopiedToRight, &m_engine->m_nOverwrittenLeft,
                             &m_engine->m_nOverwrittenRight, &m_engine->m_nDeletedLeftFiles,
                             &m_engine->m_nDeletedRightFiles, &m_engine->m_nCreatedFoldersLeft,
                             &m_engine->m_nCreatedFoldersRight, &m_engine->m_nRemovedFoldersLeft,
                             &m_engine->m_nRemovedFoldersRight})
        *counter = 1;
    m_engine->m_nFailedFileOps = 6;
    m_engine->m_nFailedFolderOps = 4;
    m_engine->AddSkippedFolder(kRecordedSkipErrors[0], L"\\\\?\\C:\\Sync & Co\\Left\\Private\\*");
    m_engine->AddSkippedFolder(kRecordedSkipErrors[1], L"\\\\?\\UNC\\server\\<share>\\Right\\Gone\\*");
    m_engine->m_nSkippedFolders = 2;
    m_engine->m_dtSyncStart = first;
    m_engine->m_dtSyncEnd = second;
    m_engine->m_job.m_nStatus = lrsSynchronizedUnattendedWithFailures;

    std::wstring sections = AfterHead(WriteLog());
    sections = Replaced(sections, HtmlText(first.Format(0, LANG_USER_DEFAULT)).str(), L"{time 1}");
    sections = Replaced(sections, HtmlText(second.Format(0, LANG_USER_DEFAULT)).str(), L"{time 2}");
    for (const DWORD error : kRecordedSkipErrors)
        sections = Replaced(sections, HtmlText(GetSystemErrorText(error)).str(), L"{error " + std::to_wstring(error) + L"}");
    EXPECT_EQ(sections, kRecordedSections);
}

// A first copy of a large tree: its section is longer than the writer holds at once, and every
// row still stands in order, Data and AltData in turn.
TEST_F(RunLogTest, ASectionOfThousandsOfRowsListsEachInOrder)
{
    m_engine->Reset();
    m_engine->Prepare(m_job);
    std::vector<ExpectedRow> expected;
    for (int i = 0; i < 3000; ++i) {
        const std::wstring path = L"\\Folder " + std::to_wstring(i / 100) + L"\\File " + std::to_wstring(i) + L".dat";
        const bool failed = i % 7 == 3;
        auto row = std::make_unique<CCompareRow>();
        row->m_left.m_strPath = path.c_str();
        row->m_right.m_pLog = std::make_unique<CSyncLogEntry>(failed, LOG_COPIED_TO_RIGHT,
                                                              failed ? ERROR_DISK_FULL : 0, nullptr, nullptr);
        m_engine->AddRow(std::move(row));
        m_engine->m_nCopiedToRight += failed ? 0 : 1;
        expected.push_back({{L(path), R(path)}, failed ? static_cast<DWORD>(ERROR_DISK_FULL) : 0});
    }
    const std::vector<Section> sections = ReadSections(WriteLog());
    ASSERT_EQ(sections.size(), std::size(kKinds));
    EXPECT_EQ(sections[1].title, KindTitle(IDS_LB_J_I_COPIED_TO_RIGHT, m_engine->m_nCopiedToRight));
    ExpectRows(sections[1], expected);
    ExpectNothingRow(sections[2]);
}

// ---- the head's values

struct HeadCase {
    const char* name;
    // Changes the prepared engine or its job before the log is written. The function in expected
    // is then given that same job, so it can build its text from the changed values.
    std::function<void(CSettings&, CSyncEngine&)> set;
    const wchar_t* placeholder;
    std::function<std::wstring(const CSettings&)> expected;
};

class RunLogHead : public RunLogTest, public ::testing::WithParamInterface<HeadCase> {};

TEST_P(RunLogHead, ShowsTheJobAndTheRun)
{
    const HeadCase& c = GetParam();
    // Prepare() has to come before set, which edits the job held by the engine. There is no
    // compare and no synchronisation, so the status and times set by a case are what the log is
    // written from.
    m_engine->Prepare(m_job);
    c.set(m_engine->m_job, *m_engine);
    const std::wstring log = WriteLog();
    EXPECT_EQ(HeadValue(log, c.placeholder), c.expected(m_engine->m_job));
}

// These helpers build the functions for the cases. They capture by value because the functions are
// called long after the helper has returned, and the resource text is loaded when the test asks
// for it, not while the list of cases is built.
auto Fixed(std::wstring text) { return [text](const CSettings&) { return text; }; }
auto ById(UINT id) { return [id](const CSettings&) { return Text(id); }; }
auto RedById(UINT id) { return [id](const CSettings&) { return Red(Text(id)); }; }
auto Status(int status) { return [status](CSettings& job, CSyncEngine&) { job.m_nStatus = status; }; }
void Nothing(CSettings&, CSyncEngine&) {}

INSTANTIATE_TEST_SUITE_P(
    Values, RunLogHead,
    ::testing::Values(
        HeadCase{"ProductAndVersion", Nothing, L"|PRODUCT_NAME|",
                 [](const CSettings&) { return (LoadProductString(false) + L" " + FormatFileVersion(L"%d.%d")).str(); }},
        HeadCase{"JobName", Nothing, L"|JOB_NAME|", [](const CSettings& j) { return j.m_strName.str(); }},
        HeadCase{"RightFolderAsStored", Nothing, L"|RIGHT_FOLDER|", [](const CSettings& j) { return j.m_strRightFolder.str(); }},
        HeadCase{"NeverEdited", Nothing, L"|MODIFY_DATE|", ById(IDS_NOT_SET)},
        HeadCase{"Edited", [](CSettings& j, CSyncEngine&) { j.m_dtModified = COleDateTime(2023, 3, 4, 5, 6, 7); },
                 L"|MODIFY_DATE|", [](const CSettings& j) { return j.GetModifiedText(L"").str(); }},
        HeadCase{"Created", [](CSettings& j, CSyncEngine&) { j.m_dtCreated = COleDateTime(2022, 3, 4, 0, 0, 0); },
                 L"|CREATE_DATE|", [](const CSettings& j) { return j.GetCreatedText().str(); }},
        HeadCase{"MethodKind", [](CSettings& j, CSyncEngine&) { j.m_nMethod = smLeftToRightMirror; }, L"|SYNC_METHOD|",
                 ById(IDS_METHOD_KIND_LEFT_TO_RIGHT)},
        HeadCase{"MethodDetailMarked", [](CSettings& j, CSyncEngine&) { j.m_nMethod = smLeftToRightMirror; },
                 L"|SYNC_OPTION1|", [](const CSettings&) { return L"*" + Text(IDS_METHOD_MIRROR_RIGHT); }},
        HeadCase{"MethodWithoutDetail", [](CSettings& j, CSyncEngine&) { j.m_nMethod = smLeftToRightUpdate; },
                 L"|SYNC_OPTION1|", Fixed(L"")},
        HeadCase{"SubFoldersYes", Nothing, L"|INCLUDE_SUBDIRECTORY|", ById(IDS_YES)},
        HeadCase{"SubFoldersNo", [](CSettings& j, CSyncEngine&) { j.m_bSubFolders = false; }, L"|INCLUDE_SUBDIRECTORY|", ById(IDS_NO)},
        HeadCase{"RecycleBinYes", [](CSettings& j, CSyncEngine&) { j.m_bRecycleBin = true; }, L"|RECYCLE_BIN|", ById(IDS_YES)},
        HeadCase{"RecycleBinNo", [](CSettings& j, CSyncEngine&) { j.m_bRecycleBin = false; }, L"|RECYCLE_BIN|", ById(IDS_NO)},
        HeadCase{"StatusRootFailedInRed", Status(lrsRootFolderFailed), L"|JOB_STATUS|", RedById(IDS_RUN_STATUS_ROOT_NOT_LISTED)},
        HeadCase{"StatusSynchronised", Status(lrsSynchronized), L"|JOB_STATUS|", ById(IDS_RUN_STATUS_SYNCHRONISED)},
        HeadCase{"StatusStopped", Status(lrsStoppedByUser), L"|JOB_STATUS|", ById(IDS_RUN_STATUS_STOPPED)},
        HeadCase{"StatusFailuresInRed", Status(lrsSynchronizedWithFailures), L"|JOB_STATUS|", RedById(IDS_RUN_STATUS_FAILURES)},
        HeadCase{"StatusUnattended", Status(lrsSynchronizedUnattended), L"|JOB_STATUS|", ById(IDS_RUN_STATUS_UNATTENDED)},
        HeadCase{"StatusUnattendedFailuresInRed", Status(lrsSynchronizedUnattendedWithFailures), L"|JOB_STATUS|",
                 RedById(IDS_RUN_STATUS_UNATTENDED_FAILURES)},
        HeadCase{"ElapsedToTheNearestSecond",
                 [](CSettings&, CSyncEngine& e) {
                     e.m_dtSyncStart = COleDateTime(kClock);
                     // From 07:08:09 on the 6th to 09:11:13 on the 7th it is 1 day, 2 hours, 3
                     // minutes and 4 seconds. m_dt counts in days, so 0.6 / 86400 adds 0.6
                     // seconds; 4.6 seconds are shown as 5, where cutting off would give 4.
                     e.m_dtSyncEnd = COleDateTime(2024, 5, 7, 9, 11, 13).m_dt + 0.6 / 86400.0;
                 },
                 L"|ELAPSED_TIME|",
                 [](const CSettings&) { return COleDateTimeSpan(1, 2, 3, 5).Format(LoadResString(IDS_ELAPSED_TIME_FORMAT)).str(); }},
        HeadCase{"FinishedAt",
                 [](CSettings&, CSyncEngine& e) {
                     e.m_dtSyncStart = COleDateTime(kClock);
                     e.m_dtSyncEnd = COleDateTime(2024, 5, 6, 7, 8, 18);
                 },
                 L"|FINISHED_AT|",
                 [](const CSettings&) { return COleDateTime(2024, 5, 6, 7, 8, 18).Format(0, LANG_USER_DEFAULT).str(); }},
        HeadCase{"EmptyIncludeFilesKeepEverything", Nothing, L"|INCLUDE_FILES|", Fixed(L"*.*")},
        HeadCase{"EmptyIncludeFoldersKeepEverything", Nothing, L"|INCLUDE_FOLDERS|", Fixed(L"*.*")},
        HeadCase{"IncludeFiles", [](CSettings& j, CSyncEngine&) { j.m_strIncludeFiles = L"*.doc;*.xls"; }, L"|INCLUDE_FILES|",
                 Fixed(L"*.doc;*.xls")},
        HeadCase{"EmptyExcludeFiles", Nothing, L"|EXCLUDE_FILES|", ById(IDS_NOT_SET)},
        HeadCase{"EmptyExcludeFolders", Nothing, L"|EXCLUDE_FOLDERS|", ById(IDS_NOT_SET)},
        HeadCase{"ExcludeFolders", [](CSettings& j, CSyncEngine&) { j.m_strExcludeFolders = L"Temp"; }, L"|EXCLUDE_FOLDERS|",
                 Fixed(L"Temp")},
        HeadCase{"NoDateFilter", Nothing, L"|FILE_DATE|", ById(IDS_NOT_SET)},
        HeadCase{"NoSizeFilter", Nothing, L"|FILE_SIZE|", ById(IDS_NOT_SET)},
        HeadCase{"DateFilter",
                 [](CSettings& j, CSyncEngine&) {
                     j.m_bDateFilter = true;
                     j.m_nDateMode = fmGreaterThan;
                     // The expected text comes from the job's own GetDateFilterText(), so this
                     // case checks that the head carries that text, not how it is worded.
                     j.m_dtDate1 = COleDateTime(2023, 2, 3, 0, 0, 0);
                 },
                 L"|FILE_DATE|", [](const CSettings& j) { return j.GetDateFilterText().str(); }},
        HeadCase{"SizeFilterAlone",
                 [](CSettings& j, CSyncEngine&) {
                     // The date filter stays off here, so the size has to appear without it.
                     j.m_bSizeFilter = true;
                     j.m_nSizeMode = fmLessThan;
                     j.m_strSize1 = L"200";
                     j.m_nSizeUnit1 = suMB;
                 },
                 L"|FILE_SIZE|", [](const CSettings& j) { return j.GetSizeFilterText().str(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what is on disk when writing fails

// A copy of the resource library in which one template cannot be found, made current for the
// scope. In the copy's resource directory the template's id becomes the next one up, which
// keeps the ids in order (the system finds them by a binary search); a template of that next
// id may then be shadowed, but the log ends before it would be needed.
bool HideTemplate(std::string& image, UINT id)
{
    // The headers are read and changed in place inside the string, so its bytes must not move
    // while the pointers below are in use.
    auto at = [&](size_t offset) { return image.data() + offset; };
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(at(0));
    // The headers are read in their 64-bit layout, so the library must be a 64-bit image.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(at(dos->e_lfanew));
    const DWORD rootRva = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_RESOURCE].VirtualAddress;
    const auto* section = IMAGE_FIRST_SECTION(nt);
    // 0 means not found; it cannot be a real result, since the file begins with the DOS header.
    size_t root = 0;
    // The header gives the directory's address in a loaded image, but these are the bytes of the
    // file. The section containing the address translates it: with a section at 0x2000 stored from
    // 0x600 on, address 0x2010 becomes offset 0x610.
    for (WORD i = 0; i < nt->FileHeader.NumberOfSections; ++i, ++section)
        if (rootRva >= section->VirtualAddress && rootRva < section->VirtualAddress + section->Misc.VirtualSize)
            root = rootRva - section->VirtualAddress + section->PointerToRawData;
    if (root == 0)
        return false;
    // The entries stand directly behind the directory's header, those with names before those with
    // ids, so the count is the sum of both.
    auto entries = [&](size_t directory, DWORD& count) {
        const auto* dir = reinterpret_cast<const IMAGE_RESOURCE_DIRECTORY*>(at(directory));
        count = dir->NumberOfNamedEntries + dir->NumberOfIdEntries;
        return reinterpret_cast<IMAGE_RESOURCE_DIRECTORY_ENTRY*>(at(directory + sizeof(IMAGE_RESOURCE_DIRECTORY)));
    };
    DWORD types = 0;
    IMAGE_RESOURCE_DIRECTORY_ENTRY* type = entries(root, types);
    for (DWORD t = 0; t < types; ++t) {
        if (type[t].NameIsString || type[t].Id != 23 || !type[t].DataIsDirectory)
            continue;
        // The offsets stored in the entries count from the root of the resource directory, not
        // from the directory that holds them.
        DWORD count = 0;
        IMAGE_RESOURCE_DIRECTORY_ENTRY* names = entries(root + type[t].OffsetToDirectory, count);
        for (DWORD n = 0; n < count; ++n) {
            if (names[n].NameIsString || names[n].Id != id)
                continue;
            names[n].Id = static_cast<WORD>(id + 1);
            return true;
        }
    }
    // No entry matched and nothing was changed; the constructor below turns this into a test
    // failure.
    return false;
}

// The destructor puts the former library back, so the change reaches no further than the block in
// which the object lives.
class LibraryWithoutTemplate {
public:
    LibraryWithoutTemplate(const std::wstring& folder, UINT id) : m_path(folder + L"\\resWithout" + std::to_wstring(id) + L".dll")
    {
        // The change is made in memory and written to a new file in the scratch folder; the built
        // library stays as it is.
        std::string image = ReadFileBytes(testsupport::OutFolder() + L"\\resEn.dll");
        EXPECT_TRUE(HideTemplate(image, id));
        HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file, image.data(), static_cast<DWORD>(image.size()), &written, nullptr));
        CloseHandle(file);
        // As a data file the library serves for its resources, and none of its code is run.
        m_module = LoadLibraryExW(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        EXPECT_NE(m_module, nullptr);
        // The former handle is saved even when loading failed, so the destructor can restore it in
        // either case.
        m_previous = GetVastrelApp()->m_hResDll;
        if (m_module != nullptr)
            GetVastrelApp()->m_hResDll = m_module;
    }
    ~LibraryWithoutTemplate()
    {
        // The application gets its old library back before this one is freed, so it never holds
        // the handle of a freed module.
        GetVastrelApp()->m_hResDll = m_previous;
        if (m_module != nullptr)
            FreeLibrary(m_module);
    }

private:
    std::wstring m_path;
    HMODULE m_module = nullptr;
    HMODULE m_previous = nullptr;
};

struct MissingTemplateCase {
    const char* name;
    UINT id;
    // The name by which the error message must call the template.
    const wchar_t* displayName;
    size_t sectionsWritten;  // -1: no file at all
};

class RunLogMissingTemplate : public RunLogTest, public ::testing::WithParamInterface<MissingTemplateCase> {};

TEST_P(RunLogMissingTemplate, EndsTheLogWhereTheTemplateWasNeeded)
{
    const MissingTemplateCase& c = GetParam();
    MakeTree(m_left, {File(L"a.txt", 1, kOld)});
    Compare();
    // The entry gives the log a skipped-folders section, so the template for it is really needed
    // and the numbers of written sections in the cases include it.
    m_engine->AddSkippedFolder(ERROR_ACCESS_DENIED, L"\\\\?\\" + m_left + L"\\Private\\*");
    m_engine->Synchronize();

    CErrorInfo result;
    {
        // The block ends before the log is examined: HeadValue() loads the head template itself
        // and would not find it in the library of the "Head" case.
        LibraryWithoutTemplate library(m_root, c.id);
        result = m_engine->WriteReport();
    }
    EXPECT_EQ(result.m_nMessageId, 2006);
    EXPECT_NE(result.m_dwError, 0u);
    EXPECT_NE(std::wstring(result.m_szMessage).find(c.displayName), std::wstring::npos)
        << testing::PrintToString(std::wstring(result.m_szMessage));

    if (c.sectionsWritten == static_cast<size_t>(-1)) {
        // Without the head template not even the log's folder is made, so the template is needed
        // before anything is created on disk.
        EXPECT_FALSE(PathExists(LogFolder()));
        return;
    }
    const std::wstring log = Utf16(ReadFileBytes(LogPath()));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], L'\xFEFF');
    // The log breaks off where the template was missing: the sections before it are complete, the
    // closing tags are absent.
    EXPECT_EQ(log.find(L"</BODY>"), std::wstring::npos);
    EXPECT_EQ(ReadSections(log).size(), c.sectionsWritten);
    EXPECT_EQ(HeadValue(log, L"|JOB_NAME|"), m_job.m_strName.str());
}

// The numbers follow from the order of writing. The skipped folders come first, so a missing
// template for source and target leaves 1 section. The one for single paths is first needed for
// the deleted left files, after the skipped folders and six kinds with two paths: 1 + 6 = 7.
INSTANTIATE_TEST_SUITE_P(
    Templates, RunLogMissingTemplate,
    ::testing::Values(MissingTemplateCase{"Head", IDR_HTML_REPORT, L"Report Template", static_cast<size_t>(-1)},
                      MissingTemplateCase{"SkippedFolders", IDR_HTML_SKIPPED_FOLDERS, L"Skipped Folders Report Template", 0},
                      MissingTemplateCase{"SourceAndTarget", IDR_HTML_FILE_SECTION, L"Copied Left Files Report Template", 1},
                      MissingTemplateCase{"OnePath", IDR_HTML_PATH_SECTION, L"Deleted Left Files Report Template", 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunLogTest, ALogThatCannotBeCreatedGives2007AndLeavesNoFile)
{
    Compare();
    m_engine->Synchronize();
    // A plain file where the job's "Logs" folder belongs.
    CreateFolderPath(GetDataFolder() + L"\\" + m_job.m_strName.str());
    // A file with the name of the folder stops the folder from being made, so the log inside it
    // cannot be created either.
    testsupport::WriteFile(LogFolder(), 1, kOld);
    const CErrorInfo result = m_engine->WriteReport();
    // This error differs from the missing template: another message id, no system error code, and
    // the name of the log file in the text.
    EXPECT_EQ(result.m_nMessageId, 2007);
    EXPECT_EQ(result.m_dwError, 0u);
    EXPECT_NE(std::wstring(result.m_szMessage).find(kLogName), std::wstring::npos)
        << testing::PrintToString(std::wstring(result.m_szMessage));
    EXPECT_FALSE(PathExists(LogPath()));
}

}  // namespace

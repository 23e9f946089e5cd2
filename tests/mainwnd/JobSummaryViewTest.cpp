// The job summary view: which lines describe a job, how they are laid out and painted, the
// tiled background, and the redraw on every update of the document.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "classlib/AfxDC.h"
#include "classlib/AfxWnd.h"
#include "common/ResStrings.h"
#include "common/ValueSets.h"
#include "jobs/JobTexts.h"
#include "jobs/Settings.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/JobSummaryView.h"
#include "res/resource.h"

namespace {

using Line = CJobSummaryView::SUMMARY_LINE;
using Drawn = CJobSummaryView::DRAWN_TEXT;

// Both sides of a comparison are turned into std::wstring, which compares by content; two LPCWSTR
// values would be compared by address.
std::wstring Res(UINT id)
{
    return static_cast<LPCWSTR>(LoadResString(id));
}

std::wstring W(const CString& s)
{
    return static_cast<LPCWSTR>(s);
}

// A job with every field set to something that shows, and every optional line present.
CSettings FullJob()
{
    // The starting point of nearly all tests here, which change single fields of it. The method
    // has a detail and the power action is set, so both optional bullets appear. The filters, the
    // masks, the schedules and the edit date keep their defaults, which the "not set" cases rely
    // on.
    CSettings job;
    job.m_strName = L"Photos";
    job.m_strLeftFolder = L"C:\\Users\\Ann\\Pictures";
    job.m_strRightFolder = L"\\\\server\\backup\\Pictures";
    job.m_nStatus = lrsSynchronized;
    job.m_nMethod = smTwoWayNewerWins;
    job.m_bSubFolders = true;
    job.m_bRecycleBin = true;
    job.m_nLogLevel = 0;
    job.m_nPowerAction = paShutDown;
    return job;
}

// The position of the line that a label-and-value line (by its label) or a heading (by its
// text) names; -1 when there is none.
int FindAnchor(const std::vector<Line>& lines, UINT id)
{
    // Anchors are found by their resource text instead of a fixed position, because an optional
    // bullet shifts the lines after it. For a label-and-value line the label is compared and not
    // the value, so a job whose name equals a label cannot be taken for that line.
    const std::wstring text = Res(id);
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        if ((l.nKind == CJobSummaryView::lkLabelValue && W(l.strLabel) == text) ||
            (l.nKind == CJobSummaryView::lkHeading && W(l.strText) == text))
            return static_cast<int>(i);
    }
    return -1;
}

// A white 32-bit picture in a memory device context compatible with the screen.
struct Canvas {
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    DWORD* pBits = nullptr;
    int cx;
    int cy;
    // Wraps hDC for code that takes a CDC. It is attached once the bitmap is selected and detached
    // before the handle is deleted.
    CDC dc;

    Canvas(int width, int height) : cx(width), cy(height)
    {
        HDC hScreen = ::GetDC(nullptr);
        // The screen's device context serves only as the model for the memory one and can be
        // released at once.
        hDC = ::CreateCompatibleDC(hScreen);
        ::ReleaseDC(nullptr, hScreen);
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;  // top row first
        bmi.bmiHeader.biPlanes = 1;
        // At 32 bits a row takes exactly cx DWORDs with no padding, which together with the
        // top-down height lets At() find a pixel at y * cx + x.
        bmi.bmiHeader.biBitCount = 32;
        void* pv = nullptr;
        hBitmap = ::CreateDIBSection(hDC, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
        pBits = static_cast<DWORD*>(pv);
        // The former bitmap is kept because the destructor has to select it back: a bitmap cannot
        // be deleted properly while it is selected into a device context.
        hOld = ::SelectObject(hDC, hBitmap);
        RECT rc{0, 0, cx, cy};
        ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        dc.Attach(hDC);
    }
    ~Canvas()
    {
        // The wrapper gives up the handle first, so it no longer refers to it when DeleteDC
        // destroys it below.
        dc.Detach();
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
    }
    // The pixel as 0x00RRGGBB.
    DWORD At(int x, int y) const
    {
        ::GdiFlush();
        // GDI may batch its drawing, hence the flush before memory is read directly. The mask
        // drops the top byte, which carries no colour and which GDI does not keep at a fixed
        // value.
        return pBits[y * cx + x] & 0xFFFFFF;
    }
    // Whether any pixel of the rows [y0, y1) from column x0 on is not white.
    bool InkFrom(int x0, int y0, int y1) const
    {
        // The bounds are clamped to the canvas, so a caller may pass a negative column or a row
        // past the end. A range that is empty after clamping counts as having no ink, which is why
        // other tests prove that text is painted at all.
        for (int y = std::max(0, y0); y < std::min(cy, y1); ++y)
            for (int x = std::max(0, x0); x < cx; ++x)
                if (At(x, y) != 0xFFFFFF)
                    return true;
        return false;
    }
};

// The tests work out their expected heights from the screen's resolution instead of fixed pixels.
// At 96 dots per inch a 10-point line is 96 * 10 / 72 = 13 pixels and the 14-point title 18, both
// rounded down by the integer division.
int LogPixelsY()
{
    HDC hScreen = ::GetDC(nullptr);
    const int n = ::GetDeviceCaps(hScreen, LOGPIXELSY);
    ::ReleaseDC(nullptr, hScreen);
    return n;
}

bool IsWrapped(const Drawn& d)
{
    return d.nFormat == (DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX);
}

}  // namespace

// ---- the lines that describe a job ----------------------------------------------------------

TEST(JobSummaryLines, WithoutAJobOnlyTheNoJobTextIsShownInTheTitleColour)
{
    // A null job is a valid argument and stands for "nothing selected".
    const std::vector<Line> lines = CJobSummaryView::ComposeLines(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].nKind, CJobSummaryView::lkNoJob);
    EXPECT_EQ(W(lines[0].strText), Res(IDS_SUMMARY_NO_JOB));
    EXPECT_FALSE(lines[0].strText.IsEmpty());
    EXPECT_EQ(lines[0].crText, CJobSummaryView::kTitleColour);
}

namespace {
// What the shape test expects of one line: its kind and, where the text is fixed, the string that
// names it. Texts that depend on the job are left to the value cases.
struct ShapeExpect {
    CJobSummaryView::LineKind nKind;
    UINT nId;  // the label of a label-and-value line, the text of a heading, else 0
};

// A method and a power action with the lines they should lead to. These two fields are varied
// because each decides whether one bullet is there.
struct ShapeCase {
    const char* name;
    int nMethod;
    int nPowerAction;
    std::vector<ShapeExpect> expected;
};

using K = CJobSummaryView::LineKind;
const K LV = CJobSummaryView::lkLabelValue;
const K HD = CJobSummaryView::lkHeading;
const K BL = CJobSummaryView::lkBlank;
const K VL = CJobSummaryView::lkValueLine;
const K BU = CJobSummaryView::lkBullet;

// Builds the expected sequence from fixed blocks with the two optional bullets between them. It
// has 24 lines without either bullet and 26 with both, so a bullet left empty instead of omitted
// changes the size and fails.
std::vector<ShapeExpect> Shape(bool bMethodDetail, bool bPower)
{
    std::vector<ShapeExpect> s = {{LV, IDS_SUMMARY_NAME}, {LV, IDS_SUMMARY_LAST_EDIT}, {LV, IDS_SUMMARY_STATUS},
                                  {LV, IDS_SUMMARY_SCHEDULED}, {BL, 0}, {LV, IDS_SUMMARY_METHOD}};
    if (bMethodDetail)
        s.push_back({BU, 0});
    // The first bullet here is the sub-folder line, which is present for every method. The two
    // after the options heading are the recycle bin and the log level.
    s.insert(s.end(), {{BU, 0}, {BL, 0}, {HD, IDS_SUMMARY_LEFT_FOLDER}, {VL, 0}, {HD, IDS_SUMMARY_RIGHT_FOLDER},
                       {VL, 0}, {BL, 0}, {HD, IDS_SUMMARY_OPTIONS}, {BU, 0}, {BU, 0}});
    if (bPower)
        s.push_back({BU, 0});
    // The six bullets are the include masks for files and folders, the exclude masks for files and
    // folders, the date filter and the size filter. They are present even when nothing is set.
    s.insert(s.end(), {{BL, 0}, {HD, IDS_SUMMARY_FILTERS}, {BU, 0}, {BU, 0}, {BU, 0}, {BU, 0}, {BU, 0}, {BU, 0}});
    return s;
}

class JobSummaryShape : public testing::TestWithParam<ShapeCase> {};
}  // namespace

TEST_P(JobSummaryShape, LinesFollowInTheirOrderWithOptionalLinesOnlyWhenTheyHaveText)
{
    const ShapeCase& c = GetParam();
    CSettings job = FullJob();
    job.m_nMethod = c.nMethod;
    job.m_nPowerAction = c.nPowerAction;
    const std::vector<Line> lines = CJobSummaryView::ComposeLines(&job);
    // Has to stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), c.expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        EXPECT_EQ(lines[i].nKind, c.expected[i].nKind);
        const K kind = c.expected[i].nKind;
        // Lines other than label-and-value lines must leave strLabel empty, so the comparison is
        // made for every kind.
        const std::wstring label = kind == LV ? Res(c.expected[i].nId) : std::wstring();
        EXPECT_EQ(W(lines[i].strLabel), label);
        if (kind == HD) {
            EXPECT_EQ(W(lines[i].strText), Res(c.expected[i].nId));
        }
        if (kind == BL) {
            EXPECT_EQ(W(lines[i].strText), L" ");
        }
        // Headings are blue, values and bullets near black (the status aside).
        const bool blue = kind == HD || kind == BL;
        // The colour of a label-and-value line is not checked here because a failed status is red;
        // the value cases check it status by status.
        if (kind != LV) {
            EXPECT_EQ(lines[i].crText, blue ? CJobSummaryView::kLabelColour : CJobSummaryView::kValueColour);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    MethodsAndPowerActions, JobSummaryShape,
    testing::Values(ShapeCase{"TwoWayWithShutDown", smTwoWayNewerWins, paShutDown, Shape(true, true)},
                    ShapeCase{"LeftToRightUpdateWithoutPowerAction", smLeftToRightUpdate, paNone, Shape(false, false)},
                    ShapeCase{"RightToLeftUpdateWithLogOff", smRightToLeftUpdate, paLogOff, Shape(false, true)},
                    ShapeCase{"MirrorWithoutPowerAction", smLeftToRightMirror, paNone, Shape(true, false)},
                    ShapeCase{"UnknownMethodAndPowerAction", 9, 5, Shape(false, false)}),
    [](const testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

namespace {
// Where a line is: the line an id names (see FindAnchor), or the offset-th line after it.
struct ValueCase {
    const char* name;
    // Applied to a fresh FullJob() before the lines are composed, so a case states only what
    // differs from that job.
    std::function<void(CSettings&)> change;
    UINT nAnchorId;
    // Counted in composed lines, not in drawn rows. With the filters heading as anchor, 1 is the
    // include files bullet and 5 the date filter; 0 is the anchor itself.
    int nOffset;
    // The expected text, given the changed job (for the texts made from dates).
    std::function<std::wstring(const CSettings&)> expected;
    COLORREF crExpected;
};

std::function<std::wstring(const CSettings&)> Text(UINT id)
{
    // The string is loaded when the test calls the function, not while the list of cases is being
    // built.
    return [id](const CSettings&) { return Res(id); };
}
std::function<std::wstring(const CSettings&)> Literal(std::wstring s)
{
    // The text is captured by value because the returned function is called long after this one
    // has returned.
    return [s](const CSettings&) { return s; };
}
std::function<std::wstring(const CSettings&)> Joined(UINT id, std::wstring s)
{
    // Filter bullets have no separate label: the caption and the value form one text, so the
    // expectation joins them in the same way.
    return [id, s](const CSettings&) { return Res(id) + s; };
}
std::function<std::wstring(const CSettings&)> JoinedId(UINT id, UINT id2)
{
    return [id, id2](const CSettings&) { return Res(id) + Res(id2); };
}

const COLORREF kValue = CJobSummaryView::kValueColour;
const COLORREF kRed = CJobSummaryView::kFailedColour;

std::function<void(CSettings&)> Status(int n)
{
    // Takes a plain number instead of an enumerator so that cases can also pass values outside the
    // known range, such as status 7 or method 42.
    return [n](CSettings& j) { j.m_nStatus = n; };
}
std::function<void(CSettings&)> Method(int n)
{
    return [n](CSettings& j) { j.m_nMethod = n; };
}
std::function<void(CSettings&)> Power(int n)
{
    return [n](CSettings& j) { j.m_nPowerAction = n; };
}
void Nothing(CSettings&) {}

class JobSummaryValue : public testing::TestWithParam<ValueCase> {};
}  // namespace

TEST_P(JobSummaryValue, ShowsTheJobsTextInItsColour)
{
    const ValueCase& c = GetParam();
    CSettings job = FullJob();
    c.change(job);
    const std::vector<Line> lines = CJobSummaryView::ComposeLines(&job);
    const int anchor = FindAnchor(lines, c.nAnchorId);
    ASSERT_GE(anchor, 0) << "no line named by string " << c.nAnchorId;
    // The cast is sound because the anchor was asserted to be at least 0 and the offsets are not
    // negative. The next check keeps an offset past the last line from being read.
    const size_t at = static_cast<size_t>(anchor + c.nOffset);
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(W(lines[at].strText), c.expected(job));
    EXPECT_EQ(lines[at].crText, c.crExpected);
}

// The resource ids are listed one by one because they do not follow the status throughout: status
// 4 is string 124 but status 5 is 126. A case at offset 1 from the method expects the detail if
// the method has one. Methods 5 and 7 have none, so the sub-folder text 224, at offset 2 for
// FullJob(), moves up to offset 1.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfJob, JobSummaryValue,
    testing::Values(
        ValueCase{"Name", Nothing, IDS_SUMMARY_NAME, 0, Literal(L"Photos"), kValue},
        // Status, in the jobs list's words; the failures in red.
        ValueCase{"NeverRun", Status(0), IDS_SUMMARY_STATUS, 0, Text(120), kValue},
        ValueCase{"RootFolderFailed", Status(1), IDS_SUMMARY_STATUS, 0, Text(121), kRed},
        ValueCase{"Synchronised", Status(2), IDS_SUMMARY_STATUS, 0, Text(122), kValue},
        ValueCase{"Stopped", Status(3), IDS_SUMMARY_STATUS, 0, Text(123), kValue},
        ValueCase{"SynchronisedWithFailures", Status(4), IDS_SUMMARY_STATUS, 0, Text(124), kRed},
        ValueCase{"SynchronisedUnattended", Status(5), IDS_SUMMARY_STATUS, 0, Text(126), kValue},
        ValueCase{"UnattendedWithFailures", Status(6), IDS_SUMMARY_STATUS, 0, Text(127), kRed},
        ValueCase{"UnknownStatus", Status(7), IDS_SUMMARY_STATUS, 0, Text(7), kValue},
        // Last edit: the stand-in while the job was never edited.
        ValueCase{"NeverEdited", Nothing, IDS_SUMMARY_LAST_EDIT, 0, Text(IDS_NOT_SET), kValue},
        ValueCase{"Edited", [](CSettings& j) { j.m_dtModified = COleDateTime(2024, 3, 5, 14, 30, 15); },
                  IDS_SUMMARY_LAST_EDIT, 0,
                  [](const CSettings& j) { return W(GetDateText(j.m_dtModified)); }, kValue},
        // Schedule: whether the job has any task at all, next run or not.
        ValueCase{"NoTasks", Nothing, IDS_SUMMARY_SCHEDULED, 0, Text(IDS_NO), kValue},
        ValueCase{"TaskWithNextRun",
                  [](CSettings& j) {
                      CScheduleInfo task;
                      task.m_strTaskName = L"Photos.job";
                      // The third member of SYSTEMTIME is the day of the week, not the day: this
                      // is January 1st 2030, a Tuesday (2), at 8:00.
                      task.m_stNextRunTime = SYSTEMTIME{2030, 1, 2, 1, 8, 0, 0, 0};
                      j.m_arrSchedules.push_back(task);
                      // The job holds its next run beside the tasks' own times, so both are set to
                      // make a consistent job. The following case has a task without a time and
                      // expects "yes" as well: the list of tasks decides, not the time.
                      j.m_stNextRun = task.m_stNextRunTime;
                  },
                  IDS_SUMMARY_SCHEDULED, 0, Text(IDS_YES), kValue},
        ValueCase{"TaskWithoutNextRun", [](CSettings& j) { j.m_arrSchedules.push_back(CScheduleInfo()); },
                  IDS_SUMMARY_SCHEDULED, 0, Text(IDS_YES), kValue},
        // Method: its kind on the label's line, its detail as the next bullet when it has one.
        ValueCase{"CopyMissingKind", Method(0), IDS_SUMMARY_METHOD, 0, Text(229), kValue},
        ValueCase{"CopyMissingDetail", Method(0), IDS_SUMMARY_METHOD, 1, Text(236), kValue},
        ValueCase{"NewerWinsDetail", Method(1), IDS_SUMMARY_METHOD, 1, Text(232), kValue},
        ValueCase{"OlderWinsDetail", Method(2), IDS_SUMMARY_METHOD, 1, Text(233), kValue},
        ValueCase{"SmallerWinsDetail", Method(3), IDS_SUMMARY_METHOD, 1, Text(235), kValue},
        ValueCase{"LargerWinsDetail", Method(4), IDS_SUMMARY_METHOD, 1, Text(234), kValue},
        ValueCase{"LeftToRightUpdateKind", Method(5), IDS_SUMMARY_METHOD, 0, Text(227), kValue},
        ValueCase{"LeftToRightUpdateHasNoDetail", Method(5), IDS_SUMMARY_METHOD, 1, Text(224), kValue},
        ValueCase{"LeftToRightMirrorDetail", Method(6), IDS_SUMMARY_METHOD, 1, Text(230), kValue},
        ValueCase{"RightToLeftUpdateKind", Method(7), IDS_SUMMARY_METHOD, 0, Text(228), kValue},
        ValueCase{"RightToLeftUpdateHasNoDetail", Method(7), IDS_SUMMARY_METHOD, 1, Text(224), kValue},
        ValueCase{"RightToLeftMirrorDetail", Method(8), IDS_SUMMARY_METHOD, 1, Text(231), kValue},
        ValueCase{"UnknownMethodKindIsEmpty", Method(42), IDS_SUMMARY_METHOD, 0, Literal(L""), kValue},
        ValueCase{"SubFoldersIncluded", Nothing, IDS_SUMMARY_METHOD, 2, Text(224), kValue},
        ValueCase{"SubFoldersExcluded", [](CSettings& j) { j.m_bSubFolders = false; }, IDS_SUMMARY_METHOD, 2,
                  Text(237), kValue},
        // Folders, each below its heading.
        ValueCase{"LeftFolder", Nothing, IDS_SUMMARY_LEFT_FOLDER, 1, Literal(L"C:\\Users\\Ann\\Pictures"), kValue},
        ValueCase{"RightFolder", Nothing, IDS_SUMMARY_RIGHT_FOLDER, 1, Literal(L"\\\\server\\backup\\Pictures"),
                  kValue},
        // Options: recycle bin, log level, power action.
        ValueCase{"RecycleBin", Nothing, IDS_SUMMARY_OPTIONS, 1, Text(246), kValue},
        ValueCase{"DeleteForGood", [](CSettings& j) { j.m_bRecycleBin = false; }, IDS_SUMMARY_OPTIONS, 1, Text(247),
                  kValue},
        ValueCase{"LogEveryOperation", Nothing, IDS_SUMMARY_OPTIONS, 2, Text(248), kValue},
        ValueCase{"LogErrorsOnly", [](CSettings& j) { j.m_nLogLevel = 1; }, IDS_SUMMARY_OPTIONS, 2, Text(281),
                  kValue},
        ValueCase{"UnknownLogLevelStillHasItsBullet", [](CSettings& j) { j.m_nLogLevel = 2; }, IDS_SUMMARY_OPTIONS,
                  2, Literal(L""), kValue},
        ValueCase{"ShutDown", Power(1), IDS_SUMMARY_OPTIONS, 3, Text(283), kValue},
        ValueCase{"StandBy", Power(2), IDS_SUMMARY_OPTIONS, 3, Text(286), kValue},
        ValueCase{"Hibernate", Power(3), IDS_SUMMARY_OPTIONS, 3, Text(284), kValue},
        ValueCase{"LogOff", Power(4), IDS_SUMMARY_OPTIONS, 3, Text(285), kValue},
        ValueCase{"NoPowerActionIsFollowedByTheBlankLine", Power(0), IDS_SUMMARY_OPTIONS, 3, Literal(L" "),
                  CJobSummaryView::kLabelColour},
        // Filters: empty include masks are everything, empty exclude masks and filters that are
        // off are "not set".
        ValueCase{"EmptyIncludeFiles", Nothing, IDS_SUMMARY_FILTERS, 1, Joined(IDS_SUMMARY_INCLUDE_FILES, L"*.*"),
                  kValue},
        ValueCase{"EmptyIncludeFolders", Nothing, IDS_SUMMARY_FILTERS, 2, Joined(IDS_SUMMARY_INCLUDE_FOLDERS, L"*.*"),
                  kValue},
        ValueCase{"EmptyExcludeFiles", Nothing, IDS_SUMMARY_FILTERS, 3, JoinedId(IDS_SUMMARY_EXCLUDE_FILES, IDS_NOT_SET),
                  kValue},
        ValueCase{"EmptyExcludeFolders", Nothing, IDS_SUMMARY_FILTERS, 4,
                  JoinedId(IDS_SUMMARY_EXCLUDE_FOLDERS, IDS_NOT_SET), kValue},
        ValueCase{"DateFilterOff", Nothing, IDS_SUMMARY_FILTERS, 5, JoinedId(IDS_SUMMARY_DATE_FILTER, IDS_NOT_SET),
                  kValue},
        ValueCase{"SizeFilterOff", Nothing, IDS_SUMMARY_FILTERS, 6, JoinedId(IDS_SUMMARY_SIZE_FILTER, IDS_NOT_SET),
                  kValue},
        ValueCase{"IncludeFiles", [](CSettings& j) { j.m_strIncludeFiles = L"*.jpg;*.png"; }, IDS_SUMMARY_FILTERS, 1,
                  Joined(IDS_SUMMARY_INCLUDE_FILES, L"*.jpg;*.png"), kValue},
        ValueCase{"IncludeFolders", [](CSettings& j) { j.m_strIncludeFolders = L"2024*"; }, IDS_SUMMARY_FILTERS, 2,
                  Joined(IDS_SUMMARY_INCLUDE_FOLDERS, L"2024*"), kValue},
        ValueCase{"ExcludeFiles", [](CSettings& j) { j.m_strExcludeFiles = L"*.tmp"; }, IDS_SUMMARY_FILTERS, 3,
                  Joined(IDS_SUMMARY_EXCLUDE_FILES, L"*.tmp"), kValue},
        ValueCase{"ExcludeFolders", [](CSettings& j) { j.m_strExcludeFolders = L"Thumbs"; }, IDS_SUMMARY_FILTERS, 4,
                  Joined(IDS_SUMMARY_EXCLUDE_FOLDERS, L"Thumbs"), kValue},
        ValueCase{"DateFilterBetween",
                  [](CSettings& j) {
                      // A filter shows its description only when it is switched on and its mode is
                      // a known one. The flag alone is not enough, as the case with mode 7 below
                      // shows.
                      j.m_bDateFilter = true;
                      j.m_nDateMode = fmBetween;
                      // The expected text comes from the job's own GetDateFilterText(), so this
                      // case covers how the view joins caption and description, not the wording of
                      // the description.
                      j.m_dtDate1 = COleDateTime(2023, 1, 1, 0, 0, 0);
                      j.m_dtDate2 = COleDateTime(2023, 12, 31, 0, 0, 0);
                  },
                  IDS_SUMMARY_FILTERS, 5,
                  [](const CSettings& j) { return Res(IDS_SUMMARY_DATE_FILTER) + W(j.GetDateFilterText()); }, kValue},
        ValueCase{"DateFilterOnInAnUnknownModeIsNotSet",
                  [](CSettings& j) {
                      j.m_bDateFilter = true;
                      j.m_nDateMode = 7;
                  },
                  IDS_SUMMARY_FILTERS, 5, JoinedId(IDS_SUMMARY_DATE_FILTER, IDS_NOT_SET), kValue},
        ValueCase{"SizeFilterLarger",
                  [](CSettings& j) {
                      j.m_bSizeFilter = true;
                      j.m_nSizeMode = fmGreaterThan;
                      // The size is kept as text with its unit in a separate number. Only the
                      // first pair is filled in here; the test of a range below sets both.
                      j.m_strSize1 = L"12";
                      j.m_nSizeUnit1 = 2;
                  },
                  IDS_SUMMARY_FILTERS, 6,
                  [](const CSettings& j) { return Res(IDS_SUMMARY_SIZE_FILTER) + W(j.GetSizeFilterText()); }, kValue}),
    [](const testing::TestParamInfo<ValueCase>& i) { return std::string(i.param.name); });

// The table takes the descriptions of active filters from the job's own functions. This test looks
// into the text instead: the date must occur in it, and so must the words for both size units.
TEST(JobSummaryLines, AnActiveFilterShowsItsDescriptionNotTheStandIn)
{
    CSettings job = FullJob();
    job.m_bDateFilter = true;
    job.m_nDateMode = fmLessThan;
    job.m_dtDate1 = COleDateTime(2022, 6, 1, 9, 0, 0);
    job.m_bSizeFilter = true;
    job.m_nSizeMode = fmBetween;
    job.m_strSize1 = L"1";
    job.m_nSizeUnit1 = 1;
    job.m_strSize2 = L"3";
    job.m_nSizeUnit2 = 3;
    const std::vector<Line> lines = CJobSummaryView::ComposeLines(&job);
    const int filters = FindAnchor(lines, IDS_SUMMARY_FILTERS);
    ASSERT_GE(filters, 0);
    // The date and size bullets are the last two of the six after the heading, so 5 and 6 stay in
    // range whenever the heading is found in a complete list.
    const std::wstring date = W(lines[filters + 5].strText);
    const std::wstring size = W(lines[filters + 6].strText);
    EXPECT_NE(date, Res(IDS_SUMMARY_DATE_FILTER) + Res(IDS_NOT_SET));
    EXPECT_NE(size, Res(IDS_SUMMARY_SIZE_FILTER) + Res(IDS_NOT_SET));
    // A search instead of a full comparison, because the words around the date belong to the
    // filter's description and are not fixed by this test.
    EXPECT_NE(date.find(W(GetDateText(job.m_dtDate1))), std::wstring::npos) << date;
    // Units 1 and 3 appear as strings 181 and 183. Both must be found, which shows that the upper
    // limit of a range is described as well as the lower one.
    EXPECT_NE(size.find(Res(181)), std::wstring::npos) << size;
    EXPECT_NE(size.find(Res(183)), std::wstring::npos) << size;
}

// ---- laying the lines out -------------------------------------------------------------------

namespace {
// Paints the lines on a white canvas wider than the client, so that text beyond the client's
// right edge would show.
struct Painted {
    // Columns to the right of the client that should stay white. Text running past the client's
    // edge leaves ink there, where a canvas of the client's own width would simply cut it off.
    static constexpr int kBeyond = 64;
    int cxClient;
    Canvas canvas;
    std::vector<Drawn> drawn;
    Painted(int cx, const std::vector<Line>& lines, int cy = 1400) : cxClient(cx), canvas(cx + kBeyond, cy)
    {
        // PaintLines draws on the canvas and also records each piece of text in drawn. The layout
        // tests read the recorded rectangles and the ink tests read the pixels, from the same
        // call.
        CJobSummaryView::PaintLines(&canvas.dc, cx, lines, &drawn);
    }
};

// Its name, folders and include masks are long enough to wrap in a narrow pane, which FullJob()
// cannot be relied on to do.
CSettings LongJob()
{
    CSettings job = FullJob();
    job.m_strName = L"Weekly backup of the family photos and the scanned letters";
    job.m_strLeftFolder = L"C:\\Users\\Ann\\Pictures\\Holidays and trips\\2019 summer in the mountains\\Day two";
    job.m_strRightFolder = L"\\\\server\\backup\\Ann\\Pictures\\Holidays and trips\\2019 summer in the mountains";
    job.m_strIncludeFiles = L"*.jpg; *.jpeg; *.png; *.gif; *.tif; *.tiff; *.bmp; *.raw; *.cr2; *.nef";
    return job;
}

class JobSummaryLayout : public testing::TestWithParam<int> {};
}  // namespace

// Checks one painted job in three passes: the rows do not overlap, each composed line has its
// pieces at the right indent, and each bullet has its prefix.
TEST_P(JobSummaryLayout, LinesGoDownwardsIndentedAndInsideThePane)
{
    const int cx = GetParam();
    const CSettings job = LongJob();
    const std::vector<Line> lines = CJobSummaryView::ComposeLines(&job);
    Painted p(cx, lines);
    const int indent = CJobSummaryView::GetIndentUnit();
    ASSERT_GT(indent, 0);
    // The height of one text line, at which the first line's position is also counted: at 96 dots
    // per inch 13 pixels, so the first line starts at 3 * 13 = 39.
    const int lh = LogPixelsY() * 10 / 72;

    // The title first, in its own rectangle.
    ASSERT_FALSE(p.drawn.empty());
    const Drawn& title = p.drawn[0];
    EXPECT_EQ(W(title.strText), Res(IDS_SUMMARY_TITLE));
    EXPECT_EQ(title.nFont, CJobSummaryView::fkTitle);
    EXPECT_EQ(title.crText, CJobSummaryView::kTitleColour);
    EXPECT_EQ(title.nFormat, 0u);
    // The title's rectangle is as wide as the pane but starts at column 6, so it ends 6 pixels
    // beyond the pane. At 96 dots per inch it reaches from row 5 to 5 + 18 + 5 = 28.
    EXPECT_EQ(title.rcText, CRect(6, 5, 6 + cx, 5 + LogPixelsY() * 14 / 72 + 5));

    // Every line below the last text line of the one before it, the first at three lines.
    int top = -1;
    int lowest = title.rcText.bottom;
    std::vector<const Drawn*> wrapped;
    for (const Drawn& d : p.drawn) {
        if (!IsWrapped(d))
            continue;
        if (wrapped.empty()) {
            EXPECT_EQ(d.rcText.top, 3 * lh);
        }
        // A label and its value share one top and count as one row. A new top begins a new row and
        // must not lie above the lowest bottom so far. Taking the maximum of label and value
        // matters when a long value wraps and ends far below its label.
        if (d.rcText.top != top) {
            EXPECT_GE(d.rcText.top, lowest) << W(d.strText);
            top = d.rcText.top;
        }
        lowest = std::max(lowest, static_cast<int>(d.rcText.bottom));
        // Pointers into p.drawn stay valid because nothing is added to it after the constructor.
        wrapped.push_back(&d);
    }
    EXPECT_LT(lowest, p.canvas.cy) << "the canvas is too short for the test";

    // Each kind of line at its indent and inside its right edge.
    size_t w = 0;
    // Walks the composed lines and the wrapped pieces side by side. A label-and-value line uses up
    // two pieces and any other line one, so a missing or additional piece puts all later
    // comparisons out of step.
    for (const Line& line : lines) {
        SCOPED_TRACE(testing::Message() << "line " << W(line.strLabel) << W(line.strText));
        ASSERT_LT(w, wrapped.size());
        switch (line.nKind) {
        case CJobSummaryView::lkLabelValue: {
            const Drawn& label = *wrapped[w++];
            const Drawn& value = *wrapped[w++];
            EXPECT_EQ(W(label.strText), W(line.strLabel));
            EXPECT_EQ(label.nFont, CJobSummaryView::fkLabel);
            EXPECT_EQ(label.crText, CJobSummaryView::kLabelColour);
            EXPECT_EQ(label.rcText.left, 2 * indent);
            EXPECT_EQ(W(value.strText), W(line.strText));
            EXPECT_EQ(value.nFont, CJobSummaryView::fkValue);
            EXPECT_EQ(value.crText, line.crText);
            EXPECT_EQ(value.rcText.top, label.rcText.top);
            // Right after the label, which fits on one line at these widths.
            EXPECT_EQ(value.rcText.left, label.rcText.right);
            // A value beside a label may use the pane up to its very edge, whereas headings,
            // folders and bullets have to stop one indent unit before it.
            EXPECT_LE(value.rcText.right, cx);
            break;
        }
        case CJobSummaryView::lkHeading:
        case CJobSummaryView::lkBlank: {
            const Drawn& d = *wrapped[w++];
            EXPECT_EQ(W(d.strText), W(line.strText));
            EXPECT_EQ(d.nFont, CJobSummaryView::fkLabel);
            EXPECT_EQ(d.rcText.left, 2 * indent);
            EXPECT_LE(d.rcText.right, cx - indent);
            break;
        }
        case CJobSummaryView::lkValueLine:
        case CJobSummaryView::lkBullet: {
            const Drawn& d = *wrapped[w++];
            EXPECT_EQ(W(d.strText), W(line.strText));
            EXPECT_EQ(d.nFont, CJobSummaryView::fkValue);
            EXPECT_EQ(d.crText, CJobSummaryView::kValueColour);
            if (line.nKind == CJobSummaryView::lkValueLine) {
                EXPECT_EQ(d.rcText.left, 4 * indent);
            } else {
                // The text begins where the prefix ends, and that depends on the font's measured
                // width, so only the lower bound is fixed here.
                EXPECT_GT(d.rcText.left, 4 * indent);  // after the bullet
            }
            EXPECT_LE(d.rcText.right, cx - indent);
            break;
        }
        case CJobSummaryView::lkNoJob:
            ADD_FAILURE() << "no-job line for a job";
            break;
        }
    }
    // Pieces left over would mean that something was drawn that belongs to no composed line.
    EXPECT_EQ(w, wrapped.size());

    // Bullets: the prefix at four indent units, on the line of its text.
    int bullets = 0;
    // Stops one short of the end because each prefix is compared with the piece recorded right
    // after it, its text.
    for (size_t i = 0; i + 1 < p.drawn.size(); ++i) {
        if (W(p.drawn[i].strText) != CJobSummaryView::kBulletPrefix)
            continue;
        ++bullets;
        EXPECT_EQ(p.drawn[i].rcText.left, 4 * indent);
        EXPECT_EQ(p.drawn[i].rcText.top, p.drawn[i + 1].rcText.top);
        EXPECT_EQ(p.drawn[i].nFormat, static_cast<UINT>(DT_WORDBREAK));
    }
    // The loop above skips pieces that are not prefixes and would pass if none were drawn; the
    // count makes a bullet without its prefix fail.
    EXPECT_EQ(bullets, static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const Line& l) {
                  return l.nKind == CJobSummaryView::lkBullet;
              })));
}

// The widths run from a pane where the long texts wrap to one with ample room. Panes too narrow
// for a label on one line are left to JobSummaryPaint, since the indent checks here assume that it
// fits.
INSTANTIATE_TEST_SUITE_P(PaneWidths, JobSummaryLayout, testing::Values(260, 420, 900, 2400));

TEST(JobSummaryLayoutWrap, AFolderLongerThanThePaneWrapsAndPushesTheNextLineDown)
{
    const CSettings job = LongJob();
    const std::vector<Line> lines = CJobSummaryView::ComposeLines(&job);
    Painted narrow(260, lines);
    Painted wide(2400, lines);
    // Finds the piece by its text, which is recorded whole even when it is drawn over several
    // rows.
    auto folder = [&](const Painted& p) -> const Drawn& {
        for (const Drawn& d : p.drawn)
            if (W(d.strText) == W(job.m_strLeftFolder))
                return d;
        ADD_FAILURE() << "no left folder drawn";
        // A reference has to be returned after the failure too; the title serves, as it is the
        // first piece of every painting.
        return p.drawn[0];
    };
    const Drawn& folderNarrow = folder(narrow);
    const Drawn& folderWide = folder(wide);
    // Relative to the wide pane instead of in pixels: a folder that takes one row at 2400 must
    // take at least two at 260, whatever the font's height.
    EXPECT_GE(folderNarrow.rcText.Height(), 2 * folderWide.rcText.Height());
    EXPECT_LE(folderNarrow.rcText.right, 260 - CJobSummaryView::GetIndentUnit());
    // The right folder's heading follows right below the wrapped folder.
    auto heading = [&](const Painted& p) {
        for (const Drawn& d : p.drawn)
            if (W(d.strText) == Res(IDS_SUMMARY_RIGHT_FOLDER))
                return d.rcText.top;
        // Cast to LONG because both returns of the lambda must have the same type as rcText.top.
        // The value -1 matches no bottom edge, so a missing heading fails below.
        return LONG(-1);
    };
    // Equality is asked for, so the heading neither overlaps the folder nor leaves a gap below it,
    // wrapped or not.
    EXPECT_EQ(heading(narrow), folderNarrow.rcText.bottom);
    EXPECT_EQ(heading(wide), folderWide.rcText.bottom);
}

// Moving down by the height of the value alone could leave the next line on top of the label when
// there is no value. The advance must therefore take the label's height into account.
TEST(JobSummaryLayoutWrap, AnEmptyValueDoesNotLetTheNextLineWriteOverItsLabel)
{
    CSettings job = FullJob();
    job.m_nMethod = 42;  // no kind text
    const std::vector<Line> lines = CJobSummaryView::ComposeLines(&job);
    Painted p(600, lines);
    LONG labelBottom = -1;
    LONG nextTop = -1;
    for (size_t i = 0; i < p.drawn.size(); ++i) {
        if (W(p.drawn[i].strText) == Res(IDS_SUMMARY_METHOD)) {
            labelBottom = p.drawn[i].rcText.bottom;
            // after the label its empty value, then the next line's first piece
            ASSERT_LT(i + 2, p.drawn.size());
            // The label is piece i and its empty value i + 1. Method 42 has no detail, so i + 2 is
            // the prefix of the sub-folder bullet, which has the same top as its text.
            nextTop = p.drawn[i + 2].rcText.top;
        }
    }
    ASSERT_GT(labelBottom, 0);
    EXPECT_GE(nextTop, labelBottom);
}

// ---- painting at every size -----------------------------------------------------------------

namespace {
class JobSummaryPaint : public testing::TestWithParam<int> {};
}  // namespace

// Covers widths down to 0, where the rectangle of the no-job text has its right edge left of its
// left edge. Both the recorded rectangles and the pixels are checked, since a correct rectangle
// does not prove that the text was cut at it.
TEST_P(JobSummaryPaint, TheTitleAndTheNoJobTextAreCutAtTheirEdges)
{
    const int cx = GetParam();
    Painted p(cx, CJobSummaryView::ComposeLines(nullptr), 200);
    const int indent = CJobSummaryView::GetIndentUnit();
    const int lh = LogPixelsY() * 10 / 72;
    const int titleBottom = 5 + LogPixelsY() * 14 / 72 + 5;
    ASSERT_EQ(p.drawn.size(), 2u);
    EXPECT_EQ(W(p.drawn[1].strText), Res(IDS_SUMMARY_NO_JOB));
    // One line high and not wrapped: at 96 dots per inch it takes rows 39 to 51, with 52 as the
    // exclusive bottom.
    EXPECT_EQ(p.drawn[1].rcText, CRect(0, 3 * lh, cx - indent, 4 * lh));
    EXPECT_EQ(p.drawn[1].crText, CJobSummaryView::kTitleColour);
    EXPECT_EQ(p.drawn[1].nFont, CJobSummaryView::fkValue);
    EXPECT_EQ(p.drawn[1].nFormat, 0u);
    // Nothing beyond the title's rectangle, nothing of the no-job text beyond the pane's
    // right edge less one indent unit, nothing below it.
    EXPECT_FALSE(p.canvas.InkFrom(6 + cx, 0, titleBottom));
    // The rows between the title's rectangle and the first line, 28 to 38 at 96 dots per inch,
    // must stay white, so nothing of the title hangs down into them.
    EXPECT_FALSE(p.canvas.InkFrom(0, titleBottom, 3 * lh));
    // In a pane narrower than the indent unit the limit would be negative. It then becomes column
    // 0, and no ink at all is accepted from the third line height down.
    EXPECT_FALSE(p.canvas.InkFrom(std::max(0, cx - indent), 3 * lh, p.canvas.cy));
    EXPECT_FALSE(p.canvas.InkFrom(0, 4 * lh, p.canvas.cy));
}

// In very narrow panes the indents leave no room for text, so nothing is said about columns here.
// What must hold at any width is that no line is dropped and that none is placed above the one
// before it.
TEST_P(JobSummaryPaint, AJobIsPaintedAtEverySizeWithItsLinesInOrder)
{
    const int cx = GetParam();
    const CSettings job = LongJob();
    const std::vector<Line> lines = CJobSummaryView::ComposeLines(&job);
    Painted p(cx, lines, 3000);
    size_t pieces = 0;
    LONG top = -1;
    for (const Drawn& d : p.drawn) {
        if (!IsWrapped(d))
            continue;
        ++pieces;
        // Equal tops are accepted because a label and its value stand on the same row.
        EXPECT_GE(d.rcText.top, top) << W(d.strText);
        top = d.rcText.top;
    }
    // Two pieces for a label and its value, one for every other line.
    EXPECT_EQ(pieces, lines.size() + std::count_if(lines.begin(), lines.end(), [](const Line& l) {
                          return l.nKind == CJobSummaryView::lkLabelValue;
                      }));
}

// Starts with an empty pane and a single column and ends wider than any text here needs.
INSTANTIATE_TEST_SUITE_P(PaneWidths, JobSummaryPaint, testing::Values(0, 1, 12, 40, 120, 400, 3000));

TEST(JobSummaryPaintInk, TheNoJobTextIsWholeInTheSummaryOfTheSmallestWindow)
{
    // The summary takes a quarter of the window's width when it is made; the smallest window
    // has a client 600 pixels wide. The text is drawn on one line and cut at its edge.
    const int cxSummary = 600 / 4;
    // Painted far wider than the summary, so the text is not cut and its last inked column tells
    // the room it really needs.
    Painted p(2000, CJobSummaryView::ComposeLines(nullptr), 200);
    const int lh = LogPixelsY() * 10 / 72;
    int rightmost = -1;
    // Covers the rows of the no-job text alone; the title ends above them and would otherwise
    // count towards the width.
    for (int y = 3 * lh; y < 4 * lh; ++y)
        for (int x = 0; x < p.canvas.cx; ++x)
            if (p.canvas.At(x, y) != 0xFFFFFF)
                rightmost = std::max(rightmost, x);
    ASSERT_GT(rightmost, 0) << "no text drawn";
    // The text is cut at the pane's width less one indent unit, so it has to end before 150 minus
    // that unit.
    EXPECT_LT(rightmost, cxSummary - CJobSummaryView::GetIndentUnit());
}

TEST(JobSummaryPaintInk, TextIsActuallyPaintedInsideThePane)
{
    // Guards the edge tests above: without any ink they would pass for nothing.
    Painted p(400, CJobSummaryView::ComposeLines(nullptr), 200);
    const int lh = LogPixelsY() * 10 / 72;
    // The first range is the title's and the second the no-job text's, so neither can hide that
    // the other is missing.
    EXPECT_TRUE(p.canvas.InkFrom(0, 0, 3 * lh));
    EXPECT_TRUE(p.canvas.InkFrom(0, 3 * lh, 4 * lh));
}

// ---- the view window ------------------------------------------------------------------------

namespace {
// The view as a child of a plain window, on a document of its own.
struct SummaryWindow : testing::Test {
    CWnd parent;
    // Owned by the fixture and deleted in TearDown.
    CVastrelDoc* pDoc = nullptr;
    // Not deleted by the fixture: the view is a child window and goes when the parent is
    // destroyed.
    CJobSummaryView* pView = nullptr;
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 220;

    void SetUp() override
    {
        LPCWSTR cls = AfxRegisterWndClass(0);
        // The parent must be visible, or its child would collect no update region. As a popup
        // without a border it has a client of the full 300 by 220, so the view is not clipped by
        // it.
        ASSERT_TRUE(parent.CreateEx(0, cls, L"summary test", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr, 0));
        pDoc = new CVastrelDoc;
        CCreateContext context;
        // The view gets its document through this context, which is passed as the last argument of
        // Create.
        context.m_pCurrentDoc = pDoc;
        context.m_pNewViewClass = RUNTIME_CLASS(CJobSummaryView);
        pView = static_cast<CJobSummaryView*>(RUNTIME_CLASS(CJobSummaryView)->CreateObject());
        ASSERT_NE(pView, nullptr);
        ASSERT_TRUE(pView->IsKindOf(RUNTIME_CLASS(CView)));
        ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &parent,
                                  AFX_IDW_PANE_FIRST, &context));
        // Called by hand because no frame does it here. The background strip is loaded in this
        // call, so the tests that read m_dcMem need it.
        pView->OnInitialUpdate();
    }
    void TearDown() override
    {
        // Windows go before the document, as the view still refers to it while it is being
        // destroyed. Should SetUp have stopped early, the handle or pDoc may still be null, and
        // deleting a null pointer does nothing.
        if (parent.m_hWnd != nullptr)
            parent.DestroyWindow();  // the view goes with it
        delete pDoc;
    }
};
}  // namespace

TEST_F(SummaryWindow, TheFirstUpdateLoadsTheBackgroundStrip)
{
    // The strip is 52 pixels wide although it is repeated every 42, so the two numbers must not be
    // derived from one another.
    EXPECT_EQ(pView->m_cxBitmap, 52);
    EXPECT_EQ(pView->m_cyBitmap, 1600);
    EXPECT_NE(pView->m_dcMem.GetSafeHdc(), nullptr);
}

TEST_F(SummaryWindow, TheBackgroundRepeatsTheStripEvery42Pixels)
{
    Canvas canvas(kWidth, kHeight);
    // The message carries its device context in wParam, so the view can be made to erase onto the
    // canvas instead of the screen. TRUE tells Windows that the background is done.
    EXPECT_EQ(pView->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.hDC)), TRUE);
    // The strip is not one colour, so a shifted copy would show.
    ASSERT_NE(pView->m_dcMem.GetPixel(0, 0), pView->m_dcMem.GetPixel(21, 0));
    for (int y : {0, 57, kHeight - 1}) {
        for (int x = 0; x < kWidth; ++x) {
            // Column 45, for example, must look like strip column 3. With the strip's width of 52
            // as the step it would be column 45 again.
            const COLORREF strip = pView->m_dcMem.GetPixel(x % 42, y);
            // A COLORREF holds red in its lowest byte and the canvas holds blue there, so the
            // channels are swapped: pure red, 0x0000FF as a COLORREF, is 0xFF0000 on the canvas.
            const DWORD expected = (GetRValue(strip) << 16) | (GetGValue(strip) << 8) | GetBValue(strip);
            ASSERT_EQ(canvas.At(x, y), expected) << "pixel " << x << "," << y;
        }
    }
}

TEST_F(SummaryWindow, AViewTallerThanTheStripContinuesItsLastRowToTheBottom)
{
    // The strip is 1600 rows high, so the view becomes 1900 and its last 300 rows lie below the
    // strip.
    const int cyTall = pView->m_cyBitmap + 300;
    pView->MoveWindow(0, 0, kWidth, cyTall, FALSE);
    Canvas canvas(kWidth, cyTall);
    pView->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.hDC));
    // Rows count from 0, so the last one is 1599. Reading row 1600 from the strip would be outside
    // the bitmap.
    const int lastRow = pView->m_cyBitmap - 1;
    // The last row is not plain white, so a part left unpainted would show.
    bool shaded = false;
    for (int x = 0; x < 42; ++x)
        shaded = shaded || pView->m_dcMem.GetPixel(x, lastRow) != RGB(255, 255, 255);
    ASSERT_TRUE(shaded);
    // Row 1599 is the strip's last, 1600 the first one below it and 1899 the last of the view, so
    // both ends of the continued part are compared.
    for (int y : {lastRow, lastRow + 1, cyTall / 2 + 400, cyTall - 1}) {
        for (int x = 0; x < kWidth; ++x) {
            const COLORREF strip = pView->m_dcMem.GetPixel(x % 42, lastRow);
            const DWORD expected = (GetRValue(strip) << 16) | (GetGValue(strip) << 8) | GetBValue(strip);
            ASSERT_EQ(canvas.At(x, y), expected) << "pixel " << x << "," << y;
        }
    }
}

TEST_F(SummaryWindow, WithoutASelectedJobTheViewShowsTheNoJobText)
{
    const auto lines = pView->ComposeShownLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].nKind, CJobSummaryView::lkNoJob);
}

TEST_F(SummaryWindow, ASelectedRowThatNamesNoJobOfTheDocumentShowsTheNoJobText)
{
    pDoc->m_arrJobs.push_back(FullJob());
    // The document has a single job, at index 0. The view must find that 3 names none before it
    // reads the list, and show the same line as without a selection.
    pDoc->m_nSelectedItem = 3;  // no jobs list holds such a row
    const auto lines = pView->ComposeShownLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].nKind, CJobSummaryView::lkNoJob);
}

TEST_F(SummaryWindow, EveryUpdateOfTheDocumentRedrawsTheWholeView)
{
    // Creating and showing the window has left an update region, which would make the check after
    // the update pass by itself.
    pView->ValidateRect(nullptr);
    RECT before{};
    ASSERT_FALSE(::GetUpdateRect(pView->m_hWnd, &before, FALSE));
    // Passing no sender means that no view is left out of the update.
    pDoc->UpdateAllViews(nullptr);
    RECT after{};
    ASSERT_TRUE(::GetUpdateRect(pView->m_hWnd, &after, FALSE));
    // The whole client is expected, not just the rows of text: a shorter summary must also erase
    // what a longer one left below it.
    EXPECT_EQ(CRect(after), CRect(0, 0, kWidth, kHeight));
}

TEST_F(SummaryWindow, DrawingPaintsTheBackgroundAndTheSummaryOverIt)
{
    Canvas canvas(kWidth, kHeight);
    // OnDraw is called directly, without an erase message before it, on a canvas that starts
    // white. Strip colours found on it must therefore have been painted by OnDraw itself.
    pView->OnDraw(&canvas.dc);
    // Below the text the background strip shows.
    const COLORREF strip = pView->m_dcMem.GetPixel(5, kHeight - 1);
    EXPECT_EQ(canvas.At(5, kHeight - 1), static_cast<DWORD>((GetRValue(strip) << 16) | (GetGValue(strip) << 8) |
                                                            GetBValue(strip)));
    // With an opaque mode each text would fill its own box and hide the strip behind it.
    EXPECT_EQ(canvas.dc.GetBkMode(), TRANSPARENT);
}

// The jobs list: a row per job of the data folder with its next run, last run and status,
// sorted by name and striped in two colours; the document's selected row kept in step with
// the list's; the column widths taken from and stored in the registry.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classlib/AfxDC.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "jobs/JobTexts.h"
#include "res/resource.h"
#include "tests/mainwnd/JobsListViewFixture.h"

namespace jobslisttest {
namespace {

// Rows count from 0, so the top row has the even colour.
constexpr COLORREF kEven = RGB(237, 240, 244);
constexpr COLORREF kOdd = RGB(255, 255, 255);

// Gives the position of the name, or -1 if it is missing; callers check for that before using the
// result as an index.
int Find(const std::vector<std::wstring>& names, const std::wstring& name)
{
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

// The list painted as the system paints it (its background, then its rows) into a bitmap of
// its client size.
class PaintedList {
public:
    // Takes a snapshot: what changes in the list afterwards does not show in At, so a test paints
    // only once the rows and widths are as it wants them.
    explicit PaintedList(CListCtrl& list)
    {
        CRect client;
        list.GetClientRect(&client);
        m_width = client.Width();
        m_height = client.Height();
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = m_width;
        // A negative height makes the bitmap top-down, with the top line first in memory.
        info.bmiHeader.biHeight = -m_height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, m_width, m_height};
        // Black is neither of the stripe colours, so a pixel that nothing paints fails the
        // comparison instead of passing by chance.
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // A background reported as not erased is filled again by the list's own paint with its
        // background colour, over the stripes.
        if (list.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(m_dc)) == 0) {
            HBRUSH own = CreateSolidBrush(ListView_GetBkColor(list.GetSafeHwnd()));
            FillRect(m_dc, &all, own);
            DeleteObject(own);
        }
        list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT);
        // GDI may hold drawing calls back in a batch; this completes them before pixels are read.
        GdiFlush();
    }
    ~PaintedList()
    {
        // A bitmap cannot be deleted properly while it is selected into a device context, so the
        // old one goes back first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    COLORREF At(int x, int y) const { return GetPixel(m_dc, x, y); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// The header's client area starts at 0, so its bottom is its height. As the header sits at the top
// of the list, that is also the first line below it.
int HeaderBottom(CListCtrl& list)
{
    CRect header;
    list.GetHeaderCtrl()->GetClientRect(&header);
    return header.bottom;
}

TEST_F(JobsListTest, EachRowShowsTheJobsNameNextRunLastRunAndStatus)
{
    struct Case {
        const wchar_t* name;
        int status;
        // A default COleDateTime holds 0.0, which MakeJob takes as never run.
        COleDateTime lastRun;
        const wchar_t* statusText;
    };
    const Case cases[] = {
        {L"Never Synced", 0, COleDateTime(), L"Never run"},
        {L"Photos", 2, COleDateTime(2026, 3, 10, 14, 5, 0), L"Synchronized"},
        {L"Music", 4, COleDateTime(2025, 12, 31, 23, 59, 59), L"Synchronized with errors"},
        {L"Folder Gone", 1, COleDateTime(2026, 1, 2, 0, 0, 0), L"Folder not accessible"},
        {L"Stopped", 3, COleDateTime(2026, 2, 1, 8, 30, 0), L"Stopped by user"},
        {L"Nightly", 6, COleDateTime(2026, 3, 13, 2, 0, 0), L"Synchronized with errors (scheduled)"},
    };
    for (const Case& c : cases)
        MakeJob(c.name, c.status, c.lastRun.m_dt);
    Open();

    ASSERT_EQ(List().GetItemCount(), static_cast<int>(std::size(cases)));
    EXPECT_EQ(m_doc->m_arrJobs.size(), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name)));
        // The rows are in name order and the cases are not, so the row is looked up by name.
        int row = Find(RowNames(), c.name);
        ASSERT_GE(row, 0);
        EXPECT_EQ(RowText(row, 1), L"Not scheduled");
        // The expected date comes from GetDateText itself, so this checks which date is shown and
        // leaves the format open.
        EXPECT_EQ(RowText(row, 2), c.lastRun.m_dt == 0.0 ? std::wstring(L"Never") : GetDateText(c.lastRun).str());
        EXPECT_EQ(RowText(row, 3), c.statusText);
    }
    // Loading jobs with any of these statuses must not raise a message.
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(JobsListTest, ColumnsAreHeadedNameNextRunLastRunStatus)
{
    Open();
    const wchar_t* headings[] = {L"Name", L"Next Run", L"Last Run", L"Status"};
    CHeaderCtrl* pHeader = List().GetHeaderCtrl();
    ASSERT_EQ(pHeader->GetItemCount(), 4);
    for (int column = 0; column < 4; ++column) {
        wchar_t text[64] = {};
        HDITEMW item{};
        item.mask = HDI_TEXT | HDI_FORMAT;
        // The caller supplies the buffer that the header copies its text into.
        item.pszText = text;
        item.cchTextMax = 64;
        ASSERT_TRUE(pHeader->GetItem(column, &item));
        EXPECT_STREQ(text, headings[column]);
        EXPECT_EQ(item.fmt & HDF_JUSTIFYMASK, HDF_LEFT);
    }
}

TEST_F(JobsListTest, RowsAreSortedByNameWhateverTheOrderOfTheFolders)
{
    for (const wchar_t* name : {L"delta", L"Alpha", L"charlie", L"Bravo", L"echo 2", L"Echo 10"})
        MakeJob(name);
    Open();
    // Case does not count, and digits compare character by character: "Echo 10" comes before "echo
    // 2" because 1 is less than 2.
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Bravo", L"charlie", L"delta", L"Echo 10", L"echo 2"}));
    std::vector<std::wstring> jobs = JobNames();
    // The order of the document's array is left open, so a sorted copy is compared. This plain
    // sort puts capitals first, which is why "Echo 10" now stands before "charlie".
    std::sort(jobs.begin(), jobs.end());
    EXPECT_EQ(jobs, (std::vector<std::wstring>{L"Alpha", L"Bravo", L"Echo 10", L"charlie", L"delta", L"echo 2"}));
}

TEST_F(JobsListTest, AnUnreadableJobIsShownAndLeftOut)
{
    MakeJob(L"Good One");
    MakeJob(L"Good Two");
    MakeJob(L"Damaged");
    // CREATE_ALWAYS empties the file that MakeJob saved, so the two bytes written below are all
    // that is left of the job's settings.
    HANDLE file = CreateFileW((JobFolder(L"Damaged") + L"\\SyncJobSettings.snc").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "\x01\x02", 2, &written, nullptr);
    CloseHandle(file);

    Open();
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Good One", L"Good Two"}));
    EXPECT_EQ(m_doc->m_arrJobs.size(), 2u);
    // One message for the one damaged job; the good ones load without any.
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(JobsListTest, AnEmptyDataFolderGivesAnEvenColouredListWithoutSelection)
{
    Open();
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(m_doc->m_nSelectedItem, -1);
    EXPECT_EQ(m_doc->GetSelectedJobIndex(), -1);
    PaintedList painted(List());
    // The header paints itself in other colours, so the samples start below it.
    const int top = HeaderBottom(List());
    // Counting the mismatches gives one failure with a total instead of one for each sampled
    // pixel.
    int wrong = 0;
    for (int y = top; y < painted.Height(); y += 3)
        for (int x = 0; x < painted.Width(); x += 7)
            wrong += painted.At(x, y) != kEven;
    EXPECT_EQ(wrong, 0);
}

TEST_F(JobsListTest, RowsAreStripedAndTheStripesGoOnBelowTheLastRow)
{
    for (const wchar_t* name : {L"A", L"B", L"C"})
        MakeJob(name);
    Open();
    ASSERT_EQ(List().GetItemCount(), 3);
    // Narrow columns leave room beside the rows.
    for (int column = 0; column < 4; ++column)
        List().SetColumnWidth(column, 60);
    PaintedList painted(List());
    CRect first;
    ASSERT_TRUE(List().GetItemRect(0, &first, LVIR_BOUNDS));
    const int rowHeight = first.Height();
    ASSERT_GT(rowHeight, 0);
    // The samples beside the columns need free space there; without it they would fall on cells
    // and prove nothing about the area to their right.
    ASSERT_LT(first.right + 10, painted.Width() - 2);
    // Rows 0 to 2 are the jobs; 3 and 4 lie below them.
    for (int row = 0; row < 5; ++row) {
        // The middle of the row, worked out from the first one because rows 3 and 4 have no item
        // to ask. With a top of 24 and a height of 18, row 3 is sampled at 24 + 54 + 9 = 87.
        const int y = first.top + row * rowHeight + rowHeight / 2;
        // A pane too short for five rows ends the check early, as there is no pixel to read.
        if (y >= painted.Height())
            break;
        const COLORREF expected = row % 2 == 0 ? kEven : kOdd;
        SCOPED_TRACE(row);
        // Right of the last character of a text, beside the columns, at the right edge.
        EXPECT_EQ(painted.At(List().GetColumnWidth(0) - 3, y), expected);
        EXPECT_EQ(painted.At(first.right + 10, y), expected);
        EXPECT_EQ(painted.At(painted.Width() - 2, y), expected);
    }
}

TEST_F(JobsListTest, ANewJobThatSortsFirstGoesToTheTopAndTheRowsBelowChangeColour)
{
    MakeJob(L"Bravo");
    MakeJob(L"Charlie");
    Open();
    CSettings added = MakeJob(L"Alpha");
    // The new job goes to the end of the array, yet its row has to appear at the top: array order
    // and row order are independent.
    m_doc->m_arrJobs.push_back(added);
    m_pView->AddJobRow(m_doc->m_arrJobs.back());
    EXPECT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Bravo", L"Charlie"}));
    EXPECT_EQ(RowText(0, 2), L"Never");
    EXPECT_EQ(RowText(0, 3), L"Never run");

    PaintedList painted(List());
    CRect bravo;
    ASSERT_TRUE(List().GetItemRect(1, &bravo, LVIR_BOUNDS));
    // Bravo was row 0 with the even colour and is now row 1, so its stripe must have changed
    // although its own text did not.
    EXPECT_EQ(painted.At(List().GetColumnWidth(0) - 3, (bravo.top + bravo.bottom) / 2), kOdd);
}

// What the list's custom draw is answered at each stage, and the text background of a cell.
struct DrawCase {
    DWORD stage;
    DWORD_PTR item;
    LRESULT result;
    COLORREF textBackground;  // CLR_NONE: left as it was
};

// The draw stages are sent by hand, which shows the handler's answers apart from what the system
// paints with them.
class JobsListCustomDraw : public JobsListTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(JobsListCustomDraw, AsksForEachCellAndGivesItsRowColour)
{
    // No jobs are made, so the rows named in the cases do not exist; the colour has to follow from
    // the row number alone.
    Open();
    const DrawCase& c = GetParam();
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.hwndFrom = List();
    draw.nmcd.hdr.idFrom = static_cast<UINT_PTR>(List().GetDlgCtrlID());
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = c.stage;
    draw.nmcd.dwItemSpec = c.item;
    // A marker that matches neither stripe, so an untouched value can be told from one the handler
    // set.
    draw.clrTextBk = RGB(1, 2, 3);
    // A control sends its notifications to its parent, here the frame, so the answer must find its
    // way back through the frame as it does in real use.
    LRESULT result = m_pFrame->SendMessage(WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(draw.clrTextBk, c.textBackground == CLR_NONE ? RGB(1, 2, 3) : c.textBackground);
}

// The list asks for items only if the first stage returns CDRF_NOTIFYITEMDRAW, and for cells only
// if the item stage returns CDRF_NOTIFYSUBITEMDRAW. Colours are set at the cell stage: rows 0 and
// 6 are even, 1 and 7 odd.
INSTANTIATE_TEST_SUITE_P(
    Stages, JobsListCustomDraw,
    testing::Values(DrawCase{CDDS_PREPAINT, 0, CDRF_NOTIFYITEMDRAW, CLR_NONE},
                    DrawCase{CDDS_ITEMPREPAINT, 1, CDRF_NOTIFYSUBITEMDRAW, CLR_NONE},
                    DrawCase{CDDS_ITEMPREPAINT | CDDS_SUBITEM, 0, CDRF_DODEFAULT, kEven},
                    DrawCase{CDDS_ITEMPREPAINT | CDDS_SUBITEM, 1, CDRF_DODEFAULT, kOdd},
                    DrawCase{CDDS_ITEMPREPAINT | CDDS_SUBITEM, 6, CDRF_DODEFAULT, kEven},
                    DrawCase{CDDS_ITEMPREPAINT | CDDS_SUBITEM, 7, CDRF_DODEFAULT, kOdd},
                    DrawCase{CDDS_POSTPAINT, 0, CDRF_DODEFAULT, CLR_NONE}));

// Four jobs created out of name order. The tests rely on Alpha, Bravo, Charlie and Delta being
// rows 0 to 3.
class JobsListSelection : public JobsListTest {
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"Delta", L"Alpha", L"Charlie", L"Bravo"})
            MakeJob(name);
        Open();
        // A fatal failure in SetUp skips the test body, so no test runs on rows in another order.
        ASSERT_EQ(RowNames(), (std::vector<std::wstring>{L"Alpha", L"Bravo", L"Charlie", L"Delta"}));
    }
};

TEST_F(JobsListSelection, ASelectedRowIsTheDocumentsSelectedItemAndNamesItsJob)
{
    // The order moves the selection both up and down, and no row repeats the one before.
    for (int row : {2, 0, 3, 1}) {
        SCOPED_TRACE(row);
        SelectRow(row);
        EXPECT_EQ(m_doc->m_nSelectedItem, row);
        int index = m_doc->GetSelectedJobIndex();
        ASSERT_GE(index, 0);
        EXPECT_EQ(m_doc->m_arrJobs[static_cast<size_t>(index)].m_strName.str(), RowText(row, 0));
        // The way back: from the job's index in the array to its row.
        EXPECT_EQ(m_doc->FindJobItem(index), row);
    }
}

TEST_F(JobsListSelection, ASelectionChangeRewritesTheRowsFromTheJobs)
{
    int index = Find(JobNames(), L"Charlie");
    ASSERT_GE(index, 0);
    // Only the document's copy changes and the view is not told. The new status can reach row 2
    // only through the rewrite that selecting row 0 sets off.
    m_doc->m_arrJobs[static_cast<size_t>(index)].m_nStatus = 2;
    SelectRow(0);
    EXPECT_EQ(RowText(2, 3), L"Synchronized");
}

TEST_F(JobsListSelection, AClickOnARowSelectsIt)
{
    ClickAt(PointInRow(2));
    EXPECT_EQ(SelectedRow(), 2);
    EXPECT_EQ(m_doc->m_nSelectedItem, 2);
}

TEST_F(JobsListSelection, AClickBesideTheRowsKeepsTheSelection)
{
    SelectRow(1);
    ClickAt(PointBelowRows());
    // The list and the document's record must both stay; if one of them dropped the row, commands
    // and display would disagree.
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(m_doc->m_nSelectedItem, 1);
}

TEST_F(JobsListSelection, ADoubleClickBesideTheRowsClearsTheDocumentsSelectionOnly)
{
    SelectRow(3);
    ClickAt(PointBelowRows(), true);
    // The two selections part here on purpose: the document has none, so a double click beside the
    // rows names no job, while the list still marks row 3.
    EXPECT_EQ(m_doc->m_nSelectedItem, -1);
    EXPECT_EQ(SelectedRow(), 3);
    // A click on the row makes it the selected item again.
    ClickAt(PointInRow(3));
    // The list had row 3 selected all along, so the document's record must return without the
    // list's selection moving.
    EXPECT_EQ(m_doc->m_nSelectedItem, 3);
}

TEST_F(JobsListSelection, OnlyOneRowIsSelectedAtATime)
{
    SelectRow(0);
    // Nothing deselects row 0 by hand; selecting row 2 has to do it.
    SelectRow(2);
    EXPECT_EQ(List().GetSelectedCount(), 1u);
    EXPECT_EQ(SelectedRow(), 2);
}

// A job renamed in the wizard: its row is rewritten from the job and the rows stay in name
// order, while the document's selected row and the list's go on naming the same job.
struct RenameCase {
    const char* label;
    const wchar_t* selected;  // the row selected before the rename
    const wchar_t* renamed;   // the job whose row is rewritten
    const wchar_t* newName;
    std::vector<std::wstring> rows;  // the rows afterwards
    const wchar_t* selectedAfter;    // the job the selected row shows afterwards
};

// GoogleTest finds this by argument lookup and prints the label instead of the bytes of the
// struct.
void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.label; }

class JobsListRename : public JobsListSelection, public testing::WithParamInterface<RenameCase> {};

TEST_P(JobsListRename, KeepsTheRowsInNameOrderAndTheSelectionOnItsJob)
{
    const RenameCase& c = GetParam();
    SelectRow(Find(RowNames(), c.selected));
    // The position in the document's array, which FindJobItem turns into a row below; the two
    // numbers need not be equal.
    const int index = Find(JobNames(), c.renamed);
    ASSERT_GE(index, 0);
    const int row = m_doc->FindJobItem(index);
    ASSERT_GE(row, 0);
    // A reference into the array, valid as long as no job is added or removed.
    CSettings& job = m_doc->m_arrJobs[static_cast<size_t>(index)];
    job.m_strName = c.newName;
    job.m_nStatus = 2;
    // The row passed is the one the job had before the rename. When Alpha becomes Zulu this is 0,
    // and the job ends up in row 3.
    m_pView->UpdateJobRow(job, row);
    // A null sender leaves no view out of the update.
    m_doc->UpdateAllViews(nullptr);

    EXPECT_EQ(RowNames(), c.rows);
    // The row is looked up again because the rename may have moved it.
    const int moved = Find(RowNames(), c.newName);
    ASSERT_GE(moved, 0);
    EXPECT_EQ(RowText(moved, 3), L"Synchronized");
    ASSERT_GE(m_doc->m_nSelectedItem, 0);
    EXPECT_EQ(RowText(m_doc->m_nSelectedItem, 0), c.selectedAfter);
    // The list and the document must agree on the row, and the checks below make sure that no
    // second row stayed selected and that the array index leads to the same job.
    EXPECT_EQ(SelectedRow(), m_doc->m_nSelectedItem);
    EXPECT_EQ(List().GetSelectedCount(), 1u);
    const int selectedJob = m_doc->GetSelectedJobIndex();
    ASSERT_GE(selectedJob, 0);
    EXPECT_EQ(m_doc->m_arrJobs[static_cast<size_t>(selectedJob)].m_strName.str(), c.selectedAfter);
}

// The last two cases move the selected row without touching its job: Charlie goes from row 2 to 1
// when Alpha leaves from above it, and Bravo from 1 to 2 when Delta arrives above it as Able.
INSTANTIATE_TEST_SUITE_P(
    Renames, JobsListRename,
    testing::Values(
        RenameCase{"TheSelectedJobToANameThatSortsLast", L"Alpha", L"Alpha", L"Zulu",
                   {L"Bravo", L"Charlie", L"Delta", L"Zulu"}, L"Zulu"},
        RenameCase{"TheSelectedJobToANameThatSortsFirst", L"Delta", L"Delta", L"Able",
                   {L"Able", L"Alpha", L"Bravo", L"Charlie"}, L"Able"},
        RenameCase{"TheSelectedJobKeepingItsPlace", L"Bravo", L"Bravo", L"Bravo 2",
                   {L"Alpha", L"Bravo 2", L"Charlie", L"Delta"}, L"Bravo 2"},
        RenameCase{"AJobAboveTheSelectedOneMovingBelowIt", L"Charlie", L"Alpha", L"Echo",
                   {L"Bravo", L"Charlie", L"Delta", L"Echo"}, L"Charlie"},
        RenameCase{"AJobBelowTheSelectedOneMovingAboveIt", L"Bravo", L"Delta", L"Able",
                   {L"Able", L"Alpha", L"Bravo", L"Charlie"}, L"Bravo"}),
    [](const testing::TestParamInfo<RenameCase>& info) { return std::string(info.param.label); });

// ---- column widths

struct DefaultWidths {
    int date;
    int status;
};

// Measures with the list's own device context and the fixture's fixed time. The status width is
// the widest text in the range of string ids from the first to the last one given.
DefaultWidths MeasureDefaults(CListCtrl& list, const SYSTEMTIME& now)
{
    CResourceHandleGuard resources(GetResourceLibrary());
    CClientDC dc(&list);
    return DefaultWidths{GetDateTextWidth(&dc, COleDateTime(now)),
                         GetMaxResStringWidth(&dc, IDS_JOB_STATUS_NEVER_RUN, IDS_JOB_STATUS_UNATTENDED_FAILURES)};
}

class JobsListFirstStart : public JobsListTest, public testing::WithParamInterface<int> {};

TEST_P(JobsListFirstStart, DatesTakeTheDateWidthStatusTheWidestStatusAndNameTheRest)
{
    // The parameter is the width of the whole frame; the client width used below is read from the
    // list.
    Open(GetParam(), 300);
    DefaultWidths defaults = MeasureDefaults(List(), m_now);
    ASSERT_GT(defaults.date, 0);
    ASSERT_GT(defaults.status, 0);
    CRect client;
    List().GetClientRect(&client);
    // The rest of the pane: all four columns fit into it.
    int rest = client.Width() - defaults.status - 2 * defaults.date;
    EXPECT_EQ(List().GetColumnWidth(0), rest < 0 ? 20 : rest);
    EXPECT_EQ(List().GetColumnWidth(1), defaults.date);
    EXPECT_EQ(List().GetColumnWidth(2), defaults.date);
    EXPECT_EQ(List().GetColumnWidth(3), defaults.status);
    // With the fallback width the columns are wider than the pane, so the exact sum holds only if
    // the rest is not negative.
    if (rest >= 0) {
        int total = 0;
        for (int column = 0; column < 4; ++column)
            total += List().GetColumnWidth(column);
        EXPECT_EQ(total, client.Width()) << "the columns do not fill the pane exactly";
    }
}

// A wide pane leaves room for the name; a narrow one does not.
INSTANTIATE_TEST_SUITE_P(PaneWidths, JobsListFirstStart, testing::Values(900, 120));

class JobsListStoredWidth : public JobsListTest, public testing::WithParamInterface<int> {};

TEST_P(JobsListStoredWidth, IsAppliedToItsColumnOnTheNextStart)
{
    const int column = GetParam();
    // Written before Open, as the view takes its widths when it starts. Each column gets its own
    // number, 113 for column 2 for instance, so a width applied to the wrong column shows.
    m_profile.Write(CJobsListView::kWidthEntries[column], 111 + column);
    Open();
    EXPECT_EQ(List().GetColumnWidth(column), 111 + column);
    DefaultWidths defaults = MeasureDefaults(List(), m_now);
    // One stored width must not disturb the others: the next run and status columns keep their
    // measured defaults unless they are the stored column.
    if (column != 1) {
        EXPECT_EQ(List().GetColumnWidth(1), defaults.date);
    }
    if (column != 3) {
        EXPECT_EQ(List().GetColumnWidth(3), defaults.status);
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, JobsListStoredWidth, testing::Values(0, 1, 2, 3));

TEST_F(JobsListTest, ClosingStoresTheFourWidthsAndTheNextStartShowsThem)
{
    MakeJob(L"Job");
    Open();
    // Four different widths, so that two entries swapped in storing or reading cannot pass
    // unnoticed.
    const int widths[] = {143, 97, 188, 75};
    for (int column = 0; column < 4; ++column)
        List().SetColumnWidth(column, widths[column]);
    // The widths are stored as the list is destroyed, so the entries can be read only after this.
    Close();
    // Spelled out here instead of taken from kWidthEntries: a changed entry name would lose the
    // widths users have stored, and this makes it fail.
    const wchar_t* entries[] = {L"JobNameWdth", L"NxtRunWdth", L"LstRunWdth", L"StatsWdth"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(m_profile.Read(entries[column]), widths[column]) << testing::PrintToString(std::wstring(entries[column]));

    // A new frame and view on the same document, so the widths can come only from the stored
    // entries.
    Open();
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(List().GetColumnWidth(column), widths[column]) << column;
}

// A row added, removed or renamed changes the stripes below the rows: what the window has to
// paint again after the change must take in that area, background and all.
enum class RowChange { add, remove, rename };

struct RepaintCase {
    const char* label;
    std::vector<std::wstring> jobs;  // at the start
    RowChange change;
    const wchar_t* name;     // the job added, removed or renamed
    const wchar_t* newName;  // for a rename
};

void PrintTo(const RepaintCase& c, std::ostream* os) { *os << c.label; }

class JobsListRepaint : public JobsListTest, public testing::WithParamInterface<RepaintCase> {
protected:
    static LRESULT CALLBACK CountErase(int code, WPARAM wParam, LPARAM lParam)
    {
        const auto* pMsg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && pMsg->message == WM_ERASEBKGND && pMsg->hwnd == s_hList)
            ++s_nErased;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline HWND s_hList = nullptr;
    static inline int s_nErased = 0;
};

TEST_P(JobsListRepaint, PaintsTheStripesBelowTheRowsAgain)
{
    const RepaintCase& c = GetParam();
    for (const std::wstring& name : c.jobs)
        MakeJob(name);
    Open();
    for (int column = 0; column < 4; ++column)
        List().SetColumnWidth(column, 60);
    m_pFrame->ShowWindow(SW_SHOWNOACTIVATE);
    m_pFrame->UpdateWindow();
    List().ValidateRect(nullptr);

    if (c.change == RowChange::add) {
        m_doc->m_arrJobs.push_back(MakeJob(c.name));
        m_pView->AddJobRow(m_doc->m_arrJobs.back());
    } else {
        const int index = Find(JobNames(), c.name);
        ASSERT_GE(index, 0);
        const int row = m_doc->FindJobItem(index);
        ASSERT_GE(row, 0);
        if (c.change == RowChange::remove) {
            m_pView->DeleteJobRow(row);
        } else {
            m_doc->m_arrJobs[static_cast<size_t>(index)].m_strName = c.newName;
            m_pView->UpdateJobRow(m_doc->m_arrJobs[static_cast<size_t>(index)], row);
        }
    }

    CRect client, first;
    List().GetClientRect(&client);
    ASSERT_TRUE(List().GetItemRect(0, &first, LVIR_BOUNDS));
    const int rowHeight = first.Height();
    HRGN hUpdate = CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(List().GetSafeHwnd(), hUpdate, FALSE);
    const int count = List().GetItemCount();
    std::vector<std::pair<int, int>> missed;
    // The first two stripes below the rows, beside the columns and at the right edge.
    for (int below = 0; below < 2; ++below) {
        const int y = first.top + (count + below) * rowHeight + rowHeight / 2;
        for (const int x : {first.right + 10, client.right - 2})
            if (y < client.bottom && !PtInRegion(hUpdate, x, y))
                missed.emplace_back(x, y);
    }
    DeleteObject(hUpdate);
    EXPECT_EQ(missed, (std::vector<std::pair<int, int>>{})) << "points below the rows left as they were";

    s_hList = List().GetSafeHwnd();
    s_nErased = 0;
    HHOOK hHook = SetWindowsHookExW(WH_CALLWNDPROC, &JobsListRepaint::CountErase, nullptr, GetCurrentThreadId());
    ASSERT_NE(hHook, nullptr);
    List().UpdateWindow();
    UnhookWindowsHookEx(hHook);
    EXPECT_GE(s_nErased, 1) << "the stripes are painted with the background";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, JobsListRepaint,
    testing::Values(RepaintCase{"FirstJobIntoAnEmptyList", {}, RowChange::add, L"Alpha", nullptr},
                    RepaintCase{"JobAddedAtTheTop", {L"Bravo", L"Charlie"}, RowChange::add, L"Alpha", nullptr},
                    RepaintCase{"JobRemoved", {L"Alpha", L"Bravo", L"Charlie"}, RowChange::remove, L"Bravo", nullptr},
                    RepaintCase{"JobRenamedToSortFirst", {L"Alpha", L"Bravo", L"Charlie"}, RowChange::rename,
                                L"Charlie", L"Able"}),
    [](const testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace jobslisttest

// The filter dialog: what it shows for a new and for an edited job, which bounds it refuses and
// where it puts the focus then, and what OK and Cancel leave in the job.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxModalHook.h"
#include "common/ValueSets.h"
#include "common/VastrelAppBase.h"
#include "jobedit/JobFilterDlg.h"
#include "res/resource.h"
#include "tests/jobedit/JobEditTestSupport.h"

using namespace jobedittest;

namespace
{
// Expected list entries and message texts are looked up by resource id through the application
// object, so the tests don't repeat the wording of a string.
std::wstring Res(UINT id) { return GetVastrelApp()->GetResString(id).str(); }

// The weekday and the milliseconds stay zero from the initialisation, so two values built here
// differ by a whole second at least.
SYSTEMTIME Time(WORD y, WORD mo, WORD d, WORD h, WORD mi, WORD s)
{
    SYSTEMTIME st{};
    st.wYear = y;
    st.wMonth = mo;
    st.wDay = d;
    st.wHour = h;
    st.wMinute = mi;
    st.wSecond = s;
    return st;
}

// GDT_VALID tells the picker that st holds a time to show. Date and time pickers alike take a
// whole SYSTEMTIME, so a date picker also gets a time of day and a time picker also gets a date.
void SetPicker(CWnd* pDlg, int nID, const SYSTEMTIME& st) { ::SendMessageW(Item(pDlg, nID), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)); }

// A choice made in a list as the user makes it: the list changes and tells the dialog.
void Choose(CWnd* pDlg, int nID, int nIndex)
{
    ::SendMessageW(Item(pDlg, nID), CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    // CB_SETCURSEL doesn't notify the parent, so the CBN_SELCHANGE of a real choice is sent by
    // hand. Without it the dialog would not hear of the new mode and could not show or hide the
    // second bound.
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(pDlg, nID)));
}

// The result is the zero-based index of the entry, or CB_ERR (-1) when nothing is selected.
int Selection(CWnd* pDlg, int nID) { return static_cast<int>(::SendMessageW(Item(pDlg, nID), CB_GETCURSEL, 0, 0)); }

// Runs the dialog in a wizard of the given mode on a job; 'act' works the dialog, and whatever
// message boxes it brings are recorded by text together with where the focus was then.
struct FilterRun
{
    // The application's state is saved in the initialiser, before the body overwrites it. It is
    // shared by the whole process, so the destructor has to put it back for the tests that follow.
    explicit FilterRun(LONG nState) : m_nSavedState(GetVastrelApp()->m_nAppState.load()) { GetVastrelApp()->m_nAppState = nState; }
    ~FilterRun()
    {
        GetVastrelApp()->m_nAppState = m_nSavedState;
        AfxSetMessageBoxHook(m_savedHook);
    }

    // Opens the dialog on job and returns the code it closed with. The dialog works on the
    // caller's object through a pointer, so what OK stores can be read from job afterwards. Run
    // itself doesn't close the dialog: act has to press OK or Cancel, and again Cancel if OK was
    // refused.
    INT_PTR Run(CSettings& job, const std::function<void(CWnd*, CJobFilterDlg&)>& act)
    {
        CJobFilterDlg dlg;
        dlg.m_pJob = &job;
        // A refusal would otherwise stop the test at a message box. The hook notes the text and
        // answers IDOK at once, so the Press(IDOK) in act returns with the dialog still open.
        m_savedHook = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
            m_boxes.push_back(text.str());
            return IDOK;
        });
        // The hook has to exist before DoModal, which blocks until the dialog closes; act runs
        // from within that call. It gets dlg as well as the window because the title check boxes
        // are reached through the dialog's members, not by a control id.
        CModalHookScope hook([&](CWnd* pModal) { act(pModal, dlg); });
        const INT_PTR nResult = dlg.DoModal();
        AfxSetMessageBoxHook(m_savedHook);
        m_savedHook = nullptr;
        return nResult;
    }

    LONG m_nSavedState;
    AfxMessageBoxHook m_savedHook;
    // The texts add up over several calls of Run on the same object; Run doesn't clear them.
    std::vector<std::wstring> m_boxes;
};

// The title check box is a button inside the frame, not a direct child of the dialog, so Click
// with a control id can't reach it. BM_CLICK toggles it: the same call turns a filter on or off,
// depending on its state before.
void ClickTitle(CCheckableGroupBox& box) { box.GetTitleButton().SendMessage(BM_CLICK); }

// The values are chosen to differ from what a new job shows and from one another, so that a
// control left unfilled or filled from the wrong field is noticed. The two units differ (KB and
// GB), the parts of the dates are distinct, and one filter is in the between mode while the other
// is not, which covers both a shown and a hidden second bound.
CSettings EditedJob()
{
    CSettings job;
    job.m_strIncludeFiles = L"*.doc;*.txt";
    job.m_strExcludeFiles = L"~*.*";
    job.m_strIncludeFolders = L"Projects*";
    job.m_strExcludeFolders = L"Temp";
    job.m_bDateFilter = true;
    job.m_bSizeFilter = true;
    job.m_nDateMode = fmBetween;
    job.m_nSizeMode = fmGreaterThan;
    job.m_dtDate1 = COleDateTime(2023, 4, 5, 6, 7, 8);
    job.m_dtDate2 = COleDateTime(2024, 9, 10, 11, 12, 13);
    job.m_strSize1 = L"250";
    job.m_strSize2 = L"900";
    job.m_nSizeUnit1 = suKB;
    job.m_nSizeUnit2 = suGB;
    return job;
}

// The picker hands back a full date and time. The tests look at the date part for a date picker
// and at the time part for a time picker.
COleDateTime PickerValue(CWnd* pDlg, int nID)
{
    SYSTEMTIME st{};
    ::SendMessageW(Item(pDlg, nID), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return COleDateTime(st);
}
}  // namespace

// The controls exist only while the dialog runs, so act copies their contents into locals and the
// checks follow after Run has returned.
TEST(JobFilterDlg, AnEditShowsEveryFilterOfTheJob)
{
    CSettings job = EditedJob();
    FilterRun run(asJobDialog);
    std::vector<std::wstring> masks;
    bool bDateOn = false, bSizeOn = false;
    std::vector<int> lists;
    COleDateTime date1, time1, date2, time2;
    std::wstring size1, size2;
    // The flags start with the opposite of the expected result, so the test fails if act is not
    // run.
    bool bDate2Shown = false, bSize2Shown = true;
    bool bInsideEnabled = false;
    ASSERT_EQ(run.Run(job,
                      [&](CWnd* pDlg, CJobFilterDlg& dlg) {
                          for (int nID : {IDC_FILTER_INCLUDE_FILES, IDC_FILTER_EXCLUDE_FILES, IDC_FILTER_INCLUDE_FOLDERS, IDC_FILTER_EXCLUDE_FOLDERS})
                              masks.push_back(TextOf(pDlg, nID));
                          bDateOn = dlg.m_grpDateFilter.GetCheck() == 1;
                          bSizeOn = dlg.m_grpSizeFilter.GetCheck() == 1;
                          for (int nID : {IDC_FILTER_DATE_MODE, IDC_FILTER_SIZE_MODE, IDC_FILTER_SIZE_UNIT1, IDC_FILTER_SIZE_UNIT2})
                              lists.push_back(Selection(pDlg, nID));
                          date1 = PickerValue(pDlg, IDC_FILTER_DATE1);
                          time1 = PickerValue(pDlg, IDC_FILTER_TIME1);
                          date2 = PickerValue(pDlg, IDC_FILTER_DATE2);
                          time2 = PickerValue(pDlg, IDC_FILTER_TIME2);
                          size1 = TextOf(pDlg, IDC_FILTER_SIZE1);
                          size2 = TextOf(pDlg, IDC_FILTER_SIZE2);
                          // The two lines are joined differently on purpose: the second date bound
                          // counts as shown only if its three controls are visible, while one
                          // visible control is enough to count the second size bound as shown,
                          // which the test expects not to be.
                          bDate2Shown = Visible(pDlg, IDC_FILTER_DATE2) && Visible(pDlg, IDC_FILTER_TIME2) && Visible(pDlg, IDC_FILTER_DATE_BOUND2_LABEL);
                          bSize2Shown = Visible(pDlg, IDC_FILTER_SIZE2) || Visible(pDlg, IDC_FILTER_SIZE_UNIT2) || Visible(pDlg, IDC_FILTER_SIZE_BOUND2_LABEL);
                          bInsideEnabled = Enabled(pDlg, IDC_FILTER_DATE_MODE) && Enabled(pDlg, IDC_FILTER_TIME2) && Enabled(pDlg, IDC_FILTER_SIZE1) &&
                                           Enabled(pDlg, IDC_FILTER_SIZE_UNIT1);
                          Press(pDlg, IDCANCEL);
                      }),
              IDCANCEL);
    EXPECT_EQ(masks, (std::vector<std::wstring>{L"*.doc;*.txt", L"~*.*", L"Projects*", L"Temp"}));
    EXPECT_TRUE(bDateOn);
    EXPECT_TRUE(bSizeOn);
    // Selected indexes are compared with the mode and unit constants themselves, which works
    // because the lists hold their entries in the order of those values.
    EXPECT_EQ(lists, (std::vector<int>{fmBetween, fmGreaterThan, suKB, suGB}));
    // The job's first date, 2023-04-05 06:07:08, is spread over two pickers: day 5 comes from the
    // date picker, hour 6 and second 8 from the time picker.
    EXPECT_EQ(date1.GetDay(), 5);
    EXPECT_EQ(time1.GetHour(), 6);
    EXPECT_EQ(time1.GetSecond(), 8);
    EXPECT_EQ(date2.GetYear(), 2024);
    EXPECT_EQ(time2.GetMinute(), 12);
    EXPECT_EQ(size1, L"250");
    // The second size is filled in although the greater-than mode hides its controls.
    EXPECT_EQ(size2, L"900");
    EXPECT_TRUE(bDate2Shown);
    EXPECT_FALSE(bSize2Shown);
    EXPECT_TRUE(bInsideEnabled);
}

// A list index serves directly as the stored mode or unit, so a reordered entry would change the
// meaning of a job. The texts are read from the size mode list and the second unit list; the
// selections of a new job are checked in four lists, and index 0 means less than, or bytes.
TEST(JobFilterDlg, TheListsHoldTheModesAndUnitsInTheirValueOrder)
{
    CSettings job;
    FilterRun run(asNewJobWizard);
    std::vector<std::wstring> modes, units;
    std::vector<int> lists;
    run.Run(job, [&](CWnd* pDlg, CJobFilterDlg& dlg) {
        CString text;
        for (int i = 0; i < dlg.m_cboSizeMode.GetCount(); ++i)
        {
            dlg.m_cboSizeMode.GetLBText(i, text);
            modes.push_back(text.str());
        }
        for (int i = 0; i < dlg.m_cboSizeUnit2.GetCount(); ++i)
        {
            dlg.m_cboSizeUnit2.GetLBText(i, text);
            units.push_back(text.str());
        }
        for (int nID : {IDC_FILTER_DATE_MODE, IDC_FILTER_SIZE_MODE, IDC_FILTER_SIZE_UNIT1, IDC_FILTER_SIZE_UNIT2})
            lists.push_back(Selection(pDlg, nID));
        Press(pDlg, IDCANCEL);
    });
    EXPECT_EQ(modes, (std::vector<std::wstring>{Res(IDS_FILTER_MODE_LESS), Res(IDS_FILTER_MODE_GREATER), Res(IDS_FILTER_MODE_BETWEEN)}));
    EXPECT_EQ(units, (std::vector<std::wstring>{Res(IDS_SIZE_UNIT_BYTES), Res(IDS_SIZE_UNIT_KB), Res(IDS_SIZE_UNIT_MB), Res(IDS_SIZE_UNIT_GB)}));
    EXPECT_EQ(lists, (std::vector<int>{0, 0, 0, 0}));
}

// Two runs on the same job. The first stores its edits with OK; the second must open on the
// defaults and not on those edits, and its Cancel must leave the job as the first OK left it.
TEST(JobFilterDlg, ANewJobOpensOnTheDefaultsEveryTimeAndCancelKeepsTheEarlierOk)
{
    CSettings job;
    FilterRun run(asNewJobWizard);
    ASSERT_EQ(run.Run(job,
                      [&](CWnd* pDlg, CJobFilterDlg& dlg) {
                          SetText(pDlg, IDC_FILTER_INCLUDE_FILES, L"*.jpg");
                          SetText(pDlg, IDC_FILTER_INCLUDE_FOLDERS, L"Photos");
                          ClickTitle(dlg.m_grpDateFilter);
                          ClickTitle(dlg.m_grpSizeFilter);
                          // The click before has turned the size filter on in its opening mode,
                          // less than, where a blank first size would be refused. With 12 the OK
                          // goes through.
                          SetText(pDlg, IDC_FILTER_SIZE1, L"12");
                          Press(pDlg, IDOK);
                      }),
              IDOK);
    // If the first OK had stored nothing, the comparisons after the second run would prove
    // nothing, so the test stops here.
    ASSERT_EQ(job.m_strIncludeFiles, CString(L"*.jpg"));
    ASSERT_TRUE(job.m_bSizeFilter);

    std::wstring includeFiles, includeFolders;
    // -1 is neither checked nor unchecked, so a value left unread can't pass for a filter that is
    // off.
    int nDateOn = -1, nSizeOn = -1;
    bool bInsideEnabled = true;
    ASSERT_EQ(run.Run(job,
                      [&](CWnd* pDlg, CJobFilterDlg& dlg) {
                          includeFiles = TextOf(pDlg, IDC_FILTER_INCLUDE_FILES);
                          includeFolders = TextOf(pDlg, IDC_FILTER_INCLUDE_FOLDERS);
                          nDateOn = dlg.m_grpDateFilter.GetCheck();
                          nSizeOn = dlg.m_grpSizeFilter.GetCheck();
                          bInsideEnabled = Enabled(pDlg, IDC_FILTER_DATE_MODE) || Enabled(pDlg, IDC_FILTER_SIZE1);
                          // This edit exists to be dropped: after Cancel the job must still hold
                          // *.jpg, not *.zip and not the *.* the dialog opened with.
                          SetText(pDlg, IDC_FILTER_INCLUDE_FILES, L"*.zip");
                          Press(pDlg, IDCANCEL);
                      }),
              IDCANCEL);
    EXPECT_EQ(includeFiles, L"*.*");
    EXPECT_EQ(includeFolders, L"*.*");
    EXPECT_EQ(nDateOn, 0);
    EXPECT_EQ(nSizeOn, 0);
    EXPECT_FALSE(bInsideEnabled);
    EXPECT_EQ(job.m_strIncludeFiles, CString(L"*.jpg"));
    EXPECT_EQ(job.m_strIncludeFolders, CString(L"Photos"));
    EXPECT_TRUE(job.m_bDateFilter);
    EXPECT_TRUE(job.m_bSizeFilter);
    EXPECT_EQ(job.m_strSize1, CString(L"12"));
}

// Both filters are on in this job, and the date filter is switched off before OK. Its mode and
// bounds must still reach the job.
TEST(JobFilterDlg, OkStoresEveryControlTrimmedWhateverTheFiltersState)
{
    CSettings job = EditedJob();
    FilterRun run(asJobDialog);
    ASSERT_EQ(run.Run(job,
                      [&](CWnd* pDlg, CJobFilterDlg& dlg) {
                          SetText(pDlg, IDC_FILTER_INCLUDE_FILES, L"  *.cpp;*.h \t");
                          SetText(pDlg, IDC_FILTER_EXCLUDE_FILES, L" *.obj");
                          SetText(pDlg, IDC_FILTER_INCLUDE_FOLDERS, L"src  ");
                          // A mask of blanks alone is stored as an empty string and raises no
                          // message.
                          SetText(pDlg, IDC_FILTER_EXCLUDE_FOLDERS, L"   ");
                          ClickTitle(dlg.m_grpDateFilter);  // off, yet its bounds are kept
                          Choose(pDlg, IDC_FILTER_DATE_MODE, fmGreaterThan);
                          // The pickers get parts that must be ignored: the time 23:59:59 in the
                          // date picker and the date 2001-06-07 in the time picker. The stored
                          // bound joins the date of the first with the time of the second, giving
                          // 2022-01-02 10:20:30.
                          SetPicker(pDlg, IDC_FILTER_DATE1, Time(2022, 1, 2, 23, 59, 59));
                          SetPicker(pDlg, IDC_FILTER_TIME1, Time(2001, 6, 7, 10, 20, 30));
                          SetPicker(pDlg, IDC_FILTER_DATE2, Time(2021, 3, 4, 0, 0, 0));
                          SetPicker(pDlg, IDC_FILTER_TIME2, Time(2021, 3, 4, 7, 8, 9));
                          Choose(pDlg, IDC_FILTER_SIZE_MODE, fmBetween);
                          // The size filter stays on, so its bounds have to be acceptable: 500 KB
                          // to 1 MB passes, although 500 is the larger number, because the units
                          // differ.
                          SetText(pDlg, IDC_FILTER_SIZE1, L" 500 ");
                          SetText(pDlg, IDC_FILTER_SIZE2, L"1");
                          Choose(pDlg, IDC_FILTER_SIZE_UNIT1, suKB);
                          Choose(pDlg, IDC_FILTER_SIZE_UNIT2, suMB);
                          Press(pDlg, IDOK);
                      }),
              IDOK);
    EXPECT_TRUE(run.m_boxes.empty());
    EXPECT_EQ(job.m_strIncludeFiles, CString(L"*.cpp;*.h"));
    EXPECT_EQ(job.m_strExcludeFiles, CString(L"*.obj"));
    EXPECT_EQ(job.m_strIncludeFolders, CString(L"src"));
    EXPECT_EQ(job.m_strExcludeFolders, CString(L""));
    EXPECT_FALSE(job.m_bDateFilter);
    EXPECT_TRUE(job.m_bSizeFilter);
    EXPECT_EQ(job.m_nDateMode, fmGreaterThan);
    EXPECT_EQ(job.m_dtDate1, COleDateTime(2022, 1, 2, 10, 20, 30));
    EXPECT_EQ(job.m_dtDate2, COleDateTime(2021, 3, 4, 7, 8, 9));
    EXPECT_EQ(job.m_nSizeMode, fmBetween);
    EXPECT_EQ(job.m_strSize1, CString(L"500"));
    EXPECT_EQ(job.m_strSize2, CString(L"1"));
    EXPECT_EQ(job.m_nSizeUnit1, suKB);
    EXPECT_EQ(job.m_nSizeUnit2, suMB);
}

TEST(JobFilterDlg, ChoosingBetweenShowsTheSecondBoundAndAnotherModeHidesIt)
{
    CSettings job;
    FilterRun run(asNewJobWizard);
    // One choice in a mode list, and the controls of the second bound whose visibility is read
    // after it.
    struct Step
    {
        int nList;
        int nMode;
        std::vector<int> second;
    };
    const std::vector<int> dateSecond = {IDC_FILTER_DATE2, IDC_FILTER_TIME2, IDC_FILTER_DATE_BOUND2_LABEL};
    const std::vector<int> sizeSecond = {IDC_FILTER_SIZE2, IDC_FILTER_SIZE_UNIT2, IDC_FILTER_SIZE_BOUND2_LABEL};
    // The order matters: between comes first for each list, so the step after it proves that
    // controls which were shown get hidden again. Date is tried with less than and size with
    // greater than as the other mode.
    const Step steps[] = {
        {IDC_FILTER_DATE_MODE, fmBetween, dateSecond}, {IDC_FILTER_DATE_MODE, fmLessThan, dateSecond},
        {IDC_FILTER_SIZE_MODE, fmBetween, sizeSecond}, {IDC_FILTER_SIZE_MODE, fmGreaterThan, sizeSecond},
    };
    std::vector<bool> shownAtOpen;
    std::vector<std::vector<bool>> shown;
    run.Run(job, [&](CWnd* pDlg, CJobFilterDlg&) {
        for (int nID : dateSecond)
            shownAtOpen.push_back(Visible(pDlg, nID));
        for (int nID : sizeSecond)
            shownAtOpen.push_back(Visible(pDlg, nID));
        for (const Step& step : steps)
        {
            Choose(pDlg, step.nList, step.nMode);
            std::vector<bool> now;
            for (int nID : step.second)
                now.push_back(Visible(pDlg, nID));
            shown.push_back(now);
        }
        Press(pDlg, IDCANCEL);
    });
    // Three date and three size controls, hidden at first because a new job opens in the less-than
    // mode.
    EXPECT_EQ(shownAtOpen, std::vector<bool>(6, false));
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], std::vector<bool>(3, true));
    EXPECT_EQ(shown[1], std::vector<bool>(3, false));
    EXPECT_EQ(shown[2], std::vector<bool>(3, true));
    EXPECT_EQ(shown[3], std::vector<bool>(3, false));
}

namespace
{
// One press of OK on the bounds of the two filters.
struct BoundsCase
{
    const char* name;
    bool bDateOn;
    int nDateMode;
    // The date values go to the date pickers and the time values to the time pickers, so a bound
    // is a pair such as date1 with time1.
    SYSTEMTIME date1, time1, date2, time2;
    bool bSizeOn;
    int nSizeMode;
    // The sizes are typed as they stand, so a case can pass blanks or a word.
    const wchar_t* size1;
    int nUnit1;
    const wchar_t* size2;
    int nUnit2;
    UINT nRefusal;  // 0: accepted
    int nFocus;     // the control that has the focus after the refusal; 0: not checked
};

// kDay and kNextDay are meant for the date pickers, kNoon and kLater for the time pickers. kLater
// is one second after kNoon, the smallest difference a case can make.
const SYSTEMTIME kDay = Time(2024, 5, 6, 0, 0, 0);
const SYSTEMTIME kNoon = Time(2024, 5, 6, 12, 0, 0);
const SYSTEMTIME kLater = Time(2024, 5, 6, 12, 0, 1);
const SYSTEMTIME kNextDay = Time(2024, 5, 7, 0, 0, 0);

// A case about sizes. The date filter stays off, but its bounds are equal in the between mode,
// which would be refused if it were on; a date check that ignored the switch would therefore fail
// the accepted cases.
BoundsCase Sizes(const char* name, int nMode, const wchar_t* s1, int u1, const wchar_t* s2, int u2, UINT nRefusal, int nFocus)
{
    return {name, false, fmBetween, kDay, kNoon, kDay, kNoon, true, nMode, s1, u1, s2, u2, nRefusal, nFocus};
}

// A case about dates. The size filter is off with both sizes empty in the between mode, which
// would be refused if it were on. The focus is not checked for these cases.
BoundsCase Dates(const char* name, bool bOn, int nMode, SYSTEMTIME d1, SYSTEMTIME t1, SYSTEMTIME d2, SYSTEMTIME t2, UINT nRefusal)
{
    return {name, bOn, nMode, d1, t1, d2, t2, false, fmBetween, L"", suBytes, L"", suBytes, nRefusal, 0};
}

// GoogleTest finds this overload through the argument's type and prints the case name in its
// messages instead of the bytes of the structure.
void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class JobFilterBounds : public testing::TestWithParam<BoundsCase>
{
};
}  // namespace

// The controls are set from the case, OK is pressed once, and the outcome is read from the message
// boxes and the result code. An accepted case must close with IDOK and no box; a refused one must
// show its single message, keep the dialog open until Cancel, and leave the job unchanged.
TEST_P(JobFilterBounds, OkRefusesBoundsThatCannotBeMetAndKeepsTheDialogOpen)
{
    const BoundsCase& c = GetParam();
    CSettings job = EditedJob();
    // Both filters start off because ClickTitle toggles: one click in act then means on, and no
    // click means off.
    job.m_bDateFilter = false;
    job.m_bSizeFilter = false;
    job.m_nDateMode = fmLessThan;
    job.m_nSizeMode = fmLessThan;
    job.m_nSizeUnit1 = suBytes;
    job.m_nSizeUnit2 = suBytes;
    const CSettings before = job;
    FilterRun run(asJobDialog);
    HWND hFocus = nullptr;
    HWND hExpectedFocus = nullptr;
    const INT_PTR nResult = run.Run(job, [&](CWnd* pDlg, CJobFilterDlg& dlg) {
        if (c.bDateOn)
            ClickTitle(dlg.m_grpDateFilter);
        Choose(pDlg, IDC_FILTER_DATE_MODE, c.nDateMode);
        SetPicker(pDlg, IDC_FILTER_DATE1, c.date1);
        SetPicker(pDlg, IDC_FILTER_TIME1, c.time1);
        SetPicker(pDlg, IDC_FILTER_DATE2, c.date2);
        SetPicker(pDlg, IDC_FILTER_TIME2, c.time2);
        if (c.bSizeOn)
            ClickTitle(dlg.m_grpSizeFilter);
        Choose(pDlg, IDC_FILTER_SIZE_MODE, c.nSizeMode);
        SetText(pDlg, IDC_FILTER_SIZE1, c.size1);
        SetText(pDlg, IDC_FILTER_SIZE2, c.size2);
        Choose(pDlg, IDC_FILTER_SIZE_UNIT1, c.nUnit1);
        Choose(pDlg, IDC_FILTER_SIZE_UNIT2, c.nUnit2);
        ::SetFocus(Item(pDlg, IDC_FILTER_INCLUDE_FILES));
        // The focus was just put on the include-file masks, which no case names as its target, so
        // finding it on the expected control shows that the refusal moved it.
        Press(pDlg, IDOK);
        // The window handles are taken while the dialog is open; after Cancel the controls can't
        // be looked up any more.
        hFocus = ::GetFocus();
        if (c.nFocus != 0)
            hExpectedFocus = Item(pDlg, c.nFocus);
        // A recorded box is the sign of a refusal. After an accepted OK the dialog is already
        // closing, so Cancel is left out and the result stays IDOK.
        if (!run.m_boxes.empty())
            Press(pDlg, IDCANCEL);  // a refused OK leaves the dialog open to be closed
    });
    if (c.nRefusal == 0)
    {
        EXPECT_EQ(nResult, IDOK);
        EXPECT_TRUE(run.m_boxes.empty());
        return;
    }
    EXPECT_EQ(nResult, IDCANCEL);
    // The whole list is compared, so a second message would fail the case as well as a wrong one.
    EXPECT_EQ(run.m_boxes, std::vector<std::wstring>{Res(c.nRefusal)});
    if (c.nFocus != 0)
    {
        EXPECT_EQ(hFocus, hExpectedFocus);
    }
    // The fields checked include ones that the size cases alter in the dialog: the switch goes
    // from off to on and the size text from 250 to the case's own. A refusal that had stored part
    // of the input would show here.
    EXPECT_EQ(job.m_strIncludeFiles, before.m_strIncludeFiles);
    EXPECT_EQ(job.m_bSizeFilter, before.m_bSizeFilter);
    EXPECT_EQ(job.m_nSizeMode, before.m_nSizeMode);
    EXPECT_EQ(job.m_strSize1, before.m_strSize1);
}

// Sizes of equal unit are compared as numbers and must rise: 9 to 10 bytes passes, though "9"
// sorts after "10" as text, while 5 KB to 5 KB is refused at the second size. With different units
// the units decide: 10 MB to 5 KB is refused at the first unit, and 2000 KB to 1 MB passes. Dates
// are refused when equal to the second, not when reversed. The last argument makes the case names
// part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Filters, JobFilterBounds,
    testing::Values(
        Sizes("LessThanAWordWithoutDigits", fmLessThan, L"big", suKB, L"", suBytes, 0, 0),
        Sizes("LessThanWithoutSize", fmLessThan, L"  ", suKB, L"5", suKB, IDS_ERR_FILTER_SIZE_MISSING, IDC_FILTER_SIZE1),
        Sizes("BetweenWithoutFirstSize", fmBetween, L"", suKB, L"5", suKB, IDS_ERR_FILTER_SIZE_MISSING, IDC_FILTER_SIZE1),
        Sizes("BetweenWithoutSecondSize", fmBetween, L"5", suKB, L" ", suKB, IDS_ERR_FILTER_SIZE_MISSING, IDC_FILTER_SIZE2),
        Sizes("TenKbToFiveKb", fmBetween, L"10", suKB, L"5", suKB, IDS_ERR_FILTER_SIZE_ORDER, IDC_FILTER_SIZE2),
        Sizes("FiveKbToFiveKb", fmBetween, L"5", suKB, L"5", suKB, IDS_ERR_FILTER_SIZE_ORDER, IDC_FILTER_SIZE2),
        Sizes("TenMbToFiveKb", fmBetween, L"10", suMB, L"5", suKB, IDS_ERR_FILTER_SIZE_ORDER, IDC_FILTER_SIZE_UNIT1),
        Sizes("FiveHundredKbToOneMb", fmBetween, L"500", suKB, L"1", suMB, 0, 0),
        Sizes("TwoThousandKbToOneMb", fmBetween, L"2000", suKB, L"1", suMB, 0, 0),
        Sizes("NineToTenBytes", fmBetween, L"9", suBytes, L"10", suBytes, 0, 0),
        Sizes("GreaterThanIgnoresTheSecondBound", fmGreaterThan, L"10", suGB, L"5", suBytes, 0, 0),
        BoundsCase{"SizeOffWithoutSizes", false, fmLessThan, kDay, kNoon, kNextDay, kNoon, false, fmBetween, L"", suBytes, L"", suBytes, 0, 0},
        Dates("SameDateAndTimeToTheSecond", true, fmBetween, kDay, kNoon, kDay, kNoon, IDS_ERR_FILTER_SAME_DATES),
        Dates("SameDateDifferentTimes", true, fmBetween, kDay, kNoon, kDay, kLater, 0),
        Dates("FirstLaterThanSecond", true, fmBetween, kNextDay, kNoon, kDay, kNoon, 0),
        Dates("EqualBoundsWithTheFilterOff", false, fmBetween, kDay, kNoon, kDay, kNoon, 0),
        Dates("EqualBoundsInAnotherMode", true, fmLessThan, kDay, kNoon, kDay, kNoon, 0),
        // The date check comes first: with both filters wrong only its box is shown.
        BoundsCase{"DatesBeforeSizes", true, fmBetween, kDay, kNoon, kDay, kNoon, true, fmBetween, L"", suKB, L"", suKB,
                   IDS_ERR_FILTER_SAME_DATES, 0}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.name); });

// One text, one switch, one list choice and one size are changed, so that each way of editing is
// seen to be dropped. The click turns the date filter off, since the job has it on.
TEST(JobFilterDlg, CancelChangesNothingInTheJob)
{
    CSettings job = EditedJob();
    const CSettings before = job;
    FilterRun run(asJobDialog);
    ASSERT_EQ(run.Run(job,
                      [&](CWnd* pDlg, CJobFilterDlg& dlg) {
                          SetText(pDlg, IDC_FILTER_INCLUDE_FILES, L"*.x");
                          ClickTitle(dlg.m_grpDateFilter);
                          Choose(pDlg, IDC_FILTER_SIZE_UNIT1, suBytes);
                          SetText(pDlg, IDC_FILTER_SIZE1, L"1");
                          Press(pDlg, IDCANCEL);
                      }),
              IDCANCEL);
    EXPECT_EQ(job.m_strIncludeFiles, before.m_strIncludeFiles);
    EXPECT_EQ(job.m_bDateFilter, before.m_bDateFilter);
    EXPECT_EQ(job.m_nSizeUnit1, before.m_nSizeUnit1);
    EXPECT_EQ(job.m_strSize1, before.m_strSize1);
    EXPECT_EQ(job.m_dtDate1, before.m_dtDate1);
}

namespace
{
// Both title check boxes report the same id, so the tab order needs marks of its own for them. The
// negated frame ids can't be mistaken for the positive ids of the other controls.
constexpr int kDateTitle = -IDC_FILTER_DATE_GROUP;
constexpr int kSizeTitle = -IDC_FILTER_SIZE_GROUP;

// The controls Tab visits from the include-file masks on, by the ids of their windows; a
// frame's title check box (id 0xFFFF, inside the frame) is written as the frame's title.
std::vector<int> TabOrder(CWnd* pDlg, CJobFilterDlg& dlg)
{
    std::vector<int> order;
    HWND hFirst = Item(pDlg, IDC_FILTER_INCLUDE_FILES);
    HWND hWnd = hFirst;
    // The limit ends the walk if Tab gets into a circle that doesn't lead back to the first
    // control. The longest expected order has 18 stops, well below 40.
    for (int i = 0; i < 40; ++i)
    {
        // The title boxes are recognised by window handle before the id is asked for, because
        // their id doesn't tell them apart.
        order.push_back(hWnd == dlg.m_grpDateFilter.GetTitleButton().m_hWnd   ? kDateTitle
                        : hWnd == dlg.m_grpSizeFilter.GetTitleButton().m_hWnd ? kSizeTitle
                                                                               : ::GetDlgCtrlID(hWnd));
        // GetNextDlgTabItem passes over disabled and hidden controls and wraps round at the end,
        // so the walk normally stops on coming back to hFirst, which is not written a second time.
        hWnd = ::GetNextDlgTabItem(pDlg->m_hWnd, hWnd, FALSE);
        if (hWnd == hFirst || hWnd == nullptr)
            break;
    }
    return order;
}

struct TabCase
{
    const char* label;
    bool bFiltersOn;
    std::vector<int> order;
};

// GoogleTest uses this operator to print the parameter, so a failure names the case by its label.
std::ostream& operator<<(std::ostream& os, const TabCase& c) { return os << c.label; }

class FilterTabOrder : public testing::TestWithParam<TabCase>
{
};
}  // namespace

// The same job is opened with both filters off or both on, and the walk is compared with the whole
// expected list, so a missing, extra or misplaced stop fails.
TEST_P(FilterTabOrder, TabReachesEachFiltersTitleCheckBoxAndThenItsControls)
{
    const TabCase& c = GetParam();
    CSettings job = EditedJob();
    job.m_bDateFilter = c.bFiltersOn;
    job.m_bSizeFilter = c.bFiltersOn;
    // The job's date mode is already between; setting the size mode to it as well makes both
    // second bounds visible, and so stops for Tab when the filters are on.
    job.m_nSizeMode = fmBetween;
    FilterRun run(asJobDialog);
    std::vector<int> order;
    run.Run(job, [&](CWnd* pDlg, CJobFilterDlg& dlg) {
        order = TabOrder(pDlg, dlg);
        Press(pDlg, IDCANCEL);
    });
    EXPECT_EQ(order, c.order);
}

// With the filters off the controls inside the frames are disabled and Tab goes from one title
// straight to the next, 8 stops in all. With them on, the five controls of each filter follow its
// title, which makes 18.
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterTabOrder,
    testing::Values(TabCase{"Off", false,
                            {IDC_FILTER_INCLUDE_FILES, IDC_FILTER_EXCLUDE_FILES, IDC_FILTER_INCLUDE_FOLDERS,
                             IDC_FILTER_EXCLUDE_FOLDERS, kDateTitle, kSizeTitle, IDOK, IDCANCEL}},
                    TabCase{"On", true,
                            {IDC_FILTER_INCLUDE_FILES, IDC_FILTER_EXCLUDE_FILES, IDC_FILTER_INCLUDE_FOLDERS,
                             IDC_FILTER_EXCLUDE_FOLDERS, kDateTitle, IDC_FILTER_DATE_MODE, IDC_FILTER_DATE1,
                             IDC_FILTER_TIME1, IDC_FILTER_DATE2, IDC_FILTER_TIME2, kSizeTitle,
                             IDC_FILTER_SIZE_MODE, IDC_FILTER_SIZE1, IDC_FILTER_SIZE_UNIT1, IDC_FILTER_SIZE2,
                             IDC_FILTER_SIZE_UNIT2, IDOK, IDCANCEL}}),
    [](const testing::TestParamInfo<TabCase>& info) { return std::string(info.param.label); });

namespace
{
struct AccessKeyCase
{
    const char* label;
    wchar_t key;
    bool bDateOn;
    bool bSizeOn;
};

std::ostream& operator<<(std::ostream& os, const AccessKeyCase& c) { return os << c.label; }

class FilterTitleAccessKey : public testing::TestWithParam<AccessKeyCase>
{
};
}  // namespace

// Alt and a title's letter, as the dialog manager gets it from the message loop, from the
// focus in the first mask edit; pressed twice it clears the box again.
TEST_P(FilterTitleAccessKey, TicksItsOwnFiltersBoxAsAClickDoes)
{
    const AccessKeyCase& c = GetParam();
    CSettings job;
    FilterRun run(asNewJobWizard);
    bool bDateOn = false, bSizeOn = false, bInsideOn = false, bFocusOnTitle = false;
    bool bDateAgain = true, bSizeAgain = true;
    run.Run(job, [&](CWnd* pDlg, CJobFilterDlg& dlg) {
        CCheckableGroupBox& box = c.bDateOn ? dlg.m_grpDateFilter : dlg.m_grpSizeFilter;
        const auto press = [&] {
            ::SetFocus(Item(pDlg, IDC_FILTER_INCLUDE_FILES));
            MSG msg{::GetFocus(), WM_SYSCHAR, c.key, 1 << 29, 0, {}};
            ::IsDialogMessageW(pDlg->m_hWnd, &msg);
        };
        press();
        bDateOn = dlg.m_grpDateFilter.GetCheck() == BST_CHECKED;
        bSizeOn = dlg.m_grpSizeFilter.GetCheck() == BST_CHECKED;
        bInsideOn = Enabled(pDlg, c.bDateOn ? IDC_FILTER_DATE_MODE : IDC_FILTER_SIZE_MODE);
        bFocusOnTitle = ::GetFocus() == box.GetTitleButton().m_hWnd;
        press();
        bDateAgain = dlg.m_grpDateFilter.GetCheck() == BST_CHECKED;
        bSizeAgain = dlg.m_grpSizeFilter.GetCheck() == BST_CHECKED;
        Press(pDlg, IDCANCEL);
    });
    EXPECT_EQ(bDateOn, c.bDateOn);
    EXPECT_EQ(bSizeOn, c.bSizeOn);
    EXPECT_TRUE(bInsideOn);
    EXPECT_TRUE(bFocusOnTitle);
    EXPECT_FALSE(bDateAgain);
    EXPECT_FALSE(bSizeAgain);
}

INSTANTIATE_TEST_SUITE_P(Titles, FilterTitleAccessKey,
                         testing::Values(AccessKeyCase{"Date", L'd', true, false}, AccessKeyCase{"Size", L's', false, true}),
                         [](const testing::TestParamInfo<AccessKeyCase>& info) { return std::string(info.param.label); });

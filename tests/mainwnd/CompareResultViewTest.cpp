// The compare result view's list after a real compare of two small trees: one row per engine
// row with its cell texts, its state picture in the sign column and the planned action as that
// cell's tip; the sizes as the list writes them; the column widths from the registry or their
// defaults, kept when the view goes.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "common/VastrelAppBase.h"
#include "engine/CompareRow.h"
#include "engine/SyncEngine.h"
#include "res/resource.h"
#include "tests/mainwnd/CompareResultViewFixture.h"

using namespace compareviewtest;
using testsupport::File;
using testsupport::Folder;
using testsupport::UtcFileTime;

namespace {

using compareviewtest::operator<<;

// ---- sizes ---------------------------------------------------------------------------------------

struct SizeCase {
    const char* name;
    int64_t size;
    const wchar_t* text;
};

// These cases need no window, so the fixture rests on plain googletest and the static formatter is
// called without a view.
class FileSizeText : public testing::TestWithParam<SizeCase> {};

TEST_P(FileSizeText, IsWrittenInTheLargestUnitBelowTheSize)
{
    EXPECT_EQ(CCompareResultView::FormatFileSize(GetParam().size).str(), GetParam().text);
}

// The cases stand on both sides of each unit's edge. 1048575 bytes is still below a megabyte, so
// it is divided by 1024 to 1023.999 and two decimals round that up to 1024.00 KB: the unit is
// chosen from the byte count before rounding. In the five gigabyte case the LL suffix is needed,
// as the product does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FileSizeText,
    testing::Values(SizeCase{"Nothing", 0, L"0 B"}, SizeCase{"LargestInBytes", 1023, L"1023 B"},
                    SizeCase{"OneKilobyte", 1024, L"1.00 KB"}, SizeCase{"LargestInKilobytes", 1048575, L"1024.00 KB"},
                    SizeCase{"OneMegabyte", 1048576, L"1.00 MB"},
                    SizeCase{"LargestInMegabytes", 1073741823, L"1024.00 MB"},
                    SizeCase{"OneGigabyte", 1073741824, L"1.00 GB"},
                    SizeCase{"FiveGigabytes", 5 * 1073741824LL, L"5.00 GB"},
                    SizeCase{"HalfAKilobyteMore", 1536, L"1.50 KB"}),
    CaseName());

// ---- a compare of a tree with every state -----------------------------------------------------------

// One row of the compare of the two trees below.
struct RowCase {
    const char* name;
    const wchar_t* path;     // as the engine stores it, on the side(s) that have it
    bool folder;
    int state;
    const wchar_t* leftName;   // the list's texts of the two name columns
    const wchar_t* rightName;
    int64_t leftSize;          // -1: no size shown
    int64_t rightSize;
    int image;                 // in the state image list
};

// A folder's text is its whole path, a file's text is two spaces and the bare name, so
// \Both\Deeper\in.txt shows as "  in.txt". Picture 7 serves both larger states, and pictures 0 and
// 8 split csSame into folders and files. The order here need not be the engine's, since the tests
// look each row up by its path.
const std::vector<RowCase> kRows = {
    {"FolderOnBothSides", L"\\Both", true, csSame, L"\\Both", L"\\Both", -1, -1, 0},
    {"FolderLeftOnly", L"\\OnlyLeft", true, csLeftOnly, L"\\OnlyLeft", L"", -1, -1, 1},
    {"FolderRightOnly", L"\\OnlyRight", true, csRightOnly, L"", L"\\OnlyRight", -1, -1, 2},
    {"FileLeftNewer", L"\\newer-left.txt", false, csLeftNewer, L"  newer-left.txt", L"  newer-left.txt", 7, 3, 3},
    {"FileLeftOnly", L"\\left.txt", false, csLeftOnly, L"  left.txt", L"", 5, -1, 4},
    {"FileRightNewer", L"\\newer-right.txt", false, csRightNewer, L"  newer-right.txt", L"  newer-right.txt", 2, 2048,
     5},
    {"FileRightOnly", L"\\right.txt", false, csRightOnly, L"", L"  right.txt", -1, 4, 6},
    {"SameTimeLeftLarger", L"\\larger-left.txt", false, csLeftLarger, L"  larger-left.txt", L"  larger-left.txt", 9, 8,
     7},
    {"SameTimeRightLarger", L"\\larger-right.txt", false, csRightLarger, L"  larger-right.txt",
     L"  larger-right.txt", 8, 9, 7},
    {"SameFile", L"\\same.txt", false, csSame, L"  same.txt", L"  same.txt", 6, 6, 8},
    {"FileInASubfolder", L"\\Both\\Deeper\\in.txt", false, csSame, L"  in.txt", L"  in.txt", 1, 1, 8},
    {"Subfolder", L"\\Both\\Deeper", true, csSame, L"\\Both\\Deeper", L"\\Both\\Deeper", -1, -1, 0},
};

// Tests on this fixture start with the compare already done. The setup runs again for each test,
// so no test sees rows left by an earlier one.
class CompareOfEveryState : public CompareViewTest {
protected:
    void SetUp() override
    {
        // The two times are 25 hours apart, so the newer side is newer by a wide margin.
        const FILETIME old = UtcFileTime(2022, 4, 1, 8), newer = UtcFileTime(2022, 4, 2, 9);
        // The trees share eight paths and each adds two of its own, which makes the twelve rows of
        // kRows. The newer pairs differ in size as well, 7 against 3 bytes and 2 against 2048, yet
        // they are expected as newer and not as larger: the time decides first, and the size
        // counts where the times are equal.
        MakeTrees(
            {Folder(L"Both"), Folder(L"Both\\Deeper"), File(L"Both\\Deeper\\in.txt", 1, old), Folder(L"OnlyLeft"),
             File(L"newer-left.txt", 7, newer), File(L"left.txt", 5, old), File(L"newer-right.txt", 2, old),
             File(L"larger-left.txt", 9, old), File(L"larger-right.txt", 8, old), File(L"same.txt", 6, old)},
            {Folder(L"Both"), Folder(L"Both\\Deeper"), File(L"Both\\Deeper\\in.txt", 1, old), Folder(L"OnlyRight"),
             File(L"newer-left.txt", 3, old), File(L"newer-right.txt", 2048, newer), File(L"right.txt", 4, old),
             File(L"larger-left.txt", 8, old), File(L"larger-right.txt", 9, old), File(L"same.txt", 6, old)});
        Open();
        RunCompare();
    }
};

TEST_F(CompareOfEveryState, ShowsOneListItemPerRowOfTheEngine)
{
    // The tests per row look up the paths of kRows and would not notice a surplus row, so the
    // count is compared here.
    EXPECT_EQ(g_SyncEngine.m_arrRows.size(), kRows.size());
    EXPECT_EQ(List().GetItemCount(), static_cast<int>(g_SyncEngine.m_arrRows.size()));
    EXPECT_TRUE(m_boxes.empty());
}

// The base is already a googletest fixture, so the parameter comes in through WithParamInterface.
// Each row of kRows thus gets a compare of its own.
class RowOfEveryState : public CompareOfEveryState, public testing::WithParamInterface<RowCase> {};

TEST_P(RowOfEveryState, ShowsItsNamesTimesSizesAndStatePicture)
{
    const RowCase& c = GetParam();
    const int item = ItemOfPath(c.path);
    // This has to stop the test, because a negative item cast to size_t would index far outside
    // the engine's array.
    ASSERT_GE(item, 0) << "no row for the path";
    // The item number in the list is also the index of the engine's row, which lets the cells be
    // checked against the row itself.
    const CCompareRow& row = *g_SyncEngine.m_arrRows[static_cast<size_t>(item)];
    ASSERT_EQ(row.m_bFolder, c.folder);
    ASSERT_EQ(row.m_nState, c.state);

    EXPECT_EQ(Cell(item, CCompareResultView::colLeftName), c.leftName);
    EXPECT_EQ(Cell(item, CCompareResultView::colRightName), c.rightName);
    EXPECT_EQ(Cell(item, CCompareResultView::colSign), L"") << "the sign cell is drawn, it has no text";
    // Both sides go through the same checks, each with its own columns. The reference points into
    // the engine's row, which stays in place while the test reads it.
    const struct {
        int timeColumn, sizeColumn;
        int64_t size;
        const CCompareSide& side;
    } sides[] = {{CCompareResultView::colLeftTime, CCompareResultView::colLeftSize, c.leftSize, row.m_left},
                 {CCompareResultView::colRightTime, CCompareResultView::colRightSize, c.rightSize, row.m_right}};
    for (const auto& side : sides) {
        // Time and size go together: a side without a size shows no time either. That covers the
        // missing side of a file and also both sides of a folder, even where its name is shown, as
        // for \Both.
        if (side.size < 0) {
            EXPECT_EQ(Cell(item, side.timeColumn), L"");
            EXPECT_EQ(Cell(item, side.sizeColumn), L"");
        } else {
            // The expected text is made with the user's own locale, so the test does not depend on
            // the regional settings of the machine. Two empty texts would also be equal, which is
            // why the next check asks for a text.
            EXPECT_EQ(Cell(item, side.timeColumn), side.side.m_dtLastWrite.Format(0, LANG_USER_DEFAULT).str());
            EXPECT_NE(Cell(item, side.timeColumn), L"");
            EXPECT_EQ(Cell(item, side.sizeColumn), CCompareResultView::FormatFileSize(side.size).str());
        }
    }
    EXPECT_EQ(CCompareResultView::GetStateImage(row), c.image);
}

TEST_P(RowOfEveryState, TipsThePlannedActionOnTheSignCellOnly)
{
    const RowCase& c = GetParam();
    const int item = ItemOfPath(c.path);
    ASSERT_GE(item, 0);
    const CCompareRow& row = *g_SyncEngine.m_arrRows[static_cast<size_t>(item)];

    CString expected;
    // The action's number is added to the first string id, so the string ids have to follow the
    // order of the actions without a gap.
    expected.Format(GetVastrelApp()->GetResString(IDS_COMPARE_ACTION_TIP).GetString(),
                    GetVastrelApp()->GetResString(IDS_SYNC_ACTION_FIRST + row.m_nAction));
    const std::wstring tip = GetCellTipText(ListCtrlTooltipId(item, CCompareResultView::colSign), nullptr, nullptr).str();
    EXPECT_EQ(tip, expected.str());
    // If the tip's format text lost its placeholder, the expected tip would lose the action as
    // well and the comparison above would still pass. This check looks for the action's text
    // itself.
    EXPECT_NE(tip.find(Res(IDS_SYNC_ACTION_FIRST + row.m_nAction)), std::wstring::npos);
    // These are the columns other than the sign, which is column 3.
    for (int column : {0, 1, 2, 4, 5, 6})
        EXPECT_EQ(GetCellTipText(ListCtrlTooltipId(item, column), nullptr, nullptr).str(), L"") << "column " << column;
}

TEST_P(RowOfEveryState, TheListAsksForTheTipOfARestingPointer)
{
    const int item = ItemOfPath(GetParam().path);
    ASSERT_GE(item, 0);
    for (int column : {CCompareResultView::colSign, CCompareResultView::colLeftName}) {
        // The structure is zeroed, so lpszText stays null if the list gives no answer, and that is
        // read as an empty text below.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = nullptr;
        info.hdr.idFrom = ListCtrlTooltipId(item, column);
        info.hdr.code = TTN_NEEDTEXTW;
        // The test plays the tooltip control here: it sends the list the notification a tooltip
        // sends when it needs its text, with the id of the cell under the pointer.
        List().SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        const std::wstring shown = info.lpszText != nullptr ? info.lpszText : L"";
        // The text buffer inside NMTTDISPINFOW has 80 characters with the closing null, so a
        // longer tip arrives cut to its first 79.
        EXPECT_EQ(shown, GetCellTipText(info.hdr.idFrom, nullptr, nullptr).str().substr(0, 79)) << "column " << column;
        EXPECT_EQ(shown.empty(), column != CCompareResultView::colSign) << "column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryState, RowOfEveryState, testing::ValuesIn(kRows),
                         CaseName());

TEST_F(CompareOfEveryState, TipsNothingBeyondTheRows)
{
    // Items count from 0, so the row count itself is the first item number past the end. A late
    // tooltip request for it has to give an empty text and not read outside the array.
    const int rows = static_cast<int>(g_SyncEngine.m_arrRows.size());
    EXPECT_EQ(GetCellTipText(ListCtrlTooltipId(rows, CCompareResultView::colSign), nullptr, nullptr).str(), L"");
    EXPECT_EQ(GetCellTipText(0, nullptr, nullptr).str(), L"");
}

TEST_F(CompareOfEveryState, EveryActionHasATextOfItsOwn)
{
    std::vector<std::wstring> texts;
    // The loop relies on the actions being consecutive numbers from saNone to saMoveToLeft. An
    // action added after the last one is checked here once the upper bound is moved.
    for (int action = saNone; action <= saMoveToLeft; ++action) {
        const std::wstring text = Res(IDS_SYNC_ACTION_FIRST + action);
        EXPECT_FALSE(text.empty()) << "action " << action;
        // Comparing each text with the earlier ones covers every pair once. Two actions with the
        // same wording could not be told apart in the tip.
        for (const std::wstring& earlier : texts)
            EXPECT_NE(text, earlier) << "action " << action;
        texts.push_back(text);
    }
}

// ---- drawing -------------------------------------------------------------------------------------

// A 32-bit memory context as large as the list, on which a drawing stage is played.
class DrawingSurface {
public:
    DrawingSurface(int cx, int cy)
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
        bmi.bmiHeader.biWidth = cx;
        // A negative height makes the bitmap top-down, with its first row at the top.
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &bmi, DIB_RGB_COLORS, nullptr, nullptr, 0);
        // A new memory context holds a monochrome bitmap of one pixel. The colour bitmap has to be
        // selected before anything is drawn, and the former one is kept for the destructor.
        m_old = SelectObject(m_dc, m_bitmap);
        RECT all{0, 0, cx, cy};
        // Black is none of the colours the tests expect, so a pixel the view left unpainted shows
        // up as a mismatch.
        FillRect(m_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    ~DrawingSurface()
    {
        // The order matters: GDI does not delete a bitmap that is still selected into a context,
        // so the former bitmap goes back in first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    // GetPixel gives CLR_INVALID outside the bitmap, so the surface has to reach as far as the
    // pixels that are asked for.
    COLORREF Pixel(int x, int y) const { return GetPixel(m_dc, x, y); }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Holds both ways a custom-draw handler answers: its return value and the changes it made to the
// notification structure.
struct DrawAnswer {
    LRESULT result;
    NMLVCUSTOMDRAW draw;
};

// The view's answer to one custom-draw stage of the list.
DrawAnswer AskDraw(CCompareResultView& view, HDC hdc, DWORD stage, int item, int column, UINT itemState = 0)
{
    DrawAnswer answer{};
    NMLVCUSTOMDRAW& draw = answer.draw;
    draw.nmcd.hdr.hwndFrom = view.GetResultList().m_hWnd;
    draw.nmcd.hdr.idFrom = IDC_COMPARE_RESULT_LIST;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = hdc;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
    draw.nmcd.uItemState = itemState;
    draw.iSubItem = column;
    // These two odd colours serve as markers. If they are still there after the call, the handler
    // did not set a colour of its own.
    draw.clrText = RGB(1, 2, 3);
    draw.clrTextBk = RGB(4, 5, 6);
    // The message goes to the view, as the list would send it to its parent. SendMessage returns
    // after the handler is done, so the local structure outlives the call and the reference
    // carries the handler's changes into the answer.
    answer.result = view.SendMessage(WM_NOTIFY, IDC_COMPARE_RESULT_LIST, reinterpret_cast<LPARAM>(&draw));
    return answer;
}

// Custom drawing goes down in steps, and each answer asks for the next one: the whole list, then
// the item, then the cell. Without either answer the control would not ask about single cells, and
// neither the state pictures nor the bold folder rows would appear.
TEST_F(CompareOfEveryState, AsksToDrawEveryItemAndEveryCell)
{
    DrawingSurface surface(10, 10);
    EXPECT_EQ(AskDraw(View(), surface.Dc(), CDDS_PREPAINT, 0, 0).result, CDRF_NOTIFYITEMDRAW);
    EXPECT_EQ(AskDraw(View(), surface.Dc(), CDDS_ITEMPREPAINT, 0, 0).result, CDRF_NOTIFYSUBITEMDRAW);
}

// Pixels of a state picture that tell the nine apart: the inside of the left item, a pixel of
// the sign between the two items, the inside of the right item.
constexpr POINT kLeftItemPixel{8 + 5, 8};
// The three points are counted from the picture's top left corner. Their x values are 13, 30 and
// 51, all inside its width of 70 pixels.
constexpr POINT kSignPixel{28 + 2, 5};
constexpr POINT kRightItemPixel{46 + 5, 8};
constexpr COLORREF kSign = RGB(40, 60, 160);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The paper of a file is 5 steps darker than white in each channel, which is enough to tell a
// file's inside from the empty background by exact comparison.
constexpr COLORREF kPaper = RGB(250, 250, 250);
constexpr COLORREF kNewer = RGB(70, 180, 70);
constexpr COLORREF kOlder = RGB(190, 190, 190);
constexpr COLORREF kDiffers = RGB(240, 150, 40);
constexpr COLORREF kFolder = RGB(240, 200, 80);

struct SignCellCase {
    const char* name;
    const wchar_t* path;
    COLORREF left, sign, right;  // at the three pixels above
    UINT itemState;
};

class SignCell : public CompareOfEveryState, public testing::WithParamInterface<SignCellCase> {};

TEST_P(SignCell, ShowsTheStatePictureAloneEvenWhenSelected)
{
    const SignCellCase& c = GetParam();
    const int item = ItemOfPath(c.path);
    ASSERT_GE(item, 0);
    CRect rcClient;
    List().GetClientRect(&rcClient);
    // A cell may reach past the client area when the columns are wider than the window. The extra
    // 200 pixels leave room for the picture, so that its pixels can be read.
    DrawingSurface surface(rcClient.Width() + 200, rcClient.Height() + 200);
    const DrawAnswer answer =
        AskDraw(View(), surface.Dc(), CDDS_ITEMPREPAINT | CDDS_SUBITEM, item, CCompareResultView::colSign, c.itemState);
    // With any answer that lets the control go on, it could paint its own background or selection
    // over the picture.
    EXPECT_EQ(answer.result, CDRF_SKIPDEFAULT) << "the control draws nothing else in the sign cell";

    CRect rcCell;
    ASSERT_TRUE(List().GetSubItemRect(item, CCompareResultView::colSign, LVIR_BOUNDS, rcCell));
    // The surface has the same origin as the list's client area, so a point of the picture is
    // found by adding the corner of the cell.
    auto at = [&](POINT pt) { return surface.Pixel(rcCell.left + pt.x, rcCell.top + pt.y); };
    EXPECT_EQ(at(kLeftItemPixel), c.left) << "left item";
    EXPECT_EQ(at(kSignPixel), c.sign) << "sign";
    EXPECT_EQ(at(kRightItemPixel), c.right) << "right item";
    // The corner belongs to no item or sign. It would still be black if the picture were drawn
    // with a transparent background.
    EXPECT_EQ(at(POINT{1, 1}), kWhite) << "the picture is painted whole";
}

// The left and right colours tell most pictures apart, and the sign pixel adds whether the two
// sides stand as equals: it is coloured for matching folders, matching files and differing sizes,
// and white for newer and one-sided rows. SelectedSameFile repeats SameFile with the selection
// flags and expects the same colours.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SignCell,
    testing::Values(SignCellCase{"FolderOnBothSides", L"\\Both", kFolder, kSign, kFolder, 0},
                    SignCellCase{"FolderLeftOnly", L"\\OnlyLeft", kFolder, kWhite, kWhite, 0},
                    SignCellCase{"FolderRightOnly", L"\\OnlyRight", kWhite, kWhite, kFolder, CDIS_SELECTED},
                    SignCellCase{"FileLeftNewer", L"\\newer-left.txt", kNewer, kWhite, kOlder, 0},
                    SignCellCase{"FileLeftOnly", L"\\left.txt", kPaper, kWhite, kWhite, 0},
                    SignCellCase{"FileRightNewer", L"\\newer-right.txt", kOlder, kWhite, kNewer, 0},
                    SignCellCase{"FileRightOnly", L"\\right.txt", kWhite, kWhite, kPaper, 0},
                    SignCellCase{"SameTimeSizesDiffer", L"\\larger-right.txt", kDiffers, kSign, kDiffers, 0},
                    SignCellCase{"SameFile", L"\\same.txt", kPaper, kSign, kPaper, 0},
                    SignCellCase{"SelectedSameFile", L"\\same.txt", kPaper, kSign, kPaper, CDIS_SELECTED | CDIS_FOCUS}),
    CaseName());

TEST_F(CompareOfEveryState, WritesFolderRowsBoldOnGreyAndFileRowsAsTheListDoes)
{
    // A small surface is enough, since this test reads the selected font and the colours and no
    // pixels.
    DrawingSurface surface(10, 10);
    HFONT listFont = reinterpret_cast<HFONT>(List().SendMessage(WM_GETFONT));
    LOGFONTW normal{};
    // WM_GETFONT gives null when the control uses the system font, and the default GUI font is
    // then the measure.
    GetObjectW(listFont != nullptr ? listFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), sizeof(normal),
               &normal);

    const int folder = ItemOfPath(L"\\OnlyLeft");
    const int file = ItemOfPath(L"\\same.txt");
    ASSERT_GE(folder, 0);
    ASSERT_GE(file, 0);
    for (int column : {0, 1, 2, 4, 5, 6}) {
        const DrawAnswer bold = AskDraw(View(), surface.Dc(), CDDS_ITEMPREPAINT | CDDS_SUBITEM, folder, column);
        // CDRF_NEWFONT tells the control that another font was selected into the context. Without
        // it the control may go on with the measures of the former one.
        EXPECT_EQ(bold.result, CDRF_NEWFONT) << "column " << column;
        EXPECT_EQ(bold.draw.clrTextBk, RGB(225, 225, 230)) << "column " << column;
        LOGFONTW drawn{};
        // The view hands over the bold font by selecting it into the context, so it is read back
        // from there.
        GetObjectW(GetCurrentObject(surface.Dc(), OBJ_FONT), sizeof(drawn), &drawn);
        // A weight left open (0) is the normal one.
        EXPECT_EQ(drawn.lfWeight, (normal.lfWeight == FW_DONTCARE ? FW_NORMAL : normal.lfWeight) + 300)
            << "column " << column;
        // A normal weight of 400 gives 400 + 300 = 700, which is exactly FW_BOLD.
        EXPECT_GE(drawn.lfWeight, FW_BOLD) << "column " << column;

        const DrawAnswer plain = AskDraw(View(), surface.Dc(), CDDS_ITEMPREPAINT | CDDS_SUBITEM, file, column);
        EXPECT_EQ(plain.result, CDRF_DODEFAULT) << "column " << column;
        // The marker colour from AskDraw is still there, so the view left the background to the
        // list.
        EXPECT_EQ(plain.draw.clrTextBk, RGB(4, 5, 6)) << "column " << column;
    }
}

TEST_F(CompareOfEveryState, HasNinePicturesOfSeventyBySixteenPixels)
{
    int cx = 0, cy = 0;
    ASSERT_TRUE(View().GetStateImageList().GetIconSize(&cx, &cy));
    EXPECT_EQ(cx, 70);
    EXPECT_EQ(cy, 16);
    EXPECT_EQ(View().GetStateImageList().GetImageCount(), 9);
    // The view paints the pictures itself. An image list set on the control would make it keep
    // room for an icon in the first column.
    EXPECT_EQ(ListView_GetImageList(List().m_hWnd, LVSIL_SMALL), nullptr) << "the list itself has no image list";
}

TEST_F(CompareOfEveryState, ListIsAVirtualReportWithGridAndFullRowSelection)
{
    const DWORD style = static_cast<DWORD>(GetWindowLongW(List().m_hWnd, GWL_STYLE));
    EXPECT_EQ(style & LVS_TYPEMASK, static_cast<DWORD>(LVS_REPORT));
    // A virtual list stores a row count and asks for each text when it needs it, so the engine's
    // rows remain the one copy of the data.
    EXPECT_TRUE(style & LVS_OWNERDATA);
    EXPECT_TRUE(style & LVS_SINGLESEL);
    const DWORD ex = List().GetExtendedStyle();
    // The mask lets the list have further extended styles without failing the test.
    EXPECT_EQ(ex & 0x423u, 0x423u);
}

// ---- columns ---------------------------------------------------------------------------------------

const wchar_t* const kWidthNames[] = {L"CmprLFileNameWdth", L"CmprLTMWdth", L"CmprLFileSizeWdth", L"CmprSignWdth",
                                      L"CmprRFileNameWdth", L"CmprRTMWdth", L"CmprRFileSizeWdth"};

TEST_F(CompareViewTest, ColumnsAreHeadedNameTimeSizeSignAndAgainForTheRightSide)
{
    Open();
    const UINT headings[] = {IDS_COMPARE_COLUMN_NAME, IDS_COMPARE_COLUMN_TIME, IDS_COMPARE_COLUMN_SIZE,
                             IDS_COMPARE_COLUMN_SIGN, IDS_COMPARE_COLUMN_NAME, IDS_COMPARE_COLUMN_TIME,
                             IDS_COMPARE_COLUMN_SIZE};
    ASSERT_EQ(List().GetHeaderCtrl()->GetItemCount(), 7);
    for (int column = 0; column < 7; ++column) {
        wchar_t text[128] = {};
        LVCOLUMNW lvc{};
        lvc.mask = LVCF_TEXT | LVCF_FMT;
        lvc.pszText = text;
        lvc.cchTextMax = 128;
        ASSERT_TRUE(List().GetColumn(column, &lvc));
        EXPECT_EQ(text, Res(headings[column])) << "column " << column;
        // A missing string resource would make both sides of the comparison above empty and equal.
        EXPECT_FALSE(Res(headings[column]).empty());
        EXPECT_EQ(lvc.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT) << "column " << column;
    }
}

TEST_F(CompareViewTest, WithoutStoredWidthsTheNamesShareHalfTheFrameEach)
{
    Open(1200, 500);
    CRect rcFrame;
    ::GetClientRect(m_pFrame->m_hWnd, &rcFrame);
    // The sign column lies across the middle, so half of its 70 pixels is taken from each side.
    // With a client width of 1180 the half is 590, and 590 - 35 = 555 is left for the name, size
    // and time of one side.
    const int half = rcFrame.Width() / 2;
    auto width = [this](int column) { return List().GetColumnWidth(column); };
    EXPECT_EQ(width(CCompareResultView::colSign), 70);
    EXPECT_EQ(width(CCompareResultView::colLeftTime), width(CCompareResultView::colRightTime));
    EXPECT_EQ(width(CCompareResultView::colLeftSize), width(CCompareResultView::colRightSize));
    // Equal widths could also both be 0, so the defaults are checked to be visible.
    EXPECT_GT(width(CCompareResultView::colLeftTime), 0);
    EXPECT_GT(width(CCompareResultView::colLeftSize), 0);
    EXPECT_EQ(width(CCompareResultView::colLeftName),
              half - 70 / 2 - width(CCompareResultView::colLeftSize) - width(CCompareResultView::colLeftTime));
    EXPECT_EQ(width(CCompareResultView::colRightName), width(CCompareResultView::colLeftName));
}

TEST_F(CompareViewTest, InANarrowFrameTheNamesGetAHundredPixels)
{
    // Half of such a frame is at most 100 pixels, and 35 for the sign leave 65 before time and
    // size are taken off. The lower limit of 100 therefore applies.
    Open(200, 300);
    EXPECT_EQ(List().GetColumnWidth(CCompareResultView::colLeftName), 100);
    EXPECT_EQ(List().GetColumnWidth(CCompareResultView::colRightName), 100);
}

TEST_F(CompareViewTest, StoredWidthsAreUsedAsTheyAreZeroIncluded)
{
    // A stored 0 is a column the user has closed and must not be taken for a missing value. The
    // other widths all differ, so two columns mixed up would show.
    const int stored[] = {0, 61, 52, 43, 134, 65, 0};
    // The widths have to be stored before the window opens, because the view reads them while it
    // sets up its columns.
    for (int column = 0; column < 7; ++column)
        m_profile->Write(kWidthNames[column], stored[column]);
    Open();
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(List().GetColumnWidth(column), stored[column]) << "column " << column;
}

TEST_F(CompareViewTest, AStoredSignWidthShapesTheDefaultNames)
{
    m_profile->Write(L"CmprSignWdth", 200);
    m_profile->Write(L"CmprLTMWdth", 100);
    m_profile->Write(L"CmprLFileSizeWdth", 50);
    Open(1000, 400);
    CRect rcFrame;
    ::GetClientRect(m_pFrame->m_hWnd, &rcFrame);
    // The last 100 is half of the stored sign width of 200. With a client width of 984 the name
    // gets 492 - 100 - 50 - 100 = 242, well above the lower limit of 100.
    EXPECT_EQ(List().GetColumnWidth(CCompareResultView::colLeftName), rcFrame.Width() / 2 - 100 - 50 - 100);
}

TEST_F(CompareViewTest, ColumnWidthsAreKeptWhenTheViewGoes)
{
    Open();
    const int widths[] = {120, 80, 60, 70, 130, 90, 50};
    for (int column = 0; column < 7; ++column)
        List().SetColumnWidth(column, widths[column]);
    // Closing the view is what writes the widths, so they are read back after it. Opening again
    // then proves that the stored values are also the ones used.
    Close();
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(m_profile->Read(kWidthNames[column]), widths[column]) << kWidthNames[column];
    Open();
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(List().GetColumnWidth(column), widths[column]) << "column " << column;
}

// ---- the form ------------------------------------------------------------------------------------

TEST_F(CompareViewTest, ASecondFirstUpdateAddsNothing)
{
    Open();
    // The window has already had its first update. Running the setup twice would leave 14 columns
    // and 18 pictures.
    View().SendMessage(WM_INITIALUPDATE);
    EXPECT_EQ(List().GetHeaderCtrl()->GetItemCount(), 7);
    EXPECT_EQ(View().GetStateImageList().GetImageCount(), 9);
}

TEST_F(CompareViewTest, ControlsOfTheFormAreTheViewsOwn)
{
    Open();
    // FromHandlePermanent gives null for a control that no lasting CWnd object is attached to,
    // where FromHandle would make up a temporary one. An equal address thus proves that the member
    // is bound to the control.
    auto owner = [this](int nID) { return CWnd::FromHandlePermanent(::GetDlgItem(View().m_hWnd, nID)); };
    EXPECT_EQ(owner(IDC_COMPARE_RESULT_LIST), &View().m_listResult);
    EXPECT_EQ(owner(IDC_COMPARE_LEFT_PICTURE), &View().m_bmpLeft);
    EXPECT_EQ(owner(IDC_COMPARE_RIGHT_PICTURE), &View().m_bmpRight);
    EXPECT_EQ(owner(IDC_COMPARE_LEFT_PATH), &View().m_editLeftPath);
    EXPECT_EQ(owner(IDC_COMPARE_RIGHT_PATH), &View().m_editRightPath);
    for (int nID : {IDC_COMPARE_LEFT_PICTURE, IDC_COMPARE_RIGHT_PICTURE})
        EXPECT_NE(::SendDlgItemMessageW(View().m_hWnd, nID, STM_GETIMAGE, IMAGE_BITMAP, 0), 0) << "control " << nID;
    for (int nID : {IDC_COMPARE_LEFT_FOLDERS, IDC_COMPARE_LEFT_FILES, IDC_COMPARE_RIGHT_FOLDERS, IDC_COMPARE_RIGHT_FILES})
        EXPECT_EQ(Counter(nID), L"0") << "control " << nID;
}

TEST_F(CompareViewTest, FolderFieldsShowThePathsTheCompareCommandGives)
{
    Open();
    View().GetLeftPathEdit().SetPath(L"C:\\Data\\Left");
    View().GetRightPathEdit().SetPath(L"D:\\Backup\\Right");
    EXPECT_EQ(View().GetLeftPathEdit().GetPath().str(), L"C:\\Data\\Left");
    EXPECT_EQ(View().GetRightPathEdit().GetPath().str(), L"D:\\Backup\\Right");
    EXPECT_EQ(View().GetLeftPathEdit().m_hWnd, ::GetDlgItem(View().m_hWnd, IDC_COMPARE_LEFT_PATH));
    EXPECT_EQ(View().GetRightPathEdit().m_hWnd, ::GetDlgItem(View().m_hWnd, IDC_COMPARE_RIGHT_PATH));
}

TEST_F(CompareViewTest, BandBelowTheListFollowsTheBottomAndTheRightSideStandsBeside)
{
    Open(900, 500);
    // The window rectangle comes in screen coordinates and is turned into the view's own. A CRect
    // is mapped as its two corner points, hence the count of 2.
    auto rectOf = [this](int nID) {
        CRect rc;
        ::GetWindowRect(::GetDlgItem(View().m_hWnd, nID), &rc);
        ::MapWindowPoints(nullptr, View().m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    CRect rcView;
    View().GetClientRect(&rcView);
    const int bandBefore = rcView.Height() - rectOf(IDC_COMPARE_LEFT_GROUP).top;
    // The band is as high as the template makes it below the top of the left group.
    CRect rcTemplate(0, 178, 460, 249);
    ::MapDialogRect(View().m_hWnd, &rcTemplate);
    // The template rectangle is 71 dialog units high, and MapDialogRect turns these into pixels
    // for the form's font. The test therefore holds for other fonts and screen scales too.
    EXPECT_EQ(bandBefore, rcTemplate.bottom - rcTemplate.top);

    m_pFrame->SetWindowPos(nullptr, 0, 0, 1000, 700, SWP_NOZORDER | SWP_NOACTIVATE);
    // The frame places the view again for the new size, and the view moves its controls along. The
    // client rectangle has to be fetched anew afterwards.
    m_pFrame->RecalcLayout();
    View().GetClientRect(&rcView);
    const CRect group = rectOf(IDC_COMPARE_LEFT_GROUP);
    EXPECT_EQ(rcView.Height() - group.top, bandBefore) << "the band keeps its height";
    const CRect list = rectOf(IDC_COMPARE_RESULT_LIST);
    EXPECT_EQ(list.left, 0);
    EXPECT_EQ(list.top, 0);
    EXPECT_EQ(list.Width(), rcView.Width());
    // Five pixels stay free between the list and the band.
    EXPECT_EQ(list.bottom, group.top - 5);

    const std::pair<int, int> partners[] = {
        {IDC_COMPARE_LEFT_GROUP, IDC_COMPARE_RIGHT_GROUP},         {IDC_COMPARE_LEFT_PICTURE, IDC_COMPARE_RIGHT_PICTURE},
        {IDC_COMPARE_LEFT_PATH, IDC_COMPARE_RIGHT_PATH},           {IDC_COMPARE_LEFT_FOLDERS, IDC_COMPARE_RIGHT_FOLDERS},
        {IDC_COMPARE_LEFT_FILES, IDC_COMPARE_RIGHT_FILES},         {IDC_COMPARE_LEFT_FOLDERS_LABEL, IDC_COMPARE_RIGHT_FOLDERS_LABEL},
        {IDC_COMPARE_LEFT_FILES_LABEL, IDC_COMPARE_RIGHT_FILES_LABEL}};
    // 280 pixels apart, or as far apart as the template sets the two groups when its font
    // makes that more.
    CRect rcDistance(7, 0, 191, 0);
    ::MapDialogRect(View().m_hWnd, &rcDistance);
    // The template sets the groups 191 - 7 = 184 dialog units apart, and four horizontal units
    // make one average character width. At 6 pixels that is 276, so 280 applies; at 7 pixels it is
    // 322, and the template's distance applies.
    const int shift = std::max(280, static_cast<int>(rcDistance.Width()));
    for (auto [leftID, rightID] : partners) {
        CRect left = rectOf(leftID), right = rectOf(rightID);
        // The shift is purely sideways, so equality also proves that both partners have the same
        // top, width and height.
        left.OffsetRect(shift, 0);
        EXPECT_EQ(right, left) << "control " << rightID;
        EXPECT_GE(rectOf(leftID).top, group.top) << "control " << leftID;
    }
    EXPECT_GT(rectOf(IDC_COMPARE_RIGHT_GROUP).left, group.right) << "the right group stands beside the left one";
    // The layout has to fit the view to the frame, so the form must not fall back on scroll bars.
    EXPECT_FALSE(GetWindowLongW(View().m_hWnd, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
}

}  // namespace

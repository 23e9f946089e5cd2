// The tooltip list: a tool per cell under the pointer, its text asked from the owner's
// callback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/ListCtrlTooltip.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controlstest;

namespace
{
// The callback is a plain function without a context pointer, so its answer and its record have to
// be globals.
CString g_strTip;
std::vector<UINT_PTR> g_asked;
CString TipOfCell(UINT_PTR nToolId, NMHDR*, LRESULT*)
{
    g_asked.push_back(nToolId);
    return g_strTip;
}

// The columns start 0, 50, 110 and 180 pixels from the left edge of the row, and the last one ends
// at 260.
const int kWidths[] = {50, 60, 70, 80};

struct TooltipListFixture : testing::Test
{
    TestTemplates templates;
    CDialog dlg;
    CListCtrlTooltip list;
    CToolTipCtrl tip;  // stands for the tooltip that asks for a text
    void SetUp() override
    {
        // The globals outlive a test, so both are set again before each one.
        g_asked.clear();
        g_strTip = L"tip";
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS_LISTS));
        ASSERT_TRUE(list.SubclassDlgItem(IDC_TIP_LIST, &dlg));
        for (int c = 0; c < 4; c++)
            list.InsertColumn(c, L"Column", LVCFMT_LEFT, kWidths[c]);
        // Enough rows for the cell in row 70, whose tool ID no longer fits in 16 bits.
        for (int r = 0; r < 80; r++)
            list.InsertItem(r, L"row");
        list.SetTooltipTextCallback(&TipOfCell);
        ASSERT_TRUE(tip.Create(&dlg));
    }
    void TearDown() override
    {
        tip.DestroyWindow();
        dlg.DestroyWindow();
    }
    // A point in row nRow, dx pixels right of the left edge of column nColumn.
    CPoint PointIn(int nRow, int nColumn, int dx)
    {
        CRect rc;
        list.GetItemRect(nRow, &rc, LVIR_BOUNDS);
        // Begins at the row's left edge and adds the widths of the columns before the wanted one:
        // column 3 with dx 10 is 50 + 60 + 70 + 10 = 190 pixels in.
        int x = rc.left;
        for (int c = 0; c < nColumn; c++)
            x += list.GetColumnWidth(c);
        return CPoint(x + dx, (rc.top + rc.bottom) / 2);
    }
    NMTTDISPINFOW AskW(UINT_PTR nId)
    {
        // Zeroed, so a null lpszText afterwards means that the list gave no answer.
        NMTTDISPINFOW info{};
        // Names the asking tooltip, the window whose maximum width the tests check after the
        // request.
        info.hdr.hwndFrom = tip.m_hWnd;
        info.hdr.idFrom = nId;
        info.hdr.code = TTN_NEEDTEXTW;
        list.SendMessage(WM_NOTIFY, nId, reinterpret_cast<LPARAM>(&info));
        return info;
    }
};
}  // namespace

struct CellCase
{
    int nRow;
    int nColumn;
    int dx;
    // Row times 1024 plus column plus 1: row 5, column 0 gives 5120 + 0 + 1 = 5121. The added 1
    // keeps the first cell from having the ID 0.
    UINT_PTR nExpectedId;
};

class TooltipListCells : public TooltipListFixture, public testing::WithParamInterface<CellCase>
{
};

TEST_P(TooltipListCells, TheToolIsTheCellUnderThePointer)
{
    const CellCase& c = GetParam();
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(list.OnToolHitTest(PointIn(c.nRow, c.nColumn, c.dx), &ti), static_cast<INT_PTR>(c.nExpectedId));
    EXPECT_EQ(ti.uId, c.nExpectedId);
    EXPECT_EQ(ti.hwnd, list.m_hWnd);
    // This marker makes the tooltip ask for the text when it needs it, so the callback does not
    // have to run during the hit test.
    EXPECT_EQ(ti.lpszText, LPSTR_TEXTCALLBACKW);
}

// The boundary case in numbers: exactly at the start of column 3 the ID is 1024 + 2 + 1 = 1027,
// one pixel further right it is 1028.
INSTANTIATE_TEST_SUITE_P(
    Cells, TooltipListCells,
    testing::Values(CellCase{0, 3, 10, 4}, CellCase{5, 0, 10, 5121},
                    // On the boundary between columns 2 and 3: column 2.
                    CellCase{1, 3, 0, (1 << 10 | 2) + 1}, CellCase{1, 3, 1, (1 << 10 | 3) + 1}));

TEST_F(TooltipListFixture, ToolIdsNameRowAndColumn)
{
    EXPECT_EQ(ListCtrlTooltipId(0, 3), 4u);
    EXPECT_EQ(ListCtrlTooltipId(5, 0), 5121u);
    // The way back takes off the 1 first: 5121 - 1 = 5120, and 5120 / 1024 = 5.
    EXPECT_EQ(ListCtrlTooltipRow(5121), 5);
    EXPECT_EQ(ListCtrlTooltipColumn(4), 3);
}

TEST_F(TooltipListFixture, TheCellRectangleEndsAtTheListsRightEdge)
{
    // Makes the last column run far beyond the list, so its right edge has to be cut to the client
    // area.
    list.SetColumnWidth(3, 1000);
    CRect rcCell;
    int nColumn = -1;
    ASSERT_EQ(list.CellRectFromPoint(PointIn(2, 3, 5), &rcCell, &nColumn), 2);
    EXPECT_EQ(nColumn, 3);
    CRect rcClient;
    list.GetClientRect(&rcClient);
    EXPECT_EQ(rcCell.right, rcClient.right);
    CRect rcRow;
    list.GetItemRect(2, &rcRow, LVIR_BOUNDS);
    EXPECT_EQ(rcCell.top, rcRow.top);
    EXPECT_EQ(rcCell.bottom, rcRow.bottom);
}

TEST_F(TooltipListFixture, NoCellRightOfTheLastColumn)
{
    CRect rc;
    // The point is 180 + 85 = 265 pixels in, past the end of the columns at 260. The column
    // pointer may be null when the caller does not want the column.
    EXPECT_EQ(list.CellRectFromPoint(PointIn(1, 3, kWidths[3] + 5), &rc, nullptr), -1);
}

TEST_F(TooltipListFixture, AListNotInReportViewShowsNoCellTips)
{
    // Taken while the list is still in report view, as the row rectangles change with the view.
    CPoint pt = PointIn(0, 0, 10);
    list.ModifyStyle(LVS_TYPEMASK, LVS_LIST);
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(list.OnToolHitTest(pt, &ti), -1);
}

TEST_F(TooltipListFixture, AMouseMoveGivesTheTooltipTheCellsTool)
{
    CPoint pt = PointIn(1, 1, 10);
    MSG msg{};
    msg.hwnd = list.m_hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(pt.x, pt.y);
    // MFC runs the tool hit test while a message passes through here, so a mouse move that was
    // merely sent would not register a tool.
    AfxPreTranslateMessage(&msg);
    ASSERT_NE(list.GetToolTip(), nullptr);
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    // One tool, the cell under the pointer, and not one for every cell of the list.
    ASSERT_EQ(list.GetToolTip()->GetToolCount(), 1);
    ASSERT_TRUE(list.GetToolTip()->SendMessage(TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_EQ(ti.uId, ListCtrlTooltipId(1, 1));
}

TEST_F(TooltipListFixture, ALongTipIsCutTo79CharactersAndWraps)
{
    g_strTip = CString(L'x', 100);
    NMTTDISPINFOW info = AskW(ListCtrlTooltipId(3, 2));
    ASSERT_EQ(g_asked.size(), 1u);
    EXPECT_EQ(g_asked[0], ListCtrlTooltipId(3, 2));
    ASSERT_EQ(info.lpszText, info.szText);
    // szText has room for 80 characters including the terminating null, which leaves 79 for the
    // text.
    EXPECT_EQ(std::wstring(info.szText), std::wstring(79, L'x'));
    // A tooltip without a maximum width shows its text on one line; setting one is what allows it
    // to wrap.
    EXPECT_EQ(tip.SendMessage(TTM_GETMAXTIPWIDTH), 1000);
}

TEST_F(TooltipListFixture, AnEmptyTextLeavesTheRequestUnanswered)
{
    g_strTip = L"";
    NMTTDISPINFOW info = AskW(ListCtrlTooltipId(0, 0));
    // The callback was asked, so the missing answer is due to its empty text.
    EXPECT_EQ(g_asked.size(), 1u);
    EXPECT_EQ(info.lpszText, nullptr);
    // The width is left alone when there is no text to show.
    EXPECT_NE(tip.SendMessage(TTM_GETMAXTIPWIDTH), 1000);
}

TEST_F(TooltipListFixture, WithoutACallbackNoTextIsGiven)
{
    list.SetTooltipTextCallback(nullptr);
    NMTTDISPINFOW info = AskW(ListCtrlTooltipId(0, 0));
    EXPECT_EQ(info.lpszText, nullptr);
}

TEST_F(TooltipListFixture, RowsPastTheSixtyFourthAreAskedToo)
{
    // The ID is 70 * 1024 + 1 + 1 = 71682. From row 64 on the IDs exceed 65535, so cutting them to
    // 16 bits anywhere on the way would name a wrong cell.
    AskW(ListCtrlTooltipId(70, 1));
    ASSERT_EQ(g_asked.size(), 1u);
    EXPECT_EQ(g_asked[0], ListCtrlTooltipId(70, 1));
}

TEST_F(TooltipListFixture, TheAnsiRequestGetsTheTextInTheAnsiCodePage)
{
    g_strTip = L"Left\\file.txt";
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = tip.m_hWnd;
    // Row 0, column 1.
    info.hdr.idFrom = 2;
    info.hdr.code = TTN_NEEDTEXTA;
    list.SendMessage(WM_NOTIFY, 2, reinterpret_cast<LPARAM>(&info));
    ASSERT_EQ(info.lpszText, info.szText);
    // The text is converted to single-byte characters in the structure's own buffer, so no
    // separate memory has to outlive the request.
    EXPECT_STREQ(info.szText, "Left\\file.txt");
}

// The ANSI request's buffer holds 79 bytes and a null; in a double-byte code page a character
// may take two of them, so the text is cut where it fits, never inside a character.
struct AnsiTipCase
{
    const char* name;
    UINT nCodePage;
    std::wstring text;
    std::wstring shown;  // the beginning that the tip shows
    friend void PrintTo(const AnsiTipCase& c, std::ostream* os) { *os << c.name; }
};

class TooltipListAnsiText : public testing::TestWithParam<AnsiTipCase>
{
};

TEST_P(TooltipListAnsiText, IsCutToFitInBytesBetweenCharacters)
{
    const AnsiTipCase& c = GetParam();
    char buffer[80];
    std::memset(buffer, '#', sizeof(buffer));
    const int cb = CopyTipTextAnsi(c.text.c_str(), c.nCodePage, 79, buffer, static_cast<int>(sizeof(buffer)));
    ASSERT_GE(cb, 0);
    ASSERT_LT(cb, 80);
    EXPECT_EQ(buffer[cb], '\0');
    EXPECT_EQ(static_cast<int>(std::strlen(buffer)), cb);
    wchar_t back[80] = {};
    const int cch = MultiByteToWideChar(c.nCodePage, MB_ERR_INVALID_CHARS, buffer, cb, back, 80);
    EXPECT_EQ(std::wstring(back, static_cast<size_t>(std::max(cch, 0))), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, TooltipListAnsiText,
    testing::Values(
        AnsiTipCase{"AsciiIn932", 932, std::wstring(100, L'x'), std::wstring(79, L'x')},
        AnsiTipCase{"DoubleByteCharacters", 932, std::wstring(79, L'\x3042'), std::wstring(39, L'\x3042')},
        AnsiTipCase{"ALastCharacterThatWouldNotFit", 932, L"a" + std::wstring(40, L'\x65E5'), L"a" + std::wstring(39, L'\x65E5')},
        AnsiTipCase{"MixedThatFits", 932, L"D:\\R&D\\" + std::wstring(30, L'\x8CC7') + L".txt",
                    L"D:\\R&D\\" + std::wstring(30, L'\x8CC7') + L".txt"},
        AnsiTipCase{"SingleByteCodePage", 1252, std::wstring(90, L'\xE9'), std::wstring(79, L'\xE9')},
        AnsiTipCase{"NoHalfOfASurrogatePair", 1252, std::wstring(78, L'x') + L"\xD83D\xDE00", std::wstring(78, L'x')}),
    [](const auto& info) { return std::string(info.param.name); });

// The colour label: its colours fill the whole label, and its bold face replaces the one
// before.
#include <gtest/gtest.h>

#include "controls/ColorLabel.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controlstest;

namespace
{
// Checks the colour label by asking what it would paint with and, in one test, by painting it.
// AskCtlColor sends the colour message to the dialog, the label's parent; the text colours are
// then read from the device context and the fill from the returned brush. Fonts are read back with
// WM_GETFONT, so the tests see what the window really uses. The last test needs no dialog and puts
// a label on a bare window that has no font.
struct ColorLabelFixture : testing::Test
{
    TestTemplates templates;
    CDialog dlg;
    CColorLabel label;
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS_LABELS));
        ASSERT_TRUE(label.SubclassDlgItem(IDC_URL_LABEL, &dlg));
    }
    void TearDown() override { dlg.DestroyWindow(); }
    LOGFONTW FontOfLabel()
    {
        // A copy of the font's description, which stays usable after the font itself is deleted.
        LOGFONTW lf{};
        ::GetObjectW(reinterpret_cast<HFONT>(label.SendMessage(WM_GETFONT)), sizeof(lf), &lf);
        return lf;
    }
};
}  // namespace

TEST_F(ColorLabelFixture, StartsWithTheButtonFaceAndBlackText)
{
    // The context starts with other colours, RGB(1, 2, 3) and RGB(4, 5, 6), so a match means they
    // were set in answer to the message.
    CtlColorAnswer answer = AskCtlColor(dlg.m_hWnd, label.m_hWnd);
    EXPECT_EQ(answer.crText, RGB(0, 0, 0));
    EXPECT_EQ(answer.crBack, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(BrushColour(answer.hBrush), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ColorLabelFixture, AWhiteBackgroundFillsTheWholeLabelNotOnlyTheLetters)
{
    label.SetBkColor(RGB(255, 255, 255));
    label.SetTextColor(RGB(0, 0, 128));
    CtlColorAnswer answer = AskCtlColor(dlg.m_hWnd, label.m_hWnd);
    EXPECT_EQ(answer.crBack, RGB(255, 255, 255));  // behind the letters
    EXPECT_EQ(BrushColour(answer.hBrush), RGB(255, 255, 255));  // the rest of the label
    EXPECT_EQ(answer.crText, RGB(0, 0, 128));

    // As painted: the label's far corner, where no letter is, is white too.
    dlg.ShowWindow(SW_SHOW);
    // RDW_UPDATENOW paints before the call returns, so the pixel can be read without a message
    // loop; RDW_ALLCHILDREN includes the label.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT rc{};
    label.GetClientRect(&rc);
    HDC hDC = ::GetDC(label.m_hWnd);
    // The right and bottom edges lie just outside the client area, hence the minus 1.
    EXPECT_EQ(::GetPixel(hDC, rc.right - 1, rc.bottom - 1), RGB(255, 255, 255));
    ::ReleaseDC(label.m_hWnd, hDC);
}

TEST_F(ColorLabelFixture, BoldTwiceLeavesOneBoldFont)
{
    label.SetBold(true);
    // The handle is kept to see later what became of it; GetObjectType gives 0 for a handle that
    // no longer exists.
    auto hFirst = reinterpret_cast<HFONT>(label.SendMessage(WM_GETFONT));
    EXPECT_EQ(FontOfLabel().lfWeight, 700);
    label.SetBold(true);
    auto hSecond = reinterpret_cast<HFONT>(label.SendMessage(WM_GETFONT));
    EXPECT_NE(hSecond, hFirst);
    EXPECT_EQ(::GetObjectType(hFirst), 0u);  // the first one is deleted
    EXPECT_EQ(FontOfLabel().lfWeight, 700);
    // Turning bold off gives the normal weight, 400, even after two calls that turned it on.
    label.SetBold(false);
    EXPECT_EQ(FontOfLabel().lfWeight, 400);
}

TEST_F(ColorLabelFixture, BoldKeepsTheFaceOfTheDialogsFont)
{
    LOGFONTW before = FontOfLabel();
    label.SetBold(true);
    LOGFONTW after = FontOfLabel();
    EXPECT_STREQ(after.lfFaceName, before.lfFaceName);
    // Bold may change the weight but not the size, so the text keeps its height in the dialog.
    EXPECT_EQ(after.lfHeight, before.lfHeight);
}

TEST(ColorLabelWithoutFont, BoldFallsBackOnTheStockGuiFont)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CColorLabel label;
    ASSERT_TRUE(label.Create(L"Status", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 5));
    // The case depends on this: a dialog would have given the label a font, while a control
    // created directly has none.
    ASSERT_EQ(label.SendMessage(WM_GETFONT), 0);
    label.SetBold(true);
    LOGFONTW stock{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
    LOGFONTW lf{};
    ::GetObjectW(reinterpret_cast<HFONT>(label.SendMessage(WM_GETFONT)), sizeof(lf), &lf);
    // The face comes from the stock font, but the weight must still be 700.
    EXPECT_STREQ(lf.lfFaceName, stock.lfFaceName);
    EXPECT_EQ(lf.lfWeight, 700);
    // The child goes first; destroying the parent would take the label's window with it.
    label.DestroyWindow();
    parent.DestroyWindow();
}

// The link label: attaching to a static, sizing to its text, hover, and opening its target.
#include <gtest/gtest.h>

#include "controls/LinkLabel.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controlstest;

namespace
{
struct LinkLabelFixture : testing::Test
{
    TestTemplates templates;
    CDialog dlg;
    CLinkLabel label;
    void SetUp() override { ASSERT_TRUE(dlg.Create(IDD_CONTROLS_LABELS)); }
    void TearDown() override { dlg.DestroyWindow(); }
    // Not part of SetUp, because some tests measure the untouched static or set the target before
    // attaching.
    void Attach(UINT nID = IDC_LINK_LEFT) { ASSERT_TRUE(label.SubclassDlgItem(nID, &dlg)); }
    // Reads the colour from the dialog's answer to the colour request, so no painting is needed.
    COLORREF TextColour() { return AskCtlColor(dlg.m_hWnd, label.m_hWnd).crText; }
    // Both messages are sent, not posted, so whatever the click sets off has finished when this
    // returns.
    void Click() { label.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2)); label.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, 2)); }
};

// The width the label's text needs in its underlined font.
int TextWidth(CLinkLabel& label)
{
    auto hFont = reinterpret_cast<HFONT>(label.SendMessage(WM_GETFONT));
    LOGFONTW lf{};
    ::GetObjectW(hFont, sizeof(lf), &lf);
    // The width is measured with the underline whatever state the label's font is in, so the
    // result does not depend on the hover.
    lf.lfUnderline = TRUE;
    HFONT hUnderlined = ::CreateFontIndirectW(&lf);
    CString text;
    label.GetWindowText(text);
    HDC hDC = ::GetDC(label.m_hWnd);
    // The old font goes back before the DC is released, and the created font is deleted only after
    // that, when no DC holds it.
    HGDIOBJ hOld = ::SelectObject(hDC, hUnderlined);
    SIZE size{};
    ::GetTextExtentPoint32W(hDC, text, text.GetLength(), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(label.m_hWnd, hDC);
    ::DeleteObject(hUnderlined);
    return size.cx;
}
}  // namespace

struct SizeCase
{
    UINT nID;
    // The edge, or the centre, that must stay where it was when the label changes its width.
    const char* kept;  // "left", "right" or "centre"
};

class LinkLabelSizing : public LinkLabelFixture, public testing::WithParamInterface<SizeCase>
{
};

TEST_P(LinkLabelSizing, GrowsToItsTextFromTheEdgeItsAlignmentKeeps)
{
    // Measured before attaching, since attaching is what resizes the control.
    RECT before = RectInParent(::GetDlgItem(dlg.m_hWnd, GetParam().nID));
    Attach(GetParam().nID);
    RECT after = RectInParent(label.m_hWnd);
    int nWanted = TextWidth(label);
    // If the static were wide enough already, the checks below would not show any growth.
    ASSERT_GT(nWanted, before.right - before.left);  // the template is too narrow for the text
    EXPECT_EQ(after.right - after.left, nWanted);
    // A std::string, so that the comparisons below look at the characters and not at pointers. For
    // the centred label, left + right is twice the centre, and a difference of 1 is rounding: 100
    // to 150 gives 250, and a width of 75 around the same centre may give 88 to 163, which is 251.
    const std::string kept = GetParam().kept;
    if (kept == "left")
        EXPECT_EQ(after.left, before.left);
    else if (kept == "right")
        EXPECT_EQ(after.right, before.right);
    else
        EXPECT_LE(std::abs((after.left + after.right) - (before.left + before.right)), 1);
    EXPECT_EQ(after.top, before.top);
}

INSTANTIATE_TEST_SUITE_P(Alignments, LinkLabelSizing,
                         testing::Values(SizeCase{IDC_LINK_LEFT, "left"}, SizeCase{IDC_LINK_RIGHT, "right"},
                                         SizeCase{IDC_LINK_CENTER, "centre"}));

TEST_F(LinkLabelFixture, AttachingMakesTheStaticReportClicks)
{
    // Read from the bare window, to show that the style comes from attaching and not from the
    // template.
    EXPECT_FALSE(::GetWindowLongW(::GetDlgItem(dlg.m_hWnd, IDC_LINK_LEFT), GWL_STYLE) & SS_NOTIFY);
    Attach();
    // Without SS_NOTIFY a static control is transparent to hit testing, and the mouse messages go
    // to the window below it.
    EXPECT_TRUE(label.GetStyle() & SS_NOTIFY);
    // No target was set, so the label's text serves as the target.
    EXPECT_STREQ(label.GetURL(), L"Visit the maker's web site now");
}

TEST_F(LinkLabelFixture, AnEmptyLabelShowsItsTarget)
{
    // Set while there is no window yet; the label has to keep the target and use it as its text on
    // attaching.
    label.SetURL(L"http://example.test/");
    Attach(IDC_LINK_EMPTY);
    CString text;
    label.GetWindowText(text);
    EXPECT_STREQ(text, L"http://example.test/");
}

TEST_F(LinkLabelFixture, HoverUnderlinesAndColoursUntilThePointerLeaves)
{
    Attach();
    EXPECT_EQ(TextColour(), RGB(0, 0, 238));
    EXPECT_FALSE(IsUnderlined(label.m_hWnd));
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(label.IsHovered());
    // With the capture the label still gets the mouse moves outside its area, which is how it can
    // notice the pointer leaving.
    EXPECT_EQ(::GetCapture(), label.m_hWnd);
    EXPECT_TRUE(IsUnderlined(label.m_hWnd));
    EXPECT_EQ(TextColour(), RGB(255, 0, 0));
    // The negative coordinates are packed as the 16-bit values 0xFFFB and have to be read back as
    // signed numbers; read as unsigned they would be 65531.
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-5, -5));
    EXPECT_FALSE(label.IsHovered());
    EXPECT_NE(::GetCapture(), label.m_hWnd);
    EXPECT_FALSE(IsUnderlined(label.m_hWnd));
    EXPECT_EQ(TextColour(), RGB(0, 0, 238));
}

// The label paints on the dialog's background without a brush of its own, so the dialog has to
// paint below it again, or the underline and the letters of the hover stay on the screen.
TEST_F(LinkLabelFixture, WhatTheHoverPaintedGoesWhenThePointerLeaves)
{
    Attach();
    // Pixels can only be read back from a visible window. SW_SHOWNA shows it without activating
    // it.
    dlg.ShowWindow(SW_SHOWNA);
    // Paints everything once, so that later changes come from the hover.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    auto hoverPixels = [this] {
        // Paints what is already invalid and invalidates nothing itself. An area the label forgot
        // to invalidate would therefore keep its red pixels and be counted.
        dlg.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT rc{};
        label.GetClientRect(&rc);
        HDC hDC = ::GetDC(label.m_hWnd);
        int nCount = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                nCount += ::GetPixel(hDC, x, y) == RGB(255, 0, 0) ? 1 : 0;
        ::ReleaseDC(label.m_hWnd, hDC);
        return nCount;
    };
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    // Without red pixels during the hover, the zero at the end would prove nothing.
    ASSERT_GT(hoverPixels(), 0);
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-5, -5));
    ASSERT_FALSE(label.IsHovered());
    EXPECT_EQ(hoverPixels(), 0);
}

TEST_F(LinkLabelFixture, ALostCaptureEndsTheHover)
{
    Attach();
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    ASSERT_TRUE(label.IsHovered());
    ::SetCapture(dlg.m_hWnd);
    // Windows tells the label of the loss with WM_CAPTURECHANGED. No mouse move follows that could
    // end the hover, so this message has to do it.
    EXPECT_FALSE(label.IsHovered());
    EXPECT_FALSE(IsUnderlined(label.m_hWnd));
    ::ReleaseCapture();
}

TEST_F(LinkLabelFixture, AlwaysUnderlinedModeKeepsTheUnderlineAfterThePointerLeaves)
{
    Attach();
    label.SetUnderline(1);
    // The underline is there at once, before any mouse move.
    EXPECT_TRUE(IsUnderlined(label.m_hWnd));
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_EQ(TextColour(), RGB(255, 0, 0));
    label.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(-5, -5));
    EXPECT_TRUE(IsUnderlined(label.m_hWnd));
    // The mode concerns the underline; the colour still follows the pointer.
    EXPECT_EQ(TextColour(), RGB(0, 0, 238));
}

TEST_F(LinkLabelFixture, ATransparentBackgroundIsAnswered)
{
    Attach();
    CtlColorAnswer answer = AskCtlColor(dlg.m_hWnd, label.m_hWnd);
    EXPECT_EQ(answer.nBkMode, TRANSPARENT);
    // The null brush paints nothing, so the dialog's background stays visible behind the text.
    EXPECT_EQ(answer.hBrush, static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
}

TEST_F(LinkLabelFixture, AnOpenedTargetMarksTheLinkVisited)
{
    ShellCallsFake fake;
    MessageBoxRecorder boxes;
    label.SetURL(L"http://example.test/");
    Attach();
    Click();
    // A fatal check, because the entries are indexed right after it.
    ASSERT_EQ(fake.files.size(), 1u);
    EXPECT_EQ(fake.files[0], L"http://example.test/");
    EXPECT_EQ(fake.shows[0], SW_SHOW);
    EXPECT_TRUE(label.IsVisited());
    EXPECT_EQ(TextColour(), RGB(85, 26, 139));
    // A target that opened must not bring up a message box.
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(LinkLabelFixture, ATargetThatCannotBeOpenedShowsWhyAndIsNotVisited)
{
    ShellCallsFake fake;
    // The shell reports failure with values up to 32; 26 is the sharing violation named in the
    // expected text.
    fake.nShellResult = 26;
    MessageBoxRecorder boxes;
    label.SetURL(L"x\"y");  // no browser fallback for this target
    Attach();
    Click();
    // The second click shows that a failure does not disable the link: the shell is asked again
    // and a second box appears.
    Click();
    EXPECT_FALSE(label.IsVisited());
    EXPECT_EQ(TextColour(), RGB(0, 0, 238));
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0], L"Unable to open hyperlink:\n\nA sharing violation occurred. ");
    EXPECT_TRUE(boxes.types[0] & MB_ICONEXCLAMATION);
}

TEST_F(LinkLabelFixture, AFailedOpenAfterASuccessfulOneIsNoLongerVisited)
{
    ShellCallsFake fake;
    MessageBoxRecorder boxes;
    label.SetURL(L"x\"y");  // no browser fallback for this target
    Attach();
    Click();
    // The fake's preset result counts as a success, so the label is visited before the failure is
    // set up.
    ASSERT_TRUE(label.IsVisited());
    // 2 is the shell's code for a file that was not found.
    fake.nShellResult = 2;
    Click();
    // The visited mark follows the latest attempt and is taken back by a failure.
    EXPECT_FALSE(label.IsVisited());
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], L"Unable to open hyperlink:\n\nThe specified file was not found.");
}

struct ErrorTextCase
{
    int nCode;
    // The part after the common first line, which the test puts in front.
    const wchar_t* reason;
};

// Needs no dialog, as OpenErrorText is called without a label object.
class LinkLabelErrorText : public testing::TestWithParam<ErrorTextCase>
{
};

TEST_P(LinkLabelErrorText, NamesTheShellsReason)
{
    EXPECT_EQ(std::wstring(CLinkLabel::OpenErrorText(GetParam().nCode)),
              std::wstring(L"Unable to open hyperlink:\n\n") + GetParam().reason);
}

// 4 and 40 have no text of their own and show the general message with the number in it; 40 lies
// beyond the shell's error range and is handled the same way.
INSTANTIATE_TEST_SUITE_P(
    Codes, LinkLabelErrorText,
    testing::Values(ErrorTextCase{0, L"The operating system is out\nof memory or resources."},
                    ErrorTextCase{2, L"The specified file was not found."},
                    ErrorTextCase{26, L"A sharing violation occurred. "},
                    ErrorTextCase{31, L"There is no application associated\nwith the given filename extension."},
                    ErrorTextCase{32, L"The specified dynamic-link library was not found."},
                    ErrorTextCase{4, L"Unknown Error (4) occurred."},
                    ErrorTextCase{40, L"Unknown Error (40) occurred."}));

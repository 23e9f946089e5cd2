// The image button: owner-drawn with a transparent bitmap in a raised frame, default-button
// handling kept, clicks and double clicks reaching the parent as clicks.
#include <gtest/gtest.h>

#include <vector>

#include "common/ResourceHandleGuard.h"
#include "controls/ImageButton.h"
#include "res/resource.h"
#include "tests/support/TestApp.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controlstest;

namespace
{
// The key colour of the test image: SetImageHandles and SetImages get it as the colour to show the
// button face through.
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
// The size of the canvas and of the item rectangle, not of the control in the dialog template.
// Expected positions follow from it: an 8 x 8 image in the middle starts at (60 - 8) / 2 = 26 and
// (30 - 8) / 2 = 11.
const int kWidth = 60;
const int kHeight = 30;

class CButtonsDlg : public CDialog
{
public:
    std::vector<UINT> m_codes;  // notification codes from the image button
    // Taken inside the click handler, since the focus seen after the message has returned would
    // not tell whether it moved before or after the handler ran.
    HWND m_hFocusAtClick = nullptr;

protected:
    afx_msg void OnImageClicked()
    {
        m_codes.push_back(BN_CLICKED);
        m_hFocusAtClick = ::GetFocus();
    }
    // Recorded under its own code, so a double click that reaches the parent unconverted shows up
    // in m_codes instead of getting lost.
    afx_msg void OnImageDoubleClicked() { m_codes.push_back(BN_DOUBLECLICKED); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonsDlg, CDialog)
    ON_BN_CLICKED(IDC_IMAGE_BUTTON, &CButtonsDlg::OnImageClicked)
    ON_BN_DOUBLECLICKED(IDC_IMAGE_BUTTON, &CButtonsDlg::OnImageDoubleClicked)
END_MESSAGE_MAP()

// An 8 x 8 magenta bitmap with a black pixel at (1, 1) and a red one at (2, 2).
HBITMAP MakeImage()
{
    Canvas image(8, 8, kMagenta);
    ::SetPixel(image.hDC, 1, 1, RGB(0, 0, 0));
    ::SetPixel(image.hDC, 2, 2, kRed);
    // The bitmap passes to the caller: the mask test deletes it itself, the button tests hand it
    // on to SetImageHandles.
    return image.Release();
}

struct ImageButtonFixture : testing::Test
{
    // Declared ahead of the dialog, so it is constructed before it and destroyed after it.
    TestTemplates templates;
    CButtonsDlg dlg;
    CImageButton button;
    CImageButton defaultButton;
    void SetUp() override
    {
        // The dialog has to exist first, because SubclassDlgItem looks the control up among its
        // children. A failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS_BUTTONS));
        ASSERT_TRUE(button.SubclassDlgItem(IDC_IMAGE_BUTTON, &dlg));
        ASSERT_TRUE(defaultButton.SubclassDlgItem(IDC_IMAGE_DEFAULT, &dlg));
        // Set before anything is drawn, so that the drawing tests start from the same look.
        button.SetFlatLook(FALSE, TRUE);
    }
    // Destroying the dialog destroys its child windows too, and MFC then detaches the subclassed
    // button objects, so their destructors find no window left.
    void TearDown() override { dlg.DestroyWindow(); }
    // The button drawn by the parent's WM_DRAWITEM into a canvas.
    void Draw(CImageButton& which, Canvas& canvas, UINT itemState)
    {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        // Must not be 0, as a WM_DRAWITEM with the control ID 0 means a menu item.
        dis.CtlID = static_cast<UINT>(which.GetDlgCtrlID());
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = itemState;
        // MFC's dialog reflects WM_DRAWITEM to the object that belongs to this window, which is
        // how the message sent to the parent ends in the button's own drawing code.
        dis.hwndItem = which.m_hWnd;
        dis.hDC = canvas.hDC;
        // The rectangle covers the canvas and not the control's client area, so the expected
        // pixels do not depend on the size in the dialog template.
        dis.rcItem = RECT{0, 0, kWidth, kHeight};
        dlg.SendMessage(WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    }
};
}  // namespace

TEST_F(ImageButtonFixture, AttachingMakesTheButtonOwnerDrawnAndKeepsTheDefault)
{
    // The button type is a number in the low style bits, not a set of flags: BS_OWNERDRAW is 0x0B
    // and contains the bit of BS_DEFPUSHBUTTON, 0x01. So the masked value is compared as a whole.
    // As owner-draw replaces the default type, the default state has to be known apart from the
    // style.
    EXPECT_EQ(button.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(defaultButton.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_FALSE(button.IsDefaultButton());
    EXPECT_TRUE(defaultButton.IsDefaultButton());
    // The dialog manager recognises the default button by this answer, which an owner-drawn button
    // has to give itself.
    EXPECT_TRUE(defaultButton.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_UNDEFPUSHBUTTON);
}

struct ImageCase
{
    // An empty caption puts the image in the middle, any text moves it to the left edge.
    const wchar_t* caption;
    // ODS_SELECTED shifts the image by one pixel right and down.
    UINT itemState;
    int imageLeft;  // where the image's top-left corner lands
    int imageTop;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ImageButtonImagePlace : public ImageButtonFixture, public testing::WithParamInterface<ImageCase>
{
};

TEST_P(ImageButtonImagePlace, TheImageSitsWhereTheCaptionLeavesRoom)
{
    const ImageCase& c = GetParam();
    button.SetWindowText(c.caption);
    // 0 means the image was taken; a refused one gives 1.
    ASSERT_EQ(button.SetImageHandles(MakeImage(), kMagenta), 0);
    Canvas canvas(kWidth, kHeight);
    Draw(button, canvas, c.itemState);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // Red is at (2, 2) in the image, so with the image at (26, 11) it is expected at (28, 13) on
    // the canvas.
    EXPECT_EQ(canvas.At(c.imageLeft + 2, c.imageTop + 2), kRed);
    EXPECT_EQ(canvas.At(c.imageLeft + 1, c.imageTop + 1), RGB(0, 0, 0));  // black stays black
    EXPECT_EQ(canvas.At(c.imageLeft, c.imageTop + 4), face);            // magenta shows the face
    EXPECT_EQ(canvas.At(c.imageLeft + 7, c.imageTop + 7), face);
}

// In numbers: centred at (26, 11), pressed at (27, 12), beside a caption at (3, 11), and pressed
// there at (4, 12).
INSTANTIATE_TEST_SUITE_P(
    Places, ImageButtonImagePlace,
    testing::Values(ImageCase{L"", 0, (kWidth - 8) / 2, (kHeight - 8) / 2},
                    ImageCase{L"", ODS_SELECTED, (kWidth - 8) / 2 + 1, (kHeight - 8) / 2 + 1},
                    ImageCase{L"Go", 0, 3, (kHeight - 8) / 2},
                    ImageCase{L"Go", ODS_SELECTED, 4, (kHeight - 8) / 2 + 1}));

TEST_F(ImageButtonFixture, TheRaisedBorderHasFourShades)
{
    // Without a caption no text can cover the pixels sampled below.
    button.SetWindowText(L"");
    Canvas canvas(kWidth, kHeight);
    Draw(button, canvas, 0);
    // Two rings are sampled: the outer one is highlight at the left and top and dark shadow at the
    // right and bottom, the inner one light and shadow. The corner shows the drawing order: (58,
    // 0) is still highlight, (59, 0) already dark shadow.
    struct { int x, y, colour; } cases[] = {
        {0, 10, COLOR_BTNHIGHLIGHT}, {10, 0, COLOR_BTNHIGHLIGHT}, {kWidth - 2, 0, COLOR_BTNHIGHLIGHT},
        {kWidth - 1, 0, COLOR_3DDKSHADOW},  // the right edge is drawn after the top one
        {1, 10, COLOR_3DLIGHT},      {10, 1, COLOR_3DLIGHT},
        {10, kHeight - 1, COLOR_3DDKSHADOW}, {kWidth - 1, 10, COLOR_3DDKSHADOW}, {kWidth - 1, kHeight - 1, COLOR_3DDKSHADOW},
        {10, kHeight - 2, COLOR_BTNSHADOW},  {kWidth - 2, 10, COLOR_BTNSHADOW},
        {10, 10, COLOR_BTNFACE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(canvas.At(c.x, c.y), ::GetSysColor(c.colour)) << "pixel " << c.x << "," << c.y;
}

TEST_F(ImageButtonFixture, APressedButtonHasAOnePixelShadowFrame)
{
    button.SetWindowText(L"");
    Canvas canvas(kWidth, kHeight);
    Draw(button, canvas, ODS_SELECTED);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    EXPECT_EQ(canvas.At(0, 10), shadow);
    EXPECT_EQ(canvas.At(10, 0), shadow);
    EXPECT_EQ(canvas.At(kWidth - 1, 10), shadow);
    EXPECT_EQ(canvas.At(10, kHeight - 1), shadow);
    // The second column is plain face here, where the raised border has its light inner line, so
    // the pressed frame is one pixel wide.
    EXPECT_EQ(canvas.At(1, 10), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ImageButtonFixture, TheFocusedButtonHasABlackFrameAndAFocusRectangleInside)
{
    button.SetWindowText(L"");
    // Drawn for comparison, since the focus rectangle is dotted and the test does not rely on
    // which pixels carry a dot.
    Canvas plain(kWidth, kHeight);
    Draw(button, plain, 0);
    Canvas focused(kWidth, kHeight);
    Draw(button, focused, ODS_FOCUS);
    EXPECT_EQ(focused.At(0, 10), RGB(0, 0, 0));
    EXPECT_EQ(focused.At(10, kHeight - 1), RGB(0, 0, 0));
    EXPECT_EQ(focused.At(1, 10), ::GetSysColor(COLOR_BTNHIGHLIGHT));  // the border moves in by one
    int nChanged = 0;  // the dotted rectangle, 4 pixels in
    for (int x = 4; x < kWidth - 4; x++)
        nChanged += focused.At(x, 4) != plain.At(x, 4);
    // Row 4 is inside the border in both pictures, so a difference there comes from the dots. One
    // is enough, as the gaps between them equal the plain picture.
    EXPECT_GT(nChanged, 0);
    EXPECT_EQ(focused.At(20, 3), plain.At(20, 3));
    EXPECT_EQ(focused.At(10, 10), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(ImageButtonFixture, TheDefaultButtonHasABlackFrameWithoutTheFocus)
{
    defaultButton.SetWindowText(L"");
    Canvas canvas(kWidth, kHeight);
    Draw(defaultButton, canvas, 0);
    EXPECT_EQ(canvas.At(0, 10), RGB(0, 0, 0));
    // This is the corner at which the focused button's dotted rectangle would begin.
    EXPECT_EQ(canvas.At(4, 4), ::GetSysColor(COLOR_BTNFACE));  // no focus rectangle
}

TEST_F(ImageButtonFixture, TheDialogMovesTheDefaultBetweenButtons)
{
    // The dialog hands the default role over with BM_SETSTYLE messages, the same ones the test
    // sends by itself further down.
    dlg.SendMessage(DM_SETDEFID, IDC_IMAGE_BUTTON);
    EXPECT_TRUE(button.IsDefaultButton());
    EXPECT_TRUE(button.SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(button.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    // The style in the message is taken as the default state alone. If it were stored as it is,
    // the type bits would become BS_PUSHBUTTON and the button would no longer be owner-drawn,
    // which the check after it excludes.
    button.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_FALSE(button.IsDefaultButton());
    EXPECT_EQ(button.GetStyle() & 0x1F, static_cast<DWORD>(BS_OWNERDRAW));
    button.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_TRUE(button.IsDefaultButton());
}

TEST_F(ImageButtonFixture, ABitmapThatIsNotThereLeavesTheCaptionOnly)
{
    // A bitmap that cannot be loaded still gives 0, so the result does not tell whether there is
    // an image; GetImage does.
    EXPECT_EQ(button.SetImages(9999, kMagenta), 0);
    EXPECT_EQ(button.GetImage(), nullptr);
}

TEST_F(ImageButtonFixture, TheBrowsePictureLoadsFromTheResourceLibrary)
{
    // Stays in scope until the end of the test, so that it covers the lookup of the bitmap by its
    // ID in SetImages.
    CResourceHandleGuard library(testsupport::TestApp().m_hResDll);
    EXPECT_EQ(button.SetImages(IDB_BROWSE_FOLDER, kMagenta, 0, 0), 0);
    EXPECT_NE(button.GetImage(), nullptr);
}

TEST_F(ImageButtonFixture, AnImageWhoseSizeCannotBeReadIsRefused)
{
    HBITMAP hGone = MakeImage();
    ::DeleteObject(hGone);
    // The deleted handle is still a non-null value, so the refusal has to come from the failed
    // size query. The button must not keep the handle either.
    EXPECT_EQ(button.SetImageHandles(hGone, kMagenta), 1);
    EXPECT_EQ(button.GetImage(), nullptr);
}

TEST(ImageButtonMask, MarksTheKeyColourAndBlackensItInTheImage)
{
    HBITMAP hImage = MakeImage();
    // The call returns a new mask and also changes the bitmap it is given: key-coloured pixels
    // turn black. Afterwards (0, 0) and the genuinely black (1, 1) look alike in the image, and
    // the mask alone tells them apart: white for transparent, black for opaque.
    HBITMAP hMask = CImageButton::CreateImageMask(hImage, 8, 8, kMagenta);
    ASSERT_NE(hMask, nullptr);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // The old bitmap is kept to be selected back at the end, because a bitmap must not be deleted
    // while a DC holds it.
    HGDIOBJ hOld = ::SelectObject(hDC, hMask);
    EXPECT_EQ(::GetPixel(hDC, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(::GetPixel(hDC, 2, 2), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(hDC, 1, 1), RGB(0, 0, 0));
    ::SelectObject(hDC, hImage);
    EXPECT_EQ(::GetPixel(hDC, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(::GetPixel(hDC, 2, 2), kRed);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hMask);
    ::DeleteObject(hImage);
}

TEST_F(ImageButtonFixture, AClickGivesTheButtonTheFocusBeforeTheParentsHandlerRuns)
{
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_OTHER_EDIT));
    // The notification is sent directly, without a mouse press, so the focus cannot have come from
    // the standard button's own mouse handling. It starts in the edit box.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_IMAGE_BUTTON, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
    ASSERT_EQ(dlg.m_codes, (std::vector<UINT>{BN_CLICKED}));
    EXPECT_EQ(dlg.m_hFocusAtClick, button.m_hWnd);
}

TEST_F(ImageButtonFixture, ADoubleClickReachesTheParentAsTwoClicks)
{
    // Windows reports the second press of a double click as WM_LBUTTONDBLCLK in place of another
    // WM_LBUTTONDOWN.
    const UINT sequence[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    for (UINT message : sequence) {
        MSG msg{};
        msg.hwnd = button.m_hWnd;
        msg.message = message;
        msg.wParam = message == WM_LBUTTONUP ? 0 : MK_LBUTTON;
        msg.lParam = MAKELPARAM(5, 5);
        // Goes the way of MFC's message loop, so the button's PreTranslateMessage gets to see the
        // message; SendMessage would bypass it.
        if (!AfxPreTranslateMessage(&msg))
            ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(dlg.m_codes, (std::vector<UINT>{BN_CLICKED, BN_CLICKED}));
}

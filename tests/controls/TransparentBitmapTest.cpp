// The transparent picture: magenta pixels of the bitmap, and the area beyond it, show what is
// below.
#include <gtest/gtest.h>

#include "controls/TransparentBitmap.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

namespace
{
const COLORREF kBelow = RGB(0, 128, 0);
const COLORREF kMagenta = RGB(255, 0, 255);
// One step of red away from magenta, so a paint that compares colours with any tolerance would
// drop this pixel and fail the test.
const COLORREF kNearMagenta = RGB(254, 0, 255);
const COLORREF kBlue = RGB(0, 0, 255);

// A 4 x 4 blue bitmap with magenta corners, one near-magenta and one black pixel.
HBITMAP MakeTestBitmap(controlstest::Canvas& pic)
{
    ::SetPixel(pic.hDC, 0, 0, kMagenta);
    ::SetPixel(pic.hDC, 3, 0, kMagenta);
    ::SetPixel(pic.hDC, 0, 3, kMagenta);
    ::SetPixel(pic.hDC, 3, 3, kMagenta);
    ::SetPixel(pic.hDC, 1, 1, kNearMagenta);
    ::SetPixel(pic.hDC, 2, 1, RGB(0, 0, 0));
    return pic.Release();
}
}  // namespace

struct PixelCase
{
    int x;
    int y;
    COLORREF expected;
};

// The parameter goes to PaintTransparent as its last argument; both values have to give the same
// pixels.
class TransparentBitmapPaint : public testing::TestWithParam<BOOL>
{
};

TEST_P(TransparentBitmapPaint, MagentaAndTheAreaBeyondTheBitmapShowWhatIsBelow)
{
    controlstest::Canvas source(4, 4, kBlue);
    HBITMAP hBitmap = MakeTestBitmap(source);
    controlstest::Canvas screen(8, 6, kBelow);  // a control larger than its bitmap
    ASSERT_TRUE(CTransparentBitmap::PaintTransparent(screen.hDC, hBitmap, 8, 6, GetParam()));
    // The first row holds the magenta corners, the second pixels inside the bitmap that must stay,
    // the third points beyond it: x = 4 is the first column past a bitmap with columns 0 to 3, and
    // (7, 5) is the last pixel of the 8 x 6 screen.
    const PixelCase cases[] = {
        {0, 0, kBelow},       {3, 0, kBelow},       {0, 3, kBelow},     {3, 3, kBelow},
        {1, 1, kNearMagenta}, {2, 1, RGB(0, 0, 0)}, {1, 2, kBlue},      {2, 2, kBlue},
        {4, 0, kBelow},       {7, 5, kBelow},       {2, 5, kBelow},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(::GetPixel(screen.hDC, c.x, c.y), c.expected) << "pixel " << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(MaskBltOrPlainBlits, TransparentBitmapPaint, testing::Values(TRUE, FALSE));

namespace
{
struct PictureFixture : testing::Test
{
    // Members are destroyed in reverse order, so the templates outlast the dialog and the picture.
    controlstest::TestTemplates templates;
    CDialog dlg;
    CTransparentBitmap picture;
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS_PICTURE));
        ASSERT_TRUE(picture.SubclassDlgItem(IDC_PICTURE, &dlg));
    }
    void TearDown() override { dlg.DestroyWindow(); }
    COLORREF Shown(int x, int y)
    {
        HDC hDC = ::GetDC(picture.m_hWnd);
        COLORREF cr = ::GetPixel(hDC, x, y);
        ::ReleaseDC(picture.m_hWnd, hDC);
        return cr;
    }
};
}  // namespace

TEST_F(PictureFixture, PaintingLeavesTheMagentaCornersToTheDialog)
{
    controlstest::Canvas source(4, 4, kBlue);
    HBITMAP hBitmap = MakeTestBitmap(source);
    picture.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap));
    // Sized after the image is set, since a static bitmap control can take the size of its image
    // at that moment.
    picture.SetWindowPos(nullptr, 0, 0, 8, 6, SWP_NOMOVE | SWP_NOZORDER);
    // RDW_UPDATENOW has the windows painted before the call returns, so the pixels read below come
    // from this paint.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    // The default background of a dialog is the button face colour.
    const COLORREF below = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(Shown(2, 1), RGB(0, 0, 0));
    EXPECT_EQ(Shown(1, 2), kBlue);
    EXPECT_EQ(Shown(1, 1), kNearMagenta);
    EXPECT_EQ(Shown(0, 0), below);
    EXPECT_EQ(Shown(6, 5), below);
    ::DeleteObject(hBitmap);
}

// The transparent picture: magenta pixels of the bitmap, and the area beyond it, show what is
// below.
#include <gtest/gtest.h>

#include "controls/TransparentBitmap.h"

namespace
{
const COLORREF kBelow = RGB(0, 128, 0);
const COLORREF kMagenta = RGB(255, 0, 255);
const COLORREF kNearMagenta = RGB(254, 0, 255);
const COLORREF kBlue = RGB(0, 0, 255);

// A memory picture of the screen's format, filled with one colour.
struct Picture
{
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    Picture(int cx, int cy, COLORREF crFill)
    {
        HDC hScreen = ::GetDC(nullptr);
        hDC = ::CreateCompatibleDC(hScreen);
        hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        ::ReleaseDC(nullptr, hScreen);
        hOld = ::SelectObject(hDC, hBitmap);
        HBRUSH hBrush = ::CreateSolidBrush(crFill);
        RECT rc{0, 0, cx, cy};
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    ~Picture()
    {
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::DeleteObject(hBitmap);
    }
    // Takes the bitmap out of the context, for use as another control's image.
    HBITMAP Release()
    {
        ::SelectObject(hDC, hOld);
        hOld = nullptr;
        return hBitmap;
    }
};

// A 4 x 4 blue bitmap with magenta corners, one near-magenta and one black pixel.
HBITMAP MakeTestBitmap(Picture& pic)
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

class TransparentBitmapPaint : public testing::TestWithParam<BOOL>
{
};

TEST_P(TransparentBitmapPaint, MagentaAndTheAreaBeyondTheBitmapShowWhatIsBelow)
{
    Picture source(4, 4, kBlue);
    HBITMAP hBitmap = MakeTestBitmap(source);
    Picture screen(8, 6, kBelow);  // a control larger than its bitmap
    ASSERT_TRUE(CTransparentBitmap::PaintTransparent(screen.hDC, hBitmap, 8, 6, GetParam()));
    const PixelCase cases[] = {
        {0, 0, kBelow},       {3, 0, kBelow},       {0, 3, kBelow},     {3, 3, kBelow},
        {1, 1, kNearMagenta}, {2, 1, RGB(0, 0, 0)}, {1, 2, kBlue},      {2, 2, kBlue},
        {4, 0, kBelow},       {7, 5, kBelow},       {2, 5, kBelow},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(::GetPixel(screen.hDC, c.x, c.y), c.expected) << "pixel " << c.x << "," << c.y;
}

INSTANTIATE_TEST_SUITE_P(MaskBltOrPlainBlits, TransparentBitmapPaint, testing::Values(TRUE, FALSE));

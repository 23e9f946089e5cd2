#pragma once
// A picture static that paints its bitmap with every magenta pixel left transparent, so the
// dialog's background shows through.
#include "classlib/AfxControls.h"

class CTransparentBitmap : public CStatic
{
public:
    static constexpr COLORREF KEY_COLOUR = RGB(255, 0, 255);

    CTransparentBitmap() = default;
    ~CTransparentBitmap() override;

    // Draws hBitmap at (0, 0) of hDC over cx by cy pixels, leaving the key colour (and the
    // area beyond the bitmap) as hDC had it. Without MaskBlt (bUseMaskBlt FALSE, or a system
    // that lacks it) the picture is composed in memory with plain blits. FALSE when the
    // memory bitmaps cannot be made.
    static BOOL PaintTransparent(HDC hDC, HBITMAP hBitmap, int cx, int cy, BOOL bUseMaskBlt = TRUE);

protected:
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};

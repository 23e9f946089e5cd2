/*
 * Paints a static control's bitmap so that key-coloured pixels keep what the device context
 * already shows. The paint handler asks the control for its bitmap and passes it on with the
 * client size. The painting routine builds an image and a one-bit mask from it, tries MaskBlt, and
 * composes in memory when that fails. Scoped holders free the memory contexts and bitmaps on every
 * return.
 */
#include "controls/TransparentBitmap.h"

BEGIN_MESSAGE_MAP(CTransparentBitmap, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace
{
// A memory device context with one bitmap selected, both freed at the end of the scope.
struct MemoryPicture
{
    HDC hDC = nullptr;
    HBITMAP hBitmap = nullptr;
    HGDIOBJ hOld = nullptr;
    MemoryPicture(HDC hLike, HBITMAP hBmp) : hDC(::CreateCompatibleDC(hLike)), hBitmap(hBmp)
    {
        if (hDC != nullptr && hBitmap != nullptr)
            hOld = ::SelectObject(hDC, hBitmap);
    }
    ~MemoryPicture()
    {
        // A bitmap cannot be deleted while a context has it selected, so the old one goes back
        // first.
        if (hOld != nullptr)
            ::SelectObject(hDC, hOld);
        if (hDC != nullptr)
            ::DeleteDC(hDC);
        if (hBitmap != nullptr)
            ::DeleteObject(hBitmap);
    }
    bool IsReady() const { return hOld != nullptr; }
    MemoryPicture(const MemoryPicture&) = delete;
    MemoryPicture& operator=(const MemoryPicture&) = delete;
};
}  // namespace

CTransparentBitmap::~CTransparentBitmap()
{
    if (IsWindow())
        DestroyWindow();
}

BOOL CTransparentBitmap::PaintTransparent(HDC hDC, HBITMAP hBitmap, int cx, int cy, BOOL bUseMaskBlt)
{
    MemoryPicture image(hDC, ::CreateCompatibleBitmap(hDC, cx, cy));
    // A blit from colour to one bit per pixel sets the bits where the source has its background
    // colour; the mask is filled that way below.
    MemoryPicture mask(hDC, ::CreateBitmap(cx, cy, 1, 1, nullptr));
    // This holder owns no bitmap, so hBitmap stays the caller's. Its hOld remains null, which is
    // why the check below tests hDC instead of IsReady.
    MemoryPicture source(hDC, nullptr);
    if (!image.IsReady() || !mask.IsReady() || source.hDC == nullptr)
        return FALSE;

    // The image: the key colour everywhere, then the bitmap at the top-left corner.
    HBRUSH hKey = ::CreateSolidBrush(KEY_COLOUR);
    RECT all{0, 0, cx, cy};
    ::FillRect(image.hDC, &all, hKey);
    ::DeleteObject(hKey);
    HGDIOBJ hOldSource = ::SelectObject(source.hDC, hBitmap);
    ::BitBlt(image.hDC, 0, 0, cx, cy, source.hDC, 0, 0, SRCCOPY);
    ::SelectObject(source.hDC, hOldSource);

    // The mask: 1 exactly where the image has the key colour.
    COLORREF crOldBack = ::SetBkColor(image.hDC, KEY_COLOUR);
    ::BitBlt(mask.hDC, 0, 0, cx, cy, image.hDC, 0, 0, SRCCOPY);
    ::SetBkColor(image.hDC, crOldBack);

    // Where the mask is 1 the destination stays, elsewhere the image is copied.
    if (bUseMaskBlt) {
        ::SelectObject(mask.hDC, mask.hOld);  // the mask is passed by handle, not selected
        BOOL bDone = ::MaskBlt(hDC, 0, 0, cx, cy, image.hDC, 0, 0, mask.hBitmap, 0, 0, 0xCCAA0020);
        ::SelectObject(mask.hDC, mask.hBitmap);
        if (bDone)
            return TRUE;
    }

    // SRCAND keeps the destination where the mask is white and blackens the rest, so SRCPAINT can
    // add the image there. Composing on a copy changes the target in a single blit.
    MemoryPicture result(hDC, ::CreateCompatibleBitmap(hDC, cx, cy));
    if (!result.IsReady())
        return FALSE;
    ::SetTextColor(result.hDC, RGB(0, 0, 0));
    ::SetBkColor(result.hDC, RGB(255, 255, 255));
    ::SetTextColor(image.hDC, RGB(0, 0, 0));
    ::SetBkColor(image.hDC, RGB(255, 255, 255));
    ::BitBlt(result.hDC, 0, 0, cx, cy, hDC, 0, 0, SRCCOPY);
    ::BitBlt(result.hDC, 0, 0, cx, cy, mask.hDC, 0, 0, SRCAND);
    ::BitBlt(image.hDC, 0, 0, cx, cy, mask.hDC, 0, 0, 0x220326);
    ::BitBlt(result.hDC, 0, 0, cx, cy, image.hDC, 0, 0, SRCPAINT);
    ::BitBlt(hDC, 0, 0, cx, cy, result.hDC, 0, 0, SRCCOPY);
    return TRUE;
}

void CTransparentBitmap::OnPaint()
{
    auto hBitmap = reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
    // This must come before BeginPaint, which validates the update region and would leave the
    // default painting nothing to draw.
    if (hBitmap == nullptr) {
        Default();
        return;
    }
    CRect rc;
    GetClientRect(&rc);
    PAINTSTRUCT ps{};
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    PaintTransparent(hDC, hBitmap, rc.Width(), rc.Height());
    ::EndPaint(m_hWnd, &ps);
}

/*
 * Makes a push button owner-drawn and paints its face, border, caption and a bitmap with one
 * transparent colour. PreSubclassWindow changes the style; SetImages and SetImageHandles supply
 * the bitmaps, before or after the window exists, and a mask is derived from the key colour.
 * DrawItem first stores the button's state in members that the painting methods read. As owner
 * draw takes the place of the default-button style, m_bDefaultButton remembers that role, and
 * OnSetStyle and OnGetDlgCode keep the dialog informed.
 */
#include "controls/ImageButton.h"

#include "classlib/AfxResource.h"

BEGIN_MESSAGE_MAP(CImageButton, CButton)
    ON_WM_GETDLGCODE()
    ON_MESSAGE(BM_SETSTYLE, &CImageButton::OnSetStyle)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CImageButton::OnClicked)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

namespace
{
// The low style bits that include the button type; they are cleared together before BS_OWNERDRAW
// goes in.
constexpr DWORD kTypeBits = 0x1F;

// LineTo leaves out its end point, so the pixel at 'to' stays unpainted; callers pass a point one
// beyond the last pixel they want.
void DrawPolyline(HDC hDC, COLORREF cr, POINT from, POINT through, POINT to)
{
    HPEN hPen = ::CreatePen(PS_SOLID, 1, cr);
    HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    ::MoveToEx(hDC, from.x, from.y, nullptr);
    ::LineTo(hDC, through.x, through.y);
    ::LineTo(hDC, to.x, to.y);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hPen);
}

void FrameWith(HDC hDC, const RECT& rc, COLORREF cr)
{
    HBRUSH hBrush = ::CreateSolidBrush(cr);
    ::FrameRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}
}  // namespace

CImageButton::CImageButton() : m_crFace(::GetSysColor(COLOR_BTNFACE)), m_crText(::GetSysColor(COLOR_BTNTEXT)) {}

CImageButton::~CImageButton()
{
    DeleteImages();
}

// Leaves null handles and a zero size behind, so it may be called repeatedly. DrawItem takes a
// null m_hImage to mean that there is no picture.
void CImageButton::DeleteImages()
{
    for (HBITMAP* ph : {&m_hImage, &m_hImageMask, &m_hSecondImage}) {
        if (*ph != nullptr)
            ::DeleteObject(*ph);
        *ph = nullptr;
    }
    m_cxImage = 0;
    m_cyImage = 0;
}

void CImageButton::PreSubclassWindow()
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)) & 0xFF;
    // Read before ModifyStyle overwrites the type; afterwards the style no longer tells whether
    // this was the default button.
    if ((style & kTypeBits) == BS_DEFPUSHBUTTON)
        m_bDefaultButton = TRUE;
    ModifyStyle(kTypeBits, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

int CImageButton::SetImages(UINT idImage, COLORREF crKey, UINT idSecondImage, COLORREF crSecondKey)
{
    // The current resource module at the time of the call decides where the bitmaps come from, so
    // a CResourceHandleGuard must still be in force here.
    HINSTANCE hModule = AfxGetResourceHandle();
    auto load = [hModule](UINT id) -> HBITMAP {
        if (id == 0)
            return nullptr;
        return static_cast<HBITMAP>(
            ::LoadImageW(hModule, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
    };
    return SetImageHandles(load(idImage), crKey, load(idSecondImage), crSecondKey);
}

// Takes ownership of both bitmaps, on failure too. Gives 0 when the images are set or cleared, 1
// when hImage cannot be read as a bitmap and 2 when the mask cannot be made. The handles must not
// be ones the button already holds, since those are deleted first. The pixels of hImage are
// changed, so it must not be shared with other users.
int CImageButton::SetImageHandles(HBITMAP hImage, COLORREF crKey, HBITMAP hSecondImage, COLORREF crSecondKey)
{
    DeleteImages();
    if (hImage == nullptr) {
        if (hSecondImage != nullptr)
            ::DeleteObject(hSecondImage);
        if (IsWindow())
            Invalidate();
        return 0;
    }
    m_hImage = hImage;
    m_crKey = crKey;
    m_hSecondImage = hSecondImage;
    m_crSecondKey = crSecondKey;
    BITMAP bm{};
    // GetObjectW returns the number of bytes it filled in; any other count means the handle gave
    // no complete BITMAP.
    if (::GetObjectW(hImage, sizeof(bm), &bm) != sizeof(bm)) {
        DeleteImages();
        return 1;
    }
    m_cxImage = bm.bmWidth;
    m_cyImage = bm.bmHeight;
    m_hImageMask = CreateImageMask(m_hImage, m_cxImage, m_cyImage, m_crKey);
    if (m_hImageMask == nullptr) {
        DeleteImages();
        return 2;
    }
    if (IsWindow())
        Invalidate(TRUE);
    return 0;
}

int CImageButton::SetFlatLook(BOOL bFlat, BOOL bRepaint)
{
    m_bFlatLook = bFlat;
    if (bRepaint && IsWindow())
        Invalidate();
    return 0;
}

// Returns a one-bit mask, white where the image has the key colour and black elsewhere, and
// blackens the key pixels in the image itself. PaintImage depends on both. The caller owns the
// mask; null means it could not be created.
HBITMAP CImageButton::CreateImageMask(HBITMAP hImage, int cx, int cy, COLORREF crKey)
{
    HBITMAP hMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    if (hMask == nullptr)
        return nullptr;
    HDC hImageDC = ::CreateCompatibleDC(nullptr);
    HDC hMaskDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldImage = ::SelectObject(hImageDC, hImage);
    HGDIOBJ hOldMask = ::SelectObject(hMaskDC, hMask);

    // A copy from colour to monochrome turns pixels of the source's background colour white and
    // the others black, so the key colour is made the background first.
    COLORREF crOldBack = ::SetBkColor(hImageDC, crKey);
    ::BitBlt(hMaskDC, 0, 0, cx, cy, hImageDC, 0, 0, SRCCOPY);

    // In the copy back, black mask bits take the text colour and white ones the background colour.
    // Picture pixels are thus ANDed with white and stay; key pixels are ANDed with black and
    // become 0.
    COLORREF crOldText = ::SetTextColor(hImageDC, RGB(255, 255, 255));
    ::SetBkColor(hImageDC, RGB(0, 0, 0));
    ::BitBlt(hImageDC, 0, 0, cx, cy, hMaskDC, 0, 0, SRCAND);

    ::SetTextColor(hImageDC, crOldText);
    ::SetBkColor(hImageDC, crOldBack);
    ::SelectObject(hImageDC, hOldImage);
    ::SelectObject(hMaskDC, hOldMask);
    ::DeleteDC(hImageDC);
    ::DeleteDC(hMaskDC);
    return hMask;
}

void CImageButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    m_bPressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    m_bHasFocus = (lpDIS->itemState & ODS_FOCUS) != 0;
    m_bGrayed = (lpDIS->itemState & ODS_DISABLED) != 0;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rcItem = lpDIS->rcItem;
    // PaintFace may shrink this rectangle, and the border and the focus rectangle follow it. Image
    // and caption are placed from rcItem, so they do not move when the focus comes or goes.
    CRect rcFace = rcItem;
    ::SetBkMode(lpDIS->hDC, TRANSPARENT);

    PaintFace(pDC, rcFace);
    PaintBorder(pDC, rcFace);

    CString caption;
    GetWindowText(caption);
    CRect rcCaption = rcItem;
    // The one-bit mask is drawn in the colours of the device context. White background and black
    // text reproduce it as white and black, which the SRCAND step in PaintImage needs.
    if (m_hImage != nullptr) {
        ::SetBkColor(lpDIS->hDC, RGB(255, 255, 255));
        ::SetTextColor(lpDIS->hDC, RGB(0, 0, 0));
        // Moves the left edge of rcCaption past the image, so it has to come before PaintCaption.
        PaintImage(pDC, rcItem, rcCaption);
    }
    if (!caption.IsEmpty())
        PaintCaption(pDC, rcCaption, caption);
    if (m_bHasFocus) {
        CRect rcFocus = rcFace;
        ::InflateRect(&rcFocus, -3, -3);
        ::DrawFocusRect(lpDIS->hDC, &rcFocus);
    }
}

void CImageButton::PaintFace(CDC* pDC, CRect& rcFace)
{
    // The black frame takes the outermost pixel, and the rectangle shrinks so that the border is
    // drawn inside it: 0,0,80,24 becomes 1,1,79,23.
    if (m_bHasFocus || m_bDefaultButton) {
        FrameWith(pDC->m_hDC, rcFace, RGB(0, 0, 0));
        ::InflateRect(&rcFace, -1, -1);
    }
    HBRUSH hFace = ::CreateSolidBrush(m_crFace);
    ::FillRect(pDC->m_hDC, &rcFace, hFace);
    ::DeleteObject(hFace);
}

void CImageButton::PaintBorder(CDC* pDC, const CRect& rc)
{
    HDC hDC = pDC->m_hDC;
    // A pressed button gets a single flat frame instead of the raised edge below.
    if (m_bPressed) {
        FrameWith(hDC, rc, ::GetSysColor(COLOR_BTNSHADOW));
        return;
    }
    // Two light lines along the left and top and two dark ones along the bottom and right make a
    // raised edge two pixels thick. The dark lines come later and win where they meet the light
    // ones. For 0,0,80,24 the outer dark line runs along y 23 and x 79, the last pixels inside; it
    // aims at t - 1 so that the pixel at t is still painted.
    const LONG l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;
    DrawPolyline(hDC, ::GetSysColor(COLOR_BTNHIGHLIGHT), {l, b - 1}, {l, t}, {r, t});
    DrawPolyline(hDC, ::GetSysColor(COLOR_3DLIGHT), {l + 1, b - 1}, {l + 1, t + 1}, {r, t + 1});
    DrawPolyline(hDC, ::GetSysColor(COLOR_3DDKSHADOW), {l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1});
    DrawPolyline(hDC, ::GetSysColor(COLOR_BTNSHADOW), {l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t});
}

// Centres the image vertically, and horizontally too when there is no caption: 16 by 16 in an 80
// by 24 item lands at 32,4. With a caption it stands m_ptImageOffset.x from the left, and
// rcCaption starts m_cxImage + 3 further right. The press shift moves only the image here, because
// PaintCaption shifts the text itself.
CRect CImageButton::PlaceImage(const CRect& rcItem, CRect& rcCaption, BOOL bHasCaption) const
{
    CRect rcImage;
    if (bHasCaption) {
        rcImage.left = rcItem.left + m_ptImageOffset.x;
        rcCaption.left += m_cxImage + 3;
    } else {
        rcImage.left = rcItem.left + (rcItem.Width() - m_cxImage) / 2;
    }
    rcImage.top = rcItem.top + (rcItem.Height() - m_cyImage) / 2;
    rcImage.right = rcImage.left + m_cxImage;
    rcImage.bottom = rcImage.top + m_cyImage;
    if (m_bPressed)
        ::OffsetRect(&rcImage, m_ptPressShift.x, m_ptPressShift.y);
    return rcImage;
}

void CImageButton::PaintImage(CDC* pDC, const CRect& rcItem, CRect& rcCaption)
{
    const CRect rcImage = PlaceImage(rcItem, rcCaption, GetWindowTextLength() > 0);
    HDC hMemDC = ::CreateCompatibleDC(pDC->m_hDC);
    // The mask goes first: SRCAND keeps the face where the mask is white and blackens the shape of
    // the picture. SRCPAINT then ORs the image into that black shape, while its key pixels,
    // already 0, leave the face as it is.
    HGDIOBJ hOld = ::SelectObject(hMemDC, m_hImageMask);
    ::BitBlt(pDC->m_hDC, rcImage.left, rcImage.top, m_cxImage, m_cyImage, hMemDC, 0, 0, SRCAND);
    ::SelectObject(hMemDC, m_hImage);
    ::BitBlt(pDC->m_hDC, rcImage.left, rcImage.top, m_cxImage, m_cyImage, hMemDC, 0, 0, SRCPAINT);
    ::SelectObject(hMemDC, hOld);
    ::DeleteDC(hMemDC);
}

void CImageButton::PaintCaption(CDC* pDC, CRect rcCaption, const CString& strCaption)
{
    HDC hDC = pDC->m_hDC;
    if (m_bPressed)
        ::OffsetRect(&rcCaption, m_ptPressShift.x, m_ptPressShift.y);
    // DT_CALCRECT only measures the wrapped text; the rectangle is then moved to the middle of the
    // caption area. A text 40 wide in an area 100 wide starts 30 from its left edge. DT_VCENTER
    // would not do, as it works for single lines only. The colours are set again because DrawItem
    // changed them for the mask.
    CRect rcText = rcCaption;
    ::DrawTextW(hDC, strCaption, strCaption.GetLength(), &rcText, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    ::OffsetRect(&rcText, rcCaption.left - rcText.left + (rcCaption.Width() - rcText.Width()) / 2,
                 rcCaption.top - rcText.top + (rcCaption.Height() - rcText.Height()) / 2);
    ::SetTextColor(hDC, m_crText);
    ::SetBkColor(hDC, m_crFace);
    ::SetBkMode(hDC, TRANSPARENT);
    ::DrawTextW(hDC, strCaption, strCaption.GetLength(), &rcText, DT_WORDBREAK | DT_CENTER);
}

UINT CImageButton::OnGetDlgCode()
{
    UINT nCode = static_cast<UINT>(Default());
    // The dialog manager asks for this code to find the default button, and the owner-draw style
    // alone does not show that role.
    nCode |= m_bDefaultButton ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    return nCode;
}

// Dialogs move the default role between buttons with BM_SETSTYLE. The role is kept in
// m_bDefaultButton and the message goes on with its type replaced, since a plain type would end
// the owner drawing. BS_DEFPUSHBUTTON (1) sets the flag and is passed on as BS_OWNERDRAW (0xB);
// types other than the two tested leave the flag alone.
LRESULT CImageButton::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    const DWORD type = static_cast<DWORD>(wParam) & kTypeBits;
    if (type == BS_DEFPUSHBUTTON)
        m_bDefaultButton = TRUE;
    else if (type == BS_PUSHBUTTON)
        m_bDefaultButton = FALSE;
    return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(kTypeBits)) | BS_OWNERDRAW, lParam);
}

BOOL CImageButton::OnClicked()
{
    // SetFocus sends WM_KILLFOCUS at once, so a field that still had the focus reacts before the
    // parent's click handler runs.
    SetFocus();
    return FALSE;  // the parent's own handler runs afterwards
}

// Owner-drawn buttons send BN_DOUBLECLICKED of their own accord, so the message is rewritten here,
// before it is dispatched.
BOOL CImageButton::PreTranslateMessage(MSG* pMsg)
{
    // A double click acts as two clicks, never as a double-click notice.
    if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_hWnd)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

void CImageButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    // These two colours are kept copies from the constructor and would go stale; the border
    // colours are read from the system at each painting.
    m_crFace = ::GetSysColor(COLOR_BTNFACE);
    m_crText = ::GetSysColor(COLOR_BTNTEXT);
    Invalidate();
}

// Points, sizes, rectangles and the GDI objects: pens, brushes, fonts, bitmaps, image lists.
// A GDI object owns its handle and deletes it on destruction; FromHandle gives a temporary
// wrapper that owns nothing (freed at the next idle moment).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "classlib/AfxObject.h"

// Adds no data and no virtual functions to POINT, so it can be handed to system calls that expect
// one. Starts at (0, 0) unless given values.
class CPoint : public POINT
{
public:
    CPoint() noexcept { x = 0; y = 0; }
    CPoint(int ix, int iy) noexcept { x = ix; y = iy; }
    CPoint(POINT pt) noexcept { x = pt.x; y = pt.y; }
    // Unpacks the coordinates of a mouse message. The casts to short keep the sign: a low word of
    // 0xFFFB becomes -5, not 65531, which matters for points left of or above the origin. It is
    // explicit so that an integer does not silently turn into a point.
    explicit CPoint(LPARAM lParam) noexcept { x = (short)LOWORD(lParam); y = (short)HIWORD(lParam); }
    void Offset(int dx, int dy) noexcept { x += dx; y += dy; }
    bool operator==(const POINT& o) const noexcept { return x == o.x && y == o.y; }
    bool operator!=(const POINT& o) const noexcept { return !(*this == o); }
    CPoint operator+(const POINT& o) const noexcept { return CPoint(x + o.x, y + o.y); }
    CPoint operator-(const POINT& o) const noexcept { return CPoint(x - o.x, y - o.y); }
};

// A SIZE with value semantics, zero by default; like CPoint it adds no data.
class CSize : public SIZE
{
public:
    CSize() noexcept { cx = 0; cy = 0; }
    CSize(int icx, int icy) noexcept { cx = icx; cy = icy; }
    CSize(SIZE s) noexcept { cx = s.cx; cy = s.cy; }
    bool operator==(const SIZE& o) const noexcept { return cx == o.cx && cy == o.cy; }
    bool operator!=(const SIZE& o) const noexcept { return !(*this == o); }
};

// A RECT whose right and bottom edges lie just outside the area, so (10, 20, 110, 70) is 100 wide
// and 50 high. The constructors keep the edges as given; width and height can be negative until
// NormalizeRect is called.
class CRect : public RECT
{
public:
    CRect() noexcept { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& rc) noexcept { left = rc.left; top = rc.top; right = rc.right; bottom = rc.bottom; }
    // Reads through the pointer at once, so prc must not be null.
    CRect(const RECT* prc) noexcept : CRect(*prc) {}
    CRect(POINT pt, SIZE sz) noexcept : CRect(pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy) {}
    int Width() const noexcept { return right - left; }
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    CPoint TopLeft() const noexcept { return CPoint(left, top); }
    CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
    // Integer division drops the fraction towards zero: edges 0 and 5 give 2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Empty means no area, while IsRectNull wants all four edges zero: (5, 5, 5, 9) is empty but
    // not null.
    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The left and top edges count as inside, the right and bottom ones do not. A rectangle with
    // swapped edges contains no point, so normalize it first.
    BOOL PtInRect(POINT pt) const noexcept { return ::PtInRect(this, pt); }
    void SetRect(int l, int t, int r, int b) noexcept { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
    void OffsetRect(int dx, int dy) noexcept { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT pt) noexcept { ::OffsetRect(this, pt.x, pt.y); }
    // Moves each side outwards, so the width grows by twice dx; negative values shrink it.
    void InflateRect(int dx, int dy) noexcept { ::InflateRect(this, dx, dy); }
    void DeflateRect(int dx, int dy) noexcept { ::InflateRect(this, -dx, -dy); }
    // Takes a separate amount off each side and does not stop at zero size, so large amounts leave
    // the edges crossed.
    void DeflateRect(int l, int t, int r, int b) noexcept { left += l; top += t; right -= r; bottom -= b; }
    void NormalizeRect() noexcept;
    // Without an overlap the result is FALSE and this rectangle becomes empty.
    BOOL IntersectRect(const RECT* a, const RECT* b) noexcept { return ::IntersectRect(this, a, b); }
    // An empty source rectangle is ignored, so a union can be built up starting from an empty one.
    BOOL UnionRect(const RECT* a, const RECT* b) noexcept { return ::UnionRect(this, a, b); }
    // right must be set first, because Width() still needs the old left. For left 10 and right 30,
    // MoveToX(100) sets right to 120, then left to 100.
    void MoveToX(int x) noexcept { right = Width() + x; left = x; }
    void MoveToY(int y) noexcept { bottom = Height() + y; top = y; }
    void MoveToXY(int x, int y) noexcept { MoveToX(x); MoveToY(y); }
    // Lets a CRect be passed to a system call without taking its address.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }
    bool operator==(const RECT& o) const noexcept { return ::EqualRect(this, &o) != FALSE; }
    bool operator!=(const RECT& o) const noexcept { return !(*this == o); }
};

// The base of the GDI wrappers.
class CGdiObject : public CObject
{
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    // Copying is disabled because two wrappers holding one handle would both delete it.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Null while the wrapper is empty. Whatever is stored here at destruction gets deleted.
    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // Takes ownership of the handle. Returns FALSE for a null handle or when one is already held;
    // the caller then keeps ownership.
    BOOL Attach(HGDIOBJ hObject);
    // Hands ownership to the caller, who must now delete the object; the wrapper is left empty.
    HGDIOBJ Detach();
    // Returns FALSE on an empty wrapper. The object must not be selected into a DC at the time, or
    // GDI refuses to delete it.
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
    BOOL CreateStockObject(int nIndex);
};

class CPen : public CGdiObject
{
public:
    CPen() = default;
    // A constructor cannot report failure; check GetSafeHandle() for null when it matters.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* FromHandle(HPEN hPen);
};

class CBrush : public CGdiObject
{
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    // Creates a brush of its own, which may be deleted like any other. The colour is read once, so
    // the brush must be made again after a system colour change.
    BOOL CreateSysColorBrush(int nIndex) { return Attach(::CreateSolidBrush(::GetSysColor(nIndex))); }
    // Takes ownership of the new brush only; hBitmap stays with the caller.
    BOOL CreatePatternBrush(HBITMAP hBitmap) { return Attach(::CreatePatternBrush(hBitmap)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* FromHandle(HBRUSH hBrush);
};

class CFont : public CGdiObject
{
public:
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont) { return Attach(::CreateFontIndirectW(lpLogFont)); }
    BOOL CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, HDC hDC = nullptr);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, LPCWSTR lpszFacename)
    {
        return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                    bUnderline, cStrikeOut, nCharSet, nOutPrecision, nClipPrecision,
                                    nQuality, nPitchAndFamily, lpszFacename));
    }
    // Returns the number of bytes stored, 0 on failure.
    int GetLogFont(LOGFONTW* pLogFont) const { return GetObject(sizeof(LOGFONTW), pLogFont); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    static CFont* FromHandle(HFONT hFont);
};

class CBitmap : public CGdiObject
{
public:
    BOOL LoadBitmap(UINT nIDResource);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    // Pass a DC of the target device: a fresh memory DC has a monochrome bitmap selected and would
    // give a monochrome result.
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    static CBitmap* FromHandle(HBITMAP hBitmap);
};

// An image list owns its HIMAGELIST.
class CImageList : public CObject
{
public:
    CImageList() = default;
    ~CImageList() override { DeleteImageList(); }
    // Not copyable, for the same reason as CGdiObject: the list would be destroyed twice.
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // Cuts the bitmap resource into images cx pixels wide; pixels of colour crMask become
    // transparent.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    operator HIMAGELIST() const { return m_hImageList; }
    int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    // The icon is copied, so the caller still has to destroy hIcon. Returns the new index, or -1
    // on failure.
    int Add(HICON hIcon) { return ImageList_AddIcon(m_hImageList, hIcon); }
    // Later images move down by one: after Remove(1), the former image 2 has index 1. Stored
    // indexes must be adjusted; -1 removes all images.
    BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
    COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
    BOOL Draw(class CDC* pDC, int nImage, POINT pt, UINT nStyle);
    BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
};

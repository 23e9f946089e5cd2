/*
 * Wraps a GDI device context and makes sure it is given back with its original pen, brush, font
 * and bitmap selected. Attach stores the handle, and each selection through SelectObject records
 * the first object it displaced in m_hOriginal. Teardown has a fixed order: restore those objects,
 * detach, then release the handle. The paint, client and window DCs do this in their own
 * destructors because each needs a different release call.
 */
#include "classlib/AfxDC.h"

#include "classlib/AfxWnd.h"

// For the window DCs the handle is already detached by now, so DeleteDC returns early.
CDC::~CDC()
{
    // Only a DC made by CreateCompatibleDC is ours to delete; wrappers just let go.
    DeleteDC();
}

BOOL CDC::Attach(HDC hDC)
{
    // Refusing a second handle keeps the first from being lost along with its recorded originals.
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hDC;
    m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
    for (auto& h : m_hOriginal)
        h = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // Without a source DC, GDI makes one compatible with the screen.
    HDC hDC = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
    if (!Attach(hDC))
        return FALSE;
    m_bOwnDC = TRUE;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Must come before Detach, which clears both the handle and the slots. GDI objects still
    // selected into a DC cannot be deleted properly.
    RestoreOriginals();
    BOOL bOwn = m_bOwnDC;
    m_bOwnDC = FALSE;
    HDC hDC = Detach();
    return bOwn ? ::DeleteDC(hDC) : TRUE;
}

void CDC::RememberOriginal(int nSlot, HGDIOBJ hOld)
{
    // Only the first displaced object counts. Selecting pens A and then B over default pen P
    // leaves P in the slot, not A.
    if (m_hOriginal[nSlot] == nullptr)
        m_hOriginal[nSlot] = hOld;
}

void CDC::RestoreOriginals()
{
    for (auto& h : m_hOriginal) {
        if (h != nullptr)
            ::SelectObject(m_hDC, h);
        h = nullptr;
    }
}

namespace
{
int SlotOf(HGDIOBJ hObject)
{
    switch (::GetObjectType(hObject)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return 0;
    case OBJ_BRUSH:
        return 1;
    case OBJ_FONT:
        return 2;
    case OBJ_BITMAP:
        return 3;
    default:
        // Other kinds, such as regions, have no slot. Selecting a region returns a code rather
        // than a handle, so it must not be recorded.
        return -1;
    }
}
}  // namespace

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject)
{
    if (m_hDC == nullptr || hObject == nullptr)
        return nullptr;
    HGDIOBJ hOld = ::SelectObject(m_hDC, hObject);
    int nSlot = SlotOf(hObject);
    if (hOld != nullptr && hOld != HGDI_ERROR && nSlot >= 0)
        RememberOriginal(nSlot, hOld);
    return hOld == HGDI_ERROR ? nullptr : hOld;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return pPen != nullptr ? CPen::FromHandle(static_cast<HPEN>(SelectObject(pPen->m_hObject))) : nullptr;
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return pBrush != nullptr ? CBrush::FromHandle(static_cast<HBRUSH>(SelectObject(pBrush->m_hObject))) : nullptr;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return pFont != nullptr ? CFont::FromHandle(static_cast<HFONT>(SelectObject(pFont->m_hObject))) : nullptr;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return pBitmap != nullptr ? CBitmap::FromHandle(static_cast<HBITMAP>(SelectObject(pBitmap->m_hObject))) : nullptr;
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    // Goes through the member function so that the displaced object is recorded too.
    HGDIOBJ hOld = SelectObject(::GetStockObject(nIndex));
    switch (SlotOf(hOld)) {
    case 0:
        return CPen::FromHandle(static_cast<HPEN>(hOld));
    case 1:
        return CBrush::FromHandle(static_cast<HBRUSH>(hOld));
    case 2:
        return CFont::FromHandle(static_cast<HFONT>(hOld));
    default:
        return nullptr;
    }
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(LPCWSTR lpszString) const
{
    return GetTextExtent(lpszString, lstrlenW(lpszString));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An empty opaque text call fills the rectangle with the background colour, so no brush is
    // created.
    COLORREF crOld = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, crOld);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    RECT rc{x, y, x + cx, y + cy};
    FillSolidRect(&rc, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
               clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // Negative extents reach back inside the frame. For x = 0 and cx = 10 this fills column 9,
    // while the top line stops at column 8, leaving the corner to this colour.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT pt{};
    ::MoveToEx(m_hDC, x, y, &pt);
    return CPoint(pt);
}

// --- window DCs -----------------------------------------------------------------------------------
CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->m_hWnd)
{
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    RestoreOriginals();
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    // A null window yields the DC of the whole screen.
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    RestoreOriginals();
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    RestoreOriginals();
    ::ReleaseDC(m_hWnd, Detach());
}

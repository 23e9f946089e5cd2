/*
 * Implements the out-of-line parts of the GDI wrappers: temporary wrappers for handles owned
 * elsewhere, and the steps by which a wrapper takes, gives up or deletes its handle. The creation
 * functions here hand the new handle to Attach, which refuses null, so a failed creation comes
 * back as FALSE. The FromHandle functions share one template that keeps a map per thread and
 * wrapper type and registers a cleaner on first use; AfxDeleteTempMaps runs the calling thread's
 * cleaners.
 */
#include "classlib/AfxGdi.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "classlib/AfxDC.h"
#include "classlib/AfxResource.h"

// Swaps edges that are the wrong way round: (10, 20, 5, 8) becomes (5, 8, 10, 20).
void CRect::NormalizeRect() noexcept
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

// --- temporary wrappers -------------------------------------------------------------------------
// Wrappers of handles the library does not own. They own nothing and live until the next idle
// moment of the thread.
void AfxRegisterTempMapCleaner(void (*pfn)());
void AfxDeleteTempWndMap();

namespace
{
// One list per thread, so no lock is needed and a cleaner only meets maps of its own thread.
thread_local std::vector<void (*)()> t_cleaners;

template <class T, class H>
T* TemporaryWrapper(H handle)
{
    thread_local std::unordered_map<H, std::unique_ptr<T>> map;
    thread_local bool registered = false;
    if (!registered) {
        registered = true;
        // The lambda needs no capture because map has thread storage, which lets it convert to a
        // plain function pointer.
        AfxRegisterTempMapCleaner([] {
            // Detach comes first: a GDI wrapper destroyed with its handle still attached would
            // delete an object that belongs to someone else.
            for (auto& [h, p] : map)
                p->Detach();
            map.clear();
        });
    }
    if (handle == nullptr)
        return nullptr;
    // A handle seen before gets the same wrapper again until the next cleaning; a new one gets an
    // empty slot, filled below.
    auto& slot = map[handle];
    if (!slot) {
        slot = std::make_unique<T>();
        slot->Attach(handle);
    }
    return slot.get();
}
}  // namespace

void AfxRegisterTempMapCleaner(void (*pfn)())
{
    t_cleaners.push_back(pfn);
}

void AfxDeleteTempMaps()
{
    for (auto pfn : t_cleaners)
        pfn();
    AfxDeleteTempWndMap();
}

// The pen, brush, font and bitmap maps are all keyed by HGDIOBJ, yet stay separate because the
// wrapper type is a template argument too.
CPen* CPen::FromHandle(HPEN h) { return TemporaryWrapper<CPen>(static_cast<HGDIOBJ>(h)); }
CBrush* CBrush::FromHandle(HBRUSH h) { return TemporaryWrapper<CBrush>(static_cast<HGDIOBJ>(h)); }
CFont* CFont::FromHandle(HFONT h) { return TemporaryWrapper<CFont>(static_cast<HGDIOBJ>(h)); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return TemporaryWrapper<CBitmap>(static_cast<HGDIOBJ>(h)); }
CDC* CDC::FromHandle(HDC h) { return TemporaryWrapper<CDC>(h); }

// --- GDI objects --------------------------------------------------------------------------------
CGdiObject::~CGdiObject()
{
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach empties the wrapper before the GDI call, so it can be reused even if the deletion
    // fails.
    return ::DeleteObject(Detach());
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects are never deleted, so deleting the handle later is harmless.
    return Attach(::GetStockObject(nIndex));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, HDC hDC)
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    // With 96 pixels per inch, nPointSize 120 (12 points) gives -MulDiv(120, 96, 720) = -16. The
    // minus sign asks for character height instead of cell height.
    HDC hDCScreen = hDC != nullptr ? hDC : ::GetDC(nullptr);
    // nPointSize is in tenths of a point.
    lf.lfHeight = -MulDiv(nPointSize, ::GetDeviceCaps(hDCScreen, LOGPIXELSY), 720);
    // Only the screen DC obtained above is released; a DC passed in stays with the caller.
    if (hDC == nullptr)
        ::ReleaseDC(nullptr, hDCScreen);
    return CreateFontIndirect(&lf);
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource)));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

// --- image lists --------------------------------------------------------------------------------
BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    return Attach(ImageList_LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nBitmapID), cx, nGrow, crMask,
                                       IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Same rule as for GDI objects: on FALSE the caller still owns the list it passed.
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    return ImageList_Destroy(Detach());
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // The image list copies the pixels, so both bitmaps remain the caller's. The mask may be null,
    // the image may not.
    return ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject),
                         pbmMask ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    return ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject), crMask);
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

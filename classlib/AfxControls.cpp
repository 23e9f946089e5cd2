/*
 * Wraps the Windows common controls: creation, item access and conversion between control
 * structures and the library's types. Child controls are created through CreateControl, which has
 * AfxInitCommonControls register the window classes first; the tooltip, a popup, calls it
 * directly. After that the methods are thin layers over SendMessage that fill a structure, send it
 * and unpack the answer. The controls hold the data, so these wrappers cache no items or texts.
 */
#include "classlib/AfxControls.h"

#include <mutex>

void AfxInitCommonControls()
{
    static std::once_flag once;
    // Safe to call before each creation: call_once runs the registration a single time, and a
    // thread arriving meanwhile waits until it is done.
    std::call_once(once, [] {
        INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES |
                                                  ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_UPDOWN_CLASS |
                                                  ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&icc);
    });
}

namespace
{
// WS_CHILD is added here, so callers may leave it out; rect is in the parent's client coordinates.
BOOL CreateControl(CWnd* pWnd, LPCWSTR lpszClass, LPCWSTR lpszText, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID)
{
    AfxInitCommonControls();
    return pWnd->CreateEx(0, lpszClass, lpszText, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}
}  // namespace

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_STATICW, lpszText, dwStyle, rect, pParentWnd, nID);
}

// --- button -------------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CButton, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_BUTTONW, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_EDITW, L"", dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    int nLength = static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex)));
    // The length excludes the terminator, so one more character is reserved for it and cut off
    // again below. A bad index gives a negative length and ends as an empty string.
    std::wstring text(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, L'\0');
    if (nLength > 0)
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(nLength > 0 ? nLength : 0));
    rString = text;
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_COMBOBOXW, L"", dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    int nLength = GetLBTextLen(nIndex);
    // Same scheme as CListBox::GetText: room for the terminator, and an empty string for a bad
    // index.
    std::wstring text(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, L'\0');
    if (nLength > 0)
        SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(nLength > 0 ? nLength : 0));
    rString = text;
}

// --- list view ----------------------------------------------------------------------------------
BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, WC_LISTVIEWW, L"", dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    // A value of -1 means not given: the mask bit stays off and the control ignores the field.
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER))));
}

int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    // Without an image the mask leaves iImage out, since a zeroed field would otherwise select
    // image 0.
    if (nImage != -1) {
        item.mask |= LVIF_IMAGE;
        item.iImage = nImage;
    }
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText)
{
    LVITEMW item{};
    // This message takes the item from wParam and reads the subitem from the structure, so neither
    // iItem nor mask is filled in.
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const
{
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The list gives at most the buffer's size less one: grow until the text fits.
    for (int nLen = 256;; nLen *= 2) {
        std::wstring text(static_cast<size_t>(nLen), L'\0');
        int nGot = GetItemText(nItem, nSubItem, text.data(), nLen);
        // A result that fills the buffer may have been cut. With 256 characters of room, 254 are
        // surely complete, while 255 cause another try with 512. Growth stops at 1048576, where a
        // longer text is returned cut.
        if (nGot < nLen - 1 || nLen >= (1 << 20)) {
            text.resize(static_cast<size_t>(nGot > 0 ? nGot : 0));
            return CString(text);
        }
    }
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // If the query fails, the zeroed lParam comes back, which looks the same as a stored 0.
    GetItem(&item);
    return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEMW item{};
    // Bits outside nMask keep their state: to deselect, pass LVIS_SELECTED as the mask and 0 as
    // the state.
    item.stateMask = nMask;
    item.state = nState;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int nItem = GetNextItem(-1, LVNI_SELECTED);
    // A position is the index plus one, so that item 0 differs from null; no selection gives -1 +
    // 1 = 0, the null position.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(nItem + 1));
}

// Returns the item pos stands for and moves pos to the next selected one. With items 2 and 5
// selected, pos goes 3, 6, null while 2 and 5 are returned. The next index is looked up before the
// caller acts on the current item, so deleting items inside such a loop shifts what pos points at.
// Do not call it with a null pos.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    int nItem = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    int nNext = GetNextItem(nItem, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(nNext + 1));
    return nItem;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    // The rectangle is input as well: the control reads from left which part of the item is
    // wanted, then overwrites it.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // Here top carries the subitem and left the wanted area into the call; both are replaced by
    // the result.
    ref.top = iSubItem;
    ref.left = nArea;
    return static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&ref)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    // The result is -1 when no item is hit; the flags then still tell where the point lies.
    int nItem = HitTest(&info);
    if (pFlags != nullptr)
        *pFlags = info.flags;
    return nItem;
}

HIMAGELIST CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // The result is the raw handle of the list used before, not a wrapper.
    return reinterpret_cast<HIMAGELIST>(SendMessage(LVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                                                    reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
}

CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    HIMAGELIST hList = reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, static_cast<WPARAM>(nImageListType)));
    // The type is also the index into the three wrappers below, so other values must stop here.
    if (hList == nullptr || nImageListType < 0 || nImageListType > 2)
        return nullptr;
    // The list keeps owning its image list: the wrapper only points at it, until the next call.
    struct Wrappers
    {
        CImageList lists[3];
        ~Wrappers()
        {
            for (auto& list : lists)
                list.Detach();
        }
    };
    thread_local Wrappers wrappers;
    CImageList& wrapper = wrappers.lists[nImageListType];
    // Detaching first lets go of the earlier handle without destroying a list that a control still
    // uses. There is one wrapper per type and thread, so asking another list view for the same
    // type repoints it.
    wrapper.Detach();
    wrapper.Attach(hList);
    return &wrapper;
}

// --- date and time picker -----------------------------------------------------------------------
BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, DATETIMEPICK_CLASSW, L"", dwStyle, rect, pParentWnd, nID);
}

BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    // Null clears the date, which the control accepts just when it has the DTS_SHOWNONE style.
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE,
                                         reinterpret_cast<LPARAM>(pTimeNew)));
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    // A null date is a proper value and empties the control; an invalid one returns FALSE below
    // and leaves the control as it was. The cast selects the pointer overload.
    if (timeNew.GetStatus() == COleDateTime::null)
        return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    SYSTEMTIME st{};
    if (timeNew.GetStatus() != COleDateTime::valid || !timeNew.GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st{};
    DWORD dwResult = GetTime(&st);
    if (dwResult == GDT_VALID) {
        timeDest = st;
        return TRUE;
    }
    // FALSE has two meanings that the status tells apart: null when the user has chosen no date,
    // invalid when the query failed.
    timeDest.SetStatus(dwResult == GDT_NONE ? COleDateTime::null : COleDateTime::invalid);
    return FALSE;
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange)
{
    SYSTEMTIME range[2]{};
    WPARAM flags = 0;
    // A bound that is absent, not valid or not convertible gets no flag, so the control does not
    // read its slot as a limit.
    if (pMinRange != nullptr && pMinRange->GetStatus() == COleDateTime::valid && pMinRange->GetAsSystemTime(range[0]))
        flags |= GDTR_MIN;
    if (pMaxRange != nullptr && pMaxRange->GetStatus() == COleDateTime::valid && pMaxRange->GetAsSystemTime(range[1]))
        flags |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, reinterpret_cast<LPARAM>(range)));
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, UPDOWN_CLASSW, L"", dwStyle, rect, pParentWnd, nID);
}

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CreateControl(this, PROGRESS_CLASSW, L"", dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range{};
    // The message itself returns one limit; the structure delivers both.
    SendMessage(PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}

// --- tooltip ------------------------------------------------------------------------------------
BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    AfxInitCommonControls();
    // A tooltip is a popup owned by the parent, not a child, so that it can extend beyond the
    // parent's edges. TTS_NOPREFIX keeps ampersands in the text.
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | dwStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

namespace
{
// The control recognizes a tool by window and id together, so one id may be used again in another
// window. pWnd must not be null.
TOOLINFOW ToolOf(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = pWnd->m_hWnd;
    ti.uId = nIDTool;
    return ti;
}
}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    TOOLINFOW ti = ToolOf(pWnd, nIDTool);
    // TTF_SUBCLASS lets the tooltip watch the window's mouse messages itself, so the owner need
    // not relay them.
    ti.uFlags = TTF_SUBCLASS;
    if (lpRectTool != nullptr)
        ti.rect = *lpRectTool;
    else if (nIDTool == 0) {
        // With no rectangle and id 0 the whole window is the tool, and its handle serves as the
        // id. With another id and no rectangle the area stays empty until SetToolRect gives it
        // one.
        ti.uFlags |= TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(pWnd->m_hWnd);
    }
    // A null text makes the control ask for it by notification each time the tip is about to show.
    ti.lpszText = const_cast<LPWSTR>(lpszText != nullptr ? lpszText : LPSTR_TEXTCALLBACKW);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti = ToolOf(pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TOOLINFOW ti = ToolOf(pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TOOLINFOW ti = ToolOf(pWnd, nIDTool);
    // lpRect must not be null here, unlike in AddTool; it is in client coordinates of pWnd.
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

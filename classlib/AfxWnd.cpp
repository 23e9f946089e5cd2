/*
 * Ties window handles to CWnd objects and routes the messages of attached windows through one
 * window procedure. CreateEx parks its object for a CBT hook, which subclasses the new window
 * before WM_NCCREATE arrives. From then on AfxWndProc finds the object by handle, records the
 * message and calls WindowProc, which tries OnWndMsg and then the former procedure. A control's
 * WM_COMMAND or WM_NOTIFY is offered to the control before the parent's map. OnNcDestroy ends the
 * tie, with PostNcDestroy as its last step. The maps and the recorded message are per thread, so
 * an object is found only on the thread that attached it.
 */
#include "classlib/AfxWnd.h"

#include <unordered_map>

#include "classlib/AfxControls.h"
#include "classlib/AfxFrame.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxModalHook.h"
#include "classlib/AfxApp.h"
#include "classlib/AfxThread.h"

// --- the handle map ------------------------------------------------------------------------------
// Windows belong to the thread that created them, and so do their objects.
namespace
{
// Holds plain pointers: the map does not own these objects. An entry is made by Attach and removed
// by Detach.
thread_local std::unordered_map<HWND, CWnd*> t_permanentWnds;
// Owns the wrappers that FromHandle makes for windows without an object. They have no part in
// message handling, since AfxWndProc looks only in the permanent map.
thread_local std::unordered_map<HWND, std::unique_ptr<CWnd>> t_temporaryWnds;

// The message being handled on this thread, for Default() and ReflectLastMsg.
thread_local MSG t_lastSentMsg{};

// The object waiting for its window between AfxHookWindowCreate and the hook's HCBT_CREATEWND
// call; null at other times.
thread_local CWnd* t_pWndInit = nullptr;
// Installed on the first creation on this thread and kept for later ones. While t_pWndInit is null
// the hook just passes its calls on.
thread_local HHOOK t_hHookCbt = nullptr;
}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CObject)

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    auto it = t_permanentWnds.find(hWnd);
    return it == t_permanentWnds.end() ? nullptr : it->second;
}

// Gives the attached object if there is one, else a wrapper shared by later calls for the same
// handle. The wrapper dies in AfxDeleteTempWndMap, or when a real object attaches to the handle,
// so callers must not store the pointer.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    if (CWnd* pWnd = FromHandlePermanent(hWnd))
        return pWnd;
    auto& slot = t_temporaryWnds[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

// Frees the wrappers of this thread. Pointers got earlier from FromHandle for unattached windows
// dangle afterwards.
void AfxDeleteTempWndMap()
{
    // The handles are cleared first, so that the wrappers' destructors have no window to act on:
    // the windows belong to someone else and must live on.
    for (auto& [hWnd, pWnd] : t_temporaryWnds)
        pWnd->m_hWnd = nullptr;
    t_temporaryWnds.clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // One object per window and one window per object: a null handle, an object already in use and
    // a handle that already has an object are all refused with nothing changed.
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    m_hWnd = hWndNew;
    t_permanentWnds[hWndNew] = this;
    // A temporary wrapper made before the window got its object would go stale.
    auto it = t_temporaryWnds.find(hWndNew);
    if (it != t_temporaryWnds.end()) {
        it->second->m_hWnd = nullptr;
        t_temporaryWnds.erase(it);
    }
    return TRUE;
}

// Breaks the tie without destroying the window and hands the handle to the caller. It leaves the
// window procedure alone; UnsubclassWindow is the call that also puts the former one back.
HWND CWnd::Detach()
{
    HWND hWnd = m_hWnd;
    if (hWnd != nullptr) {
        auto it = t_permanentWnds.find(hWnd);
        // A temporary wrapper can hold the same handle as an attached object, so the entry is
        // erased only if it is this object's own.
        if (it != t_permanentWnds.end() && it->second == this)
            t_permanentWnds.erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

CWnd::~CWnd()
{
    // Only the attached object takes its window down with it; a temporary wrapper does not. By now
    // the derived parts are gone, so virtual calls made during the destruction end in CWnd's own
    // versions, and its empty PostNcDestroy cannot delete the object a second time.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    Detach();
}

// --- the one window procedure -----------------------------------------------------------------
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // The window has no object on this thread, for example after Detach left this procedure in
    // place.
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);

    // Handlers send messages that come back here before they return. Saving the outer message and
    // restoring it afterwards keeps Default and the reflection calls in the outer handler working
    // on their own message.
    MSG saved = t_lastSentMsg;
    t_lastSentMsg.hwnd = hWnd;
    t_lastSentMsg.message = message;
    t_lastSentMsg.wParam = wParam;
    t_lastSentMsg.lParam = lParam;
    LRESULT lResult = pWnd->WindowProc(message, wParam, lParam);  // pWnd may be gone after WM_NCDESTROY
    t_lastSentMsg = saved;
    return lResult;
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A property page comes here unattached: its object rides in the PROPSHEETPAGE the sheet
    // passes with WM_INITDIALOG. Attaching it now sends the rest through AfxWndProc.
    if (message == WM_INITDIALOG && CWnd::FromHandlePermanent(hWnd) == nullptr && lParam != 0) {
        auto* psp = reinterpret_cast<PROPSHEETPAGEW*>(lParam);
        auto* pWnd = reinterpret_cast<CWnd*>(psp->lParam);
        // The page's dialog procedure is reached again when this second WM_INITDIALOG falls
        // through to the former procedure. By then the handle is in the permanent map, so the test
        // above fails and the recursion stops there.
        if (pWnd != nullptr && pWnd->SubclassWindow(hWnd))
            return static_cast<INT_PTR>(pWnd->SendMessage(WM_INITDIALOG, wParam, lParam));
    }
    // FALSE tells the dialog manager that the message was not handled here; an attached dialog's
    // handlers have already run by way of AfxWndProc.
    return FALSE;
}

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_pWndInit != nullptr) {
        CWnd* pWnd = t_pWndInit;
        // Cleared before subclassing, so that windows created while this one is being set up, such
        // as its child controls, are not attached to the same object.
        t_pWndInit = nullptr;
        pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(t_hHookCbt, code, wParam, lParam);
}

// Must be followed by the creation call and then AfxUnhookWindowCreate on the same thread: the
// next window created on the thread, whatever it is, gets pWnd.
void AfxHookWindowCreate(CWnd* pWnd)
{
    if (t_hHookCbt == nullptr)
        t_hHookCbt = ::SetWindowsHookExW(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    t_pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate()
{
    // TRUE means the hook took the object. Clearing the slot after a failed creation keeps a
    // later, unrelated window from being attached to it.
    BOOL bHooked = t_pWndInit == nullptr;
    t_pWndInit = nullptr;
    return bHooked;
}

// The returned name lies in a buffer of the calling thread that the next call overwrites, so use
// or copy it at once. Equal arguments give the same name and so reuse one registered class.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    // One class per combination, named after it, as the framework does.
    thread_local wchar_t szName[96];
    swprintf(szName, 96, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(AfxGetInstanceHandle()), nClassStyle,
             static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    WNDCLASSW wc{};
    if (!::GetClassInfoW(AfxGetInstanceHandle(), szName, &wc)) {
        wc.style = nClassStyle;
        // The plain default procedure is enough, because the creation hook replaces it with
        // AfxWndProc and keeps it in m_pfnSuper as the place where unhandled messages end.
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = szName;
        ::RegisterClassW(&wc);
    }
    return szName;
}

// --- creation ---------------------------------------------------------------------------------
BOOL CWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The name points into AfxRegisterWndClass's thread buffer, which holds as long as no other
    // class is registered on the thread before CreateWindowExW reads it.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    CREATESTRUCTW cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) {
        // No window exists, so no WM_NCDESTROY will come. Calling PostNcDestroy here gives an
        // object that frees itself there its chance to do so; the caller must then not touch it
        // after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    // The object is attached during CreateWindowExW, not after it, so that WM_NCCREATE and
    // WM_CREATE already reach its handlers.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx,
                                  cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    // The object is not read on this path: if WM_CREATE was refused, the window has already gone
    // through OnNcDestroy, and PostNcDestroy may have deleted the object.
    if (hWnd == nullptr)
        return FALSE;
    // TRUE only if the hook really attached this object to the window that was made.
    return m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // Turns edges into a size: a rect of (10, 20, 110, 50) gives position 10, 20, width 100 and
    // height 30. For a child window the menu argument carries the control ID, which is why nID is
    // widened and passed as an HMENU.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WS_CHILD is added whatever the caller passed, so this overload makes child windows; pContext
    // arrives in WM_CREATE as lpCreateParams.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Kept in a local because OnNcDestroy clears m_hWnd during the call, and PostNcDestroy may
    // even delete the object. The test below then only compares the pointer with the map entry,
    // and no member is read unless the entry is still there.
    HWND hWnd = m_hWnd;
    BOOL bResult = ::DestroyWindow(hWnd);
    // A window of another thread, or one whose WM_NCDESTROY did not reach us: let go of it.
    if (FromHandlePermanent(hWnd) == this && !::IsWindow(hWnd))
        Detach();
    return bResult;
}

void CWnd::PostNcDestroy() {}

void CWnd::PreSubclassWindow() {}

// Puts AfxWndProc in front of the window's present procedure. Fails without any change when Attach
// refuses the handle.
BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // Runs with m_hWnd set but the old procedure still in place, so messages sent to the window
    // from an override do not reach this object's map yet.
    PreSubclassWindow();
    auto oldProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window that already has AfxWndProc, say after a bare Detach, must not get it as
    // m_pfnSuper: DefWindowProc would call AfxWndProc, which would call DefWindowProc again
    // without end.
    if (oldProc != &AfxWndProc)
        m_pfnSuper = oldProc;
    return TRUE;
}

// Needs the dialog's controls to exist already. FALSE when there is no control with that ID or
// when it already has an object.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow()
{
    // The procedure goes back before Detach, which clears the m_hWnd needed here.
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// --- dispatch ---------------------------------------------------------------------------------
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
END_MESSAGE_MAP()

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // m_pfnSuper is the control's own procedure for a subclassed button or edit. Skipping it would
    // lose the control's drawing and input.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Replays the message as it was received: arguments that a handler changed are not passed on.
    // It has meaning only while a message is being handled on this thread.
    return DefWindowProc(t_lastSentMsg.message, t_lastSentMsg.wParam, t_lastSentMsg.lParam);
}

namespace
{
bool IsCtlColorMessage(UINT message)
{
    // Relies on the seven WM_CTLCOLOR messages having consecutive numbers.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}
}  // namespace

// TRUE means handled, with the answer in *pResult; on FALSE the caller goes on to DefWindowProc.
// WM_COMMAND and WM_NOTIFY have routes of their own, through OnCommand and OnNotify, and are not
// looked up as ordinary messages.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        if (!OnNotify(wParam, lParam, &lResult))
            return FALSE;
        *pResult = lResult;
        return TRUE;
    }

    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    call.pResult = &lResult;
    UINT nLookup = message;
    if (IsCtlColorMessage(message)) {
        // The seven colour messages share one map entry, and the kind of control travels in nID:
        // WM_CTLCOLOREDIT is one above WM_CTLCOLORMSGBOX and gives 1, WM_CTLCOLORSTATIC gives 6.
        nLookup = WM_CTLCOLOR;
        call.nID = message - WM_CTLCOLORMSGBOX;
    }
    if (DispatchToMap(AfxKindMessage, nLookup, 0, call, nullptr) ||
        DispatchToMap(AfxKindRegistered, message, 0, call, nullptr)) {
        *pResult = lResult;
        return TRUE;
    }

    // Nothing of ours handles it: a control's notification still goes back to the control.
    switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (SendChildNotifyLastMsg(pResult))
            return TRUE;
        break;
    default:
        break;
    }
    return FALSE;
}

namespace
{
// The child a parent's message came from.
HWND ChildOfMessage(UINT message, WPARAM wParam, LPARAM lParam, HWND hWndParent)
{
    switch (message) {
    case WM_COMMAND:
        return reinterpret_cast<HWND>(lParam);
    case WM_NOTIFY:
        return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
    case WM_DRAWITEM:
        // A zero wParam means that a menu sent the message, so there is no child to return; the
        // same holds for WM_MEASUREITEM.
        return wParam != 0 ? reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem : nullptr;
    case WM_MEASUREITEM:
        // MEASUREITEMSTRUCT has no window handle, so the control is found by the ID in wParam.
        return wParam != 0 ? ::GetDlgItem(hWndParent, static_cast<int>(wParam)) : nullptr;
    case WM_COMPAREITEM:
        return reinterpret_cast<COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_DELETEITEM:
        return reinterpret_cast<DELETEITEMSTRUCT*>(lParam)->hwndItem;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Null for the window's own scroll bars, which leaves such a message with the parent.
        return reinterpret_cast<HWND>(lParam);
    default:
        return IsCtlColorMessage(message) ? reinterpret_cast<HWND>(lParam) : nullptr;
    }
}
}  // namespace

// Works on the recorded message, not on arguments, so it must be called while the parent is still
// handling that message. Children without an attached object are not asked, and *pResult is
// written only when the child handled it.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pChild = FromHandlePermanent(hWndChild);
    if (pChild == nullptr)
        return FALSE;
    LRESULT lResult = 0;
    BOOL bHandled = pChild->OnChildNotify(t_lastSentMsg.message, t_lastSentMsg.wParam, t_lastSentMsg.lParam,
                                          &lResult);
    if (bHandled && pResult != nullptr)
        *pResult = lResult;
    return bHandled;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    HWND hWndChild = ChildOfMessage(t_lastSentMsg.message, t_lastSentMsg.wParam, t_lastSentMsg.lParam, m_hWnd);
    // A window that named itself as the source would be sent its own message back, so it is left
    // out here.
    if (hWndChild == nullptr || hWndChild == m_hWnd)
        return FALSE;
    return ReflectLastMsg(hWndChild, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// The one place where a child's notification is handed back to the child's own map.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    AFX_MSGCALL call;
    call.message = message;
    call.wParam = wParam;
    call.lParam = lParam;
    call.pResult = &lResult;
    UINT nMessage = message;
    UINT nCode = 0;
    if (message == WM_COMMAND) {
        // The high word of wParam is the notification code and the low word the control ID:
        // EN_CHANGE (0x0300) from control 1001 (0x03E9) comes as 0x030003E9 and gives nCode 0x0300
        // and nID 1001.
        nCode = HIWORD(wParam);
        call.nID = LOWORD(wParam);
    } else if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        nCode = pNMHDR->code;
        call.nID = static_cast<UINT>(pNMHDR->idFrom);
    } else if (IsCtlColorMessage(message)) {
        nMessage = WM_CTLCOLOR;
        // The child has no use for its own handle, so lParam is replaced by the kind; wParam still
        // carries the device context.
        call.lParam = message - WM_CTLCOLORMSGBOX;  // the kind of control
    }
    if (!DispatchToMap(AfxKindReflect, nMessage, nCode, call, nullptr))
        return FALSE;
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl != nullptr) {
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;  // the control took it
    } else {
        // Menus and accelerators: a command its update handler disables does not run.
        nCode = CN_COMMAND;
        CTestCmdUI state;
        state.m_nID = nID;
        // The update handler is asked at the moment of the command because an accelerator can fire
        // without its menu having been opened and its item brought up to date. A disabled command
        // counts as handled and goes no further.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The control gets the first chance; if it handles the notification, the parent's map does not
    // see it. A null sender or this window itself goes straight to the map.
    if (pNMHDR->hwndFrom != nullptr && pNMHDR->hwndFrom != m_hWnd && ReflectLastMsg(pNMHDR->hwndFrom, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // Code and message share one int: NM_CLICK (-2) is cut to its low word 0xFFFE and joined with
    // WM_NOTIFY (0x004E) to give 0x004EFFFE. The map side must take the code from the low word in
    // the same way.
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)),
                    &notify, nullptr);
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- pre-translation ------------------------------------------------------------------------------
BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    // Tooltips only watch the mouse here: FALSE is returned in any case, so the message is still
    // translated and dispatched.
    if (m_bToolTips && ((pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST) ||
                        pMsg->message == WM_MOUSELEAVE))
        FilterToolTipMessage(pMsg);
    return FALSE;
}

// Asks the attached windows from the message's own window upwards until one takes it. hWndStop
// itself is still asked; with a null stop the walk runs to the top. GetParent also gives the owner
// of a popup, so the walk can pass from a dialog to the window that owns it.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        }
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// --- modal loop ---------------------------------------------------------------------------------
BOOL CWnd::ContinueModal()
{
    return m_bContinueModal;
}

void CWnd::EndModalLoop(int nResult)
{
    // Stored before the flag drops, as RunModalLoop returns this value. The WM_NULL that follows
    // wakes a loop waiting in GetMessage, which would otherwise notice the change only with the
    // next message.
    m_nModalResult = nResult;
    if (m_bContinueModal) {
        m_bContinueModal = FALSE;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
        ::SendMessageW(hWndChild, message, wParam, lParam);
        // Each child gets the message before its own children do. FromHandle is used so that the
        // walk also goes down through children without an object.
        if (bDeep && ::GetTopWindow(hWndChild) != nullptr)
            CWnd::FromHandle(hWndChild)->SendMessageToDescendants(message, wParam, lParam, bDeep);
    }
}

// --- family -------------------------------------------------------------------------------------
CWnd* CWnd::GetTopLevelParent() const
{
    HWND hWnd = m_hWnd;
    // The style test keeps the climb within child windows: for a popup GetParent would give the
    // owner, which is not part of this chain.
    while ((::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) && ::GetParent(hWnd) != nullptr)
        hWnd = ::GetParent(hWnd);
    return FromHandle(hWnd);
}

CFrameWnd* CWnd::GetParentFrame() const
{
    // Starts above this window, so a frame does not find itself; GetTopLevelFrame relies on that
    // to move up from frame to frame.
    for (HWND hWnd = ::GetParent(m_hWnd); hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(hWnd)))
            return pFrame;
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(FromHandlePermanent(m_hWnd));
    if (pFrame == nullptr)
        pFrame = GetParentFrame();
    while (pFrame != nullptr) {
        CFrameWnd* pNext = pFrame->GetParentFrame();
        if (pNext == nullptr)
            break;
        pFrame = pNext;
    }
    return pFrame;
}

// Searches depth first in Z order, looking through a child's own descendants before its next
// sibling. With bOnlyPerm a matching window without an object does not end the search. A result
// found without bOnlyPerm may be a temporary wrapper.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const
{
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild != nullptr;
         hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hWndChild) == nID) {
            CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
            if (pWnd != nullptr)
                return pWnd;
        }
        if (::GetTopWindow(hWndChild) != nullptr) {
            if (CWnd* pWnd = FromHandle(hWndChild)->GetDescendantWindow(nID, bOnlyPerm))
                return pWnd;
        }
    }
    return nullptr;
}

// Picks the owner for a modal window, starting from hParent or, if that is null, the main window.
// The result is null when there is neither.
HWND CWnd::GetSafeOwner_(HWND hParent, HWND* phTopLevel)
{
    HWND hWnd = hParent;
    if (hWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        hWnd = pMain != nullptr ? pMain->m_hWnd : nullptr;
    }
    // The owner of a modal window is a top-level window: the top of the parent's chain, or
    // the popup it has open (so a box over a box is owned by the upper one).
    while (hWnd != nullptr && (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hTop = hWnd;
    if (hWnd != nullptr) {
        // GetLastActivePopup gives the window itself when it has no popup open. A disabled popup
        // is passed over, and hWnd stays the top-level window.
        HWND hPopup = ::GetLastActivePopup(hWnd);
        if (hPopup != nullptr && ::IsWindowEnabled(hPopup))
            hWnd = hPopup;
    }
    if (phTopLevel != nullptr)
        *phTopLevel = hTop;
    return hWnd;
}

CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* phTopLevel)
{
    return FromHandle(GetSafeOwner_(pParent != nullptr ? pParent->m_hWnd : nullptr, phTopLevel));
}

// --- size and place -----------------------------------------------------------------------------
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter is the same as HWND_TOP, so the window moves to the top of the Z
    // order unless nFlags has SWP_NOZORDER.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

// Both corners are mapped in one call: with a count of two MapWindowPoints treats them as a
// rectangle and keeps left and right in order for mirrored windows.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// Works in screen coordinates throughout and converts back only for a child. A 300 by 200 dialog
// over an owner at (100, 100)-(500, 400) has its centre at (300, 250) and so goes to x = 150, y =
// 150.
void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    CRect rcDlg;
    GetWindowRect(rcDlg);
    HWND hOwner = pAlternateOwner != nullptr ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    if (GetStyle() & WS_CHILD)
        hOwner = ::GetParent(m_hWnd);
    CRect rcArea;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
    CRect rcCenter = rcArea;
    // A hidden or minimized owner has no useful place on the screen; the window is then centred in
    // the work area.
    if (hOwner != nullptr && ::IsWindowVisible(hOwner) && !::IsIconic(hOwner))
        ::GetWindowRect(hOwner, &rcCenter);
    // A child is centred in its parent's client area and also kept inside it, so both rectangles
    // are replaced.
    if (GetStyle() & WS_CHILD) {
        ::GetClientRect(hOwner, &rcArea);
        rcCenter = rcArea;
        ::MapWindowPoints(hOwner, nullptr, reinterpret_cast<LPPOINT>(&rcCenter), 2);
        ::MapWindowPoints(hOwner, nullptr, reinterpret_cast<LPPOINT>(&rcArea), 2);
    }
    int x = rcCenter.CenterPoint().x - rcDlg.Width() / 2;
    int y = rcCenter.CenterPoint().y - rcDlg.Height() / 2;
    if (x + rcDlg.Width() > rcArea.right)
        x = rcArea.right - rcDlg.Width();
    // Left and top are tested after right and bottom, so a window larger than the area keeps its
    // upper left corner visible and runs out on the far side.
    if (x < rcArea.left)
        x = rcArea.left;
    if (y + rcDlg.Height() > rcArea.bottom)
        y = rcArea.bottom - rcDlg.Height();
    if (y < rcArea.top)
        y = rcArea.top;
    if (GetStyle() & WS_CHILD) {
        // SetWindowPos takes a child's position in its parent's client coordinates.
        POINT pt{x, y};
        ::ScreenToClient(hOwner, &pt);
        x = pt.x;
        y = pt.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_STYLE));
    // A bit named in both dwRemove and dwAdd ends up set, since adding comes last.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(dwNewStyle));
    // Some style changes show only after SetWindowPos, for example a border with SWP_FRAMECHANGED.
    // With nFlags 0 the style is stored and nothing more is done here.
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongPtrW(hWnd, GWL_EXSTYLE));
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongPtrW(hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// --- texts --------------------------------------------------------------------------------------
void CWnd::GetWindowText(CString& rString) const
{
    int nLength = ::GetWindowTextLengthW(m_hWnd);
    // One place more for the terminating null: a length of 5 needs a buffer of 6. The reported
    // length can be more than the text really has, so the string is cut afterwards to the count
    // copied.
    std::wstring text(static_cast<size_t>(nLength) + 1, L'\0');
    int nGot = ::GetWindowTextW(m_hWnd, text.data(), nLength + 1);
    text.resize(static_cast<size_t>(nGot > 0 ? nGot : 0));
    rString = text;
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and 0, not the caller's old text.
    rString.Empty();
    HWND hWnd = ::GetDlgItem(m_hWnd, nID);
    if (hWnd != nullptr)
        CWnd::FromHandle(hWnd)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // WM_SETFONT hands over the handle without ownership: the font must live as long as the window
    // uses it. A null pFont selects the system font.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const
{
    HFONT hFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    return hFont != nullptr ? CFont::FromHandle(hFont) : nullptr;
}

// --- tooltips -------------------------------------------------------------------------------------
BOOL CWnd::EnableToolTips(BOOL bEnable)
{
    m_bToolTips = bEnable;
    if (!bEnable && m_pToolTip) {
        m_pToolTip->DestroyWindow();
        m_pToolTip.reset();
        // Forgetting the last hit makes the first mouse move after enabling again register its
        // tool with the new tooltip control.
        m_nLastToolHit = -1;
        m_hWndLastTool = nullptr;
    }
    return TRUE;
}

INT_PTR CWnd::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const
{
    // A child control under the point is a tool of its own, its text asked from us.
    HWND hWndChild = ::ChildWindowFromPointEx(m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // Gives -1 for no tool. Hidden and transparent children are skipped, while disabled ones still
    // count; a child with control ID 0 is treated as no tool.
    if (hWndChild == nullptr || hWndChild == m_hWnd || ::GetDlgCtrlID(hWndChild) == 0)
        return -1;
    if (pTI != nullptr) {
        pTI->hwnd = m_hWnd;
        pTI->uId = reinterpret_cast<UINT_PTR>(hWndChild);
        // With this flag uId is read as a window handle and that whole window is the tool. The
        // callback text makes the tooltip ask the window in hwnd for the text when it is about to
        // show.
        pTI->uFlags |= TTF_IDISHWND;
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
    }
    return ::GetDlgCtrlID(hWndChild);
}

void CWnd::FilterToolTipMessage(MSG* pMsg)
{
    if (pMsg->hwnd != m_hWnd)
        return;  // the tool hit test runs in the coordinates of this window
    // Created at the first mouse message, so a window that has tooltips enabled but is not used
    // costs nothing. If creation fails, the next mouse message tries again.
    if (!m_pToolTip) {
        m_pToolTip = std::make_unique<CToolTipCtrl>();
        if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
            m_pToolTip.reset();
            return;
        }
        m_pToolTip->Activate(TRUE);
    }
    if (pMsg->message == WM_MOUSEMOVE) {
        CPoint point(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        INT_PTR nHit = OnToolHitTest(point, &ti);
        if (nHit != m_nLastToolHit || ti.hwnd != m_hWndLastTool) {
            // Another tool is under the pointer: the tooltip gets exactly that one.
            TOOLINFOW old{};
            old.cbSize = sizeof(old);
            // Index 0 is read each time because every deletion moves the remaining tools down by
            // one; the loop ends when none is left.
            while (m_pToolTip->SendMessage(TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&old)))
                m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&old));
            if (nHit != -1) {
                ti.cbSize = sizeof(ti);
                if (ti.hwnd == nullptr)
                    ti.hwnd = m_hWnd;
                // A hit test that gives no rectangle makes the whole client area the tool.
                if (!(ti.uFlags & TTF_IDISHWND) && ::IsRectEmpty(&ti.rect))
                    GetClientRect(&ti.rect);
                m_pToolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
            }
            m_nLastToolHit = nHit;
            m_hWndLastTool = nHit != -1 ? ti.hwnd : nullptr;
        }
    }
    MSG relay = *pMsg;
    // Relayed after the tools were exchanged, so the tooltip judges this message against the new
    // tool. It gets a copy, which keeps the caller's message unchanged.
    m_pToolTip->SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
}

void CWnd::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

// --- default handlers ---------------------------------------------------------------------------
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These defaults ignore their arguments and replay the recorded message through Default. An
// override that calls its base version therefore passes on the original values, not any it has
// altered.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT)
{
    // Once a map entry catches the message, OnWndMsg no longer reaches its own reflection step, so
    // the base handler has to offer the message to the control itself. The two scroll handlers do
    // the same.
    if (!SendChildNotifyLastMsg())
        Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    // The control may colour itself (a reflected WM_CTLCOLOR); else the window's default.
    LRESULT lResult = 0;
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnMouseLeave() { Default(); }
void CWnd::OnSysColorChange() { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnEndSession(BOOL) { Default(); }
BOOL CWnd::OnQueryEndSession() { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    if (!SendChildNotifyLastMsg())
        Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    if (!SendChildNotifyLastMsg())
        Default();
}
void CWnd::OnSetFont(CFont*, BOOL) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnSettingChange(UINT, LPCTSTR) { Default(); }

void CWnd::OnNcDestroy()
{
    HWND hWnd = m_hWnd;
    // The former procedure must see WM_NCDESTROY to free its data, and it needs m_hWnd and
    // m_pfnSuper, so this comes before any of the clearing below.
    Default();
    if (m_pToolTip) {
        m_pToolTip->DestroyWindow();
        m_pToolTip.reset();
    }
    // Give the window back its own procedure, unless someone subclassed it after us.
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC)) == &AfxWndProc)
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    // The main window's end is the end of its thread's message loop.
    CWinThread* pThread = AfxGetThread();
    if (pThread == nullptr)
        pThread = AfxGetApp();
    if (pThread != nullptr && pThread->m_pMainWnd == this) {
        // Cleared so that code asking for the main window does not get an object that is about to
        // go.
        pThread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // With m_hWnd null, a destructor run from PostNcDestroy does not try to destroy the window
    // again. PostNcDestroy must stay last, since an override may delete the object.
    Detach();
    PostNcDestroy();
}

// --- the modal loop -------------------------------------------------------------------------------
BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    // The window of the message and its parents; then the main window, which holds the
    // accelerators, when the message is not already one of its own.
    CWnd* pMainWnd = AfxGetMainWnd();
    HWND hWndStop = pMainWnd != nullptr ? pMainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(hWndStop, pMsg))
        return TRUE;
    // Covers windows outside the main window's family, such as floating ones. A disabled main
    // window, as under a modal dialog, is not asked at this step.
    if (pMainWnd != nullptr && pMsg->hwnd != nullptr && pMsg->hwnd != hWndStop && !::IsChild(hWndStop, pMsg->hwnd) &&
        ::IsWindowEnabled(hWndStop))
        return pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

BOOL AfxPumpMessage(MSG& msg)
{
    // With a thread object its virtual PumpMessage does the work, so overrides also apply inside
    // modal loops; the message is copied out because RunModalLoop examines it.
    if (CWinThread* pThread = AfxGetThread()) {
        BOOL bResult = pThread->PumpMessage();
        msg = pThread->m_msgCur;
        return bResult;
    }
    BOOL bGot = ::GetMessageW(&msg, nullptr, 0, 0);
    // -1 is GetMessage's error result and is neither TRUE nor FALSE; it ends the loop like WM_QUIT
    // instead of dispatching an unfilled message.
    if (bGot == 0 || bGot == -1)
        return FALSE;
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return TRUE;
}

// Runs until EndModalLoop is called, the window is gone or WM_QUIT arrives. It alternates between
// idle work while the queue is empty and pumping while messages wait. The result is the value
// given to EndModalLoop, or -1 on WM_QUIT.
int CWnd::RunModalLoop(DWORD)
{
    m_bContinueModal = TRUE;
    BOOL bIdle = TRUE;
    // A window created hidden is shown at the first empty queue, when the messages of its setup
    // have been handled, so it does not appear half finished.
    BOOL bShowIdle = !(GetStyle() & WS_VISIBLE);
    BOOL bHookCalled = FALSE;
    LONG lIdleCount = 0;
    MSG msg{};
    // Handlers can destroy the window, after which m_hWnd is null; the saved handle can still be
    // tested with IsWindow.
    HWND hWndSelf = m_hWnd;
    while (ContinueModal()) {
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = FALSE;
            }
            if (!bHookCalled) {
                // Set first, so the hook is called once per loop. It may close the window or end
                // the loop, hence the test that follows.
                bHookCalled = TRUE;
                AfxCallModalHook(this);
                if (!::IsWindow(hWndSelf) || !ContinueModal())
                    break;
            }
            // Dialogs and sheets update their command items at idle.
            if (!SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = FALSE;
            // A round has at most two idle calls: the first sends count 0 and leaves 1; if it
            // returned nonzero a second sends 1 and leaves 2, which stops the round. A zero answer
            // to the first stops it at once.
            if (lIdleCount > 1)
                bIdle = FALSE;
        }
        if (!::IsWindow(hWndSelf) || !ContinueModal())
            break;
        do {
            // The loop sleeps here when the queue is empty. On WM_QUIT the message has been
            // consumed, so it is posted again with its exit code for the outer loops to end as
            // well.
            if (!AfxPumpMessage(msg)) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                m_bContinueModal = FALSE;
                return -1;
            }
            if (!::IsWindow(hWndSelf) || !ContinueModal())
                break;
            if (msg.message != WM_PAINT && msg.message != 0x0118 && msg.message != WM_MOUSEMOVE &&
                msg.message != WM_NCMOUSEMOVE) {
                // Any message outside the listed ones may have changed something that command
                // items show, so idle work starts again from count 0. Counting paints and mouse
                // moves would repeat it all the time.
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
    m_bContinueModal = FALSE;
    return m_nModalResult;
}

// Message boxes are owned like modal dialogs: by the main window's active popup.
namespace
{
// Asked when a box is about to open, so the owner fits the popup that is active at that moment.
HWND MessageBoxOwner()
{
    return CWnd::GetSafeOwner_(nullptr);
}
// The constant exists for its initializer: the comma expression registers the provider while the
// program's static objects are set up, and its value is just true.
const bool g_bOwnerProviderSet = (AfxSetMessageBoxOwnerProvider(&MessageBoxOwner), true);
}  // namespace

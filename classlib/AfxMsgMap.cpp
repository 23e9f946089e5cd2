/*
 * Finds and calls handlers by walking static tables from the object's own class towards its bases,
 * and keeps the nested wait cursor. OnCmdMsg works out which kind of entry a code refers to,
 * unpacks the extra data and passes both to DispatchToMap, which tests entries with EntryMatches
 * and either reports the first match or calls handlers until one returns TRUE.
 */
#include "classlib/AfxMsgMap.h"

#include "classlib/AfxCmdUI.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // The root map: its end entry stops the scan and its null base function ends the walk in
    // DispatchToMap.
    static const AFX_MSGMAP_ENTRY entries[] = {{AfxKindEnd, 0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace
{
bool EntryMatches(const AFX_MSGMAP_ENTRY& e, UINT nKind, UINT nMessage, UINT nCode, UINT nID)
{
    if (e.nKind != nKind)
        return false;
    switch (nKind) {
    case AfxKindMessage:
        return e.nMessage == nMessage;
    case AfxKindRegistered:
        // The number of a registered message is known only at run time, so it is read through a
        // pointer; 0 means there is none yet and must not match.
        return e.pnRegistered != nullptr && *e.pnRegistered != 0 && *e.pnRegistered == nMessage;
    case AfxKindCommand:
        // Both ends of the id range count: 100 to 105 includes 105.
        return e.nCode == nCode && nID >= e.nID && nID <= e.nLastID;
    case AfxKindNotify:
        // Notification codes are compared in 16 bits, the width the command route carries.
        return LOWORD(e.nCode) == LOWORD(nCode) && nID >= e.nID && nID <= e.nLastID;
    case AfxKindReflect:
        return e.nMessage == nMessage && (e.nMessage == WM_NOTIFY ? LOWORD(e.nCode) == LOWORD(nCode) : e.nCode == nCode);
    default:
        return false;
    }
}
}  // namespace

BOOL CCmdTarget::DispatchToMap(UINT nKind, UINT nMessage, UINT nCode, AFX_MSGCALL& call,
                               AFX_CMDHANDLERINFO* pHandlerInfo)
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nKind != AfxKindEnd; ++e) {
            if (!EntryMatches(*e, nKind, nMessage, nCode, call.nID))
                continue;
            // With pHandlerInfo set this is only a query: the first matching entry is reported and
            // no handler runs.
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = e;
                return TRUE;
            }
            // A handler that returns FALSE lets the search go on through later entries and the
            // base maps.
            if (e->pfnDispatch(this, call))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    AFX_MSGCALL call;
    call.nID = nID;
    call.pExtra = pExtra;
    LRESULT lDummy = 0;
    call.pResult = &lDummy;
    UINT nKind = AfxKindCommand;
    UINT nMessage = WM_COMMAND;
    UINT nCodeLookup = static_cast<UINT>(nCode);
    // A notification carries WM_NOTIFY (0x004E) in the high word and its code in the low word:
    // code -2 arrives as 0x004EFFFE and is looked up as 0xFFFE.
    if (nCode != static_cast<int>(CN_UPDATE_COMMAND_UI) && HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY) {
        nKind = AfxKindNotify;
        nMessage = WM_NOTIFY;
        nCodeLookup = LOWORD(static_cast<UINT>(nCode));
        auto* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        if (pNotify != nullptr) {
            // The handler gets the NMHDR itself, and its result goes to the sender's variable if
            // there is one.
            call.pExtra = pNotify->pNMHDR;
            call.lParam = reinterpret_cast<LPARAM>(pNotify->pNMHDR);
            call.pResult = pNotify->pResult != nullptr ? pNotify->pResult : &lDummy;
        }
    } else if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        // Cleared for each target, so a request made by an earlier one does not carry over.
        if (pCmdUI != nullptr)
            pCmdUI->m_bContinueRouting = FALSE;
        BOOL bHandled = DispatchToMap(nKind, nMessage, nCodeLookup, call, pHandlerInfo);
        // A handler that asks for it lets the route go on to the next target.
        return bHandled && !(pCmdUI != nullptr && pCmdUI->m_bContinueRouting);
    }
    return DispatchToMap(nKind, nMessage, nCodeLookup, call, pHandlerInfo);
}

// --- the wait cursor ----------------------------------------------------------------------------
namespace
{
thread_local int t_nWaitCursorCount = 0;
thread_local HCURSOR t_hcurWaitRestore = nullptr;
}  // namespace

void CCmdTarget::BeginWaitCursor()
{
    // Only the outermost call saves the old cursor; a nested one would save the wait cursor
    // itself.
    if (t_nWaitCursorCount++ == 0)
        t_hcurWaitRestore = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    else
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor()
{
    // A surplus call is ignored, so the count never drops below zero.
    if (t_nWaitCursorCount > 0 && --t_nWaitCursorCount == 0)
        ::SetCursor(t_hcurWaitRestore != nullptr ? t_hcurWaitRestore : ::LoadCursorW(nullptr, IDC_ARROW));
}

void CCmdTarget::RestoreWaitCursor()
{
    if (t_nWaitCursorCount > 0)
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
}

CWaitCursor::CWaitCursor()
{
    // A temporary target is enough, since the count and the saved cursor belong to the thread, not
    // to the object.
    CCmdTarget().BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    CCmdTarget().EndWaitCursor();
}

void CWaitCursor::Restore()
{
    CCmdTarget().RestoreWaitCursor();
}

// The message loop of CWinThread: messages are pre-translated by their window and its parents
// (dialog keys, tooltips) and by the main window (accelerators); at idle the main window's
// bars and frame update their command items and temporary objects are freed.
#include "classlib/AfxThread.h"
#include "classlib/AfxWnd.h"

int CWinThread::Run()
{
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++))
                idle = FALSE;
        }
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idleCount = 0;
            }
        } while (PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage()
{
    // GetMessage gives 0 for WM_QUIT (its wParam is the exit code) and -1 on an error.
    BOOL got = GetMessageW(&m_msgCur, nullptr, 0, 0);
    if (got == 0 || got == -1)
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        TranslateMessage(&m_msgCur);
        DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* msg)
{
    return AfxPreTranslateMessage(msg);
}

BOOL CWinThread::OnIdle(LONG count)
{
    if (count <= 0) {
        // Toolbar buttons and status panes follow their update handlers.
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible()) {
            pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
        return TRUE;
    }
    AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* msg)
{
    if (msg->message == WM_MOUSEMOVE || msg->message == WM_NCMOUSEMOVE) {
        if (m_ptCursorLast.x == msg->pt.x && m_ptCursorLast.y == msg->pt.y && msg->message == m_nMsgLast)
            return FALSE;
        m_ptCursorLast = msg->pt;
        m_nMsgLast = msg->message;
        return TRUE;
    }
    // WM_PAINT and the caret-blink timer (0x0118) come all the time.
    return msg->message != WM_PAINT && msg->message != 0x0118;
}

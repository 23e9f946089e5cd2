// CCmdUI: the state of one user-interface item of a command (menu item, toolbar button,
// status-bar pane) that an ON_UPDATE_COMMAND_UI handler sets. The frame asks for it when a
// menu opens and, for bars, at idle.
#pragma once

#include <windows.h>

#include "classlib/AfxMsgMap.h"

class CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;              // the item's index in its menu or bar
    HMENU m_hMenu = nullptr;        // the menu of a menu item
    CWnd* m_pOther = nullptr;       // the bar of a bar item
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;  // a handler called Enable
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCWSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's command route for the state. With bDisableIfNoHndler an item whose
    // command nobody handles is disabled. TRUE when an update handler answered.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Only records whether the command is enabled (the check before a menu or accelerator
// command runs).
class CTestCmdUI : public CCmdUI
{
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCWSTR) override {}
};

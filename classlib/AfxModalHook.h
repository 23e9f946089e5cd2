// The modal hook: code that runs when a modal dialog or property sheet has started, at the
// first idle moment of its modal loop (the window is created, initialised and shown). A test
// installs one to fill the controls, press buttons and end the dialog; the product installs
// none. The hook is called once per modal window, with that window.
#pragma once

#include <functional>

class CWnd;

using AfxModalHookProc = std::function<void(CWnd* pModalWnd)>;

// Installs hook (empty for none) and returns the one it replaces.
AfxModalHookProc AfxSetModalHook(AfxModalHookProc hook);
// Called by the modal loops.
void AfxCallModalHook(CWnd* pModalWnd);

// Installs a hook for the lifetime of the object and puts the earlier one back.
class CModalHookScope
{
public:
    explicit CModalHookScope(AfxModalHookProc hook) : m_previous(AfxSetModalHook(std::move(hook))) {}
    ~CModalHookScope() { AfxSetModalHook(std::move(m_previous)); }
    CModalHookScope(const CModalHookScope&) = delete;
    CModalHookScope& operator=(const CModalHookScope&) = delete;

private:
    AfxModalHookProc m_previous;
};

#include "classlib/AfxModalHook.h"

#include <mutex>

namespace
{
std::mutex g_hookLock;
AfxModalHookProc g_hook;
}  // namespace

AfxModalHookProc AfxSetModalHook(AfxModalHookProc hook)
{
    std::lock_guard<std::mutex> lock(g_hookLock);
    AfxModalHookProc previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}

void AfxCallModalHook(CWnd* pModalWnd)
{
    AfxModalHookProc hook;
    {
        std::lock_guard<std::mutex> lock(g_hookLock);
        hook = g_hook;
    }
    // Called outside the lock: the hook may open a nested modal dialog, which calls it again.
    if (hook)
        hook(pModalWnd);
}

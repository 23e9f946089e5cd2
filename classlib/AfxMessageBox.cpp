/*
 * Sends message boxes through AfxShowMessageBox, which gives them to the installed hook or else to
 * the system. The hook is guarded by a lock, the owner provider is an atomic pointer, so both can
 * be set from any thread.
 */
#include "classlib/AfxMessageBox.h"

#include <atomic>
#include <mutex>

#include "classlib/AfxApp.h"

namespace {

std::mutex g_hookLock;
AfxMessageBoxHook g_hook;
std::atomic<AfxOwnerProvider> g_ownerProvider{nullptr};

}  // namespace

AfxMessageBoxHook AfxSetMessageBoxHook(AfxMessageBoxHook hook)
{
    std::lock_guard<std::mutex> guard(g_hookLock);
    // After the swap the parameter holds the previous hook.
    std::swap(g_hook, hook);
    return hook;
}

void AfxSetMessageBoxOwnerProvider(AfxOwnerProvider provider) { g_ownerProvider.store(provider); }

HWND AfxGetMessageBoxOwner()
{
    AfxOwnerProvider provider = g_ownerProvider.load();
    return provider ? provider() : nullptr;
}

int AfxShowMessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    AfxMessageBoxHook hook;
    {
        std::lock_guard<std::mutex> guard(g_hookLock);
        // Copied so that the hook runs outside the lock and may itself show a box or change the
        // hook.
        hook = g_hook;
    }
    if (hook)
        return hook(owner, CString(text ? text : L""), CString(caption ? caption : L""), type);
    return MessageBoxW(owner, text, caption, type);
}

int AfxMessageBox(LPCWSTR text, UINT type, UINT)
{
    return AfxShowMessageBox(AfxGetMessageBoxOwner(), text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId)
{
    CString text;
    text.LoadString(textId);
    return AfxMessageBox(text, type, helpId);
}

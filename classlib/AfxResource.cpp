/*
 * Keeps two process-wide module handles in atomics; an unset resource handle falls back to the
 * instance handle, and that one to the module of the running executable.
 */
#include "classlib/AfxResource.h"

#include <atomic>

namespace {

// Null means "not set": the program's own module is used.
std::atomic<HINSTANCE> g_instance{nullptr};
std::atomic<HINSTANCE> g_resources{nullptr};

}  // namespace

HINSTANCE AfxGetInstanceHandle()
{
    HINSTANCE h = g_instance.load();
    return h ? h : GetModuleHandleW(nullptr);
}

void AfxSetInstanceHandle(HINSTANCE instance) { g_instance.store(instance); }

HINSTANCE AfxGetResourceHandle()
{
    HINSTANCE h = g_resources.load();
    return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resources) { g_resources.store(resources); }

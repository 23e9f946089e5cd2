/*
 * Runs a CWinThread object on its own system thread, either through a plain procedure or through
 * the overridable InitInstance, Run and ExitInstance. AfxBeginThread builds the object and
 * CreateThread starts it in ThreadEntry, which records it in a thread-local pointer that
 * AfxGetThread reads. A thread ends by returning from ThreadEntry or through AfxEndThread, and
 * both clear that pointer before Delete.
 */
#include "classlib/AfxThread.h"

#include <process.h>

#include "classlib/AfxApp.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

namespace {

thread_local CWinThread* t_currentThread = nullptr;

}  // namespace

CWinThread::CWinThread() = default;

CWinThread::CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pThreadParams(param), m_pfnThreadProc(proc) {}

CWinThread::~CWinThread()
{
    // Closing the handle does not stop the thread, so an object may delete itself while still
    // running on it.
    if (m_hThread)
        CloseHandle(m_hThread);
}

BOOL CWinThread::CreateThread(DWORD createFlags, UINT stackSize, LPSECURITY_ATTRIBUTES security)
{
    unsigned id = 0;
    // Always start suspended, so that m_hThread and m_nThreadID are set before the thread runs.
    uintptr_t h = _beginthreadex(security, stackSize, &CWinThread::ThreadEntry, this,
                                 (createFlags & ~static_cast<DWORD>(CREATE_SUSPENDED)) | CREATE_SUSPENDED, &id);
    if (!h)
        return FALSE;
    m_hThread = reinterpret_cast<HANDLE>(h);
    m_nThreadID = id;
    // Once resumed, an auto-deleting object may already be gone, so no member is touched after
    // this.
    if (!(createFlags & CREATE_SUSPENDED))
        ::ResumeThread(m_hThread);
    return TRUE;
}

unsigned __stdcall CWinThread::ThreadEntry(void* self)
{
    auto* thread = static_cast<CWinThread*>(self);
    t_currentThread = thread;
    UINT result = 0;
    if (thread->m_pfnThreadProc)
        result = thread->m_pfnThreadProc(thread->m_pThreadParams);
    else if (thread->InitInstance())
        result = static_cast<UINT>(thread->Run());
    else
        result = static_cast<UINT>(thread->ExitInstance());
    t_currentThread = nullptr;
    // May free the object, hence the result is kept in a local.
    thread->Delete();
    return result;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int priority) { return ::SetThreadPriority(m_hThread, priority); }

// FALSE makes ThreadEntry skip Run and go straight to ExitInstance.
BOOL CWinThread::InitInstance() { return FALSE; }

int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority, UINT stackSize, DWORD createFlags,
                           LPSECURITY_ATTRIBUTES security)
{
    if (!proc)
        return nullptr;
    auto* thread = new CWinThread(proc, param);
    // With createFlags 0, the added flag stops CreateThread from resuming, so the priority is set
    // before the thread runs.
    if (!thread->CreateThread(createFlags | CREATE_SUSPENDED, stackSize, security)) {
        delete thread;
        return nullptr;
    }
    thread->SetThreadPriority(priority);
    if (!(createFlags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

CWinThread* AfxGetThread()
{
    if (t_currentThread)
        return t_currentThread;
    // The application object's thread need not have come through ThreadEntry, so it is matched by
    // id.
    CWinApp* app = AfxGetApp();
    if (app && app->m_nThreadID == GetCurrentThreadId())
        return app;
    return nullptr;
}

void AfxEndThread(UINT exitCode, BOOL deleteObject)
{
    // As with the system's own thread end, objects on the thread's stack are not destroyed.
    CWinThread* thread = t_currentThread;
    t_currentThread = nullptr;
    if (thread && deleteObject)
        thread->Delete();
    // Does not return to ThreadEntry, so its cleanup is repeated above.
    _endthreadex(exitCode);
}

#pragma once
// CWinThread and AfxBeginThread: a thread of the process with its object, and the message
// loop that the application object's thread runs.
//
// Lifetime: a thread object with m_bAutoDelete (the default for AfxBeginThread) deletes
// itself when its thread ends, and its m_hThread is closed then. A caller that waits for such
// a thread creates it suspended (CREATE_SUSPENDED), duplicates m_hThread (DuplicateHandle in
// this process, same access), resumes it and waits on the duplicate, which stays valid
// however early the thread ends; or it sets m_bAutoDelete to FALSE before resuming and
// deletes the object itself after the wait.
#include <windows.h>

#include "classlib/AfxMsgMap.h"
#include "classlib/AfxObject.h"

class CWnd;

using AFX_THREADPROC = UINT(__cdecl*)(LPVOID param);

// A command target, so that the application object takes part in command routing.
class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    CWinThread(AFX_THREADPROC proc, LPVOID param);
    ~CWinThread() override;

    // Starts the thread (flags: 0 or CREATE_SUSPENDED).
    BOOL CreateThread(DWORD createFlags = 0, UINT stackSize = 0, LPSECURITY_ATTRIBUTES security = nullptr);
    DWORD ResumeThread();
    DWORD SuspendThread();
    int GetThreadPriority();
    BOOL SetThreadPriority(int priority);
    operator HANDLE() const { return m_hThread; }

    // Work of a thread without a procedure of its own (the application's thread).
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    virtual CWnd* GetMainWnd();

    // The message loop: runs until WM_QUIT, then returns ExitInstance(). Between messages it
    // calls OnIdle(0), OnIdle(1), ... while OnIdle returns TRUE and no message waits.
    virtual int Run();
    // Translates and dispatches one message unless PreTranslateMessage took it; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnIdle(LONG count);
    // FALSE for messages that say nothing new happened (mouse moves to the same place, paint,
    // the system's caret timer), so that they do not start a new round of idle work.
    virtual BOOL IsIdleMessage(MSG* msg);

    // Frees the object when m_bAutoDelete is set (called at the thread's end).
    virtual void Delete();

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    MSG m_msgCur{};
    LPVOID m_pThreadParams = nullptr;
    AFX_THREADPROC m_pfnThreadProc = nullptr;

protected:
    POINT m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;

private:
    static unsigned __stdcall ThreadEntry(void* self);
};

// Starts proc(param) on a new thread with its own thread object (auto-deleting). Without
// CREATE_SUSPENDED the thread may have ended, and its object be gone, by the time this returns.
CWinThread* AfxBeginThread(AFX_THREADPROC proc, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD createFlags = 0, LPSECURITY_ATTRIBUTES security = nullptr);
// The thread object of the calling thread (the application object on the main thread), or null.
CWinThread* AfxGetThread();
// Ends the calling thread at once with exitCode; its thread object is freed when
// m_bAutoDelete is set and 'deleteObject' is TRUE. Objects on the thread's stack are not
// destroyed, so a thread procedure normally just returns.
[[noreturn]] void AfxEndThread(UINT exitCode, BOOL deleteObject = TRUE);

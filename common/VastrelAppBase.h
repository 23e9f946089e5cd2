#pragma once
// CVastrelAppBase: the part of the program's application object that every layer uses: the
// resource library's module handle, the run state, the cached texts of the resource library,
// and the process-wide run flags. The program's application object derives from it; lower
// layers reach it through GetVastrelApp().
#include <windows.h>

#include <atomic>
#include <map>
#include <string>

#include "classlib/AfxApp.h"
#include "classlib/AfxString.h"
#include "classlib/AfxSync.h"
#include "common/ValueSets.h"

struct JOB_NOTIFY;

class CVastrelAppBase : public CWinApp {
    DECLARE_DYNAMIC(CVastrelAppBase)
public:
    explicit CVastrelAppBase(LPCWSTR appName = nullptr);
    ~CVastrelAppBase() override;

    // String 'id' of the resource library through the cache: loaded once per process, also
    // when the library lacks it (the empty text is cached). Safe on any thread.
    CString GetResString(UINT id);

    // Hands a job notice to the other running instances; senderWindow is the sender's main
    // window, or null when it has none. The program's application object has the mailbox;
    // an application object without one sends nothing.
    virtual void PostJobNotify(const JOB_NOTIFY& notice, HWND senderWindow);
    // Reads the last job notice into 'notice'; without a mailbox 'notice' stays as it is.
    virtual void ReadJobNotify(JOB_NOTIFY& notice);
    // Makes 'action' (a POWER_ACTION) the one carried out when the program ends. The program's
    // application object keeps it with its command line; this one keeps nothing.
    virtual void SetExitAction(int action);

    // The resource library "resEn.dll"; set by start-up before anything loads a text.
    HMODULE m_hResDll = nullptr;
    // The run state, an APP_STATE; read and written by the user-interface and worker threads.
    std::atomic<LONG> m_nAppState{asIdle};
    // Synchronize had to start a compare first.
    std::atomic<BOOL> g_bSyncAfterCompare{FALSE};

    // The string cache and its lock.
    std::map<UINT, std::wstring> m_mapResStrings;
    CCriticalSection m_csResStrings;

protected:
    // Loads the ids firstId to lastId that the cache lacks into it; an id present is never
    // replaced. The caller holds m_csResStrings.
    virtual void LoadResStringsToMap(UINT firstId, UINT lastId);
};

// The program's one application object; null when there is none.
CVastrelAppBase* GetVastrelApp();

// 1 while a run may go on; cleared by Stop and by the end of the program or session. Polled by
// the engine's workers.
extern std::atomic<BYTE> g_bRunAllowed;
// The Windows version code of GetWindowsVersionCode, set once at start-up.
extern int g_nWindowsVersion;

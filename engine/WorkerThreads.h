#pragma once
// The two worker threads of a run: a compare and a synchronisation of the one engine, each
// on a thread of its own so that the window stays responsive and a run can be stopped.
#include <windows.h>

#include "jobs/Settings.h"

// Made on the heap by whoever starts a worker; the thread owns it and frees it.
struct JOB_RUN {
    CSettings job;     // a copy of the job to run
    HWND hwndView;     // the compare result view's window; null for a run without a window
};

// Thread procedures for AfxBeginThread; the argument is a JOB_RUN. Both return 0.
UINT CompareThreadProc(LPVOID param);
UINT SyncThreadProc(LPVOID param);

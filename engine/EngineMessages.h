#pragma once
// The messages a compare or a synchronisation sends to the window of its view, and the record
// a synchronisation progress message carries.
#include <windows.h>

// Posted after each kept folder or file of a scan; wParam the engine, lParam the side (0, 1).
constexpr UINT UM_SCAN_PROGRESS = WM_USER + 100;
// Sent by the compare thread at its end; wParam and lParam 0.
constexpr UINT UM_COMPARE_FINISHED = WM_USER + 101;
// Posted by the compare thread once the engine is reset and prepared; wParam and lParam 0.
constexpr UINT UM_COMPARE_STARTED = WM_USER + 102;
// Posted once per row of a synchronisation; wParam the engine, lParam a new SYNC_PROGRESS_INFO
// that the receiver deletes.
constexpr UINT UM_SYNC_PROGRESS = WM_USER + 103;
// Sent by the synchronisation thread at its end; wParam and lParam 0.
constexpr UINT UM_SYNC_FINISHED = WM_USER + 104;

#pragma pack(push, 1)
struct SYNC_PROGRESS_INFO {
    BYTE bFolder;     // the row is a folder
    BYTE bSucceeded;  // the row's operation succeeded (1 for a row without one)
};
#pragma pack(pop)
static_assert(sizeof(SYNC_PROGRESS_INFO) == 2);

// The engine posts its progress messages through this function; it is PostMessageW unless a
// test has put its own in to watch the messages as they are made.
using PFN_ENGINE_POST_MESSAGE = BOOL(WINAPI*)(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
extern PFN_ENGINE_POST_MESSAGE g_pfnEnginePostMessage;

#pragma once
// CSyncLogEntry: the outcome of one operation of a synchronisation, or one folder that the
// scan failed to list. The run log and the run summary read them.
#include <windows.h>

#include "classlib/AfxDateTime.h"

// What an entry records; one bit per kind.
enum LOG_KIND {
    LOG_SKIPPED_FOLDER = 1,
    LOG_FOLDER_CREATED_RIGHT = 2,
    LOG_FOLDER_CREATED_LEFT = 4,
    LOG_LEFT_FOLDER_REMOVED = 8,
    LOG_RIGHT_FOLDER_REMOVED = 16,
    LOG_COPIED_TO_RIGHT = 64,
    LOG_COPIED_TO_LEFT = 128,
    LOG_OVERWRITTEN_RIGHT = 256,
    LOG_OVERWRITTEN_LEFT = 512,
    LOG_LEFT_FILE_DELETED = 1024,
    LOG_RIGHT_FILE_DELETED = 2048,
    LOG_MOVED_TO_RIGHT = 4096,
    LOG_MOVED_TO_LEFT = 8192,
};

class CSyncLogEntry {
public:
    // The time is now (local, whole seconds). The path and the message are copied when given;
    // a failed entry without a message gets the system's text for 'error'.
    CSyncLogEntry(bool failed, int kind, DWORD error, const wchar_t* path, const wchar_t* message);
    CSyncLogEntry(const CSyncLogEntry& other);
    CSyncLogEntry(CSyncLogEntry&& other) noexcept;
    CSyncLogEntry& operator=(const CSyncLogEntry& other);
    CSyncLogEntry& operator=(CSyncLogEntry&& other) noexcept;
    ~CSyncLogEntry();

    int m_bFailed;           // the operation failed (0 or 1)
    int m_nKind;             // one LOG_KIND bit
    DWORD m_dwError;         // Win32 error of a failure; 0 for a success
    wchar_t* m_pszMessage;   // owned; null when there is none
    wchar_t* m_pszPath;      // owned; set only for folders the scan failed to list
    COleDateTime m_dtTime;   // when the entry was made

private:
    void Free();
};

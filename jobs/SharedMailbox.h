#pragma once
// A one-slot mailbox shared by all running instances of one major version: a named file
// mapping on the paging file, every copy into or out of it made under a named mutex.
#include <windows.h>

#include "classlib/AfxString.h"

class CSharedMailbox {
public:
    CSharedMailbox();
    ~CSharedMailbox();
    CSharedMailbox(const CSharedMailbox&) = delete;
    CSharedMailbox& operator=(const CSharedMailbox&) = delete;

    // Creates or opens the mapping and the mutex; returns the last Win32 error after the last
    // creation (ERROR_ALREADY_EXISTS when another instance made them first).
    DWORD Create(LPCWSTR mappingName, LPCWSTR mutexName, UINT size);
    void Write(const void* record);
    void Read(void* record);

    HANDLE m_hMapping;
    void* m_pMappedView;
    HANDLE m_hMutex;
    CString m_strMappingName;
    CString m_strMutexName;
    UINT m_nRecordSize;

private:
    bool Lock();
    void Release();
};

#include "jobs/SharedMailbox.h"

#include <cstring>

CSharedMailbox::CSharedMailbox()
    : m_hMapping(nullptr), m_pMappedView(nullptr), m_hMutex(nullptr), m_nRecordSize(0)
{
}

CSharedMailbox::~CSharedMailbox()
{
    Release();
}

void CSharedMailbox::Release()
{
    if (m_pMappedView)
        UnmapViewOfFile(m_pMappedView);
    if (m_hMapping)
        CloseHandle(m_hMapping);
    if (m_hMutex)
        CloseHandle(m_hMutex);
    m_pMappedView = nullptr;
    m_hMapping = nullptr;
    m_hMutex = nullptr;
}

DWORD CSharedMailbox::Create(LPCWSTR mappingName, LPCWSTR mutexName, UINT size)
{
    Release();
    m_strMappingName = mappingName;
    m_strMutexName = mutexName;
    m_nRecordSize = size;
    m_hMapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, mappingName);
    if (m_hMapping)
        m_pMappedView = MapViewOfFile(m_hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    m_hMutex = CreateMutexW(nullptr, FALSE, mutexName);
    return GetLastError();
}

// Only a clean wait copies. An instance that ended while holding the mutex leaves it
// abandoned: the wait then owns it, so it is released at once (never left owned by this
// thread) and this one copy is skipped; the next notice goes through normally.
bool CSharedMailbox::Lock()
{
    if (!m_hMutex)
        return false;
    DWORD wait = WaitForSingleObject(m_hMutex, INFINITE);
    if (wait == WAIT_ABANDONED)
        ReleaseMutex(m_hMutex);
    return wait == WAIT_OBJECT_0;
}

void CSharedMailbox::Write(const void* record)
{
    if (!m_pMappedView || !Lock())
        return;
    std::memcpy(m_pMappedView, record, m_nRecordSize);
    ReleaseMutex(m_hMutex);
}

void CSharedMailbox::Read(void* record)
{
    if (!m_pMappedView || !Lock())
        return;
    std::memcpy(record, m_pMappedView, m_nRecordSize);
    ReleaseMutex(m_hMutex);
}

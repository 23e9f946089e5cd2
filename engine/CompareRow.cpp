/*
 * Copies one side of a compare row, duplicating the log entry because a unique_ptr cannot be
 * shared.
 */
#include "engine/CompareRow.h"

CCompareSide::CCompareSide(const CCompareSide& other)
    : m_strPath(other.m_strPath),
      m_dtLastWrite(other.m_dtLastWrite),
      m_nSize(other.m_nSize),
      m_dwAttributes(other.m_dwAttributes),
      m_pLog(other.m_pLog ? std::make_unique<CSyncLogEntry>(*other.m_pLog) : nullptr)
{
}

CCompareSide& CCompareSide::operator=(const CCompareSide& other)
{
    if (this != &other) {
        m_strPath = other.m_strPath;
        m_dtLastWrite = other.m_dtLastWrite;
        m_nSize = other.m_nSize;
        m_dwAttributes = other.m_dwAttributes;
        // The new entry is built before the old one is released; a source without one clears it.
        m_pLog = other.m_pLog ? std::make_unique<CSyncLogEntry>(*other.m_pLog) : nullptr;
    }
    return *this;
}

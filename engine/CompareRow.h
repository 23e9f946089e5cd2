#pragma once
// CCompareRow: one folder or file that exists on at least one side, with its state and the
// operation planned for it; CCompareSide: what one side holds of it.
#include <windows.h>

#include <cstdint>
#include <memory>

#include "classlib/AfxDateTime.h"
#include "classlib/AfxString.h"
#include "engine/SyncLogEntry.h"

enum COMPARE_STATE {
    csSame = 0,
    csLeftNewer = 1,
    csRightNewer = 2,
    csLeftOnly = 3,
    csRightOnly = 4,
    csLeftLarger = 5,   // same time, left larger
    csRightLarger = 6,  // same time, right larger
};

enum SYNC_ACTION {
    saNone = 0,
    saCreateFolderLeft = 1,
    saCreateFolderRight = 2,
    saDeleteRightFile = 3,
    saDeleteLeftFile = 4,
    saRemoveRightFolder = 5,
    saRemoveLeftFolder = 6,
    saCopyToLeft = 7,
    saCopyToRight = 8,
    saOverwriteRight = 9,
    saOverwriteLeft = 10,
    saMoveToRight = 11,  // never planned
    saMoveToLeft = 12,   // never planned
};

class CCompareSide {
public:
    CCompareSide() = default;
    // Copying a side copies its entry into a new one.
    CCompareSide(const CCompareSide& other);
    CCompareSide& operator=(const CCompareSide& other);
    CCompareSide(CCompareSide&&) noexcept = default;
    CCompareSide& operator=(CCompareSide&&) noexcept = default;
    ~CCompareSide() = default;

    bool Exists() const { return !m_strPath.IsEmpty(); }

    CString m_strPath;           // relative to the side's root, "\a\b.txt"; empty: not on this side
    COleDateTime m_dtLastWrite;  // local time, whole seconds; 0.0 when not on this side
    int64_t m_nSize = 0;         // bytes; 0 for a folder
    DWORD m_dwAttributes = 0;    // as listed
    std::unique_ptr<CSyncLogEntry> m_pLog;  // what the synchronisation did on this side
};

class CCompareRow {
public:
    CCompareRow() = default;
    // A row lives in the engine's row vector only.
    CCompareRow(const CCompareRow&) = delete;
    CCompareRow& operator=(const CCompareRow&) = delete;

    int m_nState = csSame;   // COMPARE_STATE; folders take 0, 3 and 4 only
    int m_nAction = saNone;  // SYNC_ACTION
    bool m_bFolder = false;
    CCompareSide m_left;
    CCompareSide m_right;
};

#pragma once
// CSyncEngine: the process's one synchronisation engine, g_SyncEngine. A compare fills it (the
// scanned trees, then the rows), a synchronisation carries out the rows' planned operations
// and counts them, and the run log, the compare result view and the main frame read what is
// left. One worker thread at a time works on it; it takes no lock itself (the compare checks
// its planned rows for links on a few threads of its own, which only read, and waits for them).
//
// A compare, as the compare thread drives it:
//     Reset(); Prepare(job); m_hWndView = view;
//     if (CheckRootFolders()) {
//         DetectFileSystems(); ScanLeft(); ScanRight();
//         Compare(m_pLeftRoot.get(), m_pRightRoot.get());
//         m_dtCompareEnd = now; m_pLeftRoot->Clear(); m_pRightRoot->Clear();
//     }
// A synchronisation: Synchronize(), then WriteReport().
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classlib/AfxDateTime.h"
#include "common/ErrorInfo.h"
#include "common/ValueSets.h"
#include "engine/CompareRow.h"
#include "engine/FilterMask.h"
#include "engine/FolderTree.h"
#include "engine/RootPlace.h"
#include "engine/SyncLogEntry.h"
#include "jobs/Settings.h"

class CHtmlReportFile;

// The engine's four filter lists.
enum FILTER_LIST {
    flIncludeFiles = 0,
    flExcludeFiles = 1,
    flIncludeFolders = 2,
    flExcludeFolders = 3,
};

class CSyncEngine {
public:
    CSyncEngine();
    ~CSyncEngine();
    CSyncEngine(const CSyncEngine&) = delete;
    CSyncEngine& operator=(const CSyncEngine&) = delete;

    // ---- state and scan
    // Frees the rows; zeroes the 19 counters; empties the skipped-folder log, the list of the
    // copies' temporary files and both root error records. Times, job copy, filter lists and
    // bounds stay.
    void Reset();
    // Copies the job, converts the date and size bounds of the filters that are on and parses
    // the four mask texts.
    void Prepare(const CSettings& job);
    // True when both root folders can be listed and neither is the other or lies inside it;
    // each one that cannot be listed gets message 2509 with the error in its record (both are
    // always tried), a nested pair gives both records the wizard's message for it.
    bool CheckRootFolders();
    // The file systems of both roots; the FAT time tolerance when exactly one is FAT.
    void DetectFileSystems();
    void ScanLeft();
    void ScanRight();
    // Lists one folder into 'node' under the job's options and filters, and descends into each
    // kept sub-folder at once. Stops after the current entry when g_bRunAllowed is cleared. A
    // folder whose listing fails, at its start or part-way, is logged as skipped and marked as
    // not listed. The depth of the tree costs no stack.
    void ScanFolder(CFolderNode* node, const std::wstring& path, int side);
    // Logs a folder that could not be listed; 'path' is its search pattern.
    void AddSkippedFolder(DWORD error, const std::wstring& path);
    // True when the bare entry name passes the list's test (FILTER_LIST). An empty include
    // list passes every name, an empty exclude list none.
    bool MatchFilterList(const wchar_t* name, int list) const;

    // ---- compare
    // The rows of both trees, in pre-order: the root's files, then each folder's own row, its
    // files and its sub-folders.
    void Compare(CFolderNode* left, CFolderNode* right);
    // Merges the sub-folders of two folders, either of which may be null, recursively.
    void CompareFolders(CFolderNode* left, CFolderNode* right);
    // Merges the files of one folder pair; 'prefix' ends in "\".
    void CompareFiles(const CFolderNode::FileMap* left, const CFolderNode::FileMap* right, const std::wstring& prefix);
    // The planned operation of the row from its state, folder flag and the job's method.
    void DecideAction(CCompareRow* row) const;
    void AddRow(std::unique_ptr<CCompareRow> row);
    // Deletes every row with its sides' entries.
    void FreeRows();
    // 'start' followed by "\" and each name of the stack from the bottom, the first
    // character of the whole removed: with the start "\", the path of the folder on top.
    static std::wstring BuildRelativePath(const std::vector<const std::wstring*>& stack, const std::wstring& start);

    // ---- synchronize
    // Removes the copies' temporary files the scan found that no copy will finish, then
    // carries out the planned operations in three passes (create folders; files; remove
    // folders, last row first), logs and counts them, stamps the job copy with the start time
    // and the final status, and saves it.
    void Synchronize();

    // ---- the run log (defined with the report writer, in reports/)
    std::wstring GetLogFilePath();
    CErrorInfo WriteReport();
    void CollectRowsByKind(std::vector<CCompareRow*>& rows, int kind);
    CErrorInfo WriteSkippedFoldersSection(CHtmlReportFile& file);
    CErrorInfo WriteActionSection(CHtmlReportFile& file, int kind);

    // ---- fields
    std::unique_ptr<CFolderNode> m_pLeftRoot;   // side 0
    std::unique_ptr<CFolderNode> m_pRightRoot;  // side 1
    int m_nLeftFsKind = 0;                      // FILE_SYSTEM_KIND
    int m_nRightFsKind = 0;
    bool m_bFatTolerance = false;  // exactly one root on FAT: times up to 2 s apart are equal

    // The scan counters; the user-interface thread reads them while the scan writes them.
    std::atomic<int32_t> m_nLeftFolders{0};
    std::atomic<int32_t> m_nRightFolders{0};
    std::atomic<int32_t> m_nLeftFiles{0};
    std::atomic<int32_t> m_nRightFiles{0};
    // The operation counters of the synchronisation.
    int32_t m_nCopiedToLeft = 0;
    int32_t m_nCopiedToRight = 0;
    int32_t m_nDeletedLeftFiles = 0;
    int32_t m_nDeletedRightFiles = 0;
    int32_t m_nOverwrittenRight = 0;
    int32_t m_nOverwrittenLeft = 0;
    int32_t m_nMovedToRight = 0;  // no move is ever planned: stays 0
    int32_t m_nMovedToLeft = 0;   // likewise
    int32_t m_nCreatedFoldersLeft = 0;
    int32_t m_nCreatedFoldersRight = 0;
    int32_t m_nRemovedFoldersLeft = 0;
    int32_t m_nRemovedFoldersRight = 0;
    int32_t m_nFailedFolderOps = 0;
    int32_t m_nSkippedFolders = 0;  // folders the scan failed to list
    int32_t m_nFailedFileOps = 0;   // the run log calls them skipped files

    COleDateTime m_dtSyncStart;
    COleDateTime m_dtSyncEnd;
    COleDateTime m_dtCompareEnd;

    std::vector<std::unique_ptr<CCompareRow>> m_arrRows;
    HWND m_hWndView = nullptr;  // receives the progress messages; null for a run without one
    std::vector<CSyncLogEntry> m_arrSkipped;
    // The copies' temporary files the scan found; not the user's, not compared.
    struct ENGINE_TEMP_FILE {
        int side;               // 0 left, 1 right
        std::wstring relative;  // below its root: "\a\~quoril-...tmp"
    };
    std::vector<ENGINE_TEMP_FILE> m_arrEngineTempFiles;
    CErrorInfo m_errLeftRoot;
    CErrorInfo m_errRightRoot;
    std::vector<CFilterMask> m_arrIncludeFiles;
    std::vector<CFilterMask> m_arrExcludeFiles;
    std::vector<CFilterMask> m_arrExcludeFolders;
    std::vector<CFilterMask> m_arrIncludeFolders;
    FILETIME m_ftDateBound1{};  // local date and time, held as is
    FILETIME m_ftDateBound2{};
    int64_t m_nSizeBound1 = 0;  // bytes
    int64_t m_nSizeBound2 = 0;
    CSettings m_job;

private:
    void ZeroOperationCounters();
    bool KeepFile(const WIN32_FIND_DATAW& entry, int64_t size) const;
    void CountKept(int side, bool folder);
    void SetSideFromNode(CCompareSide& side, const CScanItem& node, std::wstring path) const;
    void SetFileState(CCompareRow& row) const;
    // 0 when every item the row's action reads or changes, and the folder it makes a new item
    // in, lies where the row says; else why not.
    DWORD CheckItemsOf(const CCompareRow& row) const;
    // Takes out of every file row made since the last call each side its planned action would
    // reach that is a link, and decides the row again; a row with nothing left goes.
    void DropPlannedLinks();
    // The same for one row, whose sides reached by its planned action were checked: 'links'
    // holds bit 0 for a left side that is a link, bit 1 for a right one. False when nothing of
    // the row is left.
    bool DropLinks(CCompareRow& row, uint8_t links);
    // True when the row's planned action reaches the side's item and it is a link or another
    // reparse point, or lies elsewhere. Called from several threads at once: it only reads.
    bool SideIsLink(const CCompareRow& row, int side) const;
    // Carries out the row's action and logs it; false when it failed.
    bool CarryOut(CCompareRow& row, const std::wstring& left, const std::wstring& right, bool logSuccesses);
    void PostProgress(const CCompareRow& row, bool succeeded);
    void ReadTimeZone();

    // The names of the folders from the root down to the one being merged.
    std::vector<const std::wstring*> m_arrFolderStack;
    // How many folders being merged could not be listed on one side. Below such a folder
    // the other side's items plan nothing: that side's contents are unknown, and taking them
    // for missing would delete or remove what a mirror keeps, or overwrite blindly.
    int m_nUnlistedDepth = 0;
    // The rows before this one were checked for links.
    size_t m_nRowsLinkChecked = 0;
    // Where the two roots really lie (0 left, 1 right), resolved once by each scan and each
    // synchronisation: a link or other reparse point takes no part in a compare, and nothing
    // is done through one.
    CRootPlace m_arrRootPlaces[2];
    // The current time zone, for the local times of the rows.
    TIME_ZONE_INFORMATION m_zone{};
    bool m_bZoneKnown = false;
};

extern CSyncEngine g_SyncEngine;

// How many rows a compare makes before it checks them for links: a few threads' worth of work,
// and all that a stop takes back. A test sets it lower to check in several rounds.
extern size_t g_nLinkCheckBatch;

// The compare's check of one planned item for being a link (CRootPlace::CheckItem), unless a test
// has put in one that watches the checks or stops the run among them. Called from several
// threads at once.
using PFN_ENGINE_CHECK_ITEM = DWORD (*)(const CRootPlace& root, const std::wstring& relative, DWORD listed);
extern PFN_ENGINE_CHECK_ITEM g_pfnEngineCheckItem;

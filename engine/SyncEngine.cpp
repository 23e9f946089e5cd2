#include "engine/SyncEngine.h"

#include <oleauto.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <system_error>
#include <thread>

#include "common/PathHelpers.h"
#include "common/VastrelAppBase.h"
#include "engine/EngineMessages.h"
#include "engine/FolderListing.h"
#include "engine/SafeFileCopy.h"
#include "res/resource.h"

CSyncEngine g_SyncEngine;

PFN_ENGINE_POST_MESSAGE g_pfnEnginePostMessage = ::PostMessageW;
size_t g_nLinkCheckBatch = 4096;
PFN_ENGINE_CHECK_ITEM g_pfnEngineCheckItem = [](const CRootPlace& root, const std::wstring& relative, DWORD listed) {
    return root.CheckItem(relative, listed);
};

namespace {

constexpr int kMsgRootNotListed = 2509;

// The link checks of a compare: at most this many threads (the file system answers a few
// opens at once about as fast as one), and a helper thread only for each this many rows.
constexpr size_t kLinkCheckThreads = 4;
constexpr size_t kRowsPerLinkCheckThread = 64;

bool RunAllowed() { return g_bRunAllowed.load() != 0; }

std::wstring WithBackslash(std::wstring path)
{
    if (path.empty() || path.back() != L'\\')
        path += L'\\';
    return path;
}

std::wstring LongPath(const std::wstring& path) { return AddLongPathPrefix(CString(path)).str(); }

// The last-write time as local time in whole seconds, by the rules of the time zone 'zone' (the
// current one, read once per compare) for that date; 0.0 and invalid when it cannot be
// converted.
COleDateTime LocalTimeOf(const FILETIME& ft, const TIME_ZONE_INFORMATION* zone)
{
    SYSTEMTIME utc, local;
    DATE value = 0.0;
    if (FileTimeToSystemTime(&ft, &utc) && SystemTimeToTzSpecificLocalTime(zone, &utc, &local)) {
        local.wMilliseconds = 0;
        if (SystemTimeToVariantTime(&local, &value))
            return COleDateTime(value);
    }
    COleDateTime invalid(0.0);
    invalid.SetStatus(COleDateTime::invalid);
    return invalid;
}

// A date value as days since 30 December 1899 on a straight line: before that day the value's
// fraction counts forward from its whole day, so -1.25 is 6 am of the 29th, -0.75 days.
double LinearDays(DATE value)
{
    if (value >= 0)
        return value;
    const double whole = std::trunc(value);
    return whole - (value - whole);
}

bool IsFat(int kind) { return kind == fsFAT32 || kind == fsFAT16 || kind == fsFAT12; }

// Where an action happens and what it moves. side 0 is the left.
struct ActionInfo {
    int kind;
    int side;
    int32_t CSyncEngine::*success;
    int32_t CSyncEngine::*failure;
};

const ActionInfo* InfoOf(int action)
{
    static const ActionInfo infos[] = {
        {0, 0, nullptr, nullptr},
        {LOG_FOLDER_CREATED_LEFT, 0, &CSyncEngine::m_nCreatedFoldersLeft, &CSyncEngine::m_nFailedFolderOps},
        {LOG_FOLDER_CREATED_RIGHT, 1, &CSyncEngine::m_nCreatedFoldersRight, &CSyncEngine::m_nFailedFolderOps},
        {LOG_RIGHT_FILE_DELETED, 1, &CSyncEngine::m_nDeletedRightFiles, &CSyncEngine::m_nFailedFileOps},
        {LOG_LEFT_FILE_DELETED, 0, &CSyncEngine::m_nDeletedLeftFiles, &CSyncEngine::m_nFailedFileOps},
        {LOG_RIGHT_FOLDER_REMOVED, 1, &CSyncEngine::m_nRemovedFoldersRight, &CSyncEngine::m_nFailedFolderOps},
        {LOG_LEFT_FOLDER_REMOVED, 0, &CSyncEngine::m_nRemovedFoldersLeft, &CSyncEngine::m_nFailedFolderOps},
        {LOG_COPIED_TO_LEFT, 0, &CSyncEngine::m_nCopiedToLeft, &CSyncEngine::m_nFailedFileOps},
        {LOG_COPIED_TO_RIGHT, 1, &CSyncEngine::m_nCopiedToRight, &CSyncEngine::m_nFailedFileOps},
        {LOG_OVERWRITTEN_RIGHT, 1, &CSyncEngine::m_nOverwrittenRight, &CSyncEngine::m_nFailedFileOps},
        {LOG_OVERWRITTEN_LEFT, 0, &CSyncEngine::m_nOverwrittenLeft, &CSyncEngine::m_nFailedFileOps},
    };
    if (action < 1 || action > saOverwriteLeft)
        return nullptr;
    return &infos[action];
}

// The job's root with the extended-length prefix and no trailing "\", so that a relative path
// ("\a.txt") joins it with one separator.
bool ListFailed(const CFolderNode* node) { return node && node->m_bListFailed; }

// A folder pair's files are in their rows once merged; nothing reads the trees after the
// compare, so their nodes go at once and the rows of a large tree reuse their memory.
void ReleaseFiles(CFolderNode* left, CFolderNode* right)
{
    if (left)
        left->m_mapFiles.clear();
    if (right)
        right->m_mapFiles.clear();
}

// The sides whose existing item an action reads or changes: bit 0 the left, bit 1 the right. A
// folder to create does not exist yet.
int SidesReached(int action)
{
    switch (action) {
    case saDeleteLeftFile:
    case saRemoveLeftFolder:
    case saCopyToRight:
        return 1;
    case saDeleteRightFile:
    case saRemoveRightFolder:
    case saCopyToLeft:
        return 2;
    case saOverwriteRight:
    case saOverwriteLeft:
        return 3;
    default:
        return 0;
    }
}

// The side on which an action makes a new item (0 left, 1 right), or -1 for one that makes
// none.
int SideMade(int action)
{
    switch (action) {
    case saCreateFolderLeft:
    case saCopyToLeft:
        return 0;
    case saCreateFolderRight:
    case saCopyToRight:
        return 1;
    default:
        return -1;
    }
}

std::wstring RootForJoin(const CString& root)
{
    std::wstring r = AddLongPathPrefix(root).str();
    while (!r.empty() && r.back() == L'\\')
        r.pop_back();
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// state

CSyncEngine::CSyncEngine()
    : m_pLeftRoot(std::make_unique<CFolderNode>()),
      m_pRightRoot(std::make_unique<CFolderNode>())
{
    ReadTimeZone();
}

CSyncEngine::~CSyncEngine() { Reset(); }

// The counters of what a synchronisation did; the scan counters and the skipped folders are
// the compare's.
void CSyncEngine::ZeroOperationCounters()
{
    m_nCopiedToLeft = m_nCopiedToRight = 0;
    m_nDeletedLeftFiles = m_nDeletedRightFiles = 0;
    m_nOverwrittenRight = m_nOverwrittenLeft = 0;
    m_nMovedToRight = m_nMovedToLeft = 0;
    m_nCreatedFoldersLeft = m_nCreatedFoldersRight = 0;
    m_nRemovedFoldersLeft = m_nRemovedFoldersRight = 0;
    m_nFailedFolderOps = 0;
    m_nFailedFileOps = 0;
}

void CSyncEngine::Reset()
{
    FreeRows();
    m_nLeftFolders = 0;
    m_nRightFolders = 0;
    m_nLeftFiles = 0;
    m_nRightFiles = 0;
    ZeroOperationCounters();
    m_nSkippedFolders = 0;
    m_arrSkipped.clear();
    m_arrEngineTempFiles.clear();
    m_errLeftRoot = CErrorInfo();
    m_errRightRoot = CErrorInfo();
}

void CSyncEngine::Prepare(const CSettings& job)
{
    m_job = job;
    if (m_job.m_bDateFilter) {
        auto convert = [](const COleDateTime& date, FILETIME& bound) {
            if (date.GetStatus() != COleDateTime::valid)
                return;
            SYSTEMTIME st;
            // No zone conversion: the bound is the local date and time held in a FILETIME,
            // compared with the files' times converted to local time.
            if (VariantTimeToSystemTime(static_cast<DATE>(date), &st))
                SystemTimeToFileTime(&st, &bound);
        };
        convert(m_job.m_dtDate1, m_ftDateBound1);
        convert(m_job.m_dtDate2, m_ftDateBound2);
    }
    if (m_job.m_bSizeFilter) {
        m_nSizeBound1 = SizeTextToBytes(m_job.m_strSize1.GetString(), m_job.m_nSizeUnit1);
        m_nSizeBound2 = SizeTextToBytes(m_job.m_strSize2.GetString(), m_job.m_nSizeUnit2);
    }
    ParseFilterMasks(m_arrIncludeFiles, m_job.m_strIncludeFiles.str(), true);
    ParseFilterMasks(m_arrExcludeFiles, m_job.m_strExcludeFiles.str(), true);
    ParseFilterMasks(m_arrExcludeFolders, m_job.m_strExcludeFolders.str(), true);
    ParseFilterMasks(m_arrIncludeFolders, m_job.m_strIncludeFolders.str(), true);
}

bool CSyncEngine::CheckRootFolders()
{
    auto check = [](const CString& root, CErrorInfo& record) {
        const std::wstring pattern = WithBackslash(AddLongPathPrefix(root).str()) + L"*";
        CFindHandle handle;
        WIN32_FIND_DATAW entry;
        bool found = false;
        DWORD error = 0;
        if (FindFirstEntry(pattern, handle, entry, found, error))
            return true;
        record.Set(kMsgRootNotListed, L"", error);
        return false;
    };
    const bool left = check(m_job.m_strLeftFolder, m_errLeftRoot);
    const bool right = check(m_job.m_strRightFolder, m_errRightRoot);
    if (!left || !right)
        return false;
    // A tree synchronised with a folder inside itself is copied into itself, and a mirror
    // deletes the source. The job file may hold such a pair whatever the wizard let through: an
    // older job, or a folder moved since. Links and drive letters are resolved first.
    auto resolved = [](const CString& root) {
        std::wstring path = GetFinalPath(root);
        return path.empty() ? LongPath(root.str()) : path;
    };
    const std::wstring leftPath = resolved(m_job.m_strLeftFolder), rightPath = resolved(m_job.m_strRightFolder);
    if (FolderIsOrLiesInside(leftPath, rightPath) || FolderIsOrLiesInside(rightPath, leftPath)) {
        // The pair is refused, not one folder: both records tell it.
        m_errLeftRoot.Set(IDS_ERR_FOLDERS_NESTED, L"", 0);
        m_errRightRoot = m_errLeftRoot;
        return false;
    }
    return true;
}

void CSyncEngine::DetectFileSystems()
{
    m_nLeftFsKind = GetFileSystemKind(m_job.m_strLeftFolder);
    m_nRightFsKind = GetFileSystemKind(m_job.m_strRightFolder);
    m_bFatTolerance = IsFat(m_nLeftFsKind) != IsFat(m_nRightFsKind);
}

void CSyncEngine::ScanLeft()
{
    m_nLeftFolders = 0;
    m_nLeftFiles = 0;
    ScanFolder(m_pLeftRoot.get(), m_job.m_strLeftFolder.str(), 0);
}

void CSyncEngine::ScanRight()
{
    m_nRightFolders = 0;
    m_nRightFiles = 0;
    ScanFolder(m_pRightRoot.get(), m_job.m_strRightFolder.str(), 1);
}

void CSyncEngine::AddSkippedFolder(DWORD error, const std::wstring& path)
{
    m_arrSkipped.emplace_back(true, LOG_SKIPPED_FOLDER, error, path.c_str(), nullptr);
}

bool CSyncEngine::MatchFilterList(const wchar_t* name, int list) const
{
    const std::vector<CFilterMask>* masks = nullptr;
    switch (list) {
    case flIncludeFiles: masks = &m_arrIncludeFiles; break;
    case flExcludeFiles: masks = &m_arrExcludeFiles; break;
    case flIncludeFolders: masks = &m_arrIncludeFolders; break;
    case flExcludeFolders: masks = &m_arrExcludeFolders; break;
    default: return false;
    }
    if (masks->empty())
        return list == flIncludeFiles || list == flIncludeFolders;
    for (const CFilterMask& mask : *masks) {
        if (mask.m_bWildcard ? WildcardMatchNoCase(mask.m_strMask.c_str(), name)
                             : CompareNoCase(mask.m_strMask, name) == 0)
            return true;
    }
    return false;
}

bool CSyncEngine::KeepFile(const WIN32_FIND_DATAW& entry, int64_t size) const
{
    if (m_job.m_bDateFilter) {
        FILETIME local{};
        FileTimeToLocalFileTime(&entry.ftLastWriteTime, &local);
        const LONG vs1 = CompareFileTime(&local, &m_ftDateBound1);
        switch (m_job.m_nDateMode) {
        case fmGreaterThan:
            if (vs1 <= 0)
                return false;
            break;
        case fmLessThan:
            if (vs1 >= 0)
                return false;
            break;
        default:
            if (vs1 < 0 || CompareFileTime(&local, &m_ftDateBound2) > 0)
                return false;
            break;
        }
    }
    if (m_job.m_bSizeFilter) {
        switch (m_job.m_nSizeMode) {
        case fmGreaterThan:
            if (!(size > m_nSizeBound1))
                return false;
            break;
        case fmLessThan:
            if (!(size < m_nSizeBound1))
                return false;
            break;
        default:
            if (size < m_nSizeBound1 || size > m_nSizeBound2)
                return false;
            break;
        }
    }
    return MatchFilterList(entry.cFileName, flIncludeFiles) && !MatchFilterList(entry.cFileName, flExcludeFiles);
}

void CSyncEngine::CountKept(int side, bool folder)
{
    // Only this thread writes the counters: a plain load and store is enough, and each store is
    // whole for the reader on the other thread.
    std::atomic<int32_t>& counter =
        folder ? (side == 0 ? m_nLeftFolders : m_nRightFolders) : (side == 0 ? m_nLeftFiles : m_nRightFiles);
    counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    if (m_hWndView)
        g_pfnEnginePostMessage(m_hWndView, UM_SCAN_PROGRESS, reinterpret_cast<WPARAM>(this), side);
}

void CSyncEngine::ScanFolder(CFolderNode* node, const std::wstring& path, int side)
{
    // One level per folder of the current descent, each with its listing open, kept on the heap:
    // a tree as deep as the file system allows costs memory, not stack. The top level is the
    // folder being read; a kept sub-folder is listed whole before its parent's next entry.
    struct Level {
        CFolderNode* node = nullptr;
        std::wstring dir;      // ends in "\"
        std::wstring pattern;  // the search pattern, as a skipped folder is logged
        CFindHandle handle;
        WIN32_FIND_DATAW entry{};
        bool entryDone = false;  // 'entry' has been dealt with: the next one is to be read
        // A folder whose name is already taken in its parent under CompareNoCase (a case-
        // sensitive folder): scanned and counted, but only the first one found takes part in
        // the compare, so its node lives only while it is listed.
        std::unique_ptr<CFolderNode> duplicate;
    };
    std::vector<std::unique_ptr<Level>> levels;

    auto notListed = [this](CFolderNode* folder, DWORD error, const std::wstring& pattern) {
        ++m_nSkippedFolders;
        AddSkippedFolder(error, pattern);
        folder->m_bListFailed = true;
    };
    auto enter = [&](CFolderNode* folder, const std::wstring& folderPath, std::unique_ptr<CFolderNode> duplicate) {
        auto level = std::make_unique<Level>();
        level->node = folder;
        level->dir = WithBackslash(folderPath);
        level->pattern = LongPath(level->dir) + L"*";
        level->duplicate = std::move(duplicate);
        bool found = false;
        DWORD error = 0;
        if (!FindFirstEntry(level->pattern, level->handle, level->entry, found, error)) {
            notListed(folder, error, level->pattern);
            return;
        }
        if (found)
            levels.push_back(std::move(level));
    };

    // Where the root really lies, for the compare to tell files that are links from plain
    // ones: under Wine a link to a file lists as a plain file. A link to a folder lists as a
    // reparse point there as on Windows.
    m_arrRootPlaces[side].Resolve(CString(path));
    // Where a path below the root starts: at the "\" that follows the root.
    const size_t rootLength = WithBackslash(path).size() - 1;

    enter(node, path, nullptr);
    while (!levels.empty()) {
        Level& level = *levels.back();
        if (level.entryDone) {
            DWORD error = 0;
            if (!RunAllowed() || !FindNextEntry(level.handle, level.entry, error)) {
                if (error != 0)
                    notListed(level.node, error, level.pattern);
                levels.pop_back();
                continue;
            }
        }
        level.entryDone = true;
        const WIN32_FIND_DATAW& entry = level.entry;
        const size_t length = wcslen(entry.cFileName);
        const DWORD attributes = entry.dwFileAttributes;
        // Links and junctions are never followed; names ending in "." include "." and "..".
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) || length == 0 || entry.cFileName[length - 1] == L'.') {
            // skipped
        } else if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) && IsSafeCopyTempName(entry.cFileName)) {
            // A copy's own temporary file is never the user's; the synchronisation removes one
            // that a run cut off left behind.
            m_arrEngineTempFiles.push_back({side, (level.dir + entry.cFileName).substr(rootLength)});
        } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (m_job.m_bSubFolders && MatchFilterList(entry.cFileName, flIncludeFolders) &&
                !MatchFilterList(entry.cFileName, flExcludeFolders)) {
                std::wstring name(entry.cFileName, length);
                auto child = std::make_unique<CFolderNode>();
                child->m_ftLastWrite = entry.ftLastWriteTime;
                child->m_dwAttributes = attributes;
                CFolderNode* target = child.get();
                std::unique_ptr<CFolderNode> duplicate;
                const size_t before = level.node->m_mapFolders.size();
                auto it = level.node->m_mapFolders.try_emplace(level.node->m_mapFolders.end(), name, nullptr);
                if (level.node->m_mapFolders.size() != before)
                    it->second = std::move(child);
                else
                    duplicate = std::move(child);
                CountKept(side, true);
                enter(target, level.dir + name, std::move(duplicate));
                continue;
            }
        } else {
            const int64_t size =
                static_cast<int64_t>((static_cast<uint64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow);
            if (KeepFile(entry, size)) {
                CFolderNode* folder = level.node;
                const size_t before = folder->m_mapFiles.size();
                auto it = folder->m_mapFiles.try_emplace(folder->m_mapFiles.end(), std::wstring(entry.cFileName, length),
                                                         nullptr);
                if (folder->m_mapFiles.size() != before) {
                    it->second = std::make_unique<CFileNode>();
                    it->second->m_nSize = size;
                    it->second->m_ftLastWrite = entry.ftLastWriteTime;
                    it->second->m_dwAttributes = attributes;
                }
                CountKept(side, false);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// compare

void CSyncEngine::ReadTimeZone()
{
    // Without a zone given, the conversion looks the current zone up for every time it
    // converts, which costs more than all the rest of a compare; the zone is the same
    // throughout one compare.
    m_bZoneKnown = GetTimeZoneInformation(&m_zone) != TIME_ZONE_ID_INVALID;
}

void CSyncEngine::Compare(CFolderNode* left, CFolderNode* right)
{
    ReadTimeZone();
    m_nRowsLinkChecked = m_arrRows.size();
    m_arrFolderStack.clear();
    m_nUnlistedDepth = ListFailed(left) || ListFailed(right) ? 1 : 0;
    CompareFiles(left ? &left->m_mapFiles : nullptr, right ? &right->m_mapFiles : nullptr, L"\\");
    ReleaseFiles(left, right);
    CompareFolders(left, right);
    m_arrFolderStack.clear();
    m_nUnlistedDepth = 0;
    DropPlannedLinks();
}

std::wstring CSyncEngine::BuildRelativePath(const std::vector<const std::wstring*>& stack, const std::wstring& start)
{
    std::wstring path = start;
    for (const std::wstring* name : stack) {
        path += L'\\';
        path += *name;
    }
    if (!path.empty())
        path.erase(0, 1);
    return path;
}

void CSyncEngine::SetSideFromNode(CCompareSide& side, const CScanItem& node, std::wstring path) const
{
    side.m_strPath = CString(std::move(path));
    side.m_dtLastWrite = LocalTimeOf(node.m_ftLastWrite, m_bZoneKnown ? &m_zone : nullptr);
    side.m_nSize = node.m_nSize;
    side.m_dwAttributes = node.m_dwAttributes;
}

void CSyncEngine::CompareFolders(CFolderNode* left, CFolderNode* right)
{
    // One merge per level of the current descent, kept on the heap: a tree as deep as the file
    // system allows costs memory, not stack. The top merge is the folder pair being merged; a
    // folder pair it reaches is merged whole before the next step of its parent.
    using Iter = CFolderNode::FolderMap::iterator;
    CFolderNode::FolderMap empty;
    struct Merge {
        Iter l, lEnd, r, rEnd;
        int order = 0;          // of the step whose folder pair is being merged below
        bool unlisted = false;  // that folder pair has a side that could not be listed
    };
    std::vector<Merge> merges;
    auto enter = [&](CFolderNode* leftFolder, CFolderNode* rightFolder) {
        Merge m;
        m.l = leftFolder ? leftFolder->m_mapFolders.begin() : empty.begin();
        m.lEnd = leftFolder ? leftFolder->m_mapFolders.end() : empty.end();
        m.r = rightFolder ? rightFolder->m_mapFolders.begin() : empty.begin();
        m.rEnd = rightFolder ? rightFolder->m_mapFolders.end() : empty.end();
        merges.push_back(m);
    };
    // The step of the top merge is done, its folder pair merged: on to its next step.
    auto stepDone = [&](Merge& m) {
        m_nUnlistedDepth -= m.unlisted ? 1 : 0;
        m_arrFolderStack.pop_back();
        if (m.order <= 0)
            ++m.l;
        if (m.order >= 0)
            ++m.r;
    };

    enter(left, right);
    while (!merges.empty()) {
        Merge& m = merges.back();
        if (!RunAllowed() || (m.l == m.lEnd && m.r == m.rEnd)) {
            merges.pop_back();
            if (!merges.empty())
                stepDone(merges.back());
            continue;
        }
        int order;
        if (m.l == m.lEnd)
            order = 1;
        else if (m.r == m.rEnd)
            order = -1;
        else
            order = CompareNoCase(m.l->first, m.r->first);

        auto row = std::make_unique<CCompareRow>();
        row->m_bFolder = true;
        CFolderNode* leftNode = order <= 0 ? m.l->second.get() : nullptr;
        CFolderNode* rightNode = order >= 0 ? m.r->second.get() : nullptr;
        // A folder on both sides is written as the left side writes it, on both sides.
        m_arrFolderStack.push_back(order <= 0 ? &m.l->first : &m.r->first);
        const std::wstring path = BuildRelativePath(m_arrFolderStack, L"\\");
        if (order == 0) {
            row->m_nState = csSame;
            SetSideFromNode(row->m_left, *leftNode, path);
            SetSideFromNode(row->m_right, *rightNode, path);
        } else if (order < 0) {
            row->m_nState = csLeftOnly;
            SetSideFromNode(row->m_left, *leftNode, path);
        } else {
            row->m_nState = csRightOnly;
            SetSideFromNode(row->m_right, *rightNode, path);
        }
        row->m_left.m_nSize = 0;
        row->m_right.m_nSize = 0;
        DecideAction(row.get());
        AddRow(std::move(row));

        m.order = order;
        m.unlisted = ListFailed(leftNode) || ListFailed(rightNode);
        m_nUnlistedDepth += m.unlisted ? 1 : 0;
        const std::wstring prefix = path + L'\\';
        const bool anyFiles = (leftNode && !leftNode->m_mapFiles.empty()) || (rightNode && !rightNode->m_mapFiles.empty());
        const bool anyFolders =
            (leftNode && !leftNode->m_mapFolders.empty()) || (rightNode && !rightNode->m_mapFolders.empty());
        if (order == 0 || anyFiles)
            CompareFiles(leftNode ? &leftNode->m_mapFiles : nullptr, rightNode ? &rightNode->m_mapFiles : nullptr,
                         prefix);
        ReleaseFiles(leftNode, rightNode);
        if (anyFolders)
            enter(leftNode, rightNode);  // 'm' is not used after this
        else
            stepDone(m);
    }
}

void CSyncEngine::SetFileState(CCompareRow& row) const
{
    // A time that could not be converted holds 0.0 and counts as that.
    const double days = LinearDays(static_cast<DATE>(row.m_left.m_dtLastWrite)) -
                        LinearDays(static_cast<DATE>(row.m_right.m_dtLastWrite));
    const double halfSecond = 5.787037037037037e-06;
    const double seconds = std::trunc((days >= 0 ? days + halfSecond : days - halfSecond) * 86400.0);
    // Times some 68 years apart do not fit in 32 bits: they are held at the range's end, which
    // keeps the later side newer.
    const int32_t s = seconds > INT_MAX ? INT_MAX : seconds < INT_MIN ? INT_MIN : static_cast<int32_t>(seconds);
    const bool sameTime = s == 0 || (m_bFatTolerance && s >= -2 && s <= 2);
    if (!sameTime) {
        row.m_nState = s > 0 ? csLeftNewer : csRightNewer;
        return;
    }
    if (row.m_left.m_nSize > row.m_right.m_nSize)
        row.m_nState = csLeftLarger;
    else if (row.m_left.m_nSize < row.m_right.m_nSize)
        row.m_nState = csRightLarger;
    else
        row.m_nState = csSame;
}

void CSyncEngine::CompareFiles(const CFolderNode::FileMap* left, const CFolderNode::FileMap* right,
                               const std::wstring& prefix)
{
    using Iter = CFolderNode::FileMap::const_iterator;
    const CFolderNode::FileMap empty;
    Iter l = left ? left->begin() : empty.begin();
    const Iter lEnd = left ? left->end() : empty.end();
    Iter r = right ? right->begin() : empty.begin();
    const Iter rEnd = right ? right->end() : empty.end();

    while (RunAllowed()) {
        if (l == lEnd && r == rEnd)
            break;
        auto row = std::make_unique<CCompareRow>();
        int order;
        if (l == lEnd)
            order = 1;
        else if (r == rEnd)
            order = -1;
        else
            order = CompareNoCase(l->first, r->first);
        if (order <= 0)
            SetSideFromNode(row->m_left, *l->second, prefix + l->first);
        if (order >= 0)
            SetSideFromNode(row->m_right, *r->second, prefix + r->first);
        if (order < 0)
            row->m_nState = csLeftOnly;
        else if (order > 0)
            row->m_nState = csRightOnly;
        else
            SetFileState(*row);
        DecideAction(row.get());
        // Its links, if any, are taken out with those of the rows made beside it.
        AddRow(std::move(row));
        if (order <= 0)
            ++l;
        if (order >= 0)
            ++r;
    }
    if (m_arrRows.size() - m_nRowsLinkChecked >= g_nLinkCheckBatch)
        DropPlannedLinks();
}

void CSyncEngine::DecideAction(CCompareRow* row) const
{
    // Rows: the state; columns: the method 0 to 8. S and B stand for the size rules of the
    // methods 3 (smaller wins) and 4 (larger wins).
    constexpr int S = -1, B = -2;
    static const int fileTable[7][9] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},      // same
        {0, 9, 10, S, B, 9, 9, 10, 10},   // left newer
        {0, 10, 9, S, B, 9, 9, 10, 10},   // right newer
        {8, 8, 8, 8, 8, 8, 8, 0, 4},      // left only
        {7, 7, 7, 7, 7, 0, 3, 7, 7},      // right only
        {0, 0, 0, 10, 9, 9, 9, 10, 10},   // left larger
        {0, 0, 0, 9, 10, 9, 9, 10, 10},   // right larger
    };
    static const int folderTable[5][9] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0},  // same
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0},
        {2, 2, 2, 2, 2, 2, 2, 0, 6},  // left only
        {1, 1, 1, 1, 1, 0, 5, 1, 1},  // right only
    };
    const int state = row->m_nState;
    const int method = m_job.m_nMethod;
    row->m_nAction = saNone;
    if (method < 0 || method > 8 || m_nUnlistedDepth > 0)
        return;
    if (row->m_bFolder) {
        if (state >= 0 && state <= 4)
            row->m_nAction = folderTable[state][method];
        return;
    }
    if (state < 0 || state > 6)
        return;
    int action = fileTable[state][method];
    const int64_t ls = row->m_left.m_nSize, rs = row->m_right.m_nSize;
    if (action == S)
        action = ls > rs ? saOverwriteLeft : ls < rs ? saOverwriteRight : saNone;
    else if (action == B)
        action = ls > rs ? saOverwriteRight : ls < rs ? saOverwriteLeft : saNone;
    row->m_nAction = action;
}

void CSyncEngine::DropPlannedLinks()
{
    // Checked only where an operation is planned, since each check opens the file: a run with
    // little to do stays as quick as its listing. Each check waits on the file system, so a few
    // threads check the rows made since the last time at once; what the checks found is then
    // applied row by row, in order, as though each row had been checked as it was made.
    std::vector<size_t> planned;
    for (size_t i = m_nRowsLinkChecked; i < m_arrRows.size(); ++i)
        if (!m_arrRows[i]->m_bFolder && SidesReached(m_arrRows[i]->m_nAction) != 0)
            planned.push_back(i);
    m_nRowsLinkChecked = m_arrRows.size();
    if (planned.empty())
        return;

    constexpr uint8_t kUnchecked = 0xFF;
    std::vector<uint8_t> links(planned.size(), kUnchecked);
    auto checkRow = [&](size_t k) {
        const CCompareRow& row = *m_arrRows[planned[k]];
        links[k] = static_cast<uint8_t>((SideIsLink(row, 0) ? 1 : 0) | (SideIsLink(row, 1) ? 2 : 0));
    };
    std::atomic<size_t> next{0};
    auto check = [&] {
        // A helper that fails leaves its rows to the compare's own thread.
        try {
            for (size_t k = next.fetch_add(1); k < planned.size() && RunAllowed(); k = next.fetch_add(1))
                checkRow(k);
        } catch (...) {
        }
    };
    {
        const size_t helpers = std::min<size_t>({kLinkCheckThreads - 1, std::thread::hardware_concurrency(),
                                                 planned.size() / kRowsPerLinkCheckThread});
        std::vector<std::jthread> threads;
        try {
            for (size_t t = 0; t < helpers; ++t)
                threads.emplace_back(check);
        } catch (const std::system_error&) {
            // Fewer helpers, or none: the rows are checked all the same.
        }
        check();
    }
    for (size_t k = 0; k < planned.size() && RunAllowed(); ++k)
        if (links[k] == kUnchecked)
            checkRow(k);

    // Every planned row was decided outside any folder that could not be listed (below one,
    // nothing is planned), wherever the compare is now.
    const int unlistedDepth = m_nUnlistedDepth;
    m_nUnlistedDepth = 0;
    // A compare that was stopped ends before the first row left unchecked: a stop takes back at
    // most the rows made since the last check.
    size_t end = m_arrRows.size();
    for (size_t k = 0; k < planned.size(); ++k) {
        if (links[k] == kUnchecked) {
            end = planned[k];
            break;
        }
        if (links[k] != 0 && !DropLinks(*m_arrRows[planned[k]], links[k]))
            m_arrRows[planned[k]].reset();
    }
    m_nUnlistedDepth = unlistedDepth;
    m_arrRows.resize(end);
    m_arrRows.erase(std::remove(m_arrRows.begin() + static_cast<std::ptrdiff_t>(planned.front()), m_arrRows.end(),
                                nullptr),
                    m_arrRows.end());
    m_nRowsLinkChecked = m_arrRows.size();
}

bool CSyncEngine::SideIsLink(const CCompareRow& row, int side) const
{
    const CCompareSide& item = side == 0 ? row.m_left : row.m_right;
    return (SidesReached(row.m_nAction) & (1 << side)) && !item.m_strPath.IsEmpty() &&
           g_pfnEngineCheckItem(m_arrRootPlaces[side], item.m_strPath.str(), item.m_dwAttributes) ==
               ERROR_CANT_ACCESS_FILE;
}

bool CSyncEngine::DropLinks(CCompareRow& row, uint8_t links)
{
    // A side that turns out to be a link is taken out of the row and uncounted, as though the
    // listing had shown it as one, and the rest of the row is decided again; a side the new
    // action reaches that was not checked yet is checked here.
    int checked = SidesReached(row.m_nAction);
    for (;;) {
        const int sides = SidesReached(row.m_nAction);
        bool dropped = false;
        for (int side = 0; side < 2; ++side) {
            CCompareSide& item = side == 0 ? row.m_left : row.m_right;
            const int bit = 1 << side;
            if (!(sides & bit) || item.m_strPath.IsEmpty())
                continue;
            const bool link = (checked & bit) ? (links & bit) != 0 : SideIsLink(row, side);
            checked |= bit;
            if (!link)
                continue;
            item = CCompareSide();
            std::atomic<int32_t>& files = side == 0 ? m_nLeftFiles : m_nRightFiles;
            files.store(files.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
            dropped = true;
        }
        if (!dropped)
            return true;
        const bool left = !row.m_left.m_strPath.IsEmpty(), right = !row.m_right.m_strPath.IsEmpty();
        if (!left && !right)
            return false;
        row.m_nState = left ? csLeftOnly : csRightOnly;
        DecideAction(&row);
    }
}

void CSyncEngine::AddRow(std::unique_ptr<CCompareRow> row) { m_arrRows.push_back(std::move(row)); }

void CSyncEngine::FreeRows()
{
    m_arrRows.clear();
    m_arrRows.shrink_to_fit();
}

// ---------------------------------------------------------------------------------------------
// synchronize

void CSyncEngine::PostProgress(const CCompareRow& row, bool succeeded)
{
    if (!m_hWndView)
        return;
    auto* info = new SYNC_PROGRESS_INFO{static_cast<BYTE>(row.m_bFolder ? 1 : 0), static_cast<BYTE>(succeeded ? 1 : 0)};
    // The receiver deletes the record; one that never reaches it is deleted here.
    if (!g_pfnEnginePostMessage(m_hWndView, UM_SYNC_PROGRESS, reinterpret_cast<WPARAM>(this),
                                reinterpret_cast<LPARAM>(info)))
        delete info;
}

DWORD CSyncEngine::CheckItemsOf(const CCompareRow& row) const
{
    const int sides = SidesReached(row.m_nAction);
    for (int side = 0; side < 2; ++side) {
        if (sides & (1 << side)) {
            if (const DWORD error =
                    m_arrRootPlaces[side].CheckItem((side == 0 ? row.m_left : row.m_right).m_strPath.str()))
                return error;
        }
    }
    // A new item goes into its parent folder, which the scan of its side did not enter when it
    // is a link: what is made there would land in the link's target. The root itself may be
    // reached through a link.
    const int made = SideMade(row.m_nAction);
    if (made >= 0) {
        const std::wstring path = (made == 0 ? row.m_right : row.m_left).m_strPath.str();
        const size_t slash = path.find_last_of(L'\\');
        if (slash != std::wstring::npos && slash > 0)
            return m_arrRootPlaces[made].CheckFolders(path.substr(0, slash));
    }
    return 0;
}

bool CSyncEngine::CarryOut(CCompareRow& row, const std::wstring& left, const std::wstring& right, bool logSuccesses)
{
    const ActionInfo* info = InfoOf(row.m_nAction);
    if (!info)
        return true;
    const std::wstring lp = row.m_left.m_strPath.str();
    const std::wstring rp = row.m_right.m_strPath.str();
    bool ok = false;
    // An item that has become a link since the compare, or whose place cannot be told, is
    // left alone: what is done through a link happens to its target.
    DWORD error = CheckItemsOf(row);
    const bool refused = error != 0;
    switch (refused ? saNone : row.m_nAction) {
    case saCreateFolderLeft:
        ok = CreateDirectoryW((left + rp).c_str(), nullptr);
        break;
    case saCreateFolderRight:
        ok = CreateDirectoryW((right + lp).c_str(), nullptr);
        break;
    case saDeleteRightFile:
        ok = DeleteFileOrFolder(CString(right + rp), m_job.m_bRecycleBin, &error, false);
        break;
    case saDeleteLeftFile:
        ok = DeleteFileOrFolder(CString(left + lp), m_job.m_bRecycleBin, &error, false);
        break;
    case saCopyToLeft:
        ok = SafeCopyFile(right + rp, left + rp, false, 0, error);
        break;
    case saCopyToRight:
        ok = SafeCopyFile(left + lp, right + lp, false, 0, error);
        break;
    // An overwrite replaces the target under the name its own side lists, so that the name
    // keeps its letter case as an overwrite in place would.
    case saOverwriteRight:
        ok = SafeCopyFile(left + lp, right + rp, true, row.m_right.m_dwAttributes, error);
        break;
    case saOverwriteLeft:
        ok = SafeCopyFile(right + rp, left + lp, true, row.m_left.m_dwAttributes, error);
        break;
    case saRemoveRightFolder:
        ok = RemoveDirectoryW((right + rp).c_str());
        break;
    case saRemoveLeftFolder:
        ok = RemoveDirectoryW((left + lp).c_str());
        break;
    }
    // The calls of the platform leave their error for GetLastError; the two helpers hand it
    // back themselves.
    const bool helper = row.m_nAction == saDeleteRightFile || row.m_nAction == saDeleteLeftFile ||
                        (row.m_nAction >= saCopyToLeft && row.m_nAction <= saOverwriteLeft);
    if (!ok && !helper && !refused)
        error = GetLastError();

    std::unique_ptr<CSyncLogEntry> entry;
    if (!ok) {
        entry = std::make_unique<CSyncLogEntry>(true, info->kind, error, nullptr, nullptr);
        ++(this->*(info->failure));
    } else {
        ++(this->*(info->success));
        if (logSuccesses)
            entry = std::make_unique<CSyncLogEntry>(false, info->kind, 0, nullptr, nullptr);
    }
    (info->side == 0 ? row.m_left : row.m_right).m_pLog = std::move(entry);
    PostProgress(row, ok);
    return ok;
}

void CSyncEngine::Synchronize()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_dtSyncStart = now;
    m_job.m_dtLastRun = now;

    ZeroOperationCounters();

    const bool logSuccesses = m_job.m_nLogLevel == llAll;
    const std::wstring left = RootForJoin(m_job.m_strLeftFolder);
    const std::wstring right = RootForJoin(m_job.m_strRightFolder);
    m_arrRootPlaces[0].Resolve(m_job.m_strLeftFolder);
    m_arrRootPlaces[1].Resolve(m_job.m_strRightFolder);

    // Before pass 3, whose removal of a folder would fail on them.
    for (const ENGINE_TEMP_FILE& temp : m_arrEngineTempFiles)
        RemoveStaleSafeCopyTemp(m_arrRootPlaces[temp.side], temp.relative);
    m_arrEngineTempFiles.clear();

    // Pass 1: folders to create, so that the copies of pass 2 find them.
    for (const auto& row : m_arrRows) {
        if (!RunAllowed())
            break;
        if (row->m_nAction == saCreateFolderLeft || row->m_nAction == saCreateFolderRight)
            CarryOut(*row, left, right, logSuccesses);
    }
    // Pass 2: files.
    for (const auto& row : m_arrRows) {
        if (!RunAllowed())
            break;
        const int a = row->m_nAction;
        if (a == saDeleteRightFile || a == saDeleteLeftFile || (a >= saCopyToLeft && a <= saOverwriteLeft))
            CarryOut(*row, left, right, logSuccesses);
    }
    // Pass 3: folders to remove, last row first: the rows are in pre-order, so every folder
    // comes after the folders inside it and is empty by its turn.
    for (auto it = m_arrRows.rbegin(); it != m_arrRows.rend(); ++it) {
        if (!RunAllowed())
            break;
        CCompareRow& row = **it;
        if (row.m_nAction == saRemoveRightFolder || row.m_nAction == saRemoveLeftFolder)
            CarryOut(row, left, right, logSuccesses);
        else if (row.m_nAction == saNone)
            PostProgress(row, true);
    }

    const bool interactive = m_hWndView != nullptr;
    if (!RunAllowed())
        m_job.m_nStatus = lrsStoppedByUser;
    else if (m_nFailedFileOps > 0 || m_nFailedFolderOps > 0)
        m_job.m_nStatus = interactive ? lrsSynchronizedWithFailures : lrsSynchronizedUnattendedWithFailures;
    else
        m_job.m_nStatus = interactive ? lrsSynchronized : lrsSynchronizedUnattended;

    m_job.Save();
    m_dtSyncEnd = COleDateTime::GetCurrentTime();
}

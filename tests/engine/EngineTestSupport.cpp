#include <gtest/gtest.h>

#include "tests/engine/EngineTestSupport.h"

#include <mutex>
#include <ostream>

#include "common/VastrelAppBase.h"
#include "engine/SafeFileCopy.h"
#include "tests/support/TestFolders.h"

namespace enginetest {

namespace {

std::mutex g_postLock;
std::vector<PostedMessage> g_posted;
std::function<void(const PostedMessage&)> g_onPost;

std::wstring PathOf(const CCompareRow& row)
{
    return row.m_left.Exists() ? row.m_left.m_strPath.str() : row.m_right.m_strPath.str();
}

// Depth first: a folder's files, then each sub-folder's own path followed by its content, for
// example "\a\" before "\a\b.txt". The root gets no entry of its own.
void CollectPaths(const CFolderNode& node, const std::wstring& prefix, std::vector<std::wstring>& out)
{
    for (const auto& [name, file] : node.m_mapFiles)
        out.push_back(prefix + L"\\" + name);
    for (const auto& [name, folder] : node.m_mapFolders) {
        out.push_back(prefix + L"\\" + name + L"\\");
        CollectPaths(*folder, prefix + L"\\" + name, out);
    }
}

void FindTemporaryFiles(const std::wstring& folder, std::vector<std::wstring>& out)
{
    for (const testsupport::TreeEntry& e : testsupport::ReadTree(folder)) {
        const size_t slash = e.path.find_last_of(L'\\');
        const std::wstring name = slash == std::wstring::npos ? e.path : e.path.substr(slash + 1);
        // A search backwards from position 0 can match only at the start of the name, so the
        // prefix elsewhere in a name does not count.
        if (name.rfind(kSafeCopyTempPrefix, 0) == 0)
            out.push_back(folder + L"\\" + e.path);
    }
}

}  // namespace

std::vector<RowView> Rows(const CSyncEngine& engine)
{
    std::vector<RowView> rows;
    for (const auto& row : engine.m_arrRows)
        rows.push_back({PathOf(*row), row->m_bFolder, row->m_nState, row->m_nAction});
    return rows;
}

std::ostream& operator<<(std::ostream& out, const RowView& row)
{
    return out << testing::PrintToString(row.path) << (row.folder ? " folder" : " file") << " state " << row.state
               << " action " << row.action;
}

// The comparison is exact, letter case included. An empty path finds the first row that lacks a
// side, as a missing side has an empty path. The row stays owned by the engine.
CCompareRow* FindRow(CSyncEngine& engine, const std::wstring& path)
{
    for (const auto& row : engine.m_arrRows)
        if (row->m_left.m_strPath.str() == path || row->m_right.m_strPath.str() == path)
            return row.get();
    return nullptr;
}

std::vector<std::wstring> TreePaths(const CFolderNode& root)
{
    std::vector<std::wstring> out;
    CollectPaths(root, L"", out);
    return out;
}

PostRecorder::PostRecorder(std::function<void(const PostedMessage&)> onPost)
{
    m_hWnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    std::lock_guard<std::mutex> guard(g_postLock);
    g_posted.clear();
    g_onPost = std::move(onPost);
    m_pfnPrevious = g_pfnEnginePostMessage;
    g_pfnEnginePostMessage = &PostRecorder::Record;
}

PostRecorder::~PostRecorder()
{
    {
        std::lock_guard<std::mutex> guard(g_postLock);
        g_pfnEnginePostMessage = m_pfnPrevious;
        g_onPost = nullptr;
        g_posted.clear();
    }
    if (m_hWnd)
        DestroyWindow(m_hWnd);
}

std::vector<PostedMessage> PostRecorder::Posted(UINT message) const
{
    std::lock_guard<std::mutex> guard(g_postLock);
    std::vector<PostedMessage> out;
    for (const PostedMessage& m : g_posted)
        if (m.message == message)
            out.push_back(m);
    return out;
}

BOOL WINAPI PostRecorder::Record(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    PostedMessage m;
    m.message = message;
    m.wParam = wParam;
    // The lParam of this message is a heap record that passes to the receiver. It is copied before
    // the delete, so the recorded message stays readable; for other messages lParam is a plain
    // value.
    if (message == UM_SYNC_PROGRESS) {
        auto* info = reinterpret_cast<SYNC_PROGRESS_INFO*>(lParam);
        m.info = *info;
        delete info;
    } else {
        m.side = lParam;
    }
    // The callback is copied under the lock but called after its release. The mutex is not
    // recursive, so a callback that asks for Posted() would otherwise deadlock.
    std::function<void(const PostedMessage&)> onPost;
    {
        std::lock_guard<std::mutex> guard(g_postLock);
        g_posted.push_back(m);
        onPost = g_onPost;
    }
    if (onPost)
        onPost(m);
    return TRUE;
}

RunAllowedGuard::RunAllowedGuard() { g_bRunAllowed = 1; }
RunAllowedGuard::~RunAllowedGuard() { g_bRunAllowed = 1; }

EngineFixture::EngineFixture()
{
    m_folder = testsupport::NewScratchFolder(L"engine");
    m_left = m_folder + L"\\Left";
    m_right = m_folder + L"\\Right";
    CreateDirectoryW(m_left.c_str(), nullptr);
    CreateDirectoryW(m_right.c_str(), nullptr);
    m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_folder + L"\\AppData");
    m_job.m_strName = L"Engine job";
    m_job.m_strLeftFolder = m_left;
    m_job.m_strRightFolder = m_right;
    m_job.m_bSubFolders = true;
    m_engine = std::make_unique<CSyncEngine>();
}

EngineFixture::~EngineFixture()
{
    // Done by hand because members are destroyed only after this body, which would be after
    // RemoveTree has deleted the folder they were set up on.
    m_engine.reset();
    m_appData.reset();
    testsupport::RemoveTree(m_folder);
}

bool EngineFixture::RunCompare()
{
    CSyncEngine& e = *m_engine;
    e.Reset();
    e.Prepare(m_job);
    if (!e.CheckRootFolders())
        return false;
    e.DetectFileSystems();
    e.ScanLeft();
    e.ScanRight();
    e.Compare(e.m_pLeftRoot.get(), e.m_pRightRoot.get());
    // The nodes are emptied once the rows exist, so whatever a test reads from a row afterwards
    // must be held by the row itself.
    e.m_pLeftRoot->Clear();
    e.m_pRightRoot->Clear();
    return true;
}

std::vector<std::wstring> EngineFixture::TemporaryFilesLeft() const
{
    std::vector<std::wstring> out;
    FindTemporaryFiles(m_left, out);
    FindTemporaryFiles(m_right, out);
    return out;
}

void ExpectOneFailedFileOperation(const CSyncEngine& engine, bool right, int kind, DWORD error)
{
    ASSERT_FALSE(engine.m_arrRows.empty());
    const CCompareRow& row = *engine.m_arrRows[0];
    const CCompareSide& side = right ? row.m_right : row.m_left;
    ASSERT_NE(side.m_pLog, nullptr);
    EXPECT_TRUE(side.m_pLog->m_bFailed);
    EXPECT_EQ(side.m_pLog->m_nKind, kind);
    EXPECT_EQ(side.m_pLog->m_dwError, error);
    EXPECT_EQ(engine.m_nFailedFileOps, 1);
    EXPECT_EQ(engine.m_job.m_nStatus, lrsSynchronizedUnattendedWithFailures);
}

FILETIME At(int year, int month, int day, int hour, int minute, int second)
{
    return testsupport::UtcFileTime(year, month, day, hour, minute, second);
}

FILETIME PlusSeconds(FILETIME ft, int64_t seconds)
{
    ULARGE_INTEGER v;
    v.LowPart = ft.dwLowDateTime;
    v.HighPart = ft.dwHighDateTime;
    // A negative count wraps when cast to unsigned, and the addition wraps back: -2 seconds
    // becomes 2^64 - 20000000, which lowers the time by 20000000 units. The 64-bit sum also
    // carries between the two halves.
    v.QuadPart += static_cast<ULONGLONG>(seconds * 10000000LL);
    return FILETIME{v.LowPart, v.HighPart};
}

}  // namespace enginetest

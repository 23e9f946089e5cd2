#pragma once
// What the engine tests share: an engine run on two real folder trees, the rows in a form that
// reads well in a failure, a recorder of the messages the engine posts, and the restoring of
// the process-wide run flag.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineMessages.h"
#include "engine/SyncEngine.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/FileTree.h"

namespace enginetest {

// One row as the tests compare it.
struct RowView {
    std::wstring path;  // the left path when the row has one, else the right path
    bool folder = false;
    int state = 0;
    int action = 0;
    bool operator==(const RowView&) const = default;
};
std::vector<RowView> Rows(const CSyncEngine& engine);
std::ostream& operator<<(std::ostream& out, const RowView& row);

// The row whose left or right path is 'path' (null when there is none).
CCompareRow* FindRow(CSyncEngine& engine, const std::wstring& path);

// The paths of a scanned tree, "\a", "\a\b.txt", folders ending in "\" ("\a\").
std::vector<std::wstring> TreePaths(const CFolderNode& root);

// Every message the engine posts, recorded in order while the recorder lives; the progress
// records of a synchronisation are deleted as a receiver would. 'onPost' runs after each one
// is recorded.
struct PostedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM side = 0;                // UM_SCAN_PROGRESS
    SYNC_PROGRESS_INFO info{};      // UM_SYNC_PROGRESS
};
class PostRecorder {
public:
    explicit PostRecorder(std::function<void(const PostedMessage&)> onPost = {});
    ~PostRecorder();
    PostRecorder(const PostRecorder&) = delete;
    PostRecorder& operator=(const PostRecorder&) = delete;

    std::vector<PostedMessage> Posted(UINT message) const;
    // A window handle for the engine's m_hWndView; the recorder stands in for its queue.
    HWND Window() const { return m_hWnd; }

private:
    static BOOL WINAPI Record(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_hWnd = nullptr;
    PFN_ENGINE_POST_MESSAGE m_pfnPrevious = nullptr;
};

// Gives one of the engine's settings for tests (a seam or a number) another value while the
// object lives, and puts the old one back.
template <typename T>
class ScopedEngineSetting {
public:
    ScopedEngineSetting(T& setting, T value) : m_setting(setting), m_previous(setting) { m_setting = value; }
    ~ScopedEngineSetting() { m_setting = m_previous; }
    ScopedEngineSetting(const ScopedEngineSetting&) = delete;
    ScopedEngineSetting& operator=(const ScopedEngineSetting&) = delete;

private:
    T& m_setting;
    T m_previous;
};

// Puts the run flag back to 1 when the test ends, whatever it did to it.
struct RunAllowedGuard {
    RunAllowedGuard();
    ~RunAllowedGuard();
};

// A scratch folder with a left and a right root, a job on them and an engine of its own. Jobs
// are saved under a private application-data folder.
class EngineFixture : public testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    void MakeLeft(const std::vector<testsupport::TreeEntry>& entries) { testsupport::MakeTree(m_left, entries); }
    void MakeRight(const std::vector<testsupport::TreeEntry>& entries) { testsupport::MakeTree(m_right, entries); }

    // Reset, Prepare, root check, file systems, both scans, Compare and Clear, as the compare
    // thread runs them; false when the root check failed.
    bool RunCompare();
    void RunSynchronize() { m_engine->Synchronize(); }

    // Names left in either root that a copy's temporary file would have.
    std::vector<std::wstring> TemporaryFilesLeft() const;

    std::wstring m_folder;
    std::wstring m_left;
    std::wstring m_right;
    CSettings m_job;
    std::unique_ptr<CSyncEngine> m_engine;
    RunAllowedGuard m_runGuard;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
};

// The run's first row holds a failed entry of the kind and error on the given side, and the
// unattended run counts that one failed file operation.
void ExpectOneFailedFileOperation(const CSyncEngine& engine, bool right, int kind, DWORD error);

// Times for the trees: whole seconds in UTC.
FILETIME At(int year, int month, int day, int hour = 12, int minute = 0, int second = 0);
FILETIME PlusSeconds(FILETIME ft, int64_t seconds);

}  // namespace enginetest

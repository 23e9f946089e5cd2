#pragma once
// What the end-to-end tests share: a job of the test's own in the program's data folder with
// its two folder trees, a run of the real Quoril.exe, and another running instance as the
// program sees one (a hidden top-level window that answers the registered messages and reads
// the mailbox).
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "jobs/JobNotify.h"
#include "jobs/Settings.h"
#include "tests/support/ProgramRun.h"

namespace e2e {

// A job whose name is unique to the test and the test process, with its left and right roots
// in a scratch folder. The program started by the test finds its job files where the shell
// puts the user's application data, so the job lives in that data folder; the job's folder
// and the trees are removed when the test ends.
class TestJob {
public:
    explicit TestJob(const std::wstring& stem);
    ~TestJob();
    TestJob(const TestJob&) = delete;
    TestJob& operator=(const TestJob&) = delete;

    // Saves 'm_job' as the job file.
    void Save();
    // The job file read back (status and last run as the run left them).
    CSettings Load() const;
    std::wstring JobFolder() const;
    // The names of the files in the job's "Logs" folder.
    std::vector<std::wstring> Logs() const;
    // The text of a log (UTF-16 after its byte-order mark); empty when it has none.
    std::wstring LogText(const std::wstring& logName) const;

    std::wstring m_name;
    std::wstring m_folder;
    std::wstring m_left;
    std::wstring m_right;
    CSettings m_job;
};

// Held by a test while it lives: the program's instances share one mailbox, one message and
// one instance mutex, so end-to-end tests of every build folder take turns.
class OneTestAtATime {
public:
    OneTestAtATime();
    ~OneTestAtATime();
    OneTestAtATime(const OneTestAtATime&) = delete;
    OneTestAtATime& operator=(const OneTestAtATime&) = delete;

private:
    HANDLE m_hMutex = nullptr;
    bool m_owned = false;
};

// Runs Quoril.exe with the arguments and waits for it to end by itself (within the timeout).
testsupport::RunResult RunQuoril(const std::wstring& arguments);

// An interactive start of Quoril.exe with the arguments: waits for its main window ("Quoril 2.0"),
// calls whileOpen with it, closes it as the user does and waits for the program to end. The
// window settings the program keeps under HKEY_CURRENT_USER\Software\Ombrix\Quoril\2.0 are
// removed first, so every interactive start finds them as at a first start; the test removes
// what the run left (RemoveWindowSettings) when it has read it.
testsupport::RunResult RunQuorilInteractively(const std::wstring& arguments,
                                              const std::function<void(HWND)>& whileOpen = nullptr);
// The program's window settings key, removed.
void RemoveWindowSettings();
// A window setting of the program as stored; -1 when missing.
int ReadWindowSetting(const wchar_t* entry);

// The names this version's instances share: "2_<guid>".
std::wstring SharedName(const wchar_t* guid);

// A second running instance: a hidden top-level window on a thread of its own that records
// each job notice (reading the mailbox as it arrives, as an instance's main frame does) and
// each request to come to the front.
class OtherInstance {
public:
    struct Notice {
        WPARAM sender;
        JOB_NOTIFY record;
    };
    OtherInstance();
    ~OtherInstance();
    OtherInstance(const OtherInstance&) = delete;
    OtherInstance& operator=(const OtherInstance&) = delete;

    bool Ready() const { return m_hWnd != nullptr; }
    // The notices about the job of that name, and the activations, that the programs which
    // have ended so far sent to this instance.
    std::vector<Notice> NoticesAbout(const std::wstring& jobName) const;
    int Activations() const;

private:
    void TakeMessagesSentSoFar() const;
    static DWORD WINAPI Thread(LPVOID self);
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HANDLE m_hThread = nullptr;
    HANDLE m_hReady = nullptr;
    HWND m_hWnd = nullptr;
    UINT m_uJobNotify = 0;
    UINT m_uActivate = 0;
    mutable CRITICAL_SECTION m_cs;
    std::vector<Notice> m_notices;
    int m_nActivations = 0;
};

}  // namespace e2e

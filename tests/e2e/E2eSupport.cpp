#include "tests/e2e/E2eSupport.h"

#include <gtest/gtest.h>

#include <atomic>

#include "common/PathHelpers.h"
#include "jobs/SharedMailbox.h"
#include "tests/support/FileTree.h"
#include "tests/support/TestFolders.h"

namespace e2e {

namespace {

const wchar_t kMailboxGuid[] = L"{46D5160F-CDEA-44f0-920F-9C0F733BF33F}";
const wchar_t kMailboxMutexGuid[] = L"{5751CCF0-DC7A-425c-BC5B-4DC4B6FC052E}";
const wchar_t kJobNotifyGuid[] = L"{6047CCB1-E4E7-11d1-9B7E-00AA003D8695}";
const wchar_t kActivateGuid[] = L"{941F081E-BC73-4a94-A40F-E0F627373DDC}";

}  // namespace

std::wstring SharedName(const wchar_t* guid) { return std::wstring(L"2_") + guid; }

TestJob::TestJob(const std::wstring& stem)
{
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, the counter the jobs within
    // one: the first job with the stem "method" in process 4120 is named "Quoril e2e method
    // 4120-1".
    m_name = L"Quoril e2e " + stem + L" " + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    m_folder = testsupport::NewScratchFolder(L"e2e");
    m_left = m_folder + L"\\Left";
    m_right = m_folder + L"\\Right";
    // Both roots exist from the start, so a test that fills one of them still has a job with two
    // valid folders.
    CreateDirectoryW(m_left.c_str(), nullptr);
    CreateDirectoryW(m_right.c_str(), nullptr);
    m_job.m_strName = m_name;
    m_job.m_strLeftFolder = m_left;
    m_job.m_strRightFolder = m_right;
    m_job.m_bSubFolders = true;
}

TestJob::~TestJob()
{
    testsupport::RemoveTree(JobFolder());
    testsupport::RemoveTree(m_folder);
}

void TestJob::Save()
{
    CErrorInfo saved = m_job.Save();
    ASSERT_TRUE(saved.Succeeded()) << testing::PrintToString(std::wstring(saved.m_szMessage));
}

CSettings TestJob::Load() const
{
    CSettings job;
    CErrorInfo loaded = job.Load(JobFolder() + L"\\SyncJobSettings.snc");
    // A fatal assertion needs a function that returns void, so a failed load is reported here and
    // the caller still gets the settings object.
    EXPECT_TRUE(loaded.Succeeded()) << testing::PrintToString(std::wstring(loaded.m_szMessage));
    return job;
}

std::wstring TestJob::JobFolder() const { return GetDataFolder() + L"\\" + m_name; }

std::vector<std::wstring> TestJob::Logs() const
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((JobFolder() + L"\\Logs\\*").c_str(), &data);
    // No "Logs" folder means no logs, so a job that never ran gives an empty list and not a
    // failure.
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

std::wstring TestJob::LogText(const std::wstring& logName) const
{
    std::string bytes = testsupport::ReadFileBytes(JobFolder() + L"\\Logs\\" + logName);
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF || static_cast<unsigned char>(bytes[1]) != 0xFE)
        return std::wstring();
    // The two bytes of the mark are skipped and the rest counted in whole characters: 10 bytes
    // give 4 characters, and an odd last byte is dropped.
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / sizeof(wchar_t));
}

OneTestAtATime::OneTestAtATime()
{
    m_hMutex = CreateMutexW(nullptr, FALSE, L"Quoril end-to-end tests one at a time");
    if (m_hMutex) {
        DWORD wait = WaitForSingleObject(m_hMutex, 600000);
        // An abandoned mutex is owned by the waiter too, so a test process that died during its
        // turn does not block the others.
        m_owned = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
}

OneTestAtATime::~OneTestAtATime()
{
    if (m_owned)
        ReleaseMutex(m_hMutex);
    if (m_hMutex)
        CloseHandle(m_hMutex);
}

testsupport::RunResult RunQuoril(const std::wstring& arguments)
{
    testsupport::RunResult result = testsupport::RunProgram(L"Quoril.exe", arguments, L"", 60000);
    EXPECT_TRUE(result.started) << "error " << result.startError;
    EXPECT_FALSE(result.timedOut) << "the program ends by itself, without a window or box waiting";
    return result;
}

namespace {
const wchar_t kWindowSettingsKey[] = L"Software\\Ombrix\\Quoril\\2.0";
}

void RemoveWindowSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, kWindowSettingsKey); }

int ReadWindowSetting(const wchar_t* entry)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // A value of another type counts as missing. The cast keeps negative coordinates: a stored
    // 0xFFFFFFF8 is returned as -8.
    if (RegGetValueW(HKEY_CURRENT_USER, kWindowSettingsKey, entry, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return -1;
    return static_cast<int>(value);
}

testsupport::RunResult RunQuorilInteractively(const std::wstring& arguments, const std::function<void(HWND)>& whileOpen)
{
    RemoveWindowSettings();
    testsupport::RunResult result =
        testsupport::RunProgramInteractively(L"Quoril.exe", arguments, L"Quoril 2.0", whileOpen, L"", 60000);
    EXPECT_TRUE(result.started) << "error " << result.startError;
    EXPECT_TRUE(result.windowShown) << "the interactive start shows its main window";
    EXPECT_FALSE(result.timedOut) << "the program ends when its main window is closed";
    return result;
}

// ---- another instance

OtherInstance::OtherInstance()
{
    // The critical section and both message numbers must be ready before the thread starts,
    // because its window procedure uses them.
    InitializeCriticalSection(&m_cs);
    m_uJobNotify = RegisterWindowMessageW(SharedName(kJobNotifyGuid).c_str());
    m_uActivate = RegisterWindowMessageW(SharedName(kActivateGuid).c_str());
    m_hReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_hThread = CreateThread(nullptr, 0, &OtherInstance::Thread, this, 0, nullptr);
    WaitForSingleObject(m_hReady, 30000);
}

OtherInstance::~OtherInstance()
{
    // A window can be destroyed only by its own thread, so the close is posted; it leads to
    // WM_DESTROY, the quit message and the end of the loop. The thread uses this object until
    // then, hence the wait before anything is deleted.
    if (m_hWnd)
        PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    WaitForSingleObject(m_hThread, 30000);
    CloseHandle(m_hThread);
    CloseHandle(m_hReady);
    DeleteCriticalSection(&m_cs);
}

DWORD WINAPI OtherInstance::Thread(LPVOID param)
{
    auto* self = static_cast<OtherInstance*>(param);
    CSharedMailbox mailbox;
    // The mailbox lives on this thread's stack for as long as the message loop runs; the window
    // reaches it through a property that WM_DESTROY removes.
    mailbox.Create(SharedName(kMailboxGuid).c_str(), SharedName(kMailboxMutexGuid).c_str(), sizeof(JOB_NOTIFY));
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OtherInstance::WndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuorilE2eOtherInstance";
    RegisterClassW(&wc);
    HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Quoril e2e instance", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                nullptr, nullptr, wc.hInstance, nullptr);
    if (hwnd) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        SetPropW(hwnd, L"QuorilE2eMailbox", &mailbox);
    }
    // Set before the event, since the constructor returns on the event and Ready looks at this
    // handle, which is null when the creation failed.
    self->m_hWnd = hwnd;
    SetEvent(self->m_hReady);
    if (!hwnd)
        return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

LRESULT CALLBACK OtherInstance::WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for the messages that arrive while the window is still being created, which therefore
    // go to the default procedure.
    auto* self = reinterpret_cast<OtherInstance*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == self->m_uJobNotify) {
        // The code X stays in the record when the window has no mailbox, so such a notice cannot
        // pass for one with the code a test expects.
        JOB_NOTIFY record(L'X', L"", L"");
        if (auto* mailbox = static_cast<CSharedMailbox*>(GetPropW(hwnd, L"QuorilE2eMailbox")))
            mailbox->Read(&record);
        EnterCriticalSection(&self->m_cs);
        self->m_notices.push_back({wParam, record});
        LeaveCriticalSection(&self->m_cs);
        return 0;
    }
    if (self && message == self->m_uActivate) {
        EnterCriticalSection(&self->m_cs);
        ++self->m_nActivations;
        LeaveCriticalSection(&self->m_cs);
        return 0;
    }
    if (message == WM_DESTROY) {
        RemovePropW(hwnd, L"QuorilE2eMailbox");
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void OtherInstance::TakeMessagesSentSoFar() const
{
    // Wine broadcasts with SendNotifyMessage, so the sender's call returns before this window has
    // handled what it sent. Messages sent to a thread are handled in the order they came: once
    // this one is answered, everything the ended run sent has been handled.
    if (m_hWnd)
        SendMessageW(m_hWnd, WM_NULL, 0, 0);
}

std::vector<OtherInstance::Notice> OtherInstance::NoticesAbout(const std::wstring& jobName) const
{
    TakeMessagesSentSoFar();
    std::vector<Notice> found;
    EnterCriticalSection(&m_cs);
    for (const Notice& n : m_notices)
        if (jobName == n.record.szName)
            found.push_back(n);
    LeaveCriticalSection(&m_cs);
    return found;
}

int OtherInstance::Activations() const
{
    TakeMessagesSentSoFar();
    EnterCriticalSection(&m_cs);
    int n = m_nActivations;
    LeaveCriticalSection(&m_cs);
    return n;
}

}  // namespace e2e

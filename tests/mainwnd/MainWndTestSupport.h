#pragma once
// What the window tests share: the program's main window made as the interactive start makes
// it (its three templates, the one document, the frame with all its views), a registry key of
// the test's own for the window settings, a private data folder for the jobs, and a message
// pump that waits for a condition with a time limit instead of forever.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxSeams.h"
#include "jobs/Settings.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/MainFrame.h"
#include "tests/support/AppDataFolder.h"

namespace mainwndtest {

// Parameterised cases with a name print as it in failure messages (bring it in with a
// using-declaration), and CaseName names each instantiated test after it.
template <typename Case>
    requires requires(const Case& c) { c.name; }
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

// Points the application's profile at a registry key of its own while it lives, and removes
// that key at the end.
class ScopedFrameProfile {
public:
    ScopedFrameProfile();
    ~ScopedFrameProfile();
    ScopedFrameProfile(const ScopedFrameProfile&) = delete;
    ScopedFrameProfile& operator=(const ScopedFrameProfile&) = delete;

    // The section of the main window's settings, below HKEY_CURRENT_USER.
    std::wstring SectionPath() const;
    // A value of the main window's settings as stored; -1 when it is missing.
    int Read(const wchar_t* entry) const;
    void Write(const wchar_t* entry, int value) const;

private:
    std::wstring m_key;
    std::wstring m_previousKey;
    bool m_hadKey = false;
};

// Gives the test application the main window's templates; once per test program.
void RegisterMainWindowTemplates();

// The program's main window: the one new document and its frame with every view, hidden,
// as the application's main window. Closing it (or the end of the scope) closes it the way
// the user does (WM_CLOSE), which saves its settings under the profile in use.
class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    bool IsOpen() const { return m_pFrame != nullptr && ::IsWindow(m_hWnd); }
    CMainFrame* Frame() const { return m_pFrame; }
    HWND Hwnd() const { return m_hWnd; }
    CVastrelDoc* Document() const;
    // Closes the window with WM_CLOSE and takes away the quit message its end posts.
    void Close();

private:
    CMainFrame* m_pFrame = nullptr;
    HWND m_hWnd = nullptr;
};

// Dispatches the thread's messages until 'done' answers true; false when timeoutMs passed
// first.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 30000);
// Dispatches what is waiting now.
void PumpWaiting();

// A test with a data folder, a registry key and a clock of its own, message boxes answered
// and recorded, shell calls recorded instead of made, and the main window to open.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    // Writes a job with its two folders under the test's folder; the job's folder lands in the
    // test's data folder.
    CSettings MakeJob(const std::wstring& name);
    std::wstring JobFolder(const std::wstring& name) const;

    // Opens the main window (its jobs list reads the jobs made so far).
    void Open();
    void Close();
    CMainFrame* Frame() const { return m_window ? m_window->Frame() : nullptr; }
    CVastrelDoc* Document() const { return m_window ? m_window->Document() : nullptr; }
    // Selects the list row of the job as a click does, and waits until the document follows.
    void SelectJob(const std::wstring& name);

    // The texts and types of the message boxes shown so far.
    std::vector<std::wstring> m_boxes;
    std::vector<UINT> m_boxTypes;
    int m_nBoxAnswer = IDOK;
    // The targets the shell was asked to open.
    std::vector<std::wstring> m_opened;
    SYSTEMTIME m_now{};

    std::wstring m_root;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    std::unique_ptr<ScopedFrameProfile> m_profile;
    std::unique_ptr<MainWindow> m_window;

private:
    AfxMessageBoxHook m_previousHook;
    AfxLocalTimeSource m_previousClock;
    AfxSystemCalls m_previousCalls{};
};

}  // namespace mainwndtest

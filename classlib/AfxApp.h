#pragma once
// CWinApp: the program's one application object, and the entry that runs it.
//
// The object is global and built before the entry runs; AfxWinMain (called by wWinMain)
// sets its handles and names, calls InitInstance and then either Run (the message loop,
// which ends with ExitInstance) or, when InitInstance returned FALSE, ExitInstance at once,
// and returns that exit code.
//
// Profile values live under HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>
// once SetRegistryKey has been called (the profile name is the application name); before
// that in the profile file named by m_pszProfileName.
#include <windows.h>

#include "classlib/AfxCommandLineInfo.h"
#include "classlib/AfxResource.h"
#include "classlib/AfxString.h"
#include "classlib/AfxThread.h"

#include <memory>
#include <vector>

class CDocTemplate;
class CDocument;
#ifndef AFX_POSITION_DEFINED
#define AFX_POSITION_DEFINED
// An iteration position of the framework's lists; null after the last element.
struct AfxPositionTag;
using POSITION = AfxPositionTag*;
#endif

// The string of the program's own module that names the application.
#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // appName null: the name is the program's string AFX_IDS_APP_TITLE, or else the file name
    // of the program without its extension.
    explicit CWinApp(LPCWSTR appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitApplication();
    BOOL InitInstance() override;
    // The exit code: the wParam of the WM_QUIT that ended the message loop (0 without one).
    int ExitInstance() override;
    // Without a main window there is nothing to wait for: the loop ends at once.
    int Run() override;

    // ---- the profile
    void SetRegistryKey(LPCWSTR key);
    void SetRegistryKey(UINT keyId);
    // HKCU\Software\<key>\<profile name>, or its section, opened for reading and writing and
    // created when missing; null before SetRegistryKey or on failure. The caller closes it.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCWSTR section);
    UINT GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue);
    BOOL WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value);
    CString GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue = nullptr);
    // A null value deletes the entry; a null entry deletes the whole section.
    BOOL WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value);
    // Binary values (registry only). On success *data is a new[] block the caller delete[]s.
    BOOL GetProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE* data, UINT* bytes);
    BOOL WriteProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE data, UINT bytes);

    // ---- the command line: every argument of the program in order.
    void ParseCommandLine(CCommandLineInfo& info);

    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszProfileName = nullptr;
    LPCWSTR m_pszExeName = nullptr;

    // Sets the handles and names from the program's module (the first part of AfxWinMain).
    void SetCurrentHandles();

    // ---- documents and the main window (AfxAppWindows.cpp)
    // The application owns the templates it is given and frees them at its end.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
    // Carries out the shell command of the command line (a new document, a file to open);
    // FALSE when that failed or left no main window.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void CloseAllDocuments(BOOL bEndSession);
    BOOL OnIdle(LONG lCount) override;
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnAppExit();

    DECLARE_MESSAGE_MAP()

private:
    struct TemplateDeleter {
        void operator()(CDocTemplate* pTemplate) const;
    };
    std::vector<std::unique_ptr<CDocTemplate, TemplateDeleter>> m_templateList;

    CString m_strAppName;
    CString m_strRegistryKey;
    CString m_strProfileName;
    CString m_strExeName;
};

// The application object (null when there is none).
CWinApp* AfxGetApp();
// The application's name (empty when there is no application object).
LPCWSTR AfxGetAppName();

// Sets the application's handles and names; FALSE when there is no application object.
BOOL AfxWinInit(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
// The program's entry: AfxWinInit, InitApplication, InitInstance, then Run or ExitInstance;
// returns the exit code (-1 when there is no application object or it cannot start).
int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

// What ParseCommandLine does, with the arguments given (argv[0], the program, is skipped).
void AfxParseCommandLine(CCommandLineInfo& info, int argc, const wchar_t* const* argv);

/*
 * Keeps track of the current application object, takes it through start-up, run and exit, and
 * gives it a settings store and a command-line reader. AfxWinMain drives the order: AfxWinInit
 * fills in handles and names, then InitApplication, InitInstance and Run follow. Settings go to an
 * INI file until SetRegistryKey is called, and to the current user's registry afterwards. The
 * section and key helpers open a registry key for each access, and UniqueKey closes it.
 */
#include "classlib/AfxApp.h"

#include <shellapi.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// The program has one application object; a test may make another for a while. The one made
// last and still alive is the application, so that when it ends the earlier one is again.
std::mutex g_appsLock;
// A local static, so the list exists even when a global application object in another source file
// is constructed before this file's globals.
std::vector<CWinApp*>& LiveApps()
{
    static std::vector<CWinApp*> apps;
    return apps;
}
// Copy of the list's last element, updated under the lock, so that AfxGetApp can read it without
// locking.
std::atomic<CWinApp*> g_app{nullptr};

struct KeyCloser {
    void operator()(HKEY key) const { RegCloseKey(key); }
};
using UniqueKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyCloser>;

// Full path of a module, the program itself for null; empty on failure. A result as long as the
// buffer means the path was cut, so the buffer doubles (260, 520, 1040) until the length is
// smaller than it.
CString ModulePath(HMODULE module)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0)
            return CString();
        if (n < path.size()) {
            path.resize(n);
            return CString(path);
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

CWinApp::CWinApp(LPCWSTR appName)
{
    m_bAutoDelete = FALSE;  // the application object is not on the heap
    if (appName) {
        m_strAppName = appName;
        // The m_psz members point into the matching CString, so each is set again whenever its
        // string is assigned.
        m_pszAppName = m_strAppName;
    }
    std::lock_guard<std::mutex> guard(g_appsLock);
    LiveApps().push_back(this);
    g_app.store(this);
}

CWinApp::~CWinApp()
{
    std::lock_guard<std::mutex> guard(g_appsLock);
    std::erase(LiveApps(), this);
    // With A made before B, B is current; when B ends A is current again, and when A ends too the
    // pointer is null.
    g_app.store(LiveApps().empty() ? nullptr : LiveApps().back());
}

CWinApp* AfxGetApp() { return g_app.load(); }

LPCWSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app && app->m_pszAppName ? app->m_pszAppName : L"";
}

// Fills in only the handle, application name and profile name that are still unset, so values
// given earlier survive. The executable name is always derived anew: "C:\Tools\Sync.exe" gives
// "Sync". Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole text.
void CWinApp::SetCurrentHandles()
{
    if (!m_hInstance)
        m_hInstance = AfxGetInstanceHandle();
    CString path = ModulePath(m_hInstance);
    CString exe = path.Mid(path.ReverseFind(L'\\') + 1);
    int dot = exe.ReverseFind(L'.');
    if (dot >= 0)
        exe = exe.Left(dot);
    m_strExeName = exe;
    m_pszExeName = m_strExeName;
    if (!m_pszAppName) {
        // The title resource comes first, the executable name is the fallback.
        if (!m_strAppName.LoadString(m_hInstance, AFX_IDS_APP_TITLE))
            m_strAppName = m_strExeName;
        m_pszAppName = m_strAppName;
    }
    if (!m_pszProfileName) {
        m_strProfileName = m_strExeName + L".INI";
        m_pszProfileName = m_strProfileName;
    }
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

// After the message loop the last message is WM_QUIT, whose wParam is the exit code given to
// PostQuitMessage.
int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinApp::Run()
{
    // Without a main window nothing would end the loop, so the quit message is posted up front.
    if (!m_pMainWnd)
        PostQuitMessage(0);
    return CWinThread::Run();
}

BOOL AfxWinInit(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int showCommand)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return FALSE;
    if (instance) {
        AfxSetInstanceHandle(instance);
        AfxSetResourceHandle(instance);
        app->m_hInstance = instance;
    }
    app->m_lpCmdLine = commandLine;
    app->m_nCmdShow = showCommand;
    // Comes after the instance handle is set, because the module path and the title resource are
    // looked up through it.
    app->SetCurrentHandles();
    // The application object stands for the program's main thread.
    if (!app->m_hThread) {
        // GetCurrentThread gives a pseudo handle that means whichever thread uses it; the
        // duplicate is a real handle that other threads can wait on.
        DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &app->m_hThread, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
    }
    app->m_nThreadID = GetCurrentThreadId();
    return TRUE;
}

int AfxWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand)
{
    if (!AfxWinInit(instance, previous, commandLine, showCommand))
        return -1;
    CWinApp* app = AfxGetApp();
    if (!app->InitApplication())
        return -1;
    // A FALSE from InitInstance skips the loop but still runs ExitInstance, so clean-up placed
    // there also covers a start that was broken off.
    if (!app->InitInstance())
        return app->ExitInstance();
    return app->Run();
}

// ---- profile

void CWinApp::SetRegistryKey(LPCWSTR key)
{
    // From here on the profile methods use the registry, since they test this pointer. Call it
    // after AfxWinInit has settled the application name, which replaces the INI name as the last
    // part of the key path.
    m_strRegistryKey = key ? key : L"";
    m_pszRegistryKey = m_strRegistryKey;
    // The values of this application are kept under its name.
    m_strProfileName = m_pszAppName ? m_pszAppName : L"";
    m_pszProfileName = m_strProfileName;
}

void CWinApp::SetRegistryKey(UINT keyId)
{
    CString key;
    key.LoadString(keyId);
    SetRegistryKey(key);
}

// Opens the application's key under the current user, creating it if needed, so even a read can
// create it. Null before SetRegistryKey or on failure; the caller closes the key.
HKEY CWinApp::GetAppRegistryKey()
{
    if (!m_pszRegistryKey || !m_pszProfileName)
        return nullptr;
    CString path;
    path.Format(L"Software\\%s\\%s", m_pszRegistryKey, m_pszProfileName);
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// The parent key closes on return, which leaves the section's handle valid. The caller owns that
// handle.
HKEY CWinApp::GetSectionKey(LPCWSTR section)
{
    UniqueKey app(GetAppRegistryKey());
    if (!app || !section)
        return nullptr;
    HKEY key = nullptr;
    if (RegCreateKeyExW(app.get(), section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue)
{
    if (!m_pszRegistryKey)
        return GetPrivateProfileIntW(section, entry, defaultValue, m_pszProfileName);
    UniqueKey key(GetSectionKey(section));
    if (!key)
        return static_cast<UINT>(defaultValue);
    DWORD value = 0, type = 0, size = sizeof value;
    // A value of another type or size counts as missing. A negative number survives the round trip
    // as its bits: -1 is stored as 0xFFFFFFFF and becomes -1 again when cast to int.
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
        return static_cast<UINT>(defaultValue);
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value)
{
    if (!m_pszRegistryKey) {
        CString text;
        text.Format(L"%d", value);
        return WritePrivateProfileStringW(section, entry, text, m_pszProfileName);
    }
    UniqueKey key(GetSectionKey(section));
    if (!key)
        return FALSE;
    DWORD v = static_cast<DWORD>(value);
    return RegSetValueExW(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v) ==
           ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue)
{
    CString fallback(defaultValue ? defaultValue : L"");
    if (!m_pszRegistryKey) {
        // Room for 4095 characters and the terminator; a longer INI value is cut there.
        std::vector<wchar_t> buffer(4096);
        DWORD n = GetPrivateProfileStringW(section, entry, fallback, buffer.data(), static_cast<DWORD>(buffer.size()),
                                           m_pszProfileName);
        return CString(buffer.data(), static_cast<int>(n));
    }
    UniqueKey key(GetSectionKey(section));
    if (!key)
        return fallback;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return fallback;
    // Registry strings may be stored without a terminator, hence the spare character and the
    // bounded length count below. "abc" with its terminator is 8 bytes: the buffer gets 5
    // characters and the result is trimmed to 3. If the value grows between the two queries, the
    // second fails and the default is returned.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, reinterpret_cast<LPBYTE>(text.data()), &size) !=
        ERROR_SUCCESS)
        return fallback;
    text.resize(wcsnlen(text.c_str(), size / sizeof(wchar_t)));
    return CString(text);
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value)
{
    if (!m_pszRegistryKey)
        return WritePrivateProfileStringW(section, entry, value, m_pszProfileName);
    // A null entry deletes the whole section and a null value deletes one entry, as the INI call
    // does. The section case comes before GetSectionKey, which would create the section first.
    if (!entry) {
        UniqueKey app(GetAppRegistryKey());
        return app && RegDeleteTreeW(app.get(), section) == ERROR_SUCCESS;
    }
    UniqueKey key(GetSectionKey(section));
    if (!key)
        return FALSE;
    if (!value)
        return RegDeleteValueW(key.get(), entry) == ERROR_SUCCESS;
    DWORD bytes = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
    return RegSetValueExW(key.get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value), bytes) == ERROR_SUCCESS;
}

// Binary values live only in the registry; without a registry key this gives FALSE. On success the
// caller owns the block and frees it with delete[]; on failure the outputs stay null and 0.
BOOL CWinApp::GetProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE* data, UINT* bytes)
{
    if (!data || !bytes)
        return FALSE;
    *data = nullptr;
    *bytes = 0;
    UniqueKey key(m_pszRegistryKey ? GetSectionKey(section) : nullptr);
    if (!key)
        return FALSE;
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_BINARY)
        return FALSE;
    // At least one byte, so an empty value still returns a non-null block with a count of 0.
    auto block = std::make_unique<BYTE[]>(size ? size : 1);
    if (RegQueryValueExW(key.get(), entry, nullptr, &type, block.get(), &size) != ERROR_SUCCESS)
        return FALSE;
    *data = block.release();
    *bytes = size;
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE data, UINT bytes)
{
    UniqueKey key(m_pszRegistryKey ? GetSectionKey(section) : nullptr);
    if (!key)
        return FALSE;
    return RegSetValueExW(key.get(), entry, 0, REG_BINARY, data, bytes) == ERROR_SUCCESS;
}

// ---- command line

void AfxParseCommandLine(CCommandLineInfo& info, int argc, const wchar_t* const* argv)
{
    // Starts at 1 to pass over the program name. One leading dash or slash is removed and reported
    // as the flag: "-j" arrives as "j" with TRUE, a plain "j" with FALSE. With no parameters
    // ParseParam is not called at all.
    for (int i = 1; i < argc; ++i) {
        const wchar_t* param = argv[i] ? argv[i] : L"";
        BOOL flag = FALSE;
        if (param[0] == L'-' || param[0] == L'/') {
            flag = TRUE;
            ++param;
        }
        info.ParseParam(param, flag, i + 1 == argc);
    }
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    // The C runtime has the wide arguments ready when the program starts through a wide entry
    // point; otherwise the raw command line is split here, and the returned array is one block
    // released with LocalFree.
    if (__wargv) {
        AfxParseCommandLine(info, __argc, __wargv);
        return;
    }
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv)
        return;
    AfxParseCommandLine(info, argc, argv);
    LocalFree(argv);
}

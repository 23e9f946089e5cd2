// The application object: its name, the entry's order of calls and exit code, profile values
// in the registry, the command line, and the instance and resource modules.
#include <gtest/gtest.h>
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "classlib/AfxApp.h"
#include "res/resource.h"
#include "tests/classlib/StringPrint.h"
#include "tests/support/TestFolders.h"

namespace {

std::wstring TestProgramName()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name(path);
    name.erase(0, name.find_last_of(L'\\') + 1);
    return name.substr(0, name.find_last_of(L'.'));
}

// Puts the process-wide modules back after a test changed them.
class ModuleGuard {
public:
    // Tests declare the guard before their application object, so the object is destroyed first
    // and the modules are put back after it.
    ModuleGuard() : m_instance(AfxGetInstanceHandle()), m_resources(AfxGetResourceHandle()) {}
    ~ModuleGuard()
    {
        AfxSetInstanceHandle(m_instance);
        AfxSetResourceHandle(m_resources);
    }

private:
    HINSTANCE m_instance;
    HINSTANCE m_resources;
};

TEST(AppName, GivenNameIsKept)
{
    ModuleGuard guard;
    CWinApp app(L"Given Name");
    ASSERT_TRUE(AfxWinInit(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW));
    // No call made the object current: constructing it was enough for AfxGetApp to return it.
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_STREQ(app.m_pszAppName, L"Given Name");
    EXPECT_STREQ(AfxGetAppName(), L"Given Name");
    EXPECT_EQ(app.m_nCmdShow, SW_SHOW);
}

TEST(AppName, ComesFromTheProgramsTitleString)
{
    ModuleGuard guard;
    // Mapped as data, the program's own resources can be read without starting it; the handle then
    // serves as the instance given to AfxWinInit.
    HMODULE program =
        LoadLibraryExW((testsupport::OutFolder() + L"\\Quoril.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    {
        // The inner block ends the application before the library it took its name from is freed.
        CWinApp app;
        ASSERT_TRUE(AfxWinInit(program, nullptr, nullptr, SW_SHOW));
        EXPECT_STREQ(app.m_pszAppName, L"Quoril");
        EXPECT_EQ(AfxGetInstanceHandle(), program);
        EXPECT_EQ(AfxGetResourceHandle(), program);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    FreeLibrary(program);
}

// The test program has no title string of its own, so the name falls back to the file name without
// its extension.
TEST(AppName, WithoutTitleStringIsTheProgramFileName)
{
    ModuleGuard guard;
    CWinApp app;
    ASSERT_TRUE(AfxWinInit(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOW));
    EXPECT_EQ(std::wstring(app.m_pszAppName), TestProgramName());
    EXPECT_EQ(std::wstring(app.m_pszExeName), TestProgramName());
}

TEST(AppModules, ResourceModuleStartsAsTheInstanceAndCanBeChanged)
{
    ModuleGuard guard;
    HMODULE res = LoadLibraryExW((testsupport::OutFolder() + L"\\resEn.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr);
    // With both handles null, the getters fall back to the module of the running program.
    AfxSetInstanceHandle(nullptr);
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandleW(nullptr));
    AfxSetResourceHandle(res);
    EXPECT_EQ(AfxGetResourceHandle(), res);
    // Setting the resource module must not move the instance: the two are kept apart.
    EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandleW(nullptr));
    CString name;
    EXPECT_TRUE(name.LoadString(IDS_PRODUCT_NAME));
    EXPECT_EQ(name, L"Quoril");
    // Reset before FreeLibrary, so that the global handle does not point to an unloaded module.
    AfxSetResourceHandle(nullptr);
    FreeLibrary(res);
}

// ---- the entry

class CRecordingApp : public CWinApp {
public:
    // Writes each overridden step into m_calls and then passes on to the base class, so one string
    // shows the order in which the entry made its calls.
    explicit CRecordingApp(BOOL init) : CWinApp(L"Recorder"), m_bInit(init) {}

    BOOL InitInstance() override
    {
        m_calls += L"init;";
        if (m_bPostMessages) {
            // Posted to the thread's own queue before the loop starts, so Run finds both in this
            // order: first the application message with 11, then the quit with code 5.
            PostThreadMessageW(GetCurrentThreadId(), WM_APP + 1, 11, 0);
            PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 5, 0);
        }
        return m_bInit;
    }
    int Run() override
    {
        m_calls += L"run;";
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        m_calls += L"exit;";
        // The base class is called in every case, and its code is returned unless the test has set
        // one of its own.
        int code = CWinApp::ExitInstance();
        return m_nExitCode >= 0 ? m_nExitCode : code;
    }
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // WM_QUIT never gets here, because GetMessage ends the loop on it; only the application
        // message is recorded.
        if (msg->message == WM_APP + 1)
            m_calls += L"app" + std::to_wstring(msg->wParam) + L";";
        return CWinApp::PreTranslateMessage(msg);
    }

    BOOL m_bInit;
    bool m_bPostMessages = false;
    // Any negative value leaves the base class's code in force.
    int m_nExitCode = -1;
    std::wstring m_calls;
};

// Runs the entry on a thread of its own, so that its messages never reach another test.
int RunEntry()
{
    // A value that no test expects, so it shows when the entry has not returned a code. The join
    // comes before code and the recorded calls are read, so no lock is needed.
    int code = -100;
    std::thread t([&] { code = AfxWinMain(GetModuleHandleW(nullptr), nullptr, nullptr, SW_SHOWNORMAL); });
    t.join();
    return code;
}

// When InitInstance returns FALSE the message loop is skipped, but ExitInstance still runs and its
// 7 becomes the exit code.
TEST(AppEntry, FailedStartGoesStraightToExitInstanceAndItsCode)
{
    CRecordingApp app(FALSE);
    app.m_nExitCode = 7;
    EXPECT_EQ(RunEntry(), 7);
    EXPECT_EQ(app.m_calls, L"init;exit;");
}

// Nothing posts a quit here, so Run has to end by itself when there is no main window; otherwise
// the join in RunEntry would wait for ever.
TEST(AppEntry, StartWithoutMainWindowEndsTheLoopWithCodeZero)
{
    CRecordingApp app(TRUE);
    EXPECT_EQ(RunEntry(), 0);
    EXPECT_EQ(app.m_calls, L"init;run;exit;");
}

// The 5 travels from the wParam of WM_QUIT through the base ExitInstance to the entry's return
// value.
TEST(AppEntry, LoopHandsMessagesOnAndEndsWithTheQuitCode)
{
    CRecordingApp app(TRUE);
    app.m_bPostMessages = true;
    EXPECT_EQ(RunEntry(), 5);
    EXPECT_EQ(app.m_calls, L"init;run;app11;exit;");
}

TEST(AppEntry, WithoutApplicationObjectFails)
{
    ASSERT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(RunEntry(), -1);
}

// ---- profile values

class AppProfile : public testing::Test {
protected:
    void SetUp() override
    {
        // Process id and tick count make the key unique, so test runs side by side do not share
        // values and TearDown deletes only its own key.
        m_key = L"QuorilClasslibTest-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(GetTickCount64());
        m_app.SetRegistryKey(m_key.c_str());
    }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_key).c_str()); }

    // The expected layout, built by hand: Software, the registry key, the profile name, then the
    // section.
    std::wstring SectionPath(const wchar_t* section) const
    {
        return L"Software\\" + m_key + L"\\Profile App\\" + section;
    }

    CWinApp m_app{L"Profile App"};
    std::wstring m_key;
};

TEST_F(AppProfile, RegistryKeyAndProfileName)
{
    EXPECT_EQ(std::wstring(m_app.m_pszRegistryKey), m_key);
    EXPECT_STREQ(m_app.m_pszProfileName, L"Profile App");
}

TEST_F(AppProfile, IntegersGoUnderKeyApplicationAndSection)
{
    ASSERT_TRUE(m_app.WriteProfileInt(L"2.0", L"Width", 123));
    DWORD value = 0, type = 0, size = sizeof value;
    // Reads through the Windows API instead of the class, so that place and type are checked too;
    // a round trip alone would not notice a wrong path.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, SectionPath(L"2.0").c_str(), L"Width", RRF_RT_ANY, &type, &value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 123u);
    EXPECT_EQ(m_app.GetProfileInt(L"2.0", L"Width", -1), 123u);
}

TEST_F(AppProfile, MissingIntegersGiveTheDefault)
{
    // The function returns an unsigned value, so a default of -1 comes back as 4294967295 and
    // needs the cast.
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(L"2.0", L"Absent", -1)), -1);
    EXPECT_EQ(m_app.GetProfileInt(L"No Section", L"Absent", 42), 42u);
    // A value of another type is not an integer.
    ASSERT_TRUE(m_app.WriteProfileString(L"2.0", L"Text", L"12"));
    EXPECT_EQ(m_app.GetProfileInt(L"2.0", L"Text", 9), 9u);
}

TEST_F(AppProfile, NegativeAndLargeIntegersRoundTrip)
{
    for (int v : {-1, 0, INT_MIN, INT_MAX, 65536}) {
        ASSERT_TRUE(m_app.WriteProfileInt(L"s", L"v", v));
        // The default of 17 is not among the tested values, so a value that was not stored cannot
        // pass.
        EXPECT_EQ(static_cast<int>(m_app.GetProfileInt(L"s", L"v", 17)), v);
    }
}

TEST_F(AppProfile, StringsRoundTripAndDelete)
{
    EXPECT_EQ(m_app.GetProfileString(L"s", L"name", L"fallback"), L"fallback");
    EXPECT_TRUE(m_app.GetProfileString(L"s", L"name").IsEmpty());
    ASSERT_TRUE(m_app.WriteProfileString(L"s", L"name", L"Caf\u00e9 job"));
    EXPECT_EQ(m_app.GetProfileString(L"s", L"name", L"fallback"), L"Caf\u00e9 job");
    // An empty string is stored as a value and hides the fallback, while a null pointer deletes
    // the value, so the fallback comes back.
    ASSERT_TRUE(m_app.WriteProfileString(L"s", L"name", L""));
    EXPECT_EQ(m_app.GetProfileString(L"s", L"name", L"fallback"), L"");
    ASSERT_TRUE(m_app.WriteProfileString(L"s", L"name", nullptr));
    EXPECT_EQ(m_app.GetProfileString(L"s", L"name", L"fallback"), L"fallback");
}

TEST_F(AppProfile, BinaryValuesRoundTrip)
{
    BYTE data[] = {1, 0, 255, 7};
    ASSERT_TRUE(m_app.WriteProfileBinary(L"s", L"blob", data, sizeof data));
    LPBYTE read = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(m_app.GetProfileBinary(L"s", L"blob", &read, &bytes));
    ASSERT_EQ(bytes, sizeof data);
    EXPECT_EQ(memcmp(read, data, bytes), 0);
    // The class allocates the buffer with new[] and the caller frees it.
    delete[] read;
    EXPECT_FALSE(m_app.GetProfileBinary(L"s", L"missing", &read, &bytes));
    // A failed read sets the pointer to null, so it no longer holds the address freed above.
    EXPECT_EQ(read, nullptr);
}

TEST(AppProfileKey, KeyFromAStringOfTheResourceModule)
{
    ModuleGuard guard;
    HMODULE res = LoadLibraryExW((testsupport::OutFolder() + L"\\resEn.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr);
    AfxSetResourceHandle(res);
    CWinApp app(L"Key App");
    // The cast picks the overload that takes a string id. The text comes from the resource module,
    // which therefore has to be set first.
    app.SetRegistryKey(static_cast<UINT>(IDS_PRODUCT_NAME));
    EXPECT_STREQ(app.m_pszRegistryKey, L"Quoril");
    AfxSetResourceHandle(nullptr);
    FreeLibrary(res);
}

// ---- the command line

class CRecordingCommandLine : public CCommandLineInfo {
public:
    void ParseParam(const wchar_t* param, BOOL flag, BOOL last) override
    {
        // Records the raw arguments before the base class interprets them. A flag arrives without
        // its dash or slash, so -j "My Job" gives F:j|P:My Job!| with the mark on the last one.
        m_calls += std::wstring(flag ? L"F:" : L"P:") + param + (last ? L"!" : L"") + L"|";
        CCommandLineInfo::ParseParam(param, flag, last);
    }
    std::wstring m_calls;
};

struct CommandLineCase {
    const wchar_t* arguments;  // as written after the program's name
    const wchar_t* calls;      // F: flag, P: plain, ! last
    int shellCommand;
    const wchar_t* fileName;
};

// The base class knows no -j, so the flag is ignored and the first plain argument becomes the file
// to open; "j Backup" therefore opens j. Only one dash is removed, as --twice shows. Quotes are
// gone before the test for a flag, so "-Dash Name" counts as a flag even when quoted. Print flags
// set the command, and a following file name does not turn it back into FileOpen.
const CommandLineCase kCommandLines[] = {
    {L"", L"", CCommandLineInfo::FileNew, L""},
    {L"-j \"My Job\"", L"F:j|P:My Job!|", CCommandLineInfo::FileOpen, L"My Job"},
    {L"/J Backup -d", L"F:J|P:Backup|F:d!|", CCommandLineInfo::FileOpen, L"Backup"},
    {L"-d -j Backup", L"F:d|F:j|P:Backup!|", CCommandLineInfo::FileOpen, L"Backup"},
    {L"j Backup", L"P:j|P:Backup!|", CCommandLineInfo::FileOpen, L"j"},
    {L"-j", L"F:j!|", CCommandLineInfo::FileNew, L""},
    {L"--twice", L"F:-twice!|", CCommandLineInfo::FileNew, L""},
    {L"-j \"-Dash Name\"", L"F:j|F:Dash Name!|", CCommandLineInfo::FileNew, L""},
    {L"/", L"F:!|", CCommandLineInfo::FileNew, L""},
    {L"import", L"P:import!|", CCommandLineInfo::FileOpen, L"import"},
    {L"/p file.txt", L"F:p|P:file.txt!|", CCommandLineInfo::FilePrint, L"file.txt"},
    {L"-pt f.txt printer drv port", L"F:pt|P:f.txt|P:printer|P:drv|P:port!|", CCommandLineInfo::FilePrintTo, L"f.txt"},
    {L"-Unregserver", L"F:Unregserver!|", CCommandLineInfo::AppUnregister, L""},
    {L"first second", L"P:first|P:second!|", CCommandLineInfo::FileOpen, L"first"},
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, EachArgumentReachesParseParamAndGivesTheShellCommand)
{
    const CommandLineCase& c = GetParam();
    int argc = 0;
    // Windows splits the text as it does for a real program, quotes included. The first item is
    // the program's name, which the parser has to skip.
    LPWSTR* argv = CommandLineToArgvW((std::wstring(L"Quoril.exe ") + c.arguments).c_str(), &argc);
    ASSERT_NE(argv, nullptr);
    CRecordingCommandLine info;
    AfxParseCommandLine(info, argc, argv);
    // The array is freed before the checks, so info must hold its own copies of the texts.
    LocalFree(argv);
    EXPECT_EQ(info.m_calls, c.calls);
    EXPECT_EQ(info.m_nShellCommand, c.shellCommand);
    EXPECT_EQ(info.m_strFileName, c.fileName);
}

INSTANTIATE_TEST_SUITE_P(Table, CommandLine, testing::ValuesIn(kCommandLines));

TEST(CommandLineInfo, PrinterPartsAndEmbedding)
{
    CCommandLineInfo info;
    // After -pt the plain arguments are taken by position: file, printer, driver, port.
    const wchar_t* argv[] = {L"Quoril.exe", L"-pt", L"f.txt", L"printer", L"drv", L"port"};
    AfxParseCommandLine(info, 6, argv);
    EXPECT_EQ(info.m_strPrinterName, L"printer");
    EXPECT_EQ(info.m_strDriverName, L"drv");
    EXPECT_EQ(info.m_strPortName, L"port");
    EXPECT_TRUE(info.m_bShowSplash);

    CCommandLineInfo embedded;
    const wchar_t* argv2[] = {L"Quoril.exe", L"-Embedding"};
    AfxParseCommandLine(embedded, 2, argv2);
    // Embedding also switches the splash screen off, which is on by default.
    EXPECT_TRUE(embedded.m_bRunEmbedded);
    EXPECT_FALSE(embedded.m_bShowSplash);
}

TEST(CommandLineInfo, ApplicationReadsTheProgramsOwnArguments)
{
    CWinApp app(L"Args");
    CRecordingCommandLine info;
    app.ParseCommandLine(info);
    std::wstring expected;
    // Builds the expected record from the real arguments of the test program, whatever they are.
    // Index 0 is the program itself; with no arguments both sides are empty.
    for (int i = 1; i < __argc; ++i) {
        std::wstring a = __wargv[i];
        // The check for an empty argument comes first, so that one counts as plain.
        bool flag = !a.empty() && (a[0] == L'-' || a[0] == L'/');
        expected += std::wstring(flag ? L"F:" : L"P:") + (flag ? a.substr(1) : a) + (i + 1 == __argc ? L"!" : L"") + L"|";
    }
    EXPECT_EQ(info.m_calls, expected);
}

}  // namespace

namespace {

TEST(AppObject, EarlierApplicationReturnsWhenALaterOneEnds)
{
    // Makes sure that no application object of an earlier test is still registered.
    ASSERT_EQ(AfxGetApp(), nullptr);
    CWinApp first(L"First");
    {
        auto second = std::make_unique<CWinApp>(L"Second");
        EXPECT_EQ(AfxGetApp(), second.get());
        EXPECT_STREQ(AfxGetAppName(), L"Second");
    }
    // The end of the inner object brings back the one that was current before it.
    EXPECT_EQ(AfxGetApp(), &first);
    // Ending out of order keeps the one still alive.
    auto a = std::make_unique<CWinApp>(L"A");
    auto b = std::make_unique<CWinApp>(L"B");
    // The older of the two ends first, and b must stay current. When b ends as well, the current
    // object has to be first and not the destroyed a, so a must have left the chain when it was
    // destroyed.
    a.reset();
    EXPECT_EQ(AfxGetApp(), b.get());
    b.reset();
    EXPECT_EQ(AfxGetApp(), &first);
}

}  // namespace

// The power actions and the shutdown privilege, through the seams: which calls of the system
// are made with which flags, and the box of a failed privilege adjustment. Nothing is ever
// shut down, suspended or logged off.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/PowerControl.h"
#include "app/VastrelApp.h"
#include "classlib/AfxSeams.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Cases print as their names in failure messages.
template <typename Case>
    requires requires(const Case& c) { c.name; }
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

struct SystemCall {
    std::string function;  // "ExitWindowsEx" or "SetSystemPowerState"
    UINT first;            // flags, or the suspend argument
    DWORD second;          // reason, or the force argument
    bool operator==(const SystemCall&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SystemCall& c)
{
    return out << c.function << "(0x" << std::hex << c.first << ", " << c.second << std::dec << ")";
}

// The calls made and the privilege steps taken, in order, while a PowerSeams lives.
std::vector<SystemCall> g_calls;
std::vector<std::string> g_tokenSteps;
std::vector<DWORD> g_attributes;  // the attributes of each adjustment
BOOL g_powerResult = TRUE;
// Which token step fails, and how.
enum class Failing { Nothing, Open, Lookup, AdjustReturnsFalse, AdjustNotAllAssigned };
Failing g_failing = Failing::Nothing;
std::vector<HANDLE> g_openedTokens;

// What a test looks at the moment an action is called, when it wants to.
std::function<void()> g_atAction;

BOOL WINAPI FakeExitWindowsEx(UINT flags, DWORD reason)
{
    if (g_atAction)
        g_atAction();
    g_calls.push_back({"ExitWindowsEx", flags, reason});
    return g_powerResult;
}

BOOL WINAPI FakeSetSystemPowerState(BOOL suspend, BOOL force)
{
    if (g_atAction)
        g_atAction();
    g_calls.push_back({"SetSystemPowerState", static_cast<UINT>(suspend), static_cast<DWORD>(force)});
    return g_powerResult;
}

BOOL WINAPI FakeOpenProcessToken(HANDLE, DWORD access, PHANDLE token)
{
    g_tokenSteps.push_back("open " + std::to_string(access));
    if (g_failing == Failing::Open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A real handle, so that the test can tell whether it was closed.
    *token = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_openedTokens.push_back(*token);
    return TRUE;
}

BOOL WINAPI FakeLookupPrivilegeValueW(LPCWSTR system, LPCWSTR name, PLUID luid)
{
    g_tokenSteps.push_back(std::string("lookup ") + (system ? "remote " : "") + testing::PrintToString(std::wstring(name)));
    if (g_failing == Failing::Lookup) {
        SetLastError(ERROR_NO_SUCH_PRIVILEGE);
        return FALSE;
    }
    luid->LowPart = 19;
    luid->HighPart = 0;
    return TRUE;
}

BOOL WINAPI FakeAdjustTokenPrivileges(HANDLE, BOOL disableAll, PTOKEN_PRIVILEGES state, DWORD, PTOKEN_PRIVILEGES previous,
                                      PDWORD)
{
    g_tokenSteps.push_back("adjust");
    EXPECT_FALSE(disableAll);
    EXPECT_EQ(previous, nullptr) << "no previous state is asked for";
    EXPECT_EQ(state->PrivilegeCount, 1u);
    EXPECT_EQ(state->Privileges[0].Luid.LowPart, 19u);
    g_attributes.push_back(state->Privileges[0].Attributes);
    switch (g_failing) {
    case Failing::AdjustReturnsFalse:
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    case Failing::AdjustNotAllAssigned:
        // The system's way of saying the privilege is not held: success, with a last error.
        SetLastError(ERROR_NOT_ALL_ASSIGNED);
        return TRUE;
    default:
        SetLastError(0);
        return TRUE;
    }
}

class PowerSeams : public testing::Test {
protected:
    PowerSeams()
    {
        g_calls.clear();
        g_tokenSteps.clear();
        g_attributes.clear();
        g_openedTokens.clear();
        g_powerResult = TRUE;
        g_failing = Failing::Nothing;
        m_previousCalls = AfxGetSystemCalls();
        AfxGetSystemCalls().pfnExitWindowsEx = FakeExitWindowsEx;
        AfxGetSystemCalls().pfnSetSystemPowerState = FakeSetSystemPowerState;
        m_previousTokenCalls = CPowerControl::GetTokenCalls();
        CPowerControl::GetTokenCalls() = {FakeOpenProcessToken, FakeLookupPrivilegeValueW, FakeAdjustTokenPrivileges};
    }
    ~PowerSeams() override
    {
        AfxGetSystemCalls() = m_previousCalls;
        CPowerControl::GetTokenCalls() = m_previousTokenCalls;
    }

    static bool AllTokensClosed()
    {
        for (HANDLE h : g_openedTokens) {
            DWORD flags = 0;
            if (GetHandleInformation(h, &flags))
                return false;
        }
        return true;
    }

    apptest::BoxRecorder m_boxes;

private:
    AfxSystemCalls m_previousCalls;
    CPowerControl::TokenCalls m_previousTokenCalls;
};

// ---- the exit action

struct ExitActionCase {
    const char* name;
    int action;
    std::vector<SystemCall> calls;
};

class ExitAction : public PowerSeams, public testing::WithParamInterface<ExitActionCase> {};

TEST_P(ExitAction, IsCarriedOutForcedWithThePrivilegeHeld)
{
    const ExitActionCase& c = GetParam();
    CPowerControl::CarryOutExitAction(c.action);
    EXPECT_EQ(g_calls, c.calls);
    if (c.calls.empty()) {
        EXPECT_TRUE(g_tokenSteps.empty()) << "no privilege is touched";
    } else {
        const std::vector<std::string> steps{"open 32", "lookup L\"SeShutdownPrivilege\"", "adjust",
                                             "open 32", "lookup L\"SeShutdownPrivilege\"", "adjust"};
        EXPECT_EQ(g_tokenSteps, steps);
        EXPECT_EQ(g_attributes, (std::vector<DWORD>{SE_PRIVILEGE_ENABLED, 0})) << "enabled for the action, then disabled";
        EXPECT_TRUE(AllTokensClosed());
    }
    EXPECT_TRUE(m_boxes.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ExitAction,
    testing::Values(ExitActionCase{"None", 0, {}},
                    ExitActionCase{"ShutDown", 1, {{"ExitWindowsEx", EWX_SHUTDOWN | EWX_FORCEIFHUNG, 0}}},
                    ExitActionCase{"StandBy", 2, {{"SetSystemPowerState", TRUE, TRUE}}},
                    ExitActionCase{"Hibernate", 3, {{"SetSystemPowerState", FALSE, TRUE}}},
                    ExitActionCase{"LogOff", 4, {{"ExitWindowsEx", EWX_LOGOFF | EWX_FORCEIFHUNG, 0}}},
                    ExitActionCase{"UnknownValue", 5, {}}, ExitActionCase{"Negative", -1, {}}),
    [](const testing::TestParamInfo<ExitActionCase>& info) { return info.param.name; });

TEST_F(PowerSeams, ProgramEndCarriesOutTheCommandLinesActionAfterFreeingTheResourceLibrary)
{
    CVastrelApp app;
    app.m_cmdInfo.m_nExitAction = 4;
    app.m_hResDll = LoadLibraryExW(L"resEn.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(app.m_hResDll, nullptr);
    app.m_hInstanceMutex = CreateMutexW(nullptr, FALSE, nullptr);
    HANDLE mutex = app.m_hInstanceMutex;
    bool bLibraryAtAction = true, bMutexAtAction = true;
    g_atAction = [&] {
        bLibraryAtAction = app.m_hResDll != nullptr;
        DWORD flags = 0;
        bMutexAtAction = GetHandleInformation(mutex, &flags) != FALSE;
    };
    app.ExitInstance();
    g_atAction = nullptr;
    EXPECT_EQ(g_calls, (std::vector<SystemCall>{{"ExitWindowsEx", 0x10, 0}}));
    EXPECT_FALSE(bLibraryAtAction) << "the resource library was still loaded when the action was called";
    EXPECT_FALSE(bMutexAtAction) << "the instance mutex was still open when the action was called";
    EXPECT_EQ(app.m_hResDll, nullptr);
    EXPECT_EQ(app.m_hInstanceMutex, nullptr);
}

TEST_F(PowerSeams, ProgramEndWithoutAnActionMakesNoCall)
{
    CVastrelApp app;
    app.ExitInstance();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(g_tokenSteps.empty());
}

// ---- the four actions

struct ActionCase {
    const char* name;
    bool (CPowerControl::*action)(bool);
    bool force;
    SystemCall call;
};

class PowerAction : public PowerSeams, public testing::WithParamInterface<ActionCase> {};

TEST_P(PowerAction, MakesItsCallWithItsFlags)
{
    const ActionCase& c = GetParam();
    {
        CPowerControl power;
        g_tokenSteps.clear();
        EXPECT_TRUE((power.*c.action)(c.force));
    }
    EXPECT_EQ(g_calls, std::vector<SystemCall>{c.call});
}

INSTANTIATE_TEST_SUITE_P(
    Calls, PowerAction,
    testing::Values(ActionCase{"ShutDownForced", &CPowerControl::ShutDown, true, {"ExitWindowsEx", 0x11, 0}},
                    ActionCase{"ShutDown", &CPowerControl::ShutDown, false, {"ExitWindowsEx", 0x1, 0}},
                    ActionCase{"LogOffForced", &CPowerControl::LogOff, true, {"ExitWindowsEx", 0x10, 0}},
                    ActionCase{"LogOff", &CPowerControl::LogOff, false, {"ExitWindowsEx", 0x0, 0}},
                    ActionCase{"StandbyForced", &CPowerControl::Standby, true, {"SetSystemPowerState", TRUE, TRUE}},
                    ActionCase{"Standby", &CPowerControl::Standby, false, {"SetSystemPowerState", TRUE, FALSE}},
                    ActionCase{"HibernateForced", &CPowerControl::Hibernate, true, {"SetSystemPowerState", FALSE, TRUE}},
                    ActionCase{"Hibernate", &CPowerControl::Hibernate, false, {"SetSystemPowerState", FALSE, FALSE}}),
    [](const testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

struct ResultCase {
    const char* name;
    bool (CPowerControl::*action)(bool);
    BOOL systemResult;
    bool accepted;
};

class PowerActionResult : public PowerSeams, public testing::WithParamInterface<ResultCase> {};

TEST_P(PowerActionResult, IsAcceptedOnlyWhenTheSystemSaysSo)
{
    const ResultCase& c = GetParam();
    g_powerResult = c.systemResult;
    CPowerControl power;
    EXPECT_EQ((power.*c.action)(true), c.accepted);
}

// The session calls answer exactly 1 for an accepted request; the power call any non-zero value.
INSTANTIATE_TEST_SUITE_P(Results, PowerActionResult,
                         testing::Values(ResultCase{"ShutDownOne", &CPowerControl::ShutDown, 1, true},
                                         ResultCase{"ShutDownTwo", &CPowerControl::ShutDown, 2, false},
                                         ResultCase{"ShutDownZero", &CPowerControl::ShutDown, 0, false},
                                         ResultCase{"LogOffTwo", &CPowerControl::LogOff, 2, false},
                                         ResultCase{"StandbyTwo", &CPowerControl::Standby, 2, true},
                                         ResultCase{"HibernateZero", &CPowerControl::Hibernate, 0, false}),
                         [](const testing::TestParamInfo<ResultCase>& info) { return info.param.name; });

// ---- a privilege that cannot be adjusted

struct PrivilegeFailureCase {
    const char* name;
    Failing failing;
    const wchar_t* text;
    size_t steps;  // the steps taken by one attempt
};

class PrivilegeFailure : public PowerSeams, public testing::WithParamInterface<PrivilegeFailureCase> {};

TEST_P(PrivilegeFailure, ShowsTheCodeAndTheActionIsAttemptedAllTheSame)
{
    const PrivilegeFailureCase& c = GetParam();
    g_failing = c.failing;
    CPowerControl::CarryOutExitAction(1);
    EXPECT_EQ(g_calls, (std::vector<SystemCall>{{"ExitWindowsEx", 0x11, 0}}));
    EXPECT_EQ(g_tokenSteps.size(), 2 * c.steps) << "the first failing step ends each attempt";
    // Once when the privilege is enabled, once more when it is given back.
    std::vector<apptest::ShownBox> boxes = m_boxes.Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const apptest::ShownBox& box : boxes) {
        EXPECT_EQ(std::wstring(box.text.GetString()), c.text);
        EXPECT_EQ(std::wstring(box.caption.GetString()), L"Error");
        EXPECT_EQ(box.type, static_cast<UINT>(MB_ICONERROR));
        EXPECT_EQ(box.owner, nullptr);
    }
    EXPECT_TRUE(AllTokensClosed()) << "the token is closed also after a failure";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PrivilegeFailure,
    testing::Values(
        PrivilegeFailureCase{"TokenCannotBeOpened", Failing::Open, L"The operation failed with error 0x00000005.", 1},
        PrivilegeFailureCase{"PrivilegeUnknown", Failing::Lookup, L"The operation failed with error 0x00000521.", 2},
        PrivilegeFailureCase{"AdjustmentRefused", Failing::AdjustReturnsFalse,
                             L"The operation failed with error 0x00000006.", 3},
        PrivilegeFailureCase{"PrivilegeNotHeld", Failing::AdjustNotAllAssigned,
                             L"The operation failed with error 0x00000514.", 3}),
    [](const testing::TestParamInfo<PrivilegeFailureCase>& info) { return info.param.name; });

TEST_F(PowerSeams, EnablingReportsWhetherThePrivilegeIsHeld)
{
    EXPECT_TRUE(CPowerControl::EnableShutdownPrivilege(true));
    g_failing = Failing::AdjustNotAllAssigned;
    EXPECT_FALSE(CPowerControl::EnableShutdownPrivilege(true));
}

}  // namespace

// The command line as the class library hands it over: the job to run unattended, the power
// action at exit and the import offer, with and without dashes or slashes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/VastrelCommandLineInfo.h"
#include "classlib/AfxApp.h"

namespace {

// Cases print as their names in failure messages.
template <typename Case>
    requires requires(const Case& c) { c.name; }
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

struct CommandLineCase {
    const char* name;
    std::vector<const wchar_t*> args;  // after the program
    const wchar_t* jobName;
    int exitAction;
    bool import;
};

class CommandLine : public testing::TestWithParam<CommandLineCase> {
protected:
    static CVastrelCommandLineInfo Parse(const std::vector<const wchar_t*>& args)
    {
        std::vector<const wchar_t*> argv{L"Quoril.exe"};
        argv.insert(argv.end(), args.begin(), args.end());
        CVastrelCommandLineInfo info;
        AfxParseCommandLine(info, static_cast<int>(argv.size()), argv.data());
        return info;
    }
};

TEST_P(CommandLine, GivesTheJobThePowerActionAndTheImportOffer)
{
    const CommandLineCase& c = GetParam();
    CVastrelCommandLineInfo info = Parse(c.args);
    EXPECT_EQ(std::wstring(info.m_strJobName.GetString()), c.jobName);
    EXPECT_EQ(info.m_nExitAction, c.exitAction);
    EXPECT_EQ(info.m_bImport, c.import);
}

const CommandLineCase kCommandLines[] = {
    {"Nothing", {}, L"", 0, false},
    {"DashJ", {L"-j", L"Backup"}, L"Backup", 0, false},
    {"UpperCaseSlashJ", {L"/J", L"Backup"}, L"Backup", 0, false},
    {"SlashJ", {L"/j", L"Backup"}, L"Backup", 0, false},
    {"JWithoutDash", {L"j", L"Backup"}, L"Backup", 0, false},
    {"NameWithBlanks", {L"-j", L"My Job"}, L"My Job", 0, false},
    {"PowerSwitchBefore", {L"-d", L"-j", L"Backup"}, L"Backup", 1, false},
    {"PowerSwitchAfter", {L"-j", L"Backup", L"-d"}, L"Backup", 1, false},
    {"LaterPowerSwitchWins", {L"-d", L"-l"}, L"", 4, false},
    {"StandBy", {L"-s", L"-j", L"Backup"}, L"Backup", 2, false},
    {"HibernateUpperCase", {L"/H", L"-j", L"Backup"}, L"Backup", 3, false},
    {"LogOffWithoutDash", {L"l", L"j", L"Backup"}, L"Backup", 4, false},
    {"JAsLastArgumentNamesNoJob", {L"-d", L"-j"}, L"", 1, false},
    {"LaterJobReplacesEarlier", {L"-j", L"First", L"-j", L"Second"}, L"Second", 0, false},
    // The name comes right after "j", whatever it looks like.
    {"NameThatIsASwitchWord", {L"-j", L"d"}, L"d", 0, false},
    {"NameLosesItsLeadingDash", {L"-j", L"-Daily"}, L"Daily", 0, false},
    {"Import", {L"-import"}, L"", 0, true},
    {"ImportUpperCaseWithoutDash", {L"IMPORT"}, L"", 0, true},
    {"UnknownSwitchesChangeNothing", {L"-x", L"-dd", L"-jj", L"Backup"}, L"", 0, false},
};

INSTANTIATE_TEST_SUITE_P(Switches, CommandLine, testing::ValuesIn(kCommandLines),
                         [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST_F(CommandLine, JAtTheEndOfOneCommandLineNamesNoJobInTheNext)
{
    Parse({L"-j"});
    CVastrelCommandLineInfo next = Parse({L"Backup"});
    EXPECT_TRUE(next.m_strJobName.IsEmpty());
}

TEST_F(CommandLine, BareParameterStaysTheClassLibrarysFileToOpen)
{
    CVastrelCommandLineInfo info = Parse({L"import"});
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_EQ(std::wstring(info.m_strFileName.GetString()), L"import");
}

struct SwitchLetterCase {
    int action;
    const wchar_t* letter;
};

class PowerActionSwitch : public testing::TestWithParam<SwitchLetterCase> {};

TEST_P(PowerActionSwitch, IsTheLetterThatTheCommandLineReadsBack)
{
    const SwitchLetterCase& c = GetParam();
    EXPECT_EQ(std::wstring(GetPowerActionSwitch(c.action).GetString()), c.letter);
    if (*c.letter) {
        CString dashed = L"-" + GetPowerActionSwitch(c.action);
        std::vector<const wchar_t*> argv{L"Quoril.exe", dashed.GetString()};
        CVastrelCommandLineInfo info;
        AfxParseCommandLine(info, 2, argv.data());
        EXPECT_EQ(info.m_nExitAction, c.action);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, PowerActionSwitch,
                         testing::Values(SwitchLetterCase{0, L""}, SwitchLetterCase{1, L"d"}, SwitchLetterCase{2, L"s"},
                                         SwitchLetterCase{3, L"h"}, SwitchLetterCase{4, L"l"},
                                         SwitchLetterCase{5, L""}, SwitchLetterCase{-1, L""}));

}  // namespace

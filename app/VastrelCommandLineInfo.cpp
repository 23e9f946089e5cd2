#include "app/VastrelCommandLineInfo.h"

bool g_bExpectJobName = false;

namespace {

struct PowerSwitch {
    const wchar_t* word;
    int exitAction;
};

// The power switches, in the order they are tested ("j" is tested before them, "import" after).
const PowerSwitch kPowerSwitches[] = {{L"d", paShutDown}, {L"s", paStandBy}, {L"h", paHibernate}, {L"l", paLogOff}};

}  // namespace

void CVastrelCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL last)
{
    // The class library's own handling stays in force: a bare parameter becomes the file to open.
    CCommandLineInfo::ParseParam(param, flag, last);
    ParseSwitch(CString(param));
    // A "j" at the very end names no job, and must not name one in a later command line.
    if (last)
        g_bExpectJobName = false;
}

void CVastrelCommandLineInfo::ParseSwitch(const CString& word)
{
    if (g_bExpectJobName) {
        m_strJobName = word;
        g_bExpectJobName = false;
        return;
    }
    // With or without its dash or slash: the letter alone is the switch.
    if (word.CompareNoCase(L"j") == 0) {
        g_bExpectJobName = true;
        return;
    }
    for (const PowerSwitch& s : kPowerSwitches)
        if (word.CompareNoCase(s.word) == 0) {
            m_nExitAction = s.exitAction;
            return;
        }
    if (word.CompareNoCase(L"import") == 0)
        m_bImport = true;
}

CString GetPowerActionSwitch(int action)
{
    for (const PowerSwitch& s : kPowerSwitches)
        if (s.exitAction == action)
            return CString(s.word);
    return CString();
}

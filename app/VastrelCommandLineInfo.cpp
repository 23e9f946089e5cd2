#include "app/VastrelCommandLineInfo.h"

#include "common/PowerSwitches.h"

bool g_bExpectJobName = false;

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
    if (int action = FindPowerActionSwitch(word); action != paNone) {
        m_nExitAction = action;
        return;
    }
    if (word.CompareNoCase(L"import") == 0)
        m_bImport = true;
}

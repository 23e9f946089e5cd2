/*
 * Translates power actions to command-line letters and back through one shared table, so a letter
 * written by one function is read back by the other as the same action.
 */
#include "common/PowerSwitches.h"

#include "common/ValueSets.h"

namespace {

struct PowerSwitch {
    const wchar_t* word;
    int action;
};

// In the order the command line tests them.
const PowerSwitch kPowerSwitches[] = {{L"d", paShutDown}, {L"s", paStandBy}, {L"h", paHibernate}, {L"l", paLogOff}};

}  // namespace

CString GetPowerActionSwitch(int action)
{
    for (const PowerSwitch& s : kPowerSwitches)
        if (s.action == action)
            return CString(s.word);
    // paNone has no table entry and ends here, as does a number outside 1 to 4.
    return CString();
}

int FindPowerActionSwitch(const CString& word)
{
    for (const PowerSwitch& s : kPowerSwitches)
        if (word.CompareNoCase(s.word) == 0)
            return s.action;
    return paNone;
}

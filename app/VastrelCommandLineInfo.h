#pragma once
// The program's command line: a job to run unattended ("j" and the name), the power action
// to carry out at exit ("d", "s", "h", "l") and the offer to import old jobs ("import").
#include "classlib/AfxCommandLineInfo.h"
#include "classlib/AfxString.h"
#include "common/PowerSwitches.h"
#include "common/ValueSets.h"

class CVastrelCommandLineInfo : public CCommandLineInfo {
public:
    void ParseParam(const wchar_t* param, BOOL flag, BOOL last) override;

    CString m_strJobName;        // empty for an interactive start
    int m_nExitAction = paNone;  // a POWER_ACTION, carried out when the program ends
    bool m_bImport = false;

private:
    void ParseSwitch(const CString& word);
};

// Set after "j": the next parameter is the job name.
extern bool g_bExpectJobName;

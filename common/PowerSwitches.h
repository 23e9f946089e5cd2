#pragma once
// The command-line letters of the power actions: the unattended run reads them, and the
// scheduled tasks of a job are written with them.
#include "classlib/AfxString.h"

// The switch letter of a power action on a command line: 1 "d", 2 "s", 3 "h", 4 "l", else "".
CString GetPowerActionSwitch(int action);

// The power action a command-line word names, compared without regard to case; 0 for none.
int FindPowerActionSwitch(const CString& word);

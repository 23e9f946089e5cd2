#pragma once
// Names of the program's scheduled tasks, and unique names against a list.
#include <windows.h>

#include <vector>

#include "classlib/AfxString.h"

// The stem every scheduled task of the program starts with: the task prefix, the major
// version and " - ".
CString GetTaskNamePrefix();
// The stem of the task names of one job: the prefix followed by the job's name.
CString GetTaskBaseName(const CString& jobName);

// A name not in 'names' (compared case-insensitively): 'base' formatted with firstPattern
// ("%s"), or else base and 2, 3, ... formatted with nextPattern ("%s (%d)").
CString MakeUniqueName(const std::vector<CString>& names, const CString& base, LPCWSTR firstPattern,
                       LPCWSTR nextPattern);

/*
 * Builds scheduled-task names from the task prefix, the major version and the job name, and finds
 * a name that a given list does not hold.
 */
#include "common/TaskNames.h"

#include <algorithm>

#include "common/ProgramFile.h"
#include "common/ResStrings.h"

CString GetTaskNamePrefix() { return LoadProductString(true) + FormatFileVersion(L"%d") + L" - "; }

CString GetTaskBaseName(const CString& jobName) { return GetTaskNamePrefix() + jobName; }

CString MakeUniqueName(const std::vector<CString>& names, const CString& base, LPCWSTR firstPattern,
                       LPCWSTR nextPattern)
{
    CString candidate;
    candidate.Format(firstPattern, base);
    if (names.empty())
        return candidate;
    // A working copy, because each name that matches is struck off and need not be compared again.
    std::vector<CString> left = names;
    for (int n = 2; !left.empty(); ++n) {
        auto taken = std::find_if(left.begin(), left.end(),
                                  [&](const CString& name) { return name.CompareNoCase(candidate) == 0; });
        if (taken == left.end())
            return candidate;
        left.erase(taken);
        candidate.Format(nextPattern, base, n);
    }
    // Reached once each listed name has matched a candidate: "A" and "A (2)" are both struck off,
    // so size 2 + 1 gives "A (3)".
    candidate.Format(nextPattern, base, static_cast<int>(names.size()) + 1);
    return candidate;
}

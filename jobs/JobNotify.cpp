#include "jobs/JobNotify.h"

namespace {

// Names longer than the record holds are cut; the record always stays zero-terminated.
void CopyName(wchar_t (&target)[260], LPCWSTR source)
{
    size_t n = 0;
    if (source)
        for (; n < 259 && source[n]; ++n)
            target[n] = source[n];
    for (size_t i = n; i < 260; ++i)
        target[i] = 0;
}

}  // namespace

JOB_NOTIFY::JOB_NOTIFY(wchar_t code, LPCWSTR name, LPCWSTR name2) : nCode(code)
{
    CopyName(szName, name);
    CopyName(szName2, name2);
}

// Writes the job file of a benchmark job through the job record's own save, into the data
// folder that Quoril.exe reads for "-j <name>".
//   MakeJob <name> <left folder> <right folder> <method> [<log level>]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "bench/BenchApp.h"
#include "common/PathHelpers.h"
#include "jobs/Settings.h"

namespace {
CBenchApp theApp;
}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 5 && argc != 6) {
        fwprintf(stderr, L"usage: MakeJob <name> <left folder> <right folder> <method> [<log level>]\n");
        return 2;
    }
    CSettings job;
    job.m_strName = argv[1];
    job.m_strLeftFolder = argv[2];
    job.m_strRightFolder = argv[3];
    job.m_nMethod = _wtoi(argv[4]);
    job.m_nLogLevel = argc == 6 ? _wtoi(argv[5]) : 0;
    job.m_bSubFolders = true;
    const COleDateTime now = COleDateTime::GetCurrentTime();
    job.m_dtCreated = now;
    job.m_dtModified = now;
    const CErrorInfo result = job.Save();
    if (result.m_nMessageId != 0) {
        fwprintf(stderr, L"MakeJob: the job could not be saved (message %d, error %lu)\n", result.m_nMessageId,
                 static_cast<unsigned long>(result.m_dwError));
        return 1;
    }
    wprintf(L"%ls\\%ls\\%ls\n", GetDataFolder().c_str(), argv[1], CSettings::kFileName);
    return 0;
}

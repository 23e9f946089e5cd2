// Runs one job's compare and synchronisation in process, the way the unattended run drives the
// engine, and prints how long each step took, so that the benchmark can tell where the time of
// a run goes.
//   EngineTimes <job name> [<repeat>]    (the job as MakeJob saved it)
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "bench/BenchApp.h"
#include "common/PathHelpers.h"
#include "engine/SyncEngine.h"
#include "jobs/Settings.h"

namespace {

// Built before wmain runs, so the resource library is loaded before the job and the engine need
// its texts.
CBenchApp theApp;

// Seconds on the performance counter. Only differences between two calls mean anything; the
// frequency is asked for once, as it stays fixed while the system runs.
double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Times the block it is declared in: the start is taken at construction and the line printed at
// destruction, so the braces in wmain decide what each step covers. The name is kept as a pointer
// and must outlive the object.
class CStep {
public:
    explicit CStep(const wchar_t* name) : m_name(name), m_start(Now()) {}
    ~CStep() { wprintf(L"  %-18ls %8.3f s\n", m_name, Now() - m_start); }

private:
    const wchar_t* m_name;
    double m_start;
};

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3) {
        fwprintf(stderr, L"usage: EngineTimes <job name> [<repeat>]\n");
        return 2;
    }
    CSettings job;
    const std::wstring path = GetDataFolder() + L"\\" + argv[1] + L"\\" + CSettings::kFileName;
    // Message number 0 is a load without an error.
    if (job.Load(path).m_nMessageId != 0) {
        fwprintf(stderr, L"EngineTimes: cannot load %ls\n", path.c_str());
        return 1;
    }
    const int repeat = argc == 3 ? _wtoi(argv[2]) : 1;
    CSyncEngine& engine = g_SyncEngine;
    // Nothing puts the folders back between runs, so a repeat compares what the previous
    // synchronisation left behind.
    for (int run = 0; run < repeat; ++run) {
        const double start = Now();
        {
            CStep step(L"prepare");
            // The engine is one global object, so it is reset before every run takes the job
            // again.
            engine.Reset();
            engine.Prepare(job);
            if (!engine.CheckRootFolders()) {
                fwprintf(stderr, L"EngineTimes: a root folder cannot be listed\n");
                return 1;
            }
            engine.DetectFileSystems();
        }
        {
            CStep step(L"scan left");
            engine.ScanLeft();
        }
        {
            CStep step(L"scan right");
            engine.ScanRight();
        }
        {
            CStep step(L"compare");
            engine.Compare(engine.m_pLeftRoot.get(), engine.m_pRightRoot.get());
        }
        {
            CStep step(L"free trees");
            // Both trees are emptied before synchronising, so that step has to work without their
            // contents. The root objects themselves stay.
            engine.m_pLeftRoot->Clear();
            engine.m_pRightRoot->Clear();
        }
        {
            CStep step(L"synchronize");
            engine.Synchronize();
        }
        {
            CStep step(L"run log");
            engine.WriteReport();
        }
        {
            CStep step(L"free rows");
            engine.FreeRows();
        }
        // The counters are read after the rows are freed, so they must not depend on them. The
        // total also includes the time spent printing the step lines.
        wprintf(L"  %-18ls %8.3f s  (%d+%d files, %d+%d folders; copied %d, overwritten %d, deleted %d, failed %d)\n",
                L"total", Now() - start, engine.m_nLeftFiles.load(), engine.m_nRightFiles.load(),
                engine.m_nLeftFolders.load(), engine.m_nRightFolders.load(), engine.m_nCopiedToRight,
                engine.m_nOverwrittenRight, engine.m_nDeletedRightFiles, engine.m_nFailedFileOps);
    }
    return 0;
}

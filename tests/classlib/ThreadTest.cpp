// Worker threads: created suspended, resumed, waited for through a duplicated handle while
// their objects free themselves, and the critical section that guards shared data.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <vector>

#include "classlib/AfxSync.h"
#include "classlib/AfxThread.h"

namespace {

// Passed by pointer to a worker. The test sets result before the thread may run, and the worker
// fills in the rest. The counter is atomic because one test polls it while the worker is running.
struct Work {
    std::atomic<int> runs{0};
    LPVOID seenParam = nullptr;
    CWinThread* seenThread = nullptr;
    UINT result = 0;
};

// Stores what it saw before it raises the counter. Its return value becomes the thread's exit
// code, which the tests read through a handle.
UINT __cdecl CountingProc(LPVOID param)
{
    auto* work = static_cast<Work*>(param);
    work->seenParam = param;
    work->seenThread = AfxGetThread();
    ++work->runs;
    return work->result;
}

// The waiting pattern of the program: suspended, duplicate the handle, resume, wait.
HANDLE DuplicateThreadHandle(CWinThread* thread)
{
    HANDLE dup = nullptr;
    // Must be called while the thread is still suspended, as the object may free itself and its
    // handle once it runs. The duplicate stays valid independently and belongs to the caller.
    EXPECT_TRUE(DuplicateHandle(GetCurrentProcess(), thread->m_hThread, GetCurrentProcess(), &dup, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    return dup;
}

// Closes the handle after reading the code, so a handle can be passed only once.
DWORD WaitAndExitCode(HANDLE h)
{
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(h, &code));
    CloseHandle(h);
    return code;
}

TEST(WorkerThread, CreatedSuspendedRunsOnlyAfterResume)
{
    Work work;
    work.result = 42;
    CWinThread* thread =
        AfxBeginThread(CountingProc, &work, THREAD_PRIORITY_BELOW_NORMAL, 0, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_NE(thread->m_hThread, nullptr);
    EXPECT_NE(thread->m_nThreadID, 0u);
    EXPECT_TRUE(thread->m_bAutoDelete);
    EXPECT_EQ(GetThreadPriority(thread->m_hThread), THREAD_PRIORITY_BELOW_NORMAL);
    // One suspension is pending: suspending once more reports a previous count of one.
    EXPECT_EQ(SuspendThread(thread->m_hThread), 1u);
    // Takes back the extra suspension: the count goes from 2 to 1, so the thread has still not run
    // and the counter must be 0.
    EXPECT_EQ(ResumeThread(thread->m_hThread), 2u);
    EXPECT_EQ(work.runs.load(), 0);

    HANDLE dup = DuplicateThreadHandle(thread);
    EXPECT_EQ(thread->ResumeThread(), 1u);
    // The object may be gone from here on; only the duplicate is used.
    EXPECT_EQ(WaitAndExitCode(dup), 42u);
    EXPECT_EQ(work.runs.load(), 1);
    EXPECT_EQ(work.seenParam, &work);
}

TEST(WorkerThread, ThreadSeesItsOwnObject)
{
    Work work;
    CWinThread* thread = AfxBeginThread(CountingProc, &work, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    // Set before the resume, because the ending thread reads it. The object then survives, so its
    // handle can be waited on and the test has to delete it.
    thread->m_bAutoDelete = FALSE;
    thread->ResumeThread();
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(work.seenThread, thread);
    delete thread;
}

TEST(WorkerThread, StartedAtOnceWhenNotSuspended)
{
    Work work;
    work.result = 3;
    // Without the suspend flag the thread may have ended before this call returns, so the pointer
    // is only compared with null.
    CWinThread* thread = AfxBeginThread(CountingProc, &work, THREAD_PRIORITY_NORMAL, 0, 0);
    ASSERT_NE(thread, nullptr);
    // Nothing of the object may be touched now; wait for the work instead.
    while (work.runs.load() == 0)
        Sleep(1);
    EXPECT_EQ(work.runs.load(), 1);
}

TEST(WorkerThread, ManyWorkersAreWaitedForWithoutARace)
{
    constexpr int kCount = 24;
    // Created at full size, because the workers hold pointers to the elements and a growing vector
    // would move them.
    std::vector<Work> works(kCount);
    std::vector<HANDLE> handles;
    for (int i = 0; i < kCount; ++i) {
        // Each worker gets its own exit code, 100 to 123, so a mixed-up handle would show.
        works[i].result = static_cast<UINT>(100 + i);
        CWinThread* thread = AfxBeginThread(CountingProc, &works[i], THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(thread, nullptr);
        handles.push_back(DuplicateThreadHandle(thread));
        thread->ResumeThread();
    }
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(WaitAndExitCode(handles[i]), static_cast<DWORD>(100 + i));
        EXPECT_EQ(works[i].runs.load(), 1);
    }
}

// Atomic because the destructor can run on the worker thread while the test reads the count.
std::atomic<int> g_liveThreads{0};

class CCountedThread : public CWinThread {
public:
    CCountedThread(AFX_THREADPROC proc, LPVOID param) : CWinThread(proc, param) { ++g_liveThreads; }
    ~CCountedThread() override { --g_liveThreads; }
};

UINT __cdecl EndingProc(LPVOID)
{
    // Does not return, so the function needs no return statement; 9 becomes the exit code.
    AfxEndThread(9);
}

TEST(WorkerThread, AutoDeletingObjectFreesItselfAtTheEnd)
{
    g_liveThreads = 0;
    Work work;
    auto* thread = new CCountedThread(CountingProc, &work);
    ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
    EXPECT_EQ(g_liveThreads.load(), 1);
    HANDLE dup = DuplicateThreadHandle(thread);
    thread->ResumeThread();
    // The object is freed on its own thread before that thread ends, so after the wait the count
    // can be read without a race.
    WaitAndExitCode(dup);
    EXPECT_EQ(g_liveThreads.load(), 0);
}

TEST(WorkerThread, KeptObjectOutlivesItsThread)
{
    g_liveThreads = 0;
    Work work;
    work.result = 8;
    auto* thread = new CCountedThread(CountingProc, &work);
    // Must come before CreateThread, which starts the thread at once here.
    thread->m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread->CreateThread());
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(g_liveThreads.load(), 1);
    DWORD code = 0;
    // The kept object still holds its handle open, so the exit code can be read after the end.
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(code, 8u);
    delete thread;
    EXPECT_EQ(g_liveThreads.load(), 0);
}

TEST(WorkerThread, EndThreadGivesTheExitCodeAndFreesTheObject)
{
    g_liveThreads = 0;
    auto* thread = new CCountedThread(EndingProc, nullptr);
    ASSERT_TRUE(thread->CreateThread(CREATE_SUSPENDED));
    HANDLE dup = DuplicateThreadHandle(thread);
    thread->ResumeThread();
    EXPECT_EQ(WaitAndExitCode(dup), 9u);
    EXPECT_EQ(g_liveThreads.load(), 0);
}

TEST(WorkerThread, NoProcedureNoThread)
{
    EXPECT_EQ(AfxBeginThread(nullptr, nullptr), nullptr);
}

TEST(WorkerThread, OutsideWorkersNoThreadObject)
{
    // The thread that runs the tests was not started through a CWinThread, so there is no object
    // to return.
    EXPECT_EQ(AfxGetThread(), nullptr);
}

// ---- critical section

struct Counter {
    CCriticalSection cs;
    long long value = 0;  // not atomic: only the lock keeps increments whole
};

UINT __cdecl AddMany(LPVOID param)
{
    auto* counter = static_cast<Counter*>(param);
    for (int i = 0; i < 20000; ++i) {
        // Locks in the constructor and unlocks at the end of each pass, so the other workers get a
        // turn between two increments.
        CSingleLock lock(&counter->cs, TRUE);
        long long v = counter->value;
        // In every 256th pass the thread yields between reading and writing, with the lock held.
        // Without the lock, another worker could read the same old value here and one increment
        // would be lost.
        if ((i & 255) == 0)
            SwitchToThread();
        counter->value = v + 1;
    }
    return 0;
}

TEST(CriticalSection, KeepsConcurrentUpdatesWhole)
{
    Counter counter;
    std::vector<HANDLE> handles;
    for (int i = 0; i < 4; ++i) {
        CWinThread* thread = AfxBeginThread(AddMany, &counter, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(thread, nullptr);
        handles.push_back(DuplicateThreadHandle(thread));
        thread->ResumeThread();
    }
    for (HANDLE h : handles)
        WaitAndExitCode(h);
    EXPECT_EQ(counter.value, 4 * 20000);
}

TEST(CriticalSection, SingleLockUnlocksAtTheEndOfItsScope)
{
    CCriticalSection cs;
    {
        // Without the second argument the constructor does not take the lock.
        CSingleLock lock(&cs);
        EXPECT_FALSE(lock.IsLocked());
        EXPECT_TRUE(lock.Lock());
        EXPECT_TRUE(lock.IsLocked());
        lock.Unlock();
        EXPECT_FALSE(lock.IsLocked());
        // Locked once more and not unlocked by hand, so only the destructor can release it.
        lock.Lock();
    }
    // Another thread can take it now.
    std::atomic<bool> taken{false};
    std::pair<CCriticalSection*, std::atomic<bool>*> arg(&cs, &taken);
    // The owner of a critical section may enter it again, so only a different thread can show that
    // it was released. The wait below also keeps arg and taken alive until that thread has
    // finished with them.
    HANDLE h = CreateThread(
        nullptr, 0,
        [](LPVOID p) -> DWORD {
            auto* pair = static_cast<std::pair<CCriticalSection*, std::atomic<bool>*>*>(p);
            pair->first->Lock();
            *pair->second = true;
            pair->first->Unlock();
            return 0;
        },
        &arg, 0, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(WaitForSingleObject(h, INFINITE), WAIT_OBJECT_0);
    CloseHandle(h);
    EXPECT_TRUE(taken.load());
}

}  // namespace

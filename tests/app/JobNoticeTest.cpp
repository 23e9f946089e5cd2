// The job notice and the one-slot mailbox that running instances share: the record's layout
// and names, the slot seen through two openings of the same objects, an abandoned mutex, and
// the application object's posting and reading.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <thread>

#include "app/VastrelApp.h"
#include "jobs/JobNotify.h"
#include "jobs/SharedMailbox.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Cases print as their names in failure messages.
template <typename Case>
    requires requires(const Case& c) { c.name; }
std::ostream& operator<<(std::ostream& out, const Case& c)
{
    return out << c.name;
}

std::wstring Text(const wchar_t* s) { return std::wstring(s); }

CString UniqueName(LPCWSTR stem)
{
    static LONG counter = 0;
    CString name;
    name.Format(L"QuorilNoticeTest_%s_%u_%d", stem, static_cast<unsigned>(GetCurrentProcessId()),
                static_cast<int>(InterlockedIncrement(&counter)));
    return name;
}

struct NoticeNameCase {
    const char* name;
    std::wstring given;
    std::wstring kept;
};

class NoticeName : public testing::TestWithParam<NoticeNameCase> {};

TEST_P(NoticeName, IsKeptWithItsZeroAndCutTo259Characters)
{
    const NoticeNameCase& c = GetParam();
    JOB_NOTIFY notice(L'I', c.given.c_str(), c.given.c_str());
    EXPECT_EQ(notice.nCode, L'I');
    EXPECT_EQ(Text(notice.szName), c.kept);
    EXPECT_EQ(Text(notice.szName2), c.kept);
    EXPECT_EQ(notice.szName[259], 0);
    EXPECT_EQ(notice.szName2[259], 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, NoticeName,
                         testing::Values(NoticeNameCase{"Empty", L"", L""}, NoticeNameCase{"Short", L"Backup", L"Backup"},
                                         NoticeNameCase{"Longest", std::wstring(259, L'n'), std::wstring(259, L'n')},
                                         NoticeNameCase{"OneTooLong", std::wstring(260, L'n'), std::wstring(259, L'n')},
                                         NoticeNameCase{"ThreeHundred", std::wstring(300, L'n'), std::wstring(259, L'n')}),
                         [](const testing::TestParamInfo<NoticeNameCase>& info) { return info.param.name; });

TEST(JobNotice, NullSecondNameIsEmptyAndEveryCharacterAfterTheNameIsZero)
{
    JOB_NOTIFY notice(L'U', L"Work", nullptr);
    EXPECT_EQ(Text(notice.szName2), L"");
    // The record goes byte for byte to other instances: nothing of an earlier use shows.
    for (int i = 4; i < 260; ++i)
        ASSERT_EQ(notice.szName[i], 0) << i;
    for (int i = 0; i < 260; ++i)
        ASSERT_EQ(notice.szName2[i], 0) << i;
}

class Mailbox : public testing::Test {
protected:
    Mailbox() : m_mapping(UniqueName(L"Map")), m_mutex(UniqueName(L"Mutex")) {}
    CString m_mapping;
    CString m_mutex;
};

TEST_F(Mailbox, TwoOpeningsShareOneSlotThatKeepsTheLastRecord)
{
    CSharedMailbox first, second;
    EXPECT_EQ(first.Create(m_mapping, m_mutex, sizeof(JOB_NOTIFY)), 0u);
    EXPECT_EQ(second.Create(m_mapping, m_mutex, sizeof(JOB_NOTIFY)), static_cast<DWORD>(ERROR_ALREADY_EXISTS));

    JOB_NOTIFY old(L'D', L"Old", L"");
    first.Write(&old);
    JOB_NOTIFY written(L'U', L"Work", L"Jobs");
    first.Write(&written);

    JOB_NOTIFY read(L'X', L"", L"");
    second.Read(&read);
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);
    JOB_NOTIFY again(L'X', L"", L"");
    second.Read(&again);
    EXPECT_EQ(std::memcmp(&again, &written, sizeof again), 0) << "reading leaves the record in its slot";
}

TEST_F(Mailbox, WithoutObjectsNothingIsWrittenOrRead)
{
    CSharedMailbox never;
    JOB_NOTIFY notice(L'U', L"Work", L"");
    never.Write(&notice);
    never.Read(&notice);
    EXPECT_EQ(notice.nCode, L'U');
    EXPECT_EQ(Text(notice.szName), L"Work");
}

TEST_F(Mailbox, AbandonedMutexIsNotKeptByTheWaitingThread)
{
    CSharedMailbox box;
    box.Create(m_mapping, m_mutex, sizeof(JOB_NOTIFY));
    JOB_NOTIFY first(L'I', L"First", L"");
    box.Write(&first);

    // An instance that ends while holding the mutex.
    std::thread([&] { WaitForSingleObject(box.m_hMutex, INFINITE); }).join();

    JOB_NOTIFY second(L'U', L"Second", L"");
    box.Write(&second);
    bool freeForOthers = false;
    std::thread([&] {
        freeForOthers = WaitForSingleObject(box.m_hMutex, 0) == WAIT_OBJECT_0;
        if (freeForOthers)
            ReleaseMutex(box.m_hMutex);
    }).join();
    EXPECT_TRUE(freeForOthers);

    JOB_NOTIFY third(L'D', L"Third", L"");
    box.Write(&third);
    JOB_NOTIFY read(L'X', L"", L"");
    box.Read(&read);
    EXPECT_EQ(Text(read.szName), L"Third") << "the mailbox goes on working";
}

TEST_F(Mailbox, WaitsForTheMutexHeldByAnotherInstance)
{
    CSharedMailbox box, other;
    box.Create(m_mapping, m_mutex, sizeof(JOB_NOTIFY));
    other.Create(m_mapping, m_mutex, sizeof(JOB_NOTIFY));
    JOB_NOTIFY before(L'I', L"WrittenBefore", L"");
    box.Write(&before);

    // Another instance holds the mutex (this thread, through its own opening of it).
    ASSERT_EQ(WaitForSingleObject(other.m_hMutex, INFINITE), WAIT_OBJECT_0);
    HANDLE reading = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    JOB_NOTIFY read(L'X', L"", L"");
    std::thread reader([&] {
        SetEvent(reading);
        box.Read(&read);
        SetEvent(done);
    });
    WaitForSingleObject(reading, INFINITE);
    // A read that waits is still waiting, however long this looks; only a read that does not
    // wait can end here, and a very slow one could slip by unseen, never the other way round.
    const DWORD waited = WaitForSingleObject(done, 500);
    EXPECT_EQ(waited, static_cast<DWORD>(WAIT_TIMEOUT)) << "the read did not wait for the mutex";

    JOB_NOTIFY inside(L'U', L"WrittenWhileHeld", L"");
    std::memcpy(other.m_pMappedView, &inside, sizeof inside);
    ReleaseMutex(other.m_hMutex);
    reader.join();
    EXPECT_EQ(Text(read.szName), L"WrittenWhileHeld") << "the read copies what the holder left";
    CloseHandle(reading);
    CloseHandle(done);
}

TEST(ApplicationNotice, PostedNoticeIsInTheMailboxForOtherInstancesAndReadsBack)
{
    CSharedMailbox other;
    other.Create(apptest::TestMappingName(), apptest::TestMutexName(), sizeof(JOB_NOTIFY));
    JOB_NOTIFY posted(L'U', L"After", L"Before");
    theApp.PostJobNotify(posted, nullptr);

    JOB_NOTIFY seen(L'X', L"", L"");
    other.Read(&seen);
    EXPECT_EQ(std::memcmp(&seen, &posted, sizeof seen), 0);

    JOB_NOTIFY read(L'X', L"", L"");
    theApp.ReadJobNotify(read);
    EXPECT_EQ(std::memcmp(&read, &posted, sizeof read), 0);
}

TEST(ApplicationNotice, ObjectNamesCarryTheMajorVersion)
{
    EXPECT_EQ(std::wstring(CVastrelApp::MakeObjectName(CVastrelApp::kJobNotifyGuid).GetString()),
              L"2_{6047CCB1-E4E7-11d1-9B7E-00AA003D8695}");
}

}  // namespace

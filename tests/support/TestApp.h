#pragma once
// The application object of the test programs: a CVastrelAppBase with the resource library
// beside the test program loaded, as the program's start-up loads it. Linking quoril_testapp
// into a test program brings the object in.
#include <windows.h>

#include <atomic>
#include <map>
#include <utility>
#include <vector>

#include "common/VastrelAppBase.h"
#include "jobs/JobNotify.h"

namespace testsupport {

class CTestApp : public CVastrelAppBase {
public:
    CTestApp();
    ~CTestApp() override;

    // How often the cache loaded the string 'id' from the library.
    int CacheLoads(UINT id);
    // Each load of the cache takes at least this long, so that a second thread asking for the
    // same id arrives while the first one loads.
    std::atomic<DWORD> m_nSlowLoadMs{0};

    // The job notices handed to PostJobNotify (in place of the mailbox the program's
    // application object writes), oldest first, each with its sender window.
    void PostJobNotify(const JOB_NOTIFY& notice, HWND senderWindow) override;
    std::vector<std::pair<JOB_NOTIFY, HWND>> PostedNotices();
    void ClearPostedNotices();

    // What ReadJobNotify gives from now on, as if another instance had written it into the
    // mailbox; without one the record is left as it is (a failed read).
    void SetNoticeToRead(const JOB_NOTIFY& notice);
    void ReadJobNotify(JOB_NOTIFY& notice) override;

    // The exit power action the program was given, kept instead of carried out at the end;
    // a test that expects one puts paNone back.
    void SetExitAction(int action) override { m_nExitAction = action; }
    std::atomic<int> m_nExitAction{0};

protected:
    void LoadResStringsToMap(UINT firstId, UINT lastId) override;

private:
    CCriticalSection m_csCounts;
    std::map<UINT, int> m_mapLoads;
    std::vector<std::pair<JOB_NOTIFY, HWND>> m_arrNotices;
    std::vector<JOB_NOTIFY> m_noticeToRead;  // none or one
};

// The one test application object.
CTestApp& TestApp();

}  // namespace testsupport

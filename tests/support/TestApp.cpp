/*
 * Records what the code under test does with the application object, and feeds it prepared data. A
 * string load is counted, optionally delayed and then passed to the base class; a posted notice is
 * kept in a list; a notice read gets the record a test has set, if there is one. One critical
 * section guards these records, so a test can query them while other threads run.
 */
#include "tests/support/TestApp.h"

#include "tests/support/TestFolders.h"

// The link options of quoril_testapp ask for this symbol, which pulls the object file with the
// application object into every test program that links the library.
extern "C" {
int quoril_test_app_anchor = 0;
}

namespace testsupport {

namespace {
CTestApp theTestApp;
}

CTestApp::CTestApp()
{
    m_hResDll = LoadLibraryW((OutFolder() + L"\\resEn.dll").c_str());
}

CTestApp::~CTestApp()
{
    if (m_hResDll != nullptr)
        FreeLibrary(m_hResDll);
    // The base class destructor runs next and would otherwise still see the freed handle.
    m_hResDll = nullptr;
}

int CTestApp::CacheLoads(UINT id)
{
    CSingleLock lock(&m_csCounts, TRUE);
    auto entry = m_mapLoads.find(id);
    return entry == m_mapLoads.end() ? 0 : entry->second;
}

void CTestApp::LoadResStringsToMap(UINT firstId, UINT lastId)
{
    {
        CSingleLock lock(&m_csCounts, TRUE);
        for (UINT id = firstId; id <= lastId; ++id) {
            if (m_mapResStrings.find(id) == m_mapResStrings.end())
                ++m_mapLoads[id];
            // Leaving before the increment ends the loop even when lastId is the largest UINT,
            // where ++id would wrap to 0.
            if (id == lastId)
                break;
        }
    }
    // The lock is already released here, so CacheLoads and the notice methods do not wait out the
    // delay.
    if (DWORD wait = m_nSlowLoadMs.load())
        Sleep(wait);
    CVastrelAppBase::LoadResStringsToMap(firstId, lastId);
}

void CTestApp::PostJobNotify(const JOB_NOTIFY& notice, HWND senderWindow)
{
    CSingleLock lock(&m_csCounts, TRUE);
    m_arrNotices.emplace_back(notice, senderWindow);
}

std::vector<std::pair<JOB_NOTIFY, HWND>> CTestApp::PostedNotices()
{
    CSingleLock lock(&m_csCounts, TRUE);
    return m_arrNotices;
}

void CTestApp::ClearPostedNotices()
{
    CSingleLock lock(&m_csCounts, TRUE);
    m_arrNotices.clear();
}

void CTestApp::SetNoticeToRead(const JOB_NOTIFY& notice)
{
    CSingleLock lock(&m_csCounts, TRUE);
    m_noticeToRead.assign(1, notice);
}

void CTestApp::ReadJobNotify(JOB_NOTIFY& notice)
{
    CSingleLock lock(&m_csCounts, TRUE);
    if (!m_noticeToRead.empty())
        notice = m_noticeToRead.front();
}

CTestApp& TestApp() { return theTestApp; }

}  // namespace testsupport

#pragma once
// The application object of the test programs: a CVastrelAppBase with the resource library
// beside the test program loaded, as the program's start-up loads it. Linking quoril_testapp
// into a test program brings the object in.
#include <windows.h>

#include <atomic>
#include <map>

#include "common/VastrelAppBase.h"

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

protected:
    void LoadResStringsToMap(UINT firstId, UINT lastId) override;

private:
    CCriticalSection m_csCounts;
    std::map<UINT, int> m_mapLoads;
};

// The one test application object.
CTestApp& TestApp();

}  // namespace testsupport

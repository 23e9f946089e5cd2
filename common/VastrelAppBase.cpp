/*
 * Supplies the shared base of the application object: a locked cache of resource texts, empty
 * defaults for job notices and the exit action, and the global run flags.
 */
#include "common/VastrelAppBase.h"

#include "common/ResStrings.h"

IMPLEMENT_DYNAMIC(CVastrelAppBase, CWinApp)

std::atomic<BYTE> g_bRunAllowed{1};
int g_nWindowsVersion = 0;

CVastrelAppBase::CVastrelAppBase(LPCWSTR appName) : CWinApp(appName) {}

CVastrelAppBase::~CVastrelAppBase() = default;

void CVastrelAppBase::PostJobNotify(const JOB_NOTIFY&, HWND) {}

void CVastrelAppBase::ReadJobNotify(JOB_NOTIFY&) {}

void CVastrelAppBase::SetExitAction(int) {}

CString CVastrelAppBase::GetResString(UINT id)
{
    CSingleLock lock(&m_csResStrings, TRUE);
    auto entry = m_mapResStrings.find(id);
    if (entry == m_mapResStrings.end()) {
        // Called with the lock held, as LoadResStringsToMap requires. That method is virtual, so
        // the id is looked up again instead of being taken as present.
        LoadResStringsToMap(id, id);
        entry = m_mapResStrings.find(id);
        if (entry == m_mapResStrings.end())
            return CString();
    }
    return CString(entry->second);
}

void CVastrelAppBase::LoadResStringsToMap(UINT firstId, UINT lastId)
{
    for (UINT id = firstId; id <= lastId; ++id) {
        if (m_mapResStrings.find(id) == m_mapResStrings.end())
            m_mapResStrings.emplace(id, LoadResStringW(id));
        if (id == lastId)
            break;
    }
}

// The cast gives null for an application object of another class as well as for none.
CVastrelAppBase* GetVastrelApp() { return dynamic_cast<CVastrelAppBase*>(AfxGetApp()); }

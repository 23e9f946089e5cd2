/*
 * Prepares the application object for tests and records message boxes instead of showing them.
 * Mailbox, mutex and notice names carry the process id, so test processes running at once do not
 * reach each other or a running program.
 */
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include "tests/support/TestFolders.h"

namespace apptest {

namespace {

CString ProcessUnique(LPCWSTR stem)
{
    CString name;
    name.Format(L"QuorilAppTests_%s_%u", stem, static_cast<unsigned>(GetCurrentProcessId()));
    return name;
}

// Before any test: the resource library as the start-up loads it, and the process's own
// mailbox and notice message in place of the ones all instances share.
class AppEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        theApp.m_hResDll = LoadLibraryW((testsupport::OutFolder() + L"\\resEn.dll").c_str());
        theApp.m_mailbox.Create(TestMappingName(), TestMutexName(), sizeof(JOB_NOTIFY));
        theApp.m_uJobNotifyMsg = RegisterWindowMessageW(TestNoticeMessageName());
    }
    void TearDown() override
    {
        if (theApp.m_hResDll)
            FreeLibrary(theApp.m_hResDll);
        // Cleared so that nothing later uses the handle of the freed library.
        theApp.m_hResDll = nullptr;
    }
};

// Registered during static initialisation, before the tests run; googletest takes ownership of the
// object and deletes it.
[[maybe_unused]] testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace

CString TestMappingName() { return ProcessUnique(L"Mailbox"); }
CString TestMutexName() { return ProcessUnique(L"MailboxMutex"); }
CString TestNoticeMessageName() { return ProcessUnique(L"JobNotify"); }

BoxRecorder::BoxRecorder(int answer)
{
    m_previous = AfxSetMessageBoxHook([this, answer](HWND owner, const CString& text, const CString& caption, UINT type) {
        // The lock lets boxes raised on other threads be recorded while Boxes copies the list.
        CSingleLock lock(&m_cs, TRUE);
        m_boxes.push_back({owner, text, caption, type});
        return answer;
    });
}

// The hook captures this object, so it has to be taken out before the object goes.
BoxRecorder::~BoxRecorder() { AfxSetMessageBoxHook(m_previous); }

std::vector<ShownBox> BoxRecorder::Boxes() const
{
    CSingleLock lock(&m_cs, TRUE);
    return m_boxes;
}

}  // namespace apptest

#pragma once
// What the tests of the job wizard share: a run of the wizard in new or edit mode under the
// modal hook, with the message boxes recorded (their text and the control that had the focus
// then), a private data folder, and moving between the pages as the user does.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxModalHook.h"
#include "common/ResourceHandleGuard.h"
#include "common/PathHelpers.h"
#include "common/ResStrings.h"
#include "common/ValueSets.h"
#include "common/VastrelAppBase.h"
#include "jobedit/PrPgFolderBrowse.h"
#include "jobedit/PrptySheetJob.h"
#include "res/resource.h"
#include "tests/jobedit/JobEditTestSupport.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/TestApp.h"
#include "tests/support/TestFolders.h"

namespace wizardtest
{
inline std::wstring Res(UINT id) { return LoadResStringW(id); }

// One message box as the wizard showed it.
struct Box
{
    std::wstring text;
    int nFocusId = 0;  // the control that had the keyboard focus
    bool operator==(const Box&) const = default;
};

// The page the sheet shows.
inline HWND CurrentPage(CWnd* pSheet) { return reinterpret_cast<HWND>(pSheet->SendMessage(PSM_GETCURRENTPAGEHWND)); }
inline int ActiveIndex(CWnd* pSheet)
{
    return static_cast<int>(pSheet->SendMessage(PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(CurrentPage(pSheet))));
}
inline void SetPageText(CWnd* pSheet, int nID, const std::wstring& text)
{
    ::SetDlgItemTextW(CurrentPage(pSheet), nID, text.c_str());
}
inline std::wstring PageText(CWnd* pSheet, int nID)
{
    wchar_t text[1024] = {};
    ::GetDlgItemTextW(CurrentPage(pSheet), nID, text, 1024);
    return text;
}
inline void Press(CWnd* pSheet, int nButton) { pSheet->SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton)); }
inline void Next(CWnd* pSheet) { Press(pSheet, PSBTN_NEXT); }
inline void Back(CWnd* pSheet) { Press(pSheet, PSBTN_BACK); }
inline void Finish(CWnd* pSheet) { Press(pSheet, PSBTN_FINISH); }
inline void Cancel(CWnd* pSheet) { Press(pSheet, PSBTN_CANCEL); }
// Lets posted messages (the pages' wizard buttons) arrive.
inline void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}
inline bool SheetOpen(CWnd* pSheet) { return pSheet->m_hWnd != nullptr && CurrentPage(pSheet) != nullptr; }

// Folders typed on the first three pages; Next after each one.
struct Entries
{
    std::wstring name = L"Job";
    std::wstring left;
    std::wstring right;
};

// Fills and passes the name, left folder and right folder pages, stopping on the page that
// refuses; true when the method page was reached.
inline bool PassFirstPages(CWnd* pSheet, const Entries& entries)
{
    const std::pair<int, const std::wstring*> pages[] = {
        {IDC_WIZARD_JOB_NAME, &entries.name}, {IDC_WIZARD_FOLDER, &entries.left}, {IDC_WIZARD_FOLDER, &entries.right}};
    for (int nPage = 0; nPage < 3; ++nPage)
    {
        SetPageText(pSheet, pages[nPage].first, *pages[nPage].second);
        Next(pSheet);
        if (ActiveIndex(pSheet) != nPage + 1)
            return false;
    }
    return true;
}

// A run of the wizard in one mode, as the main frame's New and Edit commands run it: the
// resource library current while the run object lives (make the sheet after it), the run
// state 1 or 2, the state put back afterwards. Every message
// box is recorded and answered with OK; the data folder is a fresh one of the test's own.
class WizardRun
{
public:
    explicit WizardRun(LONG nState)
        : m_resources(GetResourceLibrary()),
          m_dataRoot(testsupport::NewScratchFolder(L"wiz")),
          m_appData(std::make_unique<testsupport::ScopedAppDataFolder>(m_dataRoot)),
          m_nSavedState(GetVastrelApp()->m_nAppState.load())
    {
        GetVastrelApp()->m_nAppState = nState;
        m_savedBoxHook = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
            HWND hFocus = ::GetFocus();
            m_boxes.push_back(Box{text.str(), hFocus != nullptr ? ::GetDlgCtrlID(hFocus) : 0});
            return IDOK;
        });
        // No test ever waits on the shell's folder browser.
        m_savedBrowser = SetFolderBrowser([](BROWSEINFOW*) -> PIDLIST_ABSOLUTE { return nullptr; });
        testsupport::TestApp().ClearPostedNotices();
    }
    ~WizardRun()
    {
        SetFolderBrowser(m_savedBrowser);
        AfxSetMessageBoxHook(m_savedBoxHook);
        GetVastrelApp()->m_nAppState = m_nSavedState;
        m_appData.reset();
        testsupport::RemoveTree(m_dataRoot);
    }
    WizardRun(const WizardRun&) = delete;
    WizardRun& operator=(const WizardRun&) = delete;

    // Runs the sheet; 'act' works it from its first idle moment and must end it. A modal
    // window the wizard opens itself (the filter or power dialog) goes to 'other'.
    INT_PTR Run(CPrptySheetJob& sheet, const std::function<void(CWnd*)>& act,
                const std::function<void(CWnd*)>& other = nullptr)
    {
        CModalHookScope hook([&](CWnd* pModal) {
            if (pModal == &sheet)
                act(pModal);
            else if (other)
                other(pModal);
            else
                ::PostMessageW(pModal->m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        return sheet.DoModal();
    }

    // The data folder of the jobs (the program's folder below the private application data).
    static std::wstring DataFolder() { return GetDataFolder(); }
    static std::wstring JobFile(const std::wstring& name) { return DataFolder() + L"\\" + name + L"\\SyncJobSettings.snc"; }

    // As the main frame does, the sheet is made and run with the resource library current.
    CResourceHandleGuard m_resources;
    std::wstring m_dataRoot;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    std::vector<Box> m_boxes;

private:
    LONG m_nSavedState;
    AfxMessageBoxHook m_savedBoxHook;
    FolderBrowser m_savedBrowser;
};
}  // namespace wizardtest

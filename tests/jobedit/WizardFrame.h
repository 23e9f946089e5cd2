#pragma once
// The wizard run from the real main window: a private data folder with jobs on disk, the main
// window opened on them (its document and jobs list), the New and Edit commands given as the
// user gives them, the wizard worked under the modal hook, message boxes recorded.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/AfxSeams.h"
#include "jobs/Settings.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/JobsListView.h"
#include "mainwnd/MainFrame.h"
#include "tests/jobedit/WizardTestSupport.h"

namespace wizardtest
{
class WizardFrameTest : public testing::Test
{
protected:
    WizardFrameTest();
    ~WizardFrameTest() override;

    // Writes the job file of a job with two folders of its own.
    CSettings MakeJob(const std::wstring& name);
    // Opens the main window on the jobs of the data folder.
    void Open();
    // Selects the list's row of the job, as a click does.
    void Select(const std::wstring& name);
    // Gives the New or Edit command and works the wizard with 'act' (which must end it);
    // 'other' works a modal window the wizard opens. The wizard's job after the run is kept.
    void RunNew(const std::function<void(CWnd* pSheet, CPrptySheetJob& sheet)>& act);
    void RunEdit(const std::function<void(CWnd* pSheet, CPrptySheetJob& sheet)>& act);

    std::vector<std::wstring> JobNames() const;
    std::vector<std::wstring> RowNames() const;
    std::wstring JobFolder(const std::wstring& name) const;
    // The job as its file holds it.
    CSettings Stored(const std::wstring& name) const;

    CMainFrame* m_pFrame = nullptr;
    CVastrelDoc* m_pDoc = nullptr;
    CJobsListView* m_pList = nullptr;
    std::wstring m_root;
    std::vector<Box> m_boxes;
    SYSTEMTIME m_now{2026, 5, 0, 14, 9, 26, 53, 417};
    bool m_bWizardRan = false;

private:
    void Run(UINT nCommand, const std::function<void(CWnd*, CPrptySheetJob&)>& act);

    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    AfxMessageBoxHook m_previousHook;
    AfxLocalTimeSource m_previousClock;
    FolderBrowser m_previousBrowser;
    std::wstring m_registryKey;
};
}  // namespace wizardtest

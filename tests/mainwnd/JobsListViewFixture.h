#pragma once
// A jobs list of the test's own: a private data folder with jobs made on disk, a private
// registry key for the list's column widths, a frame of the class library holding one jobs
// list view on a fresh document, message boxes answered and recorded, a fixed clock.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxSeams.h"
#include "classlib/AfxWin.h"
#include "jobs/Settings.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/JobsListView.h"
#include "tests/mainwnd/MainWndTestSupport.h"
#include "tests/support/AppDataFolder.h"

namespace jobslisttest {

class JobsListTest : public testing::Test {
protected:
    JobsListTest();
    ~JobsListTest() override;

    // Writes the job file of a job; lastRun 0 means never run.
    CSettings MakeJob(const std::wstring& name, int status = 0, DATE lastRun = 0.0);
    // Removes the folder of a job.
    void RemoveJob(const std::wstring& name);
    // The job's folder under the data folder.
    std::wstring JobFolder(const std::wstring& name) const;

    // Creates the frame with its jobs list and gives the list its first update.
    void Open(int width = 640, int height = 400);
    // Destroys the frame and with it the list (which stores its widths).
    void Close();

    CListCtrl& List() const { return m_pView->GetListCtrl(); }
    std::vector<std::wstring> RowNames() const;
    std::wstring RowText(int row, int column) const;
    std::vector<std::wstring> JobNames() const;
    int SelectedRow() const { return List().GetNextItem(-1, LVNI_SELECTED); }
    // Selects a row the way the list does for a click on it.
    void SelectRow(int row);
    // Sends the button messages of a click (or double click) at a point of the list.
    void ClickAt(POINT pt, bool doubleClick = false);
    // A point beside the rows: below the last one.
    POINT PointBelowRows() const;
    POINT PointInRow(int row) const;

    std::wstring m_root;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    mainwndtest::ScopedFrameProfile m_profile;  // the list's widths share the window settings' section
    std::vector<std::wstring> m_boxes;
    AfxMessageBoxHook m_previousHook;
    AfxLocalTimeSource m_previousClock;
    SYSTEMTIME m_now{};

    std::unique_ptr<CVastrelDoc> m_doc;
    CFrameWnd* m_pFrame = nullptr;
    CJobsListView* m_pView = nullptr;
};

}  // namespace jobslisttest

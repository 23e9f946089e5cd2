#pragma once
// A compare result view of the test's own: a private data folder with two folder trees made on
// disk, a registry key of its own for the column widths, a frame of the class library holding
// the view on a fresh document, message boxes answered and recorded, shell opens recorded
// instead of made, and the two worker threads run against the view as the main window runs
// them while this thread handles the messages.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "classlib/AfxMessageBox.h"
#include "classlib/AfxSeams.h"
#include "classlib/AfxWin.h"
#include "jobs/Settings.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/CompareResultView.h"
#include "tests/mainwnd/MainWndTestSupport.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/FileTree.h"

namespace compareviewtest {

// Cases of the tables print and name their tests by their name.
using mainwndtest::CaseName;
using mainwndtest::operator<<;

// A text of the resource library.
std::wstring Res(UINT id);

// Runs fn on a thread of its own and, until it has ended, handles this thread's messages as
// the user-interface thread does; then handles what is still queued.
void RunOnWorker(const std::function<void()>& fn);
// Runs fn on a thread of its own and, until it has ended, handles only the messages it sends:
// what anyone posts stays queued, as it does while a thread takes sent messages first.
void RunOnWorkerSentOnly(const std::function<void()>& fn);
// Handles every message waiting for this thread now.
void PumpWaiting();

// A box as the message-box seam saw it.
struct ShownBox {
    std::wstring text;
    UINT type;
};

// A shell open as the seam saw it.
struct ShellOpen {
    std::wstring target;
    int show;
};

class CompareViewTest : public testing::Test {
protected:
    CompareViewTest();
    ~CompareViewTest() override;

    // Makes the two trees and a job of them (saved in the test's data folder).
    void MakeTrees(const std::vector<testsupport::TreeEntry>& left, const std::vector<testsupport::TreeEntry>& right);
    // Creates the frame holding the view and gives the view its first update.
    void Open(int width = 900, int height = 500);
    // Destroys the frame and with it the view (which stores its column widths).
    void Close();

    // Runs a compare (or a synchronisation of the last compare) of m_job against the view.
    void RunCompare();
    void RunSync();

    CCompareResultView& View() const { return *m_pView; }
    CListCtrlTooltip& List() const { return m_pView->GetResultList(); }
    std::wstring Cell(int item, int column) const;
    std::wstring Counter(int nID) const;
    // The list item showing the engine row whose left or right path is 'path'; -1 for none.
    int ItemOfPath(const std::wstring& path) const;

    std::wstring m_root;
    std::wstring m_left;
    std::wstring m_right;
    CSettings m_job;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    // The window settings, the column widths among them.
    std::unique_ptr<mainwndtest::ScopedFrameProfile> m_profile;
    std::vector<ShownBox> m_boxes;
    static std::vector<ShellOpen> s_opened;
    static int s_shellResult;

    std::unique_ptr<CVastrelDoc> m_doc;
    CFrameWnd* m_pFrame = nullptr;
    CCompareResultView* m_pView = nullptr;

private:
    AfxMessageBoxHook m_previousHook;
    AfxSystemCalls m_previousCalls{};
};

}  // namespace compareviewtest

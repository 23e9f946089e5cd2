// The interactive start's main window: the three templates in their order, the one document
// opened also when the command line reads as a file to open, the title, and the window shown
// where it was closed or, without stored settings, maximised.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "app/VastrelApp.h"
#include "classlib/AfxDocView.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MultiViewSDTempate.h"
#include "tests/support/AppDataFolder.h"
#include "tests/support/TestFolders.h"

namespace {

class StartApp : public CVastrelApp {
public:
    using CVastrelApp::OpenMainWindow;
};

class MainWindowStart : public testing::Test {
protected:
    MainWindowStart()
    {
        static std::atomic<unsigned> counter{0};
        m_folder = testsupport::NewScratchFolder(L"mainstart");
        m_appData = std::make_unique<testsupport::ScopedAppDataFolder>(m_folder + L"\\AppData");
        m_key = L"QuorilMainWindowStartTest\\" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter);
        m_app = std::make_unique<StartApp>();
        m_app->m_hResDll = theApp.m_hResDll;
        m_app->SetRegistryKey(m_key.c_str());
    }
    ~MainWindowStart() override
    {
        if (m_app->m_pMainWnd != nullptr)
            m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        // The end of the main window ends the message loop a test does not run.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        m_app->m_hResDll = nullptr;
        m_app.reset();
        RegDeleteTreeW(HKEY_CURRENT_USER, (L"Software\\" + m_key).c_str());
        m_appData.reset();
        testsupport::RemoveTree(m_folder);
    }

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd); }
    void StorePlacement(int showCmd, RECT rc)
    {
        const CString section = CMainFrame::GetSettingsSection();
        m_app->WriteProfileInt(section, L"flags", 0);
        m_app->WriteProfileInt(section, L"showCmd", showCmd);
        m_app->WriteProfileInt(section, L"x1", rc.left);
        m_app->WriteProfileInt(section, L"y1", rc.top);
        m_app->WriteProfileInt(section, L"x2", rc.right);
        m_app->WriteProfileInt(section, L"y2", rc.bottom);
    }

    std::wstring m_folder;
    std::unique_ptr<testsupport::ScopedAppDataFolder> m_appData;
    std::wstring m_key;
    std::unique_ptr<StartApp> m_app;
};

TEST_F(MainWindowStart, RegistersTheThreeTemplatesInTheirOrder)
{
    ASSERT_TRUE(m_app->OpenMainWindow());
    struct Expected {
        UINT resource;
        const wchar_t* group;
        int splitter, row, col;
        double width;
    };
    const Expected expected[] = {
        {128, L"JobsList", 0, 0, 0, 0.75},
        {129, L"JobsList", 0, 0, 1, 0.25},
        {129, L"CompareResult", -1, -1, -1, -1.0},
    };
    POSITION pos = m_app->GetFirstDocTemplatePosition();
    for (const Expected& e : expected) {
        ASSERT_NE(pos, nullptr);
        auto* pTemplate = dynamic_cast<CMultiViewSDTempate*>(m_app->GetNextDocTemplate(pos));
        ASSERT_NE(pTemplate, nullptr);
        EXPECT_EQ(pTemplate->m_nIDResource, e.resource);
        EXPECT_EQ(pTemplate->m_strGroup.str(), e.group);
        EXPECT_EQ(pTemplate->m_nSplitter, e.splitter);
        EXPECT_EQ(pTemplate->m_pane.nRow, e.row);
        EXPECT_EQ(pTemplate->m_pane.nCol, e.col);
        EXPECT_EQ(pTemplate->m_pane.dWidthFraction, e.width);
        EXPECT_NE(pTemplate->m_pView, nullptr) << "the frame made every template's view";
    }
    EXPECT_EQ(pos, nullptr);
}

TEST_F(MainWindowStart, FirstStartShowsTheTitledWindowMaximised)
{
    ASSERT_TRUE(m_app->OpenMainWindow());
    ASSERT_NE(Frame(), nullptr);
    CString title;
    Frame()->GetWindowText(title);
    EXPECT_EQ(title.str(), L"Quoril 2.0");
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_TRUE(Frame()->IsZoomed());
}

TEST_F(MainWindowStart, LaterStartShowsTheWindowWhereItWasClosed)
{
    StorePlacement(SW_SHOWNORMAL, RECT{60, 50, 860, 650});
    ASSERT_TRUE(m_app->OpenMainWindow());
    ASSERT_NE(Frame(), nullptr);
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_FALSE(Frame()->IsZoomed());
    CRect rc;
    Frame()->GetWindowRect(&rc);
    EXPECT_EQ(rc, CRect(60, 50, 860, 650));
}

TEST_F(MainWindowStart, ParameterReadAsAFileToOpenStillOpensTheNewDocument)
{
    m_app->m_cmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
    m_app->m_cmdInfo.m_strFileName = L"import";
    ASSERT_TRUE(m_app->OpenMainWindow());
    ASSERT_NE(Frame(), nullptr);
    EXPECT_NE(Frame()->GetVastrelDoc(), nullptr);
}

}  // namespace

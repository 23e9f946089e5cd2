// A wizard of three pages over the property sheet: activation, a page that refuses Next once,
// the pages' members stored when they are left, Finish ending the sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/AfxWin.h"
#include "tests/classlib/TestResources.h"

namespace
{
// One log for all pages, so the order of calls across pages can be compared. It outlives each
// test, which is why SetUp clears it.
std::vector<std::string> g_events;

// Writes its name and the call to the log, then hands over to the base class unless it was told to
// refuse. The settings are public so that a test can arrange a refusal beforehand.
class CTestPage : public CPropertyPage
{
public:
    CTestPage(UINT nIDTemplate, const char* pszName, DWORD dwButtons)
        : CPropertyPage(nIDTemplate), m_pszName(pszName), m_dwButtons(dwButtons)
    {
    }
    CString m_strText;
    int m_nRefuseNext = 0;  // how many Next presses to refuse
    // Works once: the refusal clears it, so the next Finish goes through.
    BOOL m_bRefuseFinish = FALSE;

protected:
    // Every page is a window of its own, so all three templates can use the same control id.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_TEST_PAGE_EDIT, m_strText); }
    BOOL OnSetActive() override
    {
        g_events.push_back(std::string("activate ") + m_pszName);
        // Posted, not sent, so that the flags reach the sheet after the page change in progress is
        // over. Until messages are pumped the buttons may still show the earlier state.
        GetSheet()->PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(m_dwButtons));
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        g_events.push_back(std::string("leave ") + m_pszName);
        return CPropertyPage::OnKillActive();
    }
    LRESULT OnWizardNext() override
    {
        if (m_nRefuseNext > 0) {
            m_nRefuseNext--;
            g_events.push_back(std::string("refuse ") + m_pszName);
            // -1 keeps the wizard on this page. OnKillActive does not run for a refused Next, so
            // the log has "refuse second" with no "leave second" before it.
            return -1;
        }
        return CPropertyPage::OnWizardNext();
    }
    BOOL OnWizardFinish() override
    {
        g_events.push_back(std::string("finish ") + m_pszName);
        if (m_bRefuseFinish) {
            m_bRefuseFinish = FALSE;
            return FALSE;
        }
        return CPropertyPage::OnWizardFinish();
    }

private:
    // Only the pointer is kept, so the name has to outlive the page; the fixture passes string
    // literals.
    const char* m_pszName;
    DWORD m_dwButtons;
};

struct WizardFixture : testing::Test
{
    CTestPage first{IDD_TEST_PAGE1, "first", PSWIZB_NEXT};
    CTestPage second{IDD_TEST_PAGE2, "second", PSWIZB_BACK | PSWIZB_NEXT};
    CTestPage third{IDD_TEST_PAGE3, "third", PSWIZB_BACK | PSWIZB_FINISH};
    // Declared after the pages, so it is destroyed before them and the addresses given to AddPage
    // stay valid for its whole life.
    CPropertySheet sheet{IDS_TEST_SHEET};

    void SetUp() override
    {
        g_events.clear();
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        sheet.AddPage(&third);
        sheet.SetWizardMode();
    }
    static void EnterText(CWnd* pSheet, const wchar_t* pszText)
    {
        // Asks the sheet each time, so the text goes to whichever page is active at that moment.
        HWND hPage = reinterpret_cast<HWND>(pSheet->SendMessage(PSM_GETCURRENTPAGEHWND));
        ::SetDlgItemTextW(hPage, IDC_TEST_PAGE_EDIT, pszText);
    }
    static void Press(CWnd* pSheet, int nButton) { pSheet->SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton)); }
    // Lets posted messages (the pages' button flags) arrive.
    static void Pump()
    {
        MSG msg;
        // PeekMessageW returns at once when the queue is empty, so this ends where a GetMessage
        // loop would wait.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
};
}  // namespace

TEST_F(WizardFixture, MiddlePageRefusesNextOnceThenFinishStoresEveryPage)
{
    second.m_nRefuseNext = 1;
    second.m_strText = L"preset";
    std::vector<int> indexes;
    std::wstring secondShown;
    CModalHookScope hook([&](CWnd* pSheet) {
        indexes.push_back(sheet.GetActiveIndex());
        EnterText(pSheet, L"one");
        Press(pSheet, PSBTN_NEXT);
        indexes.push_back(sheet.GetActiveIndex());
        wchar_t sz[64] = {};
        ::GetDlgItemTextW(second.m_hWnd, IDC_TEST_PAGE_EDIT, sz, 64);
        secondShown = sz;
        EnterText(pSheet, L"two");
        Press(pSheet, PSBTN_NEXT);  // refused: stays
        indexes.push_back(sheet.GetActiveIndex());
        Press(pSheet, PSBTN_NEXT);
        indexes.push_back(sheet.GetActiveIndex());
        EnterText(pSheet, L"three");
        // The third page has only posted its button flags so far; this delivers them, Finish
        // included, before the press.
        Pump();
        Press(pSheet, PSBTN_FINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // Starts on 0, Next goes to 1, the refused Next stays on 1, and the repeated one reaches 2.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(secondShown, L"preset");
    EXPECT_STREQ(first.m_strText, L"one");
    EXPECT_STREQ(second.m_strText, L"two");
    EXPECT_STREQ(third.m_strText, L"three");
    // Finish also leaves the last page first, so "leave third" comes before "finish third" and the
    // text "three" is stored by then.
    EXPECT_EQ(g_events, (std::vector<std::string>{"activate first", "leave first", "activate second", "refuse second",
                                                  "leave second", "activate third", "leave third", "finish third"}));
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(WizardFixture, BackReturnsToTheEarlierPageAndRefreshesItFromItsMembers)
{
    CModalHookScope hook([&](CWnd* pSheet) {
        EnterText(pSheet, L"typed");
        Press(pSheet, PSBTN_NEXT);
        // Next has already stored "typed" here. Overwriting it shows whether Back fills the
        // control from the member or just shows the old window again.
        first.m_strText = L"changed meanwhile";
        Press(pSheet, PSBTN_BACK);
        wchar_t sz[64] = {};
        ::GetDlgItemTextW(first.m_hWnd, IDC_TEST_PAGE_EDIT, sz, 64);
        // Copying wchar_t to char one by one is enough because the text is plain ASCII. This entry
        // must stay the last one, so the check below also requires that Cancel logs no "leave" or
        // "finish".
        g_events.push_back("shown " + std::string(sz, sz + wcslen(sz)));
        Press(pSheet, PSBTN_CANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    ASSERT_FALSE(g_events.empty());
    EXPECT_EQ(g_events.back(), "shown changed meanwhile");
}

TEST_F(WizardFixture, FinishRefusedKeepsTheWizardOpen)
{
    third.m_bRefuseFinish = TRUE;
    bool bOpenAfterRefusal = false;
    CModalHookScope hook([&](CWnd* pSheet) {
        // Page indexes start at 0, so this jumps straight to the third page.
        sheet.SetActivePage(2);
        Press(pSheet, PSBTN_FINISH);
        // A sheet that has ended reports no current page, so a handle here means the wizard is
        // still open.
        bOpenAfterRefusal = pSheet->SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
        Press(pSheet, PSBTN_FINISH);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_TRUE(bOpenAfterRefusal);
}

TEST_F(WizardFixture, ButtonsFollowTheActivePage)
{
    std::vector<bool> backEnabled;
    CModalHookScope hook([&](CWnd* pSheet) {
        // The first page's flags were posted on activation and have to arrive before the Back
        // button's state means anything. That page asks for Next only, the second for Back and
        // Next, hence false and then true.
        Pump();
        backEnabled.push_back(::IsWindowEnabled(::GetDlgItem(pSheet->m_hWnd, ID_WIZBACK)) != FALSE);
        Press(pSheet, PSBTN_NEXT);
        Pump();
        backEnabled.push_back(::IsWindowEnabled(::GetDlgItem(pSheet->m_hWnd, ID_WIZBACK)) != FALSE);
        Press(pSheet, PSBTN_CANCEL);
    });
    sheet.DoModal();
    EXPECT_EQ(backEnabled, (std::vector<bool>{false, true}));
}

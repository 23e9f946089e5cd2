// Window tooltips: mouse messages ask OnToolHitTest for the tool under the pointer, the
// tooltip control gets that one tool, and its request for text comes back as TTN_NEEDTEXT.
#include <gtest/gtest.h>

#include <string>

#include "classlib/AfxWin.h"

namespace
{
// Two cells side by side, tools 11 and 12; no tool below y = 50.
class CCellWnd : public CWnd
{
public:
    int m_nHitTests = 0;
    CString m_strAnswer = L"cell tip";

    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override
    {
        const_cast<CCellWnd*>(this)->m_nHitTests++;
        if (point.y >= 50)
            return -1;
        UINT_PTR nTool = point.x < 100 ? 11 : 12;
        pTI->hwnd = m_hWnd;
        pTI->uId = nTool;
        pTI->lpszText = LPSTR_TEXTCALLBACKW;
        pTI->rect = CRect(nTool == 11 ? 0 : 100, 0, nTool == 11 ? 100 : 200, 50);
        return static_cast<INT_PTR>(nTool);
    }

protected:
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        if (m_strAnswer.IsEmpty())
            return FALSE;  // no text: no tip
        swprintf(m_szText, 64, L"%ls %u", static_cast<LPCWSTR>(m_strAnswer), nID);
        pInfo->lpszText = m_szText;
        *pResult = 0;
        return TRUE;
    }
    wchar_t m_szText[64] = {};
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCellWnd, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CCellWnd::OnToolTipText)
END_MESSAGE_MAP()

MSG MouseMove(HWND hWnd, int x, int y)
{
    MSG msg{};
    msg.hwnd = hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(x, y);
    return msg;
}

UINT_PTR OnlyToolId(CToolTipCtrl* pTip)
{
    TOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    if (pTip->GetToolCount() != 1 || !pTip->SendMessage(TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&ti)))
        return 0;
    return ti.uId;
}
}  // namespace

struct ToolTipFixture : testing::Test
{
    CCellWnd wnd;
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"Cells", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
        wnd.EnableToolTips(TRUE);
    }
    void TearDown() override { wnd.DestroyWindow(); }
    void Move(int x, int y)
    {
        MSG msg = MouseMove(wnd.m_hWnd, x, y);
        EXPECT_FALSE(AfxPreTranslateMessage(&msg));  // tooltips watch, they do not eat the message
    }
};

TEST_F(ToolTipFixture, ToolUnderThePointerIsTheTooltipsOnlyTool)
{
    Move(10, 10);
    ASSERT_NE(wnd.GetToolTip(), nullptr);
    EXPECT_EQ(OnlyToolId(wnd.GetToolTip()), 11u);
    Move(150, 10);
    EXPECT_EQ(OnlyToolId(wnd.GetToolTip()), 12u);
    Move(150, 20);  // the same tool: nothing changes
    EXPECT_EQ(OnlyToolId(wnd.GetToolTip()), 12u);
    Move(150, 80);  // no tool
    EXPECT_EQ(wnd.GetToolTip()->GetToolCount(), 0);
    EXPECT_EQ(wnd.m_nHitTests, 4);
}

TEST_F(ToolTipFixture, TextRequestOfTheTooltipIsAnsweredByTheWindow)
{
    Move(150, 10);
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = wnd.GetToolTip()->m_hWnd;
    info.hdr.idFrom = 12;
    info.hdr.code = TTN_NEEDTEXTW;
    wnd.SendMessage(WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"cell tip 12");
    // An empty text leaves the request unanswered.
    wnd.m_strAnswer.Empty();
    NMTTDISPINFOW none{};
    none.hdr = info.hdr;
    wnd.SendMessage(WM_NOTIFY, 12, reinterpret_cast<LPARAM>(&none));
    EXPECT_EQ(none.lpszText, nullptr);
}

TEST_F(ToolTipFixture, DisabledToolTipsAskNothing)
{
    wnd.EnableToolTips(FALSE);
    Move(10, 10);
    EXPECT_EQ(wnd.m_nHitTests, 0);
    EXPECT_EQ(wnd.GetToolTip(), nullptr);
}

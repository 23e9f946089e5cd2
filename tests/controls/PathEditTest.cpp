// The path edit: a read-only box with the path shortened to its width and the whole path as
// its tooltip, fed by the edit itself.
#include <gtest/gtest.h>

#include <vector>

#include "controls/PathEdit.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controlstest;

namespace
{
// Counts the messages relayed to the tooltip.
std::vector<UINT> g_relayed;
// The tooltip's own window procedure while the recording is on, null otherwise; TearDown decides
// by it whether there is something to restore.
WNDPROC g_pfnTipProc = nullptr;
LRESULT CALLBACK RecordingTipProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == TTM_RELAYEVENT && lParam != 0)
        g_relayed.push_back(reinterpret_cast<MSG*>(lParam)->message);
    // The message is passed on, so the tooltip behaves as it does without the recording.
    return ::CallWindowProcW(g_pfnTipProc, hWnd, message, wParam, lParam);
}

const wchar_t kLongPath[] = L"C:\\A folder with a rather long name\\Another folder with a long name\\Third level\\Leaf";

struct PathEditFixture : testing::Test
{
    TestTemplates templates;
    CDialog dlg;
    CPathEdit edit;
    void SetUp() override
    {
        ASSERT_TRUE(dlg.Create(IDD_CONTROLS_LISTS));
        ASSERT_TRUE(edit.SubclassDlgItem(IDC_PATH_EDIT, &dlg));
    }
    void TearDown() override
    {
        // The original procedure goes back while the tooltip still exists, before the dialog is
        // destroyed. The pointer is then cleared, as it is a global that the next test would find
        // set.
        if (g_pfnTipProc != nullptr && edit.GetPathTip() != nullptr)
            ::SetWindowLongPtrW(edit.GetPathTip()->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnTipProc));
        g_pfnTipProc = nullptr;
        dlg.DestroyWindow();
    }
    // The text in the box, which may be shortened; GetPath returns the whole path.
    CString Shown()
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    TOOLINFOW Tool()
    {
        TOOLINFOW ti{};
        ti.cbSize = sizeof(ti);
        ti.hwnd = edit.m_hWnd;
        // A tooltip finds a tool by its window and ID together. This tool is registered with the
        // window handle as its ID, so both fields hold the same handle.
        ti.uId = reinterpret_cast<UINT_PTR>(edit.m_hWnd);
        return ti;
    }
    std::wstring TipText()
    {
        wchar_t buffer[1024] = {};
        TOOLINFOW ti = Tool();
        ti.lpszText = buffer;
        // The 1024 tells the tooltip the size of the buffer in characters.
        edit.GetPathTip()->SendMessage(TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
        return buffer;
    }
    void RecordRelays()
    {
        g_relayed.clear();
        // Needs a path to have been set, because there is no tooltip before that.
        g_pfnTipProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
            edit.GetPathTip()->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingTipProc)));
    }
};
}  // namespace

TEST_F(PathEditFixture, CanBeSelectedButNotTypedInto)
{
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    edit.SetPath(L"C:\\Data");
    // Sent straight to the edit, where the read-only style has to turn the character away.
    edit.SendMessage(WM_CHAR, L'x', 1);
    EXPECT_STREQ(Shown(), L"C:\\Data");
    edit.SetSel(0, 2);
    DWORD start = 0, end = 0;
    edit.SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // Selecting still works, so the path can be copied.
    EXPECT_EQ(end - start, 2u);
}

TEST_F(PathEditFixture, HasNoTooltipUntilAPathIsSet)
{
    EXPECT_EQ(edit.GetPathTip(), nullptr);
    edit.SetPath(L"C:\\Data");
    ASSERT_NE(edit.GetPathTip(), nullptr);
    EXPECT_EQ(edit.GetPathTip()->GetToolCount(), 1);
}

TEST_F(PathEditFixture, AShortPathIsShownWhole)
{
    edit.SetPath(L"C:\\Data");
    EXPECT_STREQ(Shown(), L"C:\\Data");
    EXPECT_EQ(TipText(), L"C:\\Data");
}

TEST_F(PathEditFixture, ALongPathIsShortenedAndItsTooltipShowsItWhole)
{
    edit.SetPath(kLongPath);
    // Copied into a std::wstring, as the CString from Shown is a temporary that ends with this
    // statement.
    std::wstring shown = static_cast<LPCWSTR>(Shown());
    EXPECT_NE(shown.find(L"..."), std::wstring::npos) << shown;
    EXPECT_LT(shown.size(), std::wstring(kLongPath).size());
    EXPECT_EQ(TipText(), kLongPath);
    // Shortening changes the displayed text and leaves the stored path whole.
    EXPECT_STREQ(edit.GetPath(), kLongPath);

    edit.SetPath(L"D:\\Other");  // the tip follows every later path
    EXPECT_EQ(TipText(), L"D:\\Other");
    EXPECT_STREQ(Shown(), L"D:\\Other");
}

TEST_F(PathEditFixture, TheToolIsTheWholeEditWithoutTheTooltipsSubclassing)
{
    edit.SetPath(L"C:\\Data");
    TOOLINFOW ti = Tool();
    ASSERT_TRUE(edit.GetPathTip()->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
    EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
    // With TTF_SUBCLASS the tooltip would watch the edit's messages by itself, in addition to
    // those the edit relays.
    EXPECT_FALSE(ti.uFlags & TTF_SUBCLASS);
}

TEST_F(PathEditFixture, MouseMessagesAndQueuedMessagesReachTheTooltip)
{
    edit.SetPath(kLongPath);
    RecordRelays();
    // Sent messages do not pass through PreTranslateMessage, so these have to be relayed by the
    // edit's own message handling.
    for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP})
        edit.SendMessage(message, 0, MAKELPARAM(3, 3));
    // Compares order and number, so a message relayed twice would fail as well.
    EXPECT_EQ(g_relayed, (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}));

    g_relayed.clear();
    MSG msg{};
    msg.hwnd = edit.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RIGHT;
    // The second route: a queued message such as this key is relayed before it is dispatched. It
    // is not dispatched here, so the one entry comes from this call.
    edit.PreTranslateMessage(&msg);
    EXPECT_EQ(g_relayed, (std::vector<UINT>{WM_KEYDOWN}));
}

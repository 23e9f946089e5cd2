// Windows and their objects: the handle map, creation through the hook, subclassing, message
// maps with their chain to the base class, reflection of notifications to the control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/AfxWin.h"

namespace
{
// A top-level window that records what its map dispatched.
class CRecordingWnd : public CWnd
{
public:
    // Holds the recorded messages in order of arrival. Only the WM_CREATE and WM_SIZE handlers add
    // to it, so its first entry shows which of the two came first.
    std::vector<UINT> m_seen;
    std::vector<UINT> m_commands;
    // Returned by OnCreate once the base class has agreed: 0 lets creation go on, -1 makes
    // CreateEx fail.
    int m_nCreateResult = 0;
    LRESULT m_registeredResult = 0;

    // WS_OVERLAPPEDWINDOW does not include WS_VISIBLE, so the window stays hidden while the tests
    // send it messages.
    BOOL CreateTop()
    {
        return CreateEx(0, nullptr, L"Recording", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        // Recorded before the base class is asked, so a creation that is then refused still leaves
        // its WM_CREATE in the list.
        m_seen.push_back(WM_CREATE);
        if (CWnd::OnCreate(lpcs) == -1)
            return -1;
        return m_nCreateResult;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        m_seen.push_back(WM_SIZE);
        CWnd::OnSize(nType, cx, cy);
    }
    // Records the id it was given, so a test can tell which command of the range arrived.
    afx_msg void OnCommandRange(UINT nID) { m_commands.push_back(nID); }
    afx_msg void OnSingle() { m_commands.push_back(7); }
    afx_msg LRESULT OnRegistered(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam * 2); }

    DECLARE_MESSAGE_MAP()

public:
    static UINT s_uRegistered;
};

// The system hands out this number at run time, the same one for the same string throughout the
// session. It therefore lives in a variable and cannot be a constant in the map.
UINT CRecordingWnd::s_uRegistered = ::RegisterWindowMessageW(L"Quoril.WndTest.Registered");

// The range includes both ends: 100 and 110 reach OnCommandRange, 99 and 111 find no entry. Id 7
// lies outside it, so no command matches two entries of this map.
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(7, &CRecordingWnd::OnSingle)
    ON_COMMAND_RANGE(100, 110, &CRecordingWnd::OnCommandRange)
    ON_REGISTERED_MESSAGE(CRecordingWnd::s_uRegistered, &CRecordingWnd::OnRegistered)
END_MESSAGE_MAP()

// Derived: its own map first, then the base class's.
class CDerivedWnd : public CRecordingWnd
{
protected:
    // Records 1105 where the base class's range handler would record 105, so the list shows which
    // of the two ran.
    afx_msg void OnOverride() { m_commands.push_back(1000 + 105); }
    DECLARE_MESSAGE_MAP()
};

// Id 105 also lies in the base class's range 100 to 110. The entry here is found first and ends
// the search; 104 has no entry here and goes on to the base map.
BEGIN_MESSAGE_MAP(CDerivedWnd, CRecordingWnd)
    ON_COMMAND(105, &CDerivedWnd::OnOverride)
END_MESSAGE_MAP()
}  // namespace

TEST(WindowObject, SeesItsCreationAndIsFoundByItsHandle)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    ASSERT_NE(wnd.m_hWnd, nullptr);
    // Must be an ASSERT: front() on an empty vector is undefined, so the test has to stop here if
    // nothing was recorded.
    ASSERT_FALSE(wnd.m_seen.empty());
    EXPECT_EQ(wnd.m_seen.front(), static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    EXPECT_EQ(CWnd::FromHandle(wnd.m_hWnd), &wnd);
    // Destroying the window sets m_hWnd to null, so the handle is kept to check afterwards that
    // the permanent map has dropped it.
    HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST(WindowObject, CreationRefusedByOnCreateFailsAndLeavesNoWindow)
{
    CRecordingWnd wnd;
    // OnCreate now answers -1 after the base class has accepted. The refusal has to come back as
    // FALSE from CreateEx, with m_hWnd null again.
    wnd.m_nCreateResult = -1;
    EXPECT_FALSE(wnd.CreateTop());
    EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST(WindowObject, UnknownHandleGetsTemporaryObjectThatIsNotPermanent)
{
    // Made directly through the system call, so no CWnd is attached and FromHandle has to supply a
    // temporary one.
    HWND hWnd = ::CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    CString text;
    pTemp->GetWindowText(text);
    EXPECT_STREQ(text, L"plain");
    // Deletes the temporary objects, so pTemp must not be used below this line. The raw handle
    // stays usable.
    AfxDeleteTempMaps();
    // The window outlives its temporary object.
    EXPECT_TRUE(::IsWindow(hWnd));
    ::DestroyWindow(hWnd);
}

struct CommandCase
{
    const char* name;
    UINT nID;
    bool bDerived;
    // The exact content of m_commands after one command; empty means that no handler took it.
    std::vector<UINT> expected;
};

class MessageMapCommands : public testing::TestWithParam<CommandCase>
{
};

TEST_P(MessageMapCommands, GoToTheHandlerOfTheirId)
{
    const CommandCase& c = GetParam();
    CDerivedWnd derived;
    CRecordingWnd plain;
    // The reference has the base type, yet the search starts at the map of the object's real
    // class. Only the chosen object gets a window; the other stays without one.
    CRecordingWnd& wnd = c.bDerived ? derived : plain;
    ASSERT_TRUE(wnd.CreateTop());
    // A high word and an lParam of 0 are the form of a menu command. SendMessage returns after the
    // handler has run, so the result can be checked at once.
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(c.nID, 0), 0);
    EXPECT_EQ(wnd.m_commands, c.expected);
    wnd.DestroyWindow();
}

// For 105 on the derived window the list must be {1105}; if the base map ran as well, it would be
// {1105, 105}. Ids 104 and 7 have no entry in the derived map and show the fall back to the base.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageMapCommands,
    testing::Values(CommandCase{"SingleId", 7, false, {7}}, CommandCase{"RangeFirst", 100, false, {100}},
                    CommandCase{"RangeLast", 110, false, {110}}, CommandCase{"BelowRange", 99, false, {}},
                    CommandCase{"AboveRange", 111, false, {}},
                    CommandCase{"DerivedOverridesBase", 105, true, {1105}},
                    CommandCase{"DerivedFallsBackToBase", 104, true, {104}},
                    CommandCase{"DerivedFindsBaseSingle", 7, true, {7}}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST(MessageMap, RegisteredMessageReachesItsHandlerAndAnswers)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    // The handler's return value travels back through SendMessage: 21 * 2 = 42.
    EXPECT_EQ(wnd.SendMessage(CRecordingWnd::s_uRegistered, 21, 0), 42);
    wnd.DestroyWindow();
}

TEST(MessageMap, UnhandledMessageGetsDefaultProcessing)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateTop());
    // WM_SETTEXT has no entry in the map or handler in the class, so the text is stored by the
    // system's default window procedure.
    wnd.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"by default"));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(text, L"by default");
    // The size changes from 300 x 200 to 320 x 240. WM_SIZE is itself a product of default
    // processing, which sends it while handling WM_WINDOWPOSCHANGED.
    wnd.MoveWindow(0, 0, 320, 240);
    EXPECT_NE(std::find(wnd.m_seen.begin(), wnd.m_seen.end(), static_cast<UINT>(WM_SIZE)), wnd.m_seen.end());
    wnd.DestroyWindow();
}

// --- reflection ---------------------------------------------------------------------------------
namespace
{
// A button that takes its own click; with bLetParentSee it answers FALSE so the parent's
// handler runs too.
class CReflectingButton : public CButton
{
public:
    int m_nClicks = 0;
    BOOL m_bLetParentSee = FALSE;
    BOOL m_bPreSubclassed = FALSE;
    HBRUSH m_hBrush = nullptr;

protected:
    // The flag proves that subclassing calls this virtual method.
    void PreSubclassWindow() override { m_bPreSubclassed = TRUE; }
    afx_msg BOOL OnClicked()
    {
        m_nClicks++;
        // TRUE means the click is dealt with and the parent's handler is skipped; FALSE passes it
        // on. Hence the negation of m_bLetParentSee.
        return !m_bLetParentSee;
    }
    // A null brush counts as no answer, and the parent's default colours are used.
    afx_msg HBRUSH CtlColor(CDC*, UINT) { return m_hBrush; }
    DECLARE_MESSAGE_MAP()
};

// The EX form takes a handler that returns BOOL, which is what lets OnClicked decide whether the
// parent sees the click.
BEGIN_MESSAGE_MAP(CReflectingButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectingButton::OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CParentWnd : public CWnd
{
public:
    int m_nParentClicks = 0;
    int m_nParentNotifies = 0;

protected:
    afx_msg void OnButton() { m_nParentClicks++; }
    afx_msg void OnListClick(NMHDR*, LRESULT* pResult)
    {
        // The parent answers 5 and the list 9, so the value returned by SendMessage shows which
        // handler spoke last.
        m_nParentNotifies++;
        *pResult = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(1010, &CParentWnd::OnButton)
    ON_NOTIFY(NM_CLICK, 1011, &CParentWnd::OnListClick)
END_MESSAGE_MAP()

// A list that answers NM_CLICK itself.
class CReflectingList : public CListCtrl
{
public:
    int m_nClicks = 0;

protected:
    afx_msg void OnClick(NMHDR*, LRESULT* pResult)
    {
        m_nClicks++;
        *pResult = 9;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CLICK, &CReflectingList::OnClick)
END_MESSAGE_MAP()

struct ReflectFixture : testing::Test
{
    CParentWnd parent;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"Parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        // Created without an object, so each test decides whether to subclass it. For a child
        // window the menu argument carries the control id, here 1010.
        HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 80, 24,
                                         parent.m_hWnd, reinterpret_cast<HMENU>(1010), nullptr, nullptr);
        ASSERT_NE(hButton, nullptr);
    }
    // Destroying the parent destroys its child windows too, so the button and the list need no
    // cleanup of their own.
    void TearDown() override { parent.DestroyWindow(); }
    // Sends what a real button sends: id in the low word, BN_CLICKED in the high word, its handle
    // in lParam. The handle identifies the control to which the click is reflected.
    void Click() { parent.SendMessage(WM_COMMAND, MAKEWPARAM(1010, BN_CLICKED), reinterpret_cast<LPARAM>(parent.GetDlgItem(1010)->m_hWnd)); }
};
}  // namespace

struct ReflectCase
{
    const char* name;
    bool bSubclass;
    BOOL bLetParentSee;
    int nButtonClicks;
    int nParentClicks;
};

class ReflectedClick : public ReflectFixture, public testing::WithParamInterface<ReflectCase>
{
};

TEST_P(ReflectedClick, GoesToTheControlAndToTheParentOnlyWhenAllowed)
{
    const ReflectCase& c = GetParam();
    CReflectingButton button;
    button.m_bLetParentSee = c.bLetParentSee;
    if (c.bSubclass) {
        ASSERT_TRUE(button.SubclassDlgItem(1010, &parent));
        EXPECT_TRUE(button.m_bPreSubclassed);
    }
    Click();
    EXPECT_EQ(button.m_nClicks, c.nButtonClicks);
    EXPECT_EQ(parent.m_nParentClicks, c.nParentClicks);
}

// Without subclassing, the CReflectingButton has no window and counts 0, while the parent counts
// 1. When the control lets the parent see the click, both count the same one.
INSTANTIATE_TEST_SUITE_P(Table, ReflectedClick,
                         testing::Values(ReflectCase{"ControlTakesIt", true, FALSE, 1, 0},
                                         ReflectCase{"ControlLetsParentSee", true, TRUE, 1, 1},
                                         ReflectCase{"NoControlObjectParentOnly", false, FALSE, 0, 1}),
                         [](const testing::TestParamInfo<ReflectCase>& info) { return std::string(info.param.name); });

TEST_F(ReflectFixture, SubclassedControlIsUnsubclassedWhenDestroyed)
{
    CReflectingButton button;
    ASSERT_TRUE(button.SubclassDlgItem(1010, &parent));
    // Kept because the button object gives up its handle in UnsubclassWindow, and the window is
    // still examined after that.
    HWND hButton = button.m_hWnd;
    auto procSubclassed = ::GetWindowLongPtrW(hButton, GWLP_WNDPROC);
    EXPECT_EQ(procSubclassed, reinterpret_cast<LONG_PTR>(&AfxWndProc));
    HWND hDetached = button.UnsubclassWindow();
    EXPECT_EQ(hDetached, hButton);
    EXPECT_NE(::GetWindowLongPtrW(hButton, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
    EXPECT_EQ(CWnd::FromHandlePermanent(hButton), nullptr);
    // Still an ordinary button: the parent gets its clicks.
    Click();
    EXPECT_EQ(parent.m_nParentClicks, 1);
}

TEST_F(ReflectFixture, ControlColoursItselfWhenItAnswersCtlColor)
{
    CReflectingButton button;
    ASSERT_TRUE(button.SubclassDlgItem(1010, &parent));
    HDC hDC = ::GetDC(parent.m_hWnd);
    CBrush brush(RGB(1, 2, 3));
    button.m_hBrush = brush;
    // The system sends this message to the parent with the DC in wParam and the control's handle
    // in lParam. The brush returned by the control must come back as the parent's result.
    LRESULT lResult = parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(lResult), static_cast<HBRUSH>(brush));
    // A control that gives no brush leaves the colours to the parent's default.
    button.m_hBrush = nullptr;
    lResult = parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_NE(reinterpret_cast<HBRUSH>(lResult), static_cast<HBRUSH>(brush));
    ::ReleaseDC(parent.m_hWnd, hDC);
}

TEST_F(ReflectFixture, NotificationReflectedToSubclassedListAnswersForTheParent)
{
    HWND hList = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 30, 200, 100, parent.m_hWnd,
                                   reinterpret_cast<HMENU>(1011), nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    // Sent by hand in place of a real click. The first member is the handle of the sending
    // control, by which the subclassed list is found in the second round.
    NMHDR nmhdr{hList, 1011, static_cast<UINT>(NM_CLICK)};
    // Without an object of its own the parent's handler answers.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 1011, reinterpret_cast<LPARAM>(&nmhdr)), 5);
    EXPECT_EQ(parent.m_nParentNotifies, 1);
    CReflectingList list;
    ASSERT_TRUE(list.SubclassWindow(hList));
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 1011, reinterpret_cast<LPARAM>(&nmhdr)), 9);
    EXPECT_EQ(list.m_nClicks, 1);
    // Still 1 from the first round: the list took the second notification and the parent's handler
    // did not run.
    EXPECT_EQ(parent.m_nParentNotifies, 1);
}

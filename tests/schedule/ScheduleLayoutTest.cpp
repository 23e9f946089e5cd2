// How the schedule dialogs read to a user: every label has room for its text, no two
// controls the user can reach share an access key, Tab goes from the kind of schedule into
// the panel of that kind before it leaves for the account, and Tab, Enter and Esc pressed
// inside a panel are the new-task dialog's keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <string>
#include <vector>

#include "tests/schedule/ScheduleDialogFixture.h"

using namespace scheduletest;

namespace
{
std::wstring ClassOf(HWND hWnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    return name;
}

// The width the control's text needs in the control's own font, the access key's "&" left out.
int TextWidth(HWND hControl)
{
    const std::wstring text = TextOf(hControl);
    const HDC hdc = ::GetDC(hControl);
    const auto hFont = reinterpret_cast<HFONT>(::SendMessageW(hControl, WM_GETFONT, 0, 0));
    const HGDIOBJ hOld = ::SelectObject(hdc, hFont != nullptr ? hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    RECT rc = {0, 0, 0, 0};
    ::DrawTextW(hdc, text.c_str(), -1, &rc, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(hControl, hdc);
    return rc.right - rc.left;
}

// What a control needs beside its text: the box of a check box or radio with its gap and the
// focus rectangle around the text, the edges of a push button.
int Beside(HWND hControl)
{
    if (ClassOf(hControl) != L"Button")
        return 0;
    switch (::GetWindowLongW(hControl, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return ::GetSystemMetrics(SM_CXMENUCHECK) + 8;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return 8;
    default:
        return -1;  // a group box: its text sits on the frame
    }
}

struct TemplateCase
{
    const char* name;
    UINT nTemplate;
    bool bChild;  // a panel, made inside a window of its own
};

class LabelRoom : public testing::TestWithParam<TemplateCase>
{
};
}  // namespace

TEST_P(LabelRoom, EveryLabelHasRoomForItsText)
{
    const TemplateCase& c = GetParam();
    CResourceHandleGuard guard(testsupport::TestApp().m_hResDll);
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500, nullptr, nullptr));
    CDialog dlg(c.nTemplate, c.bChild ? &host : nullptr);
    ASSERT_TRUE(dlg.Create(c.nTemplate, c.bChild ? &host : nullptr));
    std::vector<std::wstring> cut;
    for (HWND h = ::GetWindow(dlg.m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        const std::wstring text = TextOf(h);
        const std::wstring cls = ClassOf(h);
        // The texts that take the job's name are sized for a name of usual length.
        if (text.empty() || text.find(L'%') != std::wstring::npos || (cls != L"Button" && cls != L"Static"))
            continue;
        const int beside = Beside(h);
        if (beside < 0)
            continue;
        RECT rc = {};
        ::GetClientRect(h, &rc);
        if (TextWidth(h) + beside > rc.right - rc.left)
            cut.push_back(text);
    }
    dlg.DestroyWindow();
    host.DestroyWindow();
    EXPECT_EQ(cut, std::vector<std::wstring>{});
}

INSTANTIATE_TEST_SUITE_P(Table, LabelRoom,
                         testing::Values(TemplateCase{"TaskList", IDD_SCHEDULE_HOME, false},
                                         TemplateCase{"NewTask", IDD_SCHEDULE_MAIN, false},
                                         TemplateCase{"AdvancedOptions", IDD_SCHEDULE_ADVANCED, false},
                                         TemplateCase{"MonthPicker", IDD_MONTH_LIST, false},
                                         TemplateCase{"Daily", IDD_SCHEDULE_DAILY, true},
                                         TemplateCase{"Weekly", IDD_SCHEDULE_WEEKLY, true},
                                         TemplateCase{"Monthly", IDD_SCHEDULE_MONTHLY, true},
                                         TemplateCase{"Once", IDD_SCHEDULE_ONCE, true},
                                         TemplateCase{"Idle", IDD_SCHEDULE_IDLE, true},
                                         TemplateCase{"AtLogon", IDD_SCHEDULE_AT_LOGON, true}),
                         [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

// The line that names the job shows the name as it is written, since a job's name may hold an
// "&", and one too long for the line ends in an ellipsis instead of running off its end.
class JobNameLine : public testing::TestWithParam<TemplateCase>
{
};

TEST_P(JobNameLine, ShowsTheNameAsWrittenAndCutsItWithAnEllipsis)
{
    CResourceHandleGuard guard(testsupport::TestApp().m_hResDll);
    CDialog dlg(GetParam().nTemplate, nullptr);
    ASSERT_TRUE(dlg.Create(GetParam().nTemplate, nullptr));
    const HWND hName = Item(dlg, IDC_SCHEDULE_JOB_NAME);
    const LONG style = hName != nullptr ? ::GetWindowLongW(hName, GWL_STYLE) : 0;
    dlg.DestroyWindow();
    ASSERT_NE(hName, nullptr);
    EXPECT_NE(style & SS_NOPREFIX, 0);
    EXPECT_EQ(style & SS_ELLIPSISMASK, SS_ENDELLIPSIS);
}

INSTANTIATE_TEST_SUITE_P(Table, JobNameLine,
                         testing::Values(TemplateCase{"TaskList", IDD_SCHEDULE_HOME, false},
                                         TemplateCase{"NewTask", IDD_SCHEDULE_MAIN, false}),
                         [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

// ---- the new-task dialog with each kind's panel shown ----

namespace
{
struct KindCase
{
    const char* name;
    int nKind;
    bool bPanelHasStops;  // the panel holds controls the user can reach with Tab
};

const KindCase kKinds[] = {
    {"Daily", 0, true},        {"Weekly", 1, true},   {"Monthly", 2, true}, {"Once", 3, true},
    {"AtSystemStart", 4, false}, {"AtLogon", 5, false}, {"OnIdle", 6, true},
};

// The access key of a control's text: the letter after a single "&", lower-cased; 0 for none.
wchar_t AccessKey(const std::wstring& text)
{
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&')
            continue;
        if (text[i + 1] != L'&')
            return static_cast<wchar_t>(std::towlower(text[i + 1]));
        ++i;
    }
    return 0;
}

void CollectKeys(HWND hParent, std::map<wchar_t, std::vector<std::wstring>>& keys)
{
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(h))
            continue;
        const std::wstring text = TextOf(h);
        if (const wchar_t key = AccessKey(text))
            keys[key].push_back(text);
        CollectKeys(h, keys);
    }
}

class NewTaskKeyboard : public ScheduleDialogTest, public testing::WithParamInterface<KindCase>
{
};
}  // namespace

TEST_P(NewTaskKeyboard, NoTwoReachableControlsShareAnAccessKey)
{
    std::map<wchar_t, std::vector<std::wstring>> keys;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        Choose(dlg, IDC_SCHEDULE_KIND, GetParam().nKind);
        CollectKeys(dlg.m_hWnd, keys);
        Press(dlg, IDCANCEL);
    };
    RunMain();
    EXPECT_FALSE(keys.empty());
    for (const auto& [key, texts] : keys)
        EXPECT_EQ(texts.size(), 1u) << "the key " << static_cast<char>(key) << " is shared by "
                                    << testing::PrintToString(texts);
}

TEST_P(NewTaskKeyboard, TabGoesFromTheKindIntoItsPanelAndOnToTheAccount)
{
    bool bIntoPanel = false, bBackFromAccountInPanel = false;
    HWND hAfterKind = nullptr, hAccount = nullptr;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        Choose(dlg, IDC_SCHEDULE_KIND, GetParam().nKind);
        const HWND hPanel = dlg.GetPanel(GetParam().nKind)->m_hWnd;
        hAccount = Item(dlg, IDC_SCHEDULE_ACCOUNT);
        hAfterKind = ::GetNextDlgTabItem(dlg.m_hWnd, Item(dlg, IDC_SCHEDULE_KIND), FALSE);
        bIntoPanel = ::IsChild(hPanel, hAfterKind) != FALSE;
        // Backwards from the account: the panel's last stop.
        bBackFromAccountInPanel = ::IsChild(hPanel, ::GetNextDlgTabItem(dlg.m_hWnd, hAccount, TRUE)) != FALSE;
        Press(dlg, IDCANCEL);
    };
    RunMain();
    if (GetParam().bPanelHasStops) {
        EXPECT_TRUE(bIntoPanel);
        EXPECT_TRUE(bBackFromAccountInPanel);
    } else {
        EXPECT_EQ(hAfterKind, hAccount);
    }
}

// The dialogs that stand alone: the task list, the advanced options and the month picker.
class DialogAccessKeys : public testing::TestWithParam<TemplateCase>
{
};

TEST_P(DialogAccessKeys, NoTwoControlsShareAnAccessKey)
{
    CResourceHandleGuard guard(testsupport::TestApp().m_hResDll);
    CDialog dlg(GetParam().nTemplate, nullptr);
    ASSERT_TRUE(dlg.Create(GetParam().nTemplate, nullptr));
    dlg.ShowWindow(SW_SHOWNA);
    std::map<wchar_t, std::vector<std::wstring>> keys;
    CollectKeys(dlg.m_hWnd, keys);
    dlg.DestroyWindow();
    EXPECT_FALSE(keys.empty());
    for (const auto& [key, texts] : keys)
        EXPECT_EQ(texts.size(), 1u) << "the key " << static_cast<char>(key) << " is shared by "
                                    << testing::PrintToString(texts);
}

INSTANTIATE_TEST_SUITE_P(Table, DialogAccessKeys,
                         testing::Values(TemplateCase{"TaskList", IDD_SCHEDULE_HOME, false},
                                         TemplateCase{"AdvancedOptions", IDD_SCHEDULE_ADVANCED, false},
                                         TemplateCase{"MonthPicker", IDD_MONTH_LIST, false}),
                         [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

namespace
{
class ButtonRow : public testing::TestWithParam<TemplateCase>
{
};
}  // namespace

// The push buttons of the dialog's last row come right after the controls above them: the
// strip between them, across the whole dialog, is no higher than one row of controls.
TEST_P(ButtonRow, FollowsTheControlsAboveWithoutAnEmptyBand)
{
    CResourceHandleGuard guard(testsupport::TestApp().m_hResDll);
    CDialog dlg(GetParam().nTemplate, nullptr);
    ASSERT_TRUE(dlg.Create(GetParam().nTemplate, nullptr));
    std::vector<RECT> rects;
    int nButtonsTop = -1;
    for (HWND h = ::GetWindow(dlg.m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        RECT rc = {};
        ::GetWindowRect(h, &rc);
        ::MapWindowPoints(nullptr, dlg.m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        rects.push_back(rc);
        nButtonsTop = std::max(nButtonsTop, static_cast<int>(rc.top));
    }
    int nAbove = 0;
    for (const RECT& rc : rects)
        if (rc.top < nButtonsTop)
            nAbove = std::max(nAbove, static_cast<int>(rc.bottom));
    RECT row = {0, 0, 1, 14};
    dlg.MapDialogRect(&row);
    dlg.DestroyWindow();
    EXPECT_LE(nButtonsTop - nAbove, row.bottom) << "an empty band of " << nButtonsTop - nAbove << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonRow,
                         testing::Values(TemplateCase{"TaskList", IDD_SCHEDULE_HOME, false},
                                         TemplateCase{"AdvancedOptions", IDD_SCHEDULE_ADVANCED, false},
                                         TemplateCase{"MonthPicker", IDD_MONTH_LIST, false}),
                         [](const testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

// ---- keys pressed inside a panel ----

namespace
{
// A key pressed on the focused control, through the message loop's pre-translation as the
// modal loop of the dialog gives it.
void PressKey(UINT vk)
{
    MSG msg = {};
    msg.hwnd = ::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

struct PanelKeyCase
{
    const char* name;
    UINT vk;
    const wchar_t* number;  // what the daily panel's number edit holds
    bool bClosed;           // the new-task dialog has ended
    bool bRefused;          // its OK refused the empty number
    bool bFocusOnAccount;   // the focus has left the panel for the account
};

class PanelKey : public ScheduleDialogTest, public testing::WithParamInterface<PanelKeyCase>
{
};
}  // namespace

TEST_P(PanelKey, IsTheNewTaskDialogsKey)
{
    const PanelKeyCase& c = GetParam();
    bool bFocusOnAccount = false, bOpen = false;
    m_onMain = [&](CDlgScheduleMain& dlg) {
        CWnd& panel = *dlg.GetPanel(0);
        ::SetWindowTextW(Item(panel, IDC_SCHED_NUMBER), c.number);
        ::SetFocus(Item(panel, IDC_SCHED_NUMBER));
        PressKey(c.vk);
        bOpen = dlg.ContinueModal() != FALSE;
        bFocusOnAccount = ::GetFocus() == Item(dlg, IDC_SCHEDULE_ACCOUNT);
        if (bOpen)
            Press(dlg, IDCANCEL);
    };
    EXPECT_EQ(RunMain(), IDCANCEL);
    EXPECT_EQ(!bOpen, c.bClosed);
    EXPECT_EQ(m_boxes.size(), c.bRefused ? 1u : 0u);
    EXPECT_EQ(bFocusOnAccount, c.bFocusOnAccount);
    EXPECT_FALSE(TaskExists(m_baseName));
}

INSTANTIATE_TEST_SUITE_P(Table, PanelKey,
                         testing::Values(PanelKeyCase{"TabLeavesThePanel", VK_TAB, L"2", false, false, true},
                                         PanelKeyCase{"EnterIsOk", VK_RETURN, L"", false, true, false},
                                         PanelKeyCase{"EscCancels", VK_ESCAPE, L"2", true, false, false}),
                         [](const testing::TestParamInfo<PanelKeyCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Table, NewTaskKeyboard, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

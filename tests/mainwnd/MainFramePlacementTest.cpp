// The main window's settings in the registry: the placement and the splitter's columns read
// back when the window opens (a missing value leaving the defaults), and written when it closes
// or the session ends.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "mainwnd/MainFrame.h"
#include "tests/mainwnd/MainWndTestSupport.h"

namespace {

using mainwndtest::MainWindowTest;

using mainwndtest::operator<<;

// A placement as it lies in the registry, one integer for each value. The corners are left, top,
// right and bottom of the normal position, in the order in which the test cases list them.
struct Stored {
    int flags, showCmd, x1, y1, x2, y2;
};

class WindowSettings : public MainWindowTest {
protected:
    // The window opens while no settings are stored. Tests then store values and call
    // RestoreWindowPlacement themselves, so they see the effect of that one call on a window that
    // already exists.
    void SetUp() override { Open(); }

    void Store(const Stored& s)
    {
        m_profile->Write(L"flags", s.flags);
        m_profile->Write(L"showCmd", s.showCmd);
        m_profile->Write(L"x1", s.x1);
        m_profile->Write(L"y1", s.y1);
        m_profile->Write(L"x2", s.x2);
        m_profile->Write(L"y2", s.y2);
    }
    WINDOWPLACEMENT Placement() const
    {
        WINDOWPLACEMENT wp{};
        Frame()->GetWindowPlacement(&wp);
        return wp;
    }
    CSplitterWnd* Splitter() const { return Frame()->GetGroupSplitter(L"JobsList"); }
    // Returns the column's width first and its minimum second, the order on which the comparisons
    // with pairs below depend.
    std::pair<int, int> Column(int col) const
    {
        int cx = 0, cxMin = 0;
        Splitter()->GetColumnInfo(col, cx, cxMin);
        return {cx, cxMin};
    }

    // The furthest left edge that still leaves an icon's width of the window on the primary
    // screen. With a screen 1920 wide and an icon of 32 it is 1888.
    static int LeftEdgeLimit() { return GetSystemMetrics(SM_CXSCREEN) - GetSystemMetrics(SM_CXICON); }
    static int TopEdgeLimit() { return GetSystemMetrics(SM_CYSCREEN) - GetSystemMetrics(SM_CYICON); }
};

// ---- restoring the placement

struct RestoreCase {
    // Becomes the last part of the test's name through CaseName.
    const char* name;
    // Edges given as kLimit + n stand for n pixels beyond the screen's limit (screen size less
    // an icon), which depends on the display.
    Stored stored;
    UINT showCmd;  // as restored
    int x1, y1;    // the restored left and top edges, in the same terms
};

// A marker far below any real coordinate, so that a constant table can refer to a limit known only
// at run time. Half of INT_MIN leaves room to add or subtract small offsets without overflow.
constexpr int kLimit = INT_MIN / 2;

// One instance runs for each row of the table below, with a freshly opened window each time.
class RestorePlacement : public WindowSettings, public testing::WithParamInterface<RestoreCase> {};

TEST_P(RestorePlacement, ShowsTheWindowWhereItWasClosedAndKeepsItOnTheScreen)
{
    const RestoreCase& c = GetParam();
    auto x = [](int v) { return v < kLimit / 2 ? v - kLimit + LeftEdgeLimit() : v; };
    auto y = [](int v) { return v < kLimit / 2 ? v - kLimit + TopEdgeLimit() : v; };
    Store({c.stored.flags, c.stored.showCmd, x(c.stored.x1), y(c.stored.y1), x(c.stored.x2), y(c.stored.y2)});
    // At the start the window is created hidden; the placement shows it.
    Frame()->ShowWindow(SW_HIDE);
    ASSERT_TRUE(Frame()->RestoreWindowPlacement());
    const WINDOWPLACEMENT wp = Placement();
    EXPECT_EQ(wp.showCmd, c.showCmd);
    EXPECT_TRUE(::IsWindowVisible(Frame()->GetSafeHwnd()));
    EXPECT_EQ(wp.rcNormalPosition.left, x(c.x1));
    EXPECT_EQ(wp.rcNormalPosition.top, y(c.y1));
    // The right and bottom edges are never moved, so a pulled-back window grows.
    EXPECT_EQ(wp.rcNormalPosition.right, x(c.stored.x2));
    EXPECT_EQ(wp.rcNormalPosition.bottom, y(c.stored.y2));
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RestorePlacement,
    testing::Values(
        RestoreCase{"Normal", {0, SW_SHOWNORMAL, 30, 40, 830, 640}, SW_SHOWNORMAL, 30, 40},
        RestoreCase{"Maximised", {0, SW_SHOWMAXIMIZED, 30, 40, 830, 640}, SW_SHOWMAXIMIZED, 30, 40},
        RestoreCase{"MinimisedComesBackNormal", {0, SW_SHOWMINIMIZED, 30, 40, 830, 640}, SW_SHOWNORMAL, 30, 40},
        RestoreCase{"MinimiseComesBackNormal", {0, SW_MINIMIZE, 30, 40, 830, 640}, SW_SHOWNORMAL, 30, 40},
        RestoreCase{"MinimisedInactiveComesBackNormal", {0, SW_SHOWMINNOACTIVE, 30, 40, 830, 640}, SW_SHOWNORMAL, 30,
                    40},
        RestoreCase{"HiddenComesBackNormal", {0, SW_HIDE, 30, 40, 830, 640}, SW_SHOWNORMAL, 30, 40},
        RestoreCase{"NoShowCommandComesBackNormal", {0, 99, 30, 40, 830, 640}, SW_SHOWNORMAL, 30, 40},
        RestoreCase{"NegativeShowCommandComesBackNormal", {0, -5, 30, 40, 830, 640}, SW_SHOWNORMAL, 30, 40},
        RestoreCase{"LeftEdgeBeyondTheScreenIsPulledBack",
                    {0, SW_SHOWNORMAL, kLimit + 100, 40, kLimit + 700, 640},
                    SW_SHOWNORMAL,
                    kLimit,
                    40},
        RestoreCase{"TopEdgeBeyondTheScreenIsPulledBack",
                    {0, SW_SHOWNORMAL, 30, kLimit + 100, 830, kLimit + 600},
                    SW_SHOWNORMAL,
                    30,
                    kLimit},
        RestoreCase{"LeftEdgeAtTheLimitStays", {0, SW_SHOWNORMAL, kLimit, 40, kLimit + 700, 640}, SW_SHOWNORMAL,
                    kLimit, 40},
        RestoreCase{"LeftEdgeJustInsideStays", {0, SW_SHOWNORMAL, kLimit - 1, 40, kLimit + 700, 640}, SW_SHOWNORMAL,
                    kLimit - 1, 40}),
    mainwndtest::CaseName());

struct MissingCase {
    const char* name;
    // The registry value that this case takes away or overwrites.
    const wchar_t* entry;
    bool deleted;  // the value is missing; otherwise it is stored as -1
};

class MissingPlacementValue : public WindowSettings, public testing::WithParamInterface<MissingCase> {};

TEST_P(MissingPlacementValue, LeavesTheWindowAsItIsAndAnswersFalse)
{
    // A complete placement is stored first, so the one value changed below is the only reason for
    // the restore to fail.
    Store({0, SW_SHOWNORMAL, 30, 40, 830, 640});
    const std::wstring section = m_profile->SectionPath();
    if (GetParam().deleted) {
        HKEY key = nullptr;
        // The section's key exists by now because Store has written to it. Deleting a value needs
        // only KEY_SET_VALUE access.
        ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, section.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        EXPECT_EQ(RegDeleteValueW(key, GetParam().entry), ERROR_SUCCESS);
        RegCloseKey(key);
    } else {
        // A stored -1 must count as no value at all, even for an edge, where it could otherwise be
        // a coordinate.
        m_profile->Write(GetParam().entry, -1);
    }
    // Taken after storing and just before the call, so the comparison shows that a refused restore
    // moves nothing, not even by the five values that are present.
    const WINDOWPLACEMENT before = Placement();
    EXPECT_FALSE(Frame()->RestoreWindowPlacement());
    const WINDOWPLACEMENT after = Placement();
    EXPECT_EQ(after.showCmd, before.showCmd);
    EXPECT_TRUE(EqualRect(&after.rcNormalPosition, &before.rcNormalPosition));
}

INSTANTIATE_TEST_SUITE_P(Values, MissingPlacementValue,
                         testing::Values(MissingCase{"Flags", L"flags", true},
                                         MissingCase{"ShowCmd", L"showCmd", true}, MissingCase{"X1", L"x1", true},
                                         MissingCase{"Y1", L"y1", true}, MissingCase{"X2", L"x2", true},
                                         MissingCase{"Y2", L"y2", true},
                                         MissingCase{"X1StoredAsMinusOne", L"x1", false},
                                         MissingCase{"Y2StoredAsMinusOne", L"y2", false}),
                         mainwndtest::CaseName());

// The state of a first start: with an empty section the answer is false, and that is no error.
TEST_F(WindowSettings, NothingStoredAnswersFalse) { EXPECT_FALSE(Frame()->RestoreWindowPlacement()); }

// ---- the splitter's columns

struct ColumnsCase {
    const char* name;
    std::vector<std::pair<const wchar_t*, int>> stored;
    bool applied;
    std::pair<int, int> left{};  // column 0's width and minimum, when applied
    int rightMin = 0;
};

class RestoreColumns : public WindowSettings, public testing::WithParamInterface<ColumnsCase> {};

TEST_P(RestoreColumns, AreTakenOnlyWhenAllFourValuesAreStored)
{
    const std::pair<int, int> before = Column(0);
    for (const auto& [entry, value] : GetParam().stored)
        m_profile->Write(entry, value);
    // No placement is stored: the columns are applied all the same.
    EXPECT_FALSE(Frame()->RestoreWindowPlacement());
    if (GetParam().applied) {
        EXPECT_EQ(Column(0), GetParam().left);
        EXPECT_EQ(Column(1).second, GetParam().rightMin);
    } else {
        EXPECT_EQ(Column(0), before) << "the columns keep the widths given at creation";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Columns, RestoreColumns,
    testing::Values(
        ColumnsCase{"AllFour",
                    {{L"LftPnWdth", 280}, {L"LftPnMin", 260}, {L"RghtPnWdth", 300}, {L"RghtPnMin", 270}},
                    true,
                    {280, 260},
                    270},
        // As an earlier version could leave them: neither pane comes back hidden.
        ColumnsCase{"BelowTheLeastWidth",
                    {{L"LftPnWdth", 0}, {L"LftPnMin", 20}, {L"RghtPnWdth", 0}, {L"RghtPnMin", 0}},
                    true,
                    {CMainFrame::kMinPaneWidth, CMainFrame::kMinPaneWidth},
                    CMainFrame::kMinPaneWidth},
        ColumnsCase{"RightMinimumMissing", {{L"LftPnWdth", 180}, {L"LftPnMin", 20}, {L"RghtPnWdth", 300}}, false},
        ColumnsCase{"LeftWidthMissing", {{L"LftPnMin", 20}, {L"RghtPnWdth", 300}, {L"RghtPnMin", 30}}, false},
        ColumnsCase{"LeftWidthMinusOne",
                    {{L"LftPnWdth", -1}, {L"LftPnMin", 20}, {L"RghtPnWdth", 300}, {L"RghtPnMin", 30}},
                    false}),
    mainwndtest::CaseName());

// ---- saving

TEST_F(WindowSettings, SaveWritesThePlacementAndBothColumnsAndRestoreReadsThemBack)
{
    WINDOWPLACEMENT wp = Placement();
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{50, 60, 950, 760};
    ASSERT_TRUE(Frame()->SetWindowPlacement(&wp));
    Splitter()->SetColumnInfo(0, 282, 261);
    Splitter()->SetColumnInfo(1, 250, 262);
    Splitter()->RecalcLayout();
    const std::pair<int, int> left = Column(0);
    const std::pair<int, int> right = Column(1);

    Frame()->SaveWindowPlacement();

    EXPECT_EQ(m_profile->Read(L"flags"), static_cast<int>(Placement().flags));
    EXPECT_EQ(m_profile->Read(L"showCmd"), SW_SHOWNORMAL);
    EXPECT_EQ(m_profile->Read(L"x1"), 50);
    EXPECT_EQ(m_profile->Read(L"y1"), 60);
    EXPECT_EQ(m_profile->Read(L"x2"), 950);
    EXPECT_EQ(m_profile->Read(L"y2"), 760);
    EXPECT_EQ(m_profile->Read(L"LftPnWdth"), left.first);
    EXPECT_EQ(m_profile->Read(L"LftPnMin"), 261);
    EXPECT_EQ(m_profile->Read(L"RghtPnWdth"), right.first);
    EXPECT_EQ(m_profile->Read(L"RghtPnMin"), 262);

    // Moved and resized since, the window goes back to what was saved.
    wp.rcNormalPosition = RECT{5, 6, 700, 500};
    Frame()->SetWindowPlacement(&wp);
    Splitter()->SetColumnInfo(0, 150, 0);
    ASSERT_TRUE(Frame()->RestoreWindowPlacement());
    const RECT saved{50, 60, 950, 760};
    const RECT restored = Placement().rcNormalPosition;
    EXPECT_TRUE(EqualRect(&restored, &saved));
    EXPECT_EQ(Column(0), left);
}

TEST_F(WindowSettings, ClosingTheWindowSavesItsPlacement)
{
    WINDOWPLACEMENT wp = Placement();
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalPosition = RECT{70, 80, 870, 680};
    ASSERT_TRUE(Frame()->SetWindowPlacement(&wp));
    // Nothing here calls SaveWindowPlacement, so the values read afterwards can only come from
    // closing. The profile outlives the window and can still be read.
    Close();
    EXPECT_EQ(m_profile->Read(L"x1"), 70);
    EXPECT_EQ(m_profile->Read(L"y2"), 680);
    // Read gives -1 for an absent value, so anything else shows that the columns were saved too.
    EXPECT_NE(m_profile->Read(L"LftPnWdth"), -1);
}

// WM_ENDSESSION also arrives when a shutdown was called off; its wParam tells the two apart.
struct EndSessionCase {
    const char* name;
    BOOL ending;
    bool saved;
};

class EndOfSession : public WindowSettings, public testing::WithParamInterface<EndSessionCase> {};

TEST_P(EndOfSession, SavesThePlacementOnlyWhenTheSessionReallyEnds)
{
    // SendMessage returns only after the window has handled the message, so the registry can be
    // checked at once. The section starts without these values, so each is -1 unless this message
    // caused a save.
    Frame()->SendMessage(WM_ENDSESSION, static_cast<WPARAM>(GetParam().ending), 0);
    EXPECT_EQ(m_profile->Read(L"showCmd") != -1, GetParam().saved);
    EXPECT_EQ(m_profile->Read(L"LftPnWdth") != -1, GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Session, EndOfSession,
                         testing::Values(EndSessionCase{"Ending", TRUE, true}, EndSessionCase{"NotEnding", FALSE, false}),
                         mainwndtest::CaseName());

}  // namespace

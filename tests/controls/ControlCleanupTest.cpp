// What a control makes for itself (fonts, brushes, images, cursors, tooltip windows) is gone
// once the control has gone, however often one is made.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ColorLabel.h"
#include "controls/ImageButton.h"
#include "controls/LinkLabel.h"
#include "controls/PathEdit.h"
#include "controls/UrlLabel.h"
#include "tests/controls/ControlsTest.h"
#include "tests/controls/ControlsTestSupport.h"

using namespace controlstest;

namespace
{
// What a control was seen holding while it lived.
struct Holdings
{
    // Plain handle values, noted without owning them, so they can be asked about once the control
    // has gone. A null or a stock object may be among them.
    std::vector<HGDIOBJ> objects;
    std::vector<HCURSOR> cursors;
    std::vector<HWND> windows;
};

HGDIOBJ FontOf(CWnd& wnd) { return reinterpret_cast<HGDIOBJ>(wnd.SendMessage(WM_GETFONT)); }

HGDIOBJ BrushAnswered(CDialog& dlg, CWnd& control)
{
    return AskCtlColor(dlg.m_hWnd, control.m_hWnd).hBrush;
}

struct CleanupCase
{
    const char* name;
    // The template must contain the control whose id the case subclasses.
    UINT nTemplate;
    // Makes the control on the dialog, uses it and notes what it holds; the control is
    // destroyed when the returned owner goes.
    std::function<std::shared_ptr<CWnd>(CDialog&, Holdings&)> use;
};

const CleanupCase kCases[] = {
    {"LinkLabel", IDD_CONTROLS_LABELS,
     [](CDialog& dlg, Holdings& held) -> std::shared_ptr<CWnd> {
         auto label = std::make_shared<CLinkLabel>();
         EXPECT_TRUE(label->SubclassDlgItem(IDC_LINK_LEFT, &dlg));
         label->SetUnderline(1);
         held.objects.push_back(FontOf(*label));
         // The first font is noted before this call can replace it, so both the replaced font and
         // the last one are checked.
         label->SetUnderline(-1);
         held.objects.push_back(FontOf(*label));
         // A null cursor is not noted, so the case also works where none was loaded.
         if (label->GetLinkCursor() != nullptr)
             held.cursors.push_back(label->GetLinkCursor());
         return label;
     }},
    {"UrlLabel", IDD_CONTROLS_LABELS,
     [](CDialog& dlg, Holdings& held) -> std::shared_ptr<CWnd> {
         auto label = std::make_shared<CUrlLabel>();
         EXPECT_TRUE(label->SubclassDlgItem(IDC_URL_LABEL, &dlg));
         held.objects.push_back(BrushAnswered(dlg, *label));
         // A second colour calls for another brush; noting the one before and the one after covers
         // replacement as well as destruction.
         label->SetBkColor(RGB(255, 255, 255));
         held.objects.push_back(BrushAnswered(dlg, *label));
         // The mouse move comes before the font is read, so the font noted is the one in use with
         // the pointer over the label.
         label->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
         held.objects.push_back(FontOf(*label));
         return label;
     }},
    {"ColorLabel", IDD_CONTROLS_LABELS,
     [](CDialog& dlg, Holdings& held) -> std::shared_ptr<CWnd> {
         auto label = std::make_shared<CColorLabel>();
         EXPECT_TRUE(label->SubclassDlgItem(IDC_LINK_LEFT, &dlg));
         label->SetBkColor(RGB(255, 255, 255));
         held.objects.push_back(BrushAnswered(dlg, *label));
         label->SetBold(true);
         held.objects.push_back(FontOf(*label));
         return label;
     }},
    {"ImageButton", IDD_CONTROLS_BUTTONS,
     [](CDialog& dlg, Holdings& held) -> std::shared_ptr<CWnd> {
         auto button = std::make_shared<CImageButton>();
         EXPECT_TRUE(button->SubclassDlgItem(IDC_IMAGE_BUTTON, &dlg));
         Canvas image(8, 8, RGB(255, 0, 255));
         // Release takes the bitmap out of the canvas, whose destructor would otherwise delete it
         // at the end of this function while the button still uses it.
         EXPECT_EQ(button->SetImageHandles(image.Release(), RGB(255, 0, 255)), 0);
         held.objects.push_back(button->GetImage());
         return button;
     }},
    {"PathEdit", IDD_CONTROLS_LISTS,
     [](CDialog& dlg, Holdings& held) -> std::shared_ptr<CWnd> {
         auto edit = std::make_shared<CPathEdit>();
         EXPECT_TRUE(edit->SubclassDlgItem(IDC_PATH_EDIT, &dlg));
         edit->SetPath(L"C:\\A folder with a rather long name\\Another folder\\Leaf");
         // This case notes nothing else, so without a tip window the test stops at its check for
         // empty holdings.
         if (edit->GetPathTip() != nullptr)
             held.windows.push_back(edit->GetPathTip()->m_hWnd);
         return edit;
     }},
};

class ControlCleanup : public testing::TestWithParam<CleanupCase>
{
};
}  // namespace

// Each round makes a dialog and a control, lets the case use the control and note its handles, and
// ends the inner scope. Only the handle values outlive that scope, and Windows is then asked
// whether they still name anything.
TEST_P(ControlCleanup, WhatTheControlMadeIsFreedWithIt)
{
    TestTemplates templates;
    for (int nRound = 0; nRound < 20; nRound++) {
        // Starts empty in each round, because Windows may reuse an old handle value for something
        // new.
        Holdings held;
        {
            CDialog dlg;
            ASSERT_TRUE(dlg.Create(GetParam().nTemplate));
            std::shared_ptr<CWnd> control = GetParam().use(dlg, held);
            // The window is destroyed while the control object still lives, and the object follows
            // at the end of the scope. Freeing in the destroy message or in the destructor both
            // come in time.
            dlg.DestroyWindow();
        }
        // With nothing noted, the loops below would pass without checking anything. Cursors do not
        // count, as they are optional.
        ASSERT_FALSE(held.objects.empty() && held.windows.empty());
        for (HGDIOBJ h : held.objects) {
            // Stock objects belong to the system and outlive any control, so they are left out.
            if (h != nullptr && h != ::GetStockObject(NULL_BRUSH) && h != ::GetStockObject(DEFAULT_GUI_FONT)) {
                EXPECT_EQ(::GetObjectType(h), 0u) << "round " << nRound;
            }
        }
        for (HCURSOR h : held.cursors) {
            ICONINFO info{};
            // GetIconInfo fails for a handle that is no longer a cursor.
            EXPECT_FALSE(::GetIconInfo(h, &info)) << "round " << nRound;
        }
        for (HWND h : held.windows)
            EXPECT_FALSE(::IsWindow(h)) << "round " << nRound;
    }
}

// The last argument names each test after its control, such as
// Controls/ControlCleanup.WhatTheControlMadeIsFreedWithIt/PathEdit. The names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Controls, ControlCleanup, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CleanupCase>& info) { return std::string(info.param.name); });

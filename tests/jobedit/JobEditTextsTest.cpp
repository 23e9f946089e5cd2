// Every text of the wizard's pages and of the filter and power dialogs fits its control as the
// control draws it: no word of a label runs past its right edge or below its foot, and no
// check box, radio or frame title is cut at the control's edge.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <utility>
#include <vector>

#include "jobedit/DlgPowerOptions.h"
#include "jobedit/JobFilterDlg.h"
#include "tests/jobedit/WizardTestSupport.h"
#include "tests/support/TextRoom.h"

using namespace wizardtest;
using testsupport::CutTexts;

namespace
{
// The access keys (the letters after an ampersand) of the visible controls of each window
// that are used more than once, each as "key: text" lines.
std::vector<std::wstring> SharedAccessKeys(std::initializer_list<HWND> windows)
{
    std::vector<std::pair<wchar_t, std::wstring>> keys;
    for (HWND hParent : windows)
    {
        for (HWND hCtl = ::GetWindow(hParent, GW_CHILD); hCtl != nullptr; hCtl = ::GetWindow(hCtl, GW_HWNDNEXT))
        {
            if (!::IsWindowVisible(hCtl))
                continue;
            wchar_t text[512] = {};
            ::GetWindowTextW(hCtl, text, 512);
            for (const wchar_t* p = text; *p != 0 && p[1] != 0; ++p)
            {
                if (*p != L'&')
                    continue;
                if (p[1] != L'&')
                {
                    keys.emplace_back(static_cast<wchar_t>(::towupper(p[1])), text);
                    break;
                }
                ++p;  // "&&" shows an ampersand
            }
        }
    }
    std::vector<std::wstring> shared;
    for (size_t i = 0; i < keys.size(); ++i)
        for (size_t j = 0; j < keys.size(); ++j)
            if (i != j && keys[i].first == keys[j].first)
                shared.push_back(std::wstring(1, keys[i].first) + L": " + keys[i].second);
    return shared;
}
}  // namespace

TEST(JobEditTexts, EachWizardPageGivesEveryAccessKeyToOneControlWithTheWizardsButtons)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    std::vector<std::vector<std::wstring>> shared(5);
    run.Run(sheet, [&](CWnd* pSheet) {
        for (int i = 0; i < 5; ++i)
        {
            pSheet->SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
            Pump();
            // The sheet's own children are its buttons and the current page; the page's
            // controls are found below it.
            shared[static_cast<size_t>(i)] = SharedAccessKeys({pSheet->m_hWnd, CurrentPage(pSheet)});
        }
        Cancel(pSheet);
    });
    for (size_t i = 0; i < shared.size(); ++i)
        EXPECT_EQ(shared[i], std::vector<std::wstring>{}) << "page " << i;
}

TEST(JobEditTexts, TheFilterAndPowerDialogsGiveEveryAccessKeyToOneControl)
{
    WizardRun run(asNewJobWizard);
    std::vector<std::wstring> shared;
    CModalHookScope hook([&](CWnd* pModal) {
        shared = SharedAccessKeys({pModal->m_hWnd});
        ::PostMessageW(pModal->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    CJobFilterDlg filters;
    filters.DoModal();
    EXPECT_EQ(shared, std::vector<std::wstring>{}) << "filters";
    shared.clear();
    CDlgPowerOptions power;
    power.DoModal();
    EXPECT_EQ(shared, std::vector<std::wstring>{}) << "power options";
}

TEST(JobEditTexts, EveryWizardPageShowsItsTextsWhole)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    std::vector<std::vector<std::wstring>> cut(5);
    run.Run(sheet, [&](CWnd* pSheet) {
        for (int i = 0; i < 5; ++i)
        {
            pSheet->SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(i), 0);
            Pump();
            cut[static_cast<size_t>(i)] = CutTexts(CurrentPage(pSheet));
        }
        Cancel(pSheet);
    });
    for (size_t i = 0; i < cut.size(); ++i)
        EXPECT_EQ(cut[i], std::vector<std::wstring>{}) << "page " << i;
}

TEST(JobEditTexts, TheFilterAndPowerDialogsShowTheirTextsWhole)
{
    WizardRun run(asNewJobWizard);
    std::vector<std::wstring> cut;
    CModalHookScope hook([&](CWnd* pModal) {
        cut = CutTexts(pModal->m_hWnd);
        ::PostMessageW(pModal->m_hWnd, WM_COMMAND, IDCANCEL, 0);
    });
    CJobFilterDlg filters;
    filters.DoModal();
    EXPECT_EQ(cut, std::vector<std::wstring>{}) << "filters";
    cut.clear();
    CDlgPowerOptions power;
    power.DoModal();
    EXPECT_EQ(cut, std::vector<std::wstring>{}) << "power options";
}

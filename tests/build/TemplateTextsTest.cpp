// Every dialog template of the program and of its resource library, made as it stands in the
// file, in the template's own font: each text of a static, push button, check box, radio and
// frame title fits its control. Texts that the windows set while they run are checked with
// the windows that set them.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/support/TestFolders.h"
#include "tests/support/TextRoom.h"

using namespace testsupport;

namespace {

INT_PTR CALLBACK InertDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

BOOL CALLBACK CollectDialog(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    // The templates carry numbers; a named one would be kept as its name's address only.
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<UINT>*>(param)->push_back(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

class TemplateTexts : public testing::TestWithParam<const wchar_t*> {};

}  // namespace

TEST_P(TemplateTexts, EveryTextOfEveryDialogFitsItsControl)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES};
    ASSERT_TRUE(InitCommonControlsEx(&controls));
    HMODULE hModule = LoadLibraryExW((OutFolder() + L"\\" + GetParam()).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(hModule, nullptr);
    std::vector<UINT> templates;
    EnumResourceNamesW(hModule, RT_DIALOG, &CollectDialog, reinterpret_cast<LONG_PTR>(&templates));
    EXPECT_FALSE(templates.empty());
    // Panels and pages are child windows: they are made inside a window of their own.
    HWND hHost = CreateWindowExW(0, L"Static", L"Host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hHost, nullptr);
    std::vector<std::wstring> cut;
    for (UINT id : templates) {
        HWND hDlg = CreateDialogParamW(hModule, MAKEINTRESOURCEW(id), hHost, &InertDialogProc, 0);
        if (hDlg == nullptr) {
            cut.push_back(std::to_wstring(id) + L": the dialog cannot be made");
            continue;
        }
        // A page starts disabled until its sheet shows it; its controls are then drawn enabled.
        EnableWindow(hDlg, TRUE);
        for (const std::wstring& text : CutTexts(hDlg))
            cut.push_back(std::to_wstring(id) + L" " + text);
        DestroyWindow(hDlg);
    }
    DestroyWindow(hHost);
    FreeLibrary(hModule);
    EXPECT_EQ(cut, std::vector<std::wstring>{});
}

INSTANTIATE_TEST_SUITE_P(Modules, TemplateTexts, testing::Values(L"Quoril.exe", L"resEn.dll"),
                         [](const testing::TestParamInfo<const wchar_t*>& info) {
                             return std::wstring(info.param) == L"Quoril.exe" ? std::string("Program")
                                                                              : std::string("ResourceLibrary");
                         });

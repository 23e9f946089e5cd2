// The About box: its version line from the program's version resource, its two links to the
// maker's site (opened through the shell seam), and its white background.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AboutDlg.h"
#include "app/VastrelApp.h"
#include "classlib/AfxModalHook.h"
#include "classlib/AfxSeams.h"
#include "reports/SiteAddress.h"
#include "res/resource.h"

namespace
{
// For as long as it lives, replaces the calls that would start a browser or program with ones that
// only record the file. The lambdas must convert to plain function pointers and so cannot capture,
// which is why the list is static.
struct ShellOpens
{
    static inline std::vector<std::wstring> files;
    // Initialised before the constructor body runs, so it holds the calls as they were before the
    // replacement.
    AfxSystemCalls previous = AfxGetSystemCalls();
    ShellOpens()
    {
        // The list outlives each object, so entries from an earlier test are dropped first.
        files.clear();
        AfxGetSystemCalls().pfnShellExecuteW = [](HWND, LPCWSTR, LPCWSTR file, LPCWSTR, LPCWSTR, INT) -> HINSTANCE {
            files.push_back(file ? file : L"");
            // ShellExecute reports success with a value above 32, so 42 makes the caller believe
            // the page opened.
            return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
        };
        AfxGetSystemCalls().pfnWinExec = [](LPCSTR, UINT) -> UINT { return 0; };
    }
    ~ShellOpens() { AfxGetSystemCalls() = previous; }
};

std::wstring TextOf(CWnd* pDlg, int nID)
{
    wchar_t text[260] = {};
    ::GetDlgItemTextW(pDlg->m_hWnd, nID, text, 260);
    return text;
}

LOGFONTW FontOf(HWND hWnd)
{
    // Stays zeroed when the control has no font of its own, and lfUnderline then reads as 0.
    LOGFONTW lf{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(hWnd, WM_GETFONT, 0, 0)), sizeof(lf), &lf);
    return lf;
}

// What a colour message left behind; a crBrush of CLR_INVALID means no usable brush came back.
struct Colours
{
    COLORREF crBrush = CLR_INVALID;
    COLORREF crText = CLR_INVALID;
    int nBkMode = 0;
};

// Sends the dialog the message a control sends before it paints, with a memory DC in place of a
// real one. The DC is first given an unlikely text colour and the OPAQUE mode, so finding RGB(1,
// 2, 3) and OPAQUE afterwards shows that the handler left them alone.
Colours Ask(HWND hDlg, HWND hCtrl, UINT message)
{
    HDC hDC = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(hDC, RGB(1, 2, 3));
    ::SetBkMode(hDC, OPAQUE);
    auto hBrush = reinterpret_cast<HBRUSH>(::SendMessageW(hDlg, message, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hCtrl)));
    Colours c;
    LOGBRUSH lb{};
    if (hBrush != nullptr && ::GetObjectW(hBrush, sizeof(lb), &lb) != 0)
        c.crBrush = lb.lbColor;
    c.crText = ::GetTextColor(hDC);
    c.nBkMode = ::GetBkMode(hDC);
    ::DeleteDC(hDC);
    return c;
}

void Click(CWnd* pDlg, int nID)
{
    // Has the form of the notification a static control sends its parent when clicked, so no mouse
    // input is needed.
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, STN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(pDlg->m_hWnd, nID)));
}
}  // namespace

TEST(AboutDlg, ShowsThePictureAndTheProgramsVersionAndBuild)
{
    std::wstring version;
    BITMAP picture{};
    CAboutDlg dlg;
    CModalHookScope hook([&](CWnd* pModal) {
        version = TextOf(pModal, IDC_ABOUT_VERSION);
        // Goes through the direct children and asks each for a bitmap; if several had one, the
        // last would be measured.
        for (HWND h = ::GetWindow(pModal->m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            auto hBitmap = reinterpret_cast<HBITMAP>(::SendMessageW(h, STM_GETIMAGE, IMAGE_BITMAP, 0));
            if (hBitmap != nullptr)
                ::GetObjectW(hBitmap, sizeof(picture), &picture);
        }
        // The values are gathered while the dialog exists and checked after DoModal has returned;
        // this command is what ends it.
        pModal->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(version, L"Version 2.0  (Build 4266)");
    EXPECT_EQ(picture.bmWidth, 460);
    EXPECT_EQ(picture.bmHeight, 132);
}

struct LinkCase
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int nID;
    const wchar_t* page;
};

class AboutLinks : public testing::TestWithParam<LinkCase>
{
};

TEST_P(AboutLinks, AClickOpensItsPageOfTheMakersSiteAndTheLinkIsAlwaysUnderlined)
{
    ShellOpens shell;
    BYTE underline = 0;
    CAboutDlg dlg;
    CModalHookScope hook([&](CWnd* pModal) {
        // Read before the click, so the underline cannot be a result of the link having been used.
        underline = FontOf(::GetDlgItem(pModal->m_hWnd, GetParam().nID)).lfUnderline;
        Click(pModal, GetParam().nID);
        pModal->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Comparing the whole list also proves that the click opened exactly one page.
    EXPECT_EQ(shell.files, (std::vector<std::wstring>{GetSitePageUrl(GetParam().page).str()}));
    EXPECT_TRUE(underline);
}

INSTANTIATE_TEST_SUITE_P(Links, AboutLinks,
                         testing::Values(LinkCase{"HomePage", IDC_ABOUT_HOME_PAGE, L""},
                                         LinkCase{"Support", IDC_ABOUT_SUPPORT, L"pc_sync_support.htm"}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(AboutDlg, IsWhiteButLeavesTheLinksTheirOwnColours)
{
    Colours dialog, version, link;
    CAboutDlg dlg;
    CModalHookScope hook([&](CWnd* pModal) {
        // For WM_CTLCOLORDLG the dialog itself takes the place of the control.
        dialog = Ask(pModal->m_hWnd, pModal->m_hWnd, WM_CTLCOLORDLG);
        version = Ask(pModal->m_hWnd, ::GetDlgItem(pModal->m_hWnd, IDC_ABOUT_VERSION), WM_CTLCOLORSTATIC);
        link = Ask(pModal->m_hWnd, ::GetDlgItem(pModal->m_hWnd, IDC_ABOUT_HOME_PAGE), WM_CTLCOLORSTATIC);
        pModal->SendMessage(WM_COMMAND, IDOK, 0);
    });
    dlg.DoModal();
    EXPECT_EQ(dialog.crBrush, RGB(255, 255, 255));
    EXPECT_EQ(version.crBrush, RGB(255, 255, 255));
    // The dialog changes neither the text colour nor the background mode of a plain static.
    EXPECT_EQ(version.crText, RGB(1, 2, 3));
    EXPECT_EQ(version.nBkMode, OPAQUE);
    // Unlike the plain static, the link must have replaced the marker colour with its own blue.
    EXPECT_EQ(link.crText, RGB(0, 0, 238));
}

TEST(AboutDlg, TheAboutCommandOfTheApplicationShowsIt)
{
    std::wstring caption;
    CModalHookScope hook([&](CWnd* pModal) {
        wchar_t text[100] = {};
        ::GetWindowTextW(pModal->m_hWnd, text, 100);
        caption = text;
        pModal->SendMessage(WM_COMMAND, IDOK, 0);
    });
    // Goes through the application's command routing instead of creating the dialog, so a missing
    // handler would show as FALSE.
    EXPECT_TRUE(theApp.OnCmdMsg(ID_APP_ABOUT, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(caption, L"About Quoril");
}

// The job wizard's sheet: its caption, its five pages in their order, the corner picture, and
// the white background that the sheet and its pages give their controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/jobedit/WizardTestSupport.h"

using namespace wizardtest;

// The sheet is never opened here: the pages and their templates must be in place once it is
// constructed.
TEST(PrptySheetJob, IsAWizardOfFivePagesInTheirOrder)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    EXPECT_TRUE(sheet.IsWizard());
    // Stops the test on a wrong count, because the loop below asks for the pages 0 to 4.
    ASSERT_EQ(sheet.GetPageCount(), 5);
    // Addresses of the sheet's own members, so the comparison proves which object stands at each
    // position and not just its type.
    const std::vector<CPropertyPage*> expected = {&sheet.m_pgName, &sheet.m_pgLeftFolder, &sheet.m_pgRightFolder,
                                                  &sheet.m_pgMethod, &sheet.m_pgOptions};
    const UINT templates[] = {IDD_WIZARD_JOB_NAME, IDD_WIZARD_LEFT_FOLDER, IDD_WIZARD_RIGHT_FOLDER,
                              IDD_WIZARD_JOB_METHOD, IDD_WIZARD_JOB_OPTIONS};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(sheet.GetPage(i), expected[static_cast<size_t>(i)]) << i;
        // MAKEINTRESOURCEW packs the number into the pointer, so comparing the pointers compares
        // the resource ids and no string is read.
        EXPECT_EQ(sheet.GetPage(i)->m_psp.pszTemplate, MAKEINTRESOURCEW(templates[i])) << i;
    }
}

// Everything about the windows is collected inside the callback, while they exist, and checked
// after the run.
TEST(PrptySheetJob, OpensOnTheNamePageUnderItsCaptionWithTheCornerPicture)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    std::wstring caption;
    std::wstring nextCaption;
    int nIndex = -1;
    RECT rcPicture{};
    HWND hPicture = nullptr;
    HANDLE hImage = nullptr;
    BITMAP bm{};
    run.Run(sheet, [&](CWnd* pSheet) {
        wchar_t text[256] = {};
        ::GetWindowTextW(pSheet->m_hWnd, text, 256);
        caption = text;
        nIndex = ActiveIndex(pSheet);
        // The rectangle arrives in screen coordinates and is mapped as two points into the sheet's
        // client area, so left 0 and top 0 below mean the sheet's own corner, wherever the sheet
        // stands on the screen.
        hPicture = ::GetDlgItem(pSheet->m_hWnd, 0xFFFF);
        ::GetWindowRect(hPicture, &rcPicture);
        ::MapWindowPoints(nullptr, pSheet->m_hWnd, reinterpret_cast<POINT*>(&rcPicture), 2);
        // The control answers with the handle of the bitmap it shows. Its size is read at once,
        // while the sheet is open.
        hImage = reinterpret_cast<HANDLE>(::SendMessageW(hPicture, STM_GETIMAGE, IMAGE_BITMAP, 0));
        ::GetObjectW(hImage, sizeof(bm), &bm);
        // The name page needs a name before Next leaves it.
        SetPageText(pSheet, IDC_WIZARD_JOB_NAME, L"Job");
        // A Windows wizard sheet usually takes over the title of the page it turns to, so the
        // caption is read a second time on the next page.
        Next(pSheet);
        ::GetWindowTextW(pSheet->m_hWnd, text, 256);
        nextCaption = text;
        Cancel(pSheet);
    });
    EXPECT_EQ(caption, Res(IDS_JOB_WIZARD_CAPTION));
    // Without this, a caption string that could not be loaded would compare equal as two empty
    // texts.
    EXPECT_FALSE(caption.empty());
    EXPECT_EQ(nextCaption, caption);
    EXPECT_EQ(nIndex, 0);
    ASSERT_NE(hPicture, nullptr);
    EXPECT_EQ(rcPicture.left, 0);
    EXPECT_EQ(rcPicture.top, 0);
    ASSERT_NE(hImage, nullptr);
    EXPECT_EQ(bm.bmWidth, 150);
    EXPECT_EQ(bm.bmHeight, 50);
}

TEST(PrptySheetJob, TheSheetAndItsPagesGiveTheirControlsTheWhiteBrush)
{
    WizardRun run(asNewJobWizard);
    CPrptySheetJob sheet(IDS_JOB_WIZARD_CAPTION, nullptr, 0);
    std::vector<HBRUSH> pageBrushes;
    HBRUSH hSheetBrush = nullptr;
    HBRUSH hLinkBrush = nullptr;
    HBRUSH hRecycleBrush = nullptr;
    // Sends the message that a static control sends its parent before painting and returns the
    // brush from the answer. The device context is only borrowed for the question.
    auto ask = [](CWnd* pWnd, int nControl) {
        HWND hControl = ::GetDlgItem(pWnd->m_hWnd, nControl);
        HDC hDC = ::GetDC(hControl);
        auto hBrush = reinterpret_cast<HBRUSH>(
            pWnd->SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hDC), reinterpret_cast<LPARAM>(hControl)));
        ::ReleaseDC(hControl, hDC);
        return hBrush;
    };
    run.Run(sheet, [&](CWnd* pSheet) {
        hSheetBrush = ask(pSheet, 0xFFFF);
        // A property page gets its window when it is first shown. So the name page can be asked at
        // once, the folder and method pages only after PassFirstPages, and the options page only
        // after one more Next.
        pageBrushes.push_back(ask(&sheet.m_pgName, IDC_WIZARD_SUB_FOLDERS));
        ASSERT_TRUE(PassFirstPages(pSheet, Entries{L"Job", L"C:\\Quoril test\\Left", L"C:\\Quoril test\\Right"}));
        pageBrushes.push_back(ask(&sheet.m_pgLeftFolder, IDC_WIZARD_FOLDER));
        pageBrushes.push_back(ask(&sheet.m_pgRightFolder, IDC_WIZARD_FOLDER));
        pageBrushes.push_back(ask(&sheet.m_pgMethod, IDC_WIZARD_MIRROR));
        Next(pSheet);
        hRecycleBrush = ask(&sheet.m_pgOptions, IDC_WIZARD_RECYCLE_BIN);
        hLinkBrush = ask(&sheet.m_pgOptions, IDC_WIZARD_POWER_OPTIONS);
        Cancel(pSheet);
    });
    // The brush is a member of the sheet object, which outlives its window, so it can still be
    // examined after the run.
    const HBRUSH hWhite = sheet.m_brBackground;
    ASSERT_NE(hWhite, nullptr);
    LOGBRUSH lb{};
    ::GetObjectW(hWhite, sizeof(lb), &lb);
    EXPECT_EQ(lb.lbColor, RGB(255, 255, 255));
    EXPECT_EQ(hSheetBrush, hWhite);
    // Four answers, from the name, left folder, right folder and method pages. Handles are
    // compared, so the pages must hand out the sheet's own brush and not another white one.
    EXPECT_EQ(pageBrushes, std::vector<HBRUSH>(4, hWhite));
    EXPECT_EQ(hRecycleBrush, hWhite);
    // The link paints its own background.
    EXPECT_NE(hLinkBrush, hWhite);
    // A null answer would also differ from the white brush, so the link must be seen to return a
    // brush of its own.
    EXPECT_NE(hLinkBrush, nullptr);
}

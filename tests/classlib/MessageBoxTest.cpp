// The message-box seam: every box of the class library reaches the test's hook with its
// owner, text, caption and type, and the hook's answer is the box's result.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "classlib/AfxApp.h"
#include "classlib/AfxException.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxSeams.h"
#include "res/resource.h"
#include "tests/classlib/StringPrint.h"
#include "tests/support/TestFolders.h"

namespace {

// One call of the hook. The strings are held as values, so they can be checked after the box call
// has returned.
struct Box {
    HWND owner;
    CString text;
    CString caption;
    UINT type;
};

class MessageBoxSeam : public testing::Test {
protected:
    void SetUp() override
    {
        // The hook holds this fixture's address, so it must be gone before the fixture is;
        // TearDown puts the previous one back. The answer is read at each call, which lets a test
        // set m_answer after SetUp.
        m_previous = AfxSetMessageBoxHook([this](HWND owner, const CString& text, const CString& caption, UINT type) {
            m_boxes.push_back({owner, text, caption, type});
            return m_answer;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(m_previous);
        // Clears what the owner test sets, so that later boxes have no owner again.
        AfxSetMessageBoxOwnerProvider(nullptr);
    }

    std::vector<Box> m_boxes;
    int m_answer = IDOK;
    AfxMessageBoxHook m_previous;
};

TEST_F(MessageBoxSeam, RecordsTextTypeAndGivesTheAnswer)
{
    // The application object supplies the caption. It is local, so the next test again finds none.
    CWinApp app(L"Box App");
    m_answer = IDNO;
    EXPECT_EQ(AfxMessageBox(L"Import the old jobs?", MB_YESNO | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, L"Import the old jobs?");
    EXPECT_EQ(m_boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(m_boxes[0].caption, L"Box App");
    EXPECT_EQ(m_boxes[0].owner, nullptr);
}

TEST_F(MessageBoxSeam, DefaultTypeIsOk)
{
    AfxMessageBox(L"Done");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].type, static_cast<UINT>(MB_OK));
    // Without an application object the caption is empty.
    EXPECT_EQ(m_boxes[0].caption, L"");
}

TEST_F(MessageBoxSeam, TextFromAStringId)
{
    // Loaded as data, so its resources can be read but none of its code runs.
    HMODULE res = LoadLibraryExW((testsupport::OutFolder() + L"\\resEn.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(res, nullptr);
    HINSTANCE before = AfxGetResourceHandle();
    AfxSetResourceHandle(res);
    m_answer = IDCANCEL;
    EXPECT_EQ(AfxMessageBox(IDS_PRODUCT_NAME, MB_OKCANCEL), IDCANCEL);
    // The old handle goes back before the library is freed, so the class library never keeps a
    // handle to an unloaded module. The recorded box has its own text and can be checked
    // afterwards.
    AfxSetResourceHandle(before);
    FreeLibrary(res);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, L"Quoril");
    EXPECT_EQ(m_boxes[0].type, static_cast<UINT>(MB_OKCANCEL));
}

TEST_F(MessageBoxSeam, OwnerIsTheMainWindowWhenOneIsKnown)
{
    // Not a real window: the hook only records the handle. Being static, it can be used by the
    // lambda without a capture.
    static HWND fakeMain = reinterpret_cast<HWND>(0x1234);
    AfxSetMessageBoxOwnerProvider([] { return fakeMain; });
    AfxMessageBox(L"owned");
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].owner, fakeMain);
}

TEST_F(MessageBoxSeam, BoxesWithTheirOwnCaptionGoThroughTheSameHook)
{
    // A box of this type has no Retry button; the odd answer shows that the hook's result is
    // passed on as it is.
    m_answer = IDRETRY;
    EXPECT_EQ(AfxShowMessageBox(nullptr, L"The operation failed with error 0x00000514.", L"Error", MB_ICONERROR),
              IDRETRY);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, L"Error");
    EXPECT_EQ(m_boxes[0].type, static_cast<UINT>(MB_ICONERROR));
}

TEST_F(MessageBoxSeam, SettingAHookGivesBackThePreviousOne)
{
    int calls = 0;
    // Box x goes to the new hook and makes calls 1. After the fixture's hook is put back, box y
    // gets its default IDOK and is the only one in m_boxes.
    AfxMessageBoxHook mine = AfxSetMessageBoxHook([&calls](HWND, const CString&, const CString&, UINT) {
        ++calls;
        return IDYES;
    });
    ASSERT_TRUE(static_cast<bool>(mine));
    EXPECT_EQ(AfxMessageBox(L"x"), IDYES);
    AfxMessageBoxHook second = AfxSetMessageBoxHook(mine);
    EXPECT_EQ(AfxMessageBox(L"y"), IDOK);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m_boxes.size(), 1u);
}

class CTextError : public CException {
public:
    // FALSE says the object is not to delete itself, as these exceptions live on the stack.
    CTextError() : CException(FALSE) {}
    BOOL GetErrorMessage(LPWSTR error, UINT maxError, PUINT) const override
    {
        wcsncpy(error, L"The file is locked.", maxError);
        // wcsncpy adds no terminator when the text fills the buffer, so the last place is always
        // set. This needs maxError to be at least 1.
        error[maxError - 1] = L'\0';
        return TRUE;
    }
};

TEST_F(MessageBoxSeam, ExceptionReportsItsText)
{
    CTextError e;
    m_answer = IDOK;
    EXPECT_EQ(e.ReportError(MB_ICONSTOP), IDOK);
    // The base class has no text of its own, so ReportError falls back to its standard sentence.
    CException plain(FALSE);
    plain.ReportError();
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].text, L"The file is locked.");
    EXPECT_EQ(m_boxes[0].type, static_cast<UINT>(MB_ICONSTOP));
    EXPECT_EQ(m_boxes[1].text, L"No error message is available.");
}

// ---- the other seams

TEST(SystemCalls, StartWithTheSystemsFunctions)
{
    // A reference to the table in use, compared with a fresh set of defaults: a replacement left
    // behind by another test would show here.
    AfxSystemCalls& calls = AfxGetSystemCalls();
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    ASSERT_NE(user32, nullptr);
    // The table's entries lead to the same functions as the system's exports.
    AfxSystemCalls defaults = AfxDefaultSystemCalls();
    EXPECT_EQ(calls.pfnExitWindowsEx, defaults.pfnExitWindowsEx);
    EXPECT_EQ(calls.pfnSetSystemPowerState, defaults.pfnSetSystemPowerState);
    EXPECT_EQ(calls.pfnShellExecuteW, defaults.pfnShellExecuteW);
    EXPECT_EQ(calls.pfnWinExec, defaults.pfnWinExec);
    // Equality alone would also hold if both tables were empty.
    EXPECT_NE(calls.pfnExitWindowsEx, nullptr);
    EXPECT_NE(calls.pfnShellExecuteW, nullptr);
}

TEST(LocalTime, TestSourceReplacesTheClockAndGoesBack)
{
    SYSTEMTIME fixed{};
    fixed.wYear = 1999;
    fixed.wMonth = 12;
    fixed.wDay = 31;
    fixed.wHour = 23;
    fixed.wMinute = 59;
    fixed.wSecond = 58;
    // Captures the time by value, so the source does not depend on the local variable.
    AfxLocalTimeSource previous = AfxSetLocalTimeSource([fixed](SYSTEMTIME& now) { now = fixed; });
    // An empty source stands for the real clock, so handing it back below is what restores the
    // clock.
    EXPECT_FALSE(static_cast<bool>(previous));
    SYSTEMTIME now{};
    AfxGetCurrentLocalTime(now);
    EXPECT_EQ(now.wYear, 1999);
    EXPECT_EQ(now.wSecond, 58);
    AfxLocalTimeSource mine = AfxSetLocalTimeSource(previous);
    EXPECT_TRUE(static_cast<bool>(mine));
    AfxGetCurrentLocalTime(now);
    // Holds as long as the machine's clock is not set to 1999.
    EXPECT_NE(now.wYear, 1999);
}

}  // namespace

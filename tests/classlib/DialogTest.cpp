// Dialogs: modal and modeless, templates of the current resource module, the owner of a modal
// dialog, and the data exchange both ways, driven through the modal hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classlib/AfxApp.h"
#include "classlib/AfxMessageBox.h"
#include "classlib/AfxWin.h"
#include "tests/classlib/TestResources.h"

namespace
{
// One class over one template serves both the modal and the modeless tests. The exchanged members
// are public, so a test can set them before the dialog opens and read them after it has closed.
class CExchangeDlg : public CDialog
{
public:
    explicit CExchangeDlg(CWnd* pParent = nullptr) : CDialog(IDD_TEST_DDX, pParent) {}
    CString m_strName;
    int m_nCount = 0;
    int m_nCheck = 0;
    int m_nRadio = 0;
    CEdit m_editName;
    // Tells a dialog that was initialised exactly once from one that never got as far as a window,
    // as when its template is not found.
    int m_nInitCalls = 0;

protected:
    // The same list runs in both directions, and pDX carries which one: members to controls when
    // the dialog opens, controls to members on OK or UpdateData(TRUE).
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_TEST_NAME, m_editName);
        DDX_Text(pDX, IDC_TEST_NAME, m_strName);
        DDX_Text(pDX, IDC_TEST_COUNT, m_nCount);
        DDX_Check(pDX, IDC_TEST_CHECK, m_nCheck);
        // Only the first button of the group is named. The member holds the zero-based position
        // within the group, so a checked IDC_TEST_RADIO3 gives 2 and no checked button gives -1.
        DDX_Radio(pDX, IDC_TEST_RADIO1, m_nRadio);
    }
    BOOL OnInitDialog() override
    {
        m_nInitCalls++;
        return CDialog::OnInitDialog();
    }
};

CString TextOf(CWnd* pDlg, int nID)
{
    CString text;
    pDlg->GetDlgItemText(nID, text);
    return text;
}

void Press(CWnd* pDlg, int nID)
{
    // Has the form a real click takes: id in the low word, BN_CLICKED in the high word, the
    // control's handle in lParam. SendMessage returns after the handler has run, so callers can
    // check the effect on the next line.
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(pDlg->m_hWnd, nID)));
}

// Records every message box and answers OK.
struct MessageBoxRecorder
{
    std::vector<std::wstring> texts;
    AfxMessageBoxHook previous;
    MessageBoxRecorder()
    {
        // The lambda holds this, so the recorder has to stay alive and in place while the hook is
        // set. Returning IDOK without showing anything keeps a test from blocking on a box.
        previous = AfxSetMessageBoxHook([this](HWND, const CString& text, const CString&, UINT) {
            texts.emplace_back(static_cast<LPCWSTR>(text));
            return IDOK;
        });
    }
    // Puts the earlier hook back, so recorders may nest as long as they go away in reverse order.
    ~MessageBoxRecorder() { AfxSetMessageBoxHook(previous); }
};

struct ExchangeCase
{
    const char* name;
    // members before
    const wchar_t* pszName;
    int nCount, nCheck, nRadio;
    // what the controls then show
    const wchar_t* pszCountShown;
    // State of the middle button only: checked when nRadio is 1, unchecked when it is 0 or 2.
    UINT nRadio2Shown;
    // what the user enters
    const wchar_t* pszNewName;
    const wchar_t* pszNewCount;
    int nNewCheck;
    int nNewRadioId;  // 0 for none checked
    // members after OK
    int nCountAfter, nRadioAfter;
};
}  // namespace

class DialogDataExchange : public testing::TestWithParam<ExchangeCase>
{
};

TEST_P(DialogDataExchange, FillsControlsFromMembersAndMembersFromControlsOnOK)
{
    const ExchangeCase& c = GetParam();
    MessageBoxRecorder boxes;  // a refused value would otherwise wait for a person
    CExchangeDlg dlg;
    dlg.m_strName = c.pszName;
    dlg.m_nCount = c.nCount;
    dlg.m_nCheck = c.nCheck;
    dlg.m_nRadio = c.nRadio;
    std::vector<std::wstring> shown;
    // 99 is no button state, so the comparisons below fail if the hook never ran.
    UINT nCheckShown = 99, nRadio2Shown = 99;
    bool bSubclassed = false;
    // Runs while DoModal is in progress, the only time the controls exist. What it reads is
    // therefore kept in locals and compared after DoModal has returned.
    CModalHookScope hook([&](CWnd* pModal) {
        shown.emplace_back(static_cast<LPCWSTR>(TextOf(pModal, IDC_TEST_NAME)));
        shown.emplace_back(static_cast<LPCWSTR>(TextOf(pModal, IDC_TEST_COUNT)));
        nCheckShown = pModal->IsDlgButtonChecked(IDC_TEST_CHECK);
        nRadio2Shown = pModal->IsDlgButtonChecked(IDC_TEST_RADIO2);
        // Looks only among permanently attached objects, so equality shows that DDX_Control bound
        // m_editName itself and not some temporary wrapper.
        bSubclassed = CWnd::FromHandlePermanent(::GetDlgItem(pModal->m_hWnd, IDC_TEST_NAME)) == &dlg.m_editName;
        pModal->SetDlgItemText(IDC_TEST_NAME, c.pszNewName);
        pModal->SetDlgItemText(IDC_TEST_COUNT, c.pszNewCount);
        pModal->CheckDlgButton(IDC_TEST_CHECK, static_cast<UINT>(c.nNewCheck));
        // CheckDlgButton changes just the button it names, so the whole group is set one by one.
        // With nNewRadioId 0 no id matches and all three end up unchecked.
        for (int id = IDC_TEST_RADIO1; id <= IDC_TEST_RADIO3; id++)
            pModal->CheckDlgButton(id, id == c.nNewRadioId ? BST_CHECKED : BST_UNCHECKED);
        Press(pModal, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_EQ(dlg.m_nInitCalls, 1);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], c.pszName);
    EXPECT_EQ(shown[1], c.pszCountShown);
    EXPECT_EQ(nCheckShown, static_cast<UINT>(c.nCheck));
    EXPECT_EQ(nRadio2Shown, c.nRadio2Shown);
    EXPECT_TRUE(bSubclassed);
    EXPECT_STREQ(dlg.m_strName, c.pszNewName);
    EXPECT_EQ(dlg.m_nCount, c.nCountAfter);
    EXPECT_EQ(dlg.m_nCheck, c.nNewCheck);
    EXPECT_EQ(dlg.m_nRadio, c.nRadioAfter);
    // The dialog is gone and its control object let go of the control.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_editName.m_hWnd, nullptr);
}

// The second row enters " -7 " with blanks around it, which still gives -7, and uses 2, the
// indeterminate check state, before and after. The third row leaves no radio button checked and
// expects -1.
INSTANTIATE_TEST_SUITE_P(
    Table, DialogDataExchange,
    testing::Values(
        ExchangeCase{"PlainValues", L"Job one", 12, 1, 1, L"12", BST_CHECKED, L"Job two", L"34", 0, IDC_TEST_RADIO3, 34, 2},
        ExchangeCase{"NegativeAndIndeterminate", L"", -5, 2, 0, L"-5", BST_UNCHECKED, L"x", L" -7 ", 2, IDC_TEST_RADIO1, -7, 0},
        ExchangeCase{"NoRadioChecked", L"a", 0, 0, 2, L"0", BST_UNCHECKED, L"b", L"0", 1, 0, 0, -1}),
    [](const testing::TestParamInfo<ExchangeCase>& info) { return std::string(info.param.name); });

class DialogRefusedNumber : public testing::TestWithParam<const wchar_t*>
{
};

TEST_P(DialogRefusedNumber, KeepsTheDialogOpenWithAMessageAndLeavesTheMember)
{
    MessageBoxRecorder boxes;
    CExchangeDlg dlg;
    dlg.m_nCount = 3;
    bool bStillOpenAfterOK = false;
    HWND hFocusAfterOK = nullptr;
    CModalHookScope hook([&](CWnd* pModal) {
        pModal->SetDlgItemText(IDC_TEST_COUNT, GetParam());
        Press(pModal, IDOK);
        // The window alone proves little, since a dialog told to end keeps its window until the
        // modal loop is left. ContinueModal shows that the loop was not told to stop.
        bStillOpenAfterOK = ::IsWindow(pModal->m_hWnd) && pModal->ContinueModal();
        hFocusAfterOK = ::GetFocus();
        Press(pModal, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bStillOpenAfterOK);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], L"Please enter an integer.");
    EXPECT_EQ(dlg.m_nCount, 3);
    EXPECT_NE(hFocusAfterOK, nullptr);
}

// None of these is a whole int: trailing letters, nothing at all, letters only, a number above
// 2147483647, and a fraction. Empty text is refused and not read as 0.
INSTANTIATE_TEST_SUITE_P(Table, DialogRefusedNumber,
                         testing::Values(L"12x", L"", L"abc", L"99999999999", L"1.5"));

TEST(DialogModal, WithoutParentIsOwnedByTheMainWindowWhichIsDisabledMeanwhile)
{
    CWinApp app(L"Dialog owner test");
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    app.m_pMainWnd = &mainWnd;
    HWND hOwner = nullptr;
    BOOL bMainEnabledMeanwhile = TRUE;
    CExchangeDlg dlg;
    CModalHookScope hook([&](CWnd* pModal) {
        hOwner = ::GetWindow(pModal->m_hWnd, GW_OWNER);
        bMainEnabledMeanwhile = mainWnd.IsWindowEnabled();
        Press(pModal, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(hOwner, mainWnd.m_hWnd);
    EXPECT_FALSE(bMainEnabledMeanwhile);
    EXPECT_TRUE(mainWnd.IsWindowEnabled());
    // app outlives mainWnd here, so its pointer is cleared before the window and its object go
    // away.
    app.m_pMainWnd = nullptr;
    mainWnd.DestroyWindow();
}

TEST(DialogModal, TemplateComesFromTheCurrentResourceModule)
{
    // A module without the template: the dialog cannot be made and the hook never runs.
    HINSTANCE hPrevious = AfxGetResourceHandle();
    // kernel32 is loaded in every Windows process, and GetModuleHandleW adds no reference, so
    // there is nothing to free.
    HMODULE hOther = ::GetModuleHandleW(L"kernel32.dll");
    AfxSetResourceHandle(hOther);
    int nHookCalls = 0;
    CExchangeDlg dlg;
    {
        CModalHookScope hook([&](CWnd*) { nHookCalls++; });
        EXPECT_EQ(dlg.DoModal(), -1);
    }
    // The resource module is shared state that later tests depend on. The check above is an
    // EXPECT, so this line is reached even when that check fails.
    AfxSetResourceHandle(hPrevious);
    EXPECT_EQ(nHookCalls, 0);
    EXPECT_EQ(dlg.m_nInitCalls, 0);
}

TEST(DialogModal, EndDialogFromInitDialogEndsBeforeTheLoop)
{
    class CQuickDlg : public CExchangeDlg
    {
    protected:
        BOOL OnInitDialog() override
        {
            CExchangeDlg::OnInitDialog();
            // 77 is neither IDOK nor IDCANCEL, so getting it back from DoModal shows that this
            // call set the result.
            EndDialog(77);
            return TRUE;
        }
    };
    int nHookCalls = 0;
    CModalHookScope hook([&](CWnd*) { nHookCalls++; });
    CQuickDlg dlg;
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_EQ(nHookCalls, 0);
}

TEST(DialogModeless, IsCreatedInitialisedAndLeftOpen)
{
    CExchangeDlg dlg;
    dlg.m_strName = L"modeless";
    ASSERT_TRUE(dlg.Create(IDD_TEST_DDX));
    EXPECT_EQ(dlg.m_nInitCalls, 1);
    // The text is there as soon as Create returns, with no UpdateData(FALSE) from the test.
    EXPECT_STREQ(TextOf(&dlg, IDC_TEST_NAME), L"modeless");
    EXPECT_FALSE(dlg.IsModal());
    dlg.SetDlgItemText(IDC_TEST_NAME, L"changed");
    // No OK button is pressed here, so the test asks for the transfer into the members itself.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(dlg.m_strName, L"changed");
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

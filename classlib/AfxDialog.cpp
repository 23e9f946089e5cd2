/*
 * Copies values between a window's controls and its members, and runs modal and modeless dialogs
 * on top of that. UpdateData makes a CDataExchange and hands it to the virtual DoDataExchange,
 * whose DDX_ calls look up a control by id and copy in the direction the exchange carries. A
 * number that cannot be read throws from Fail back to UpdateData, which turns it into FALSE. Modal
 * and modeless dialogs share CreateFromTemplate; m_bModal then decides how EndDialog finishes
 * them.
 */
#include "classlib/AfxDialog.h"

#include <cerrno>
#include <limits>

#include "classlib/AfxMessageBox.h"

// --- data exchange ------------------------------------------------------------------------------
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // Stored even when the lookup gives null, so Fail never focuses the control of an earlier DDX_
    // call by mistake.
    m_hWndLastControl = hWndCtrl;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
        ::SetFocus(m_hWndLastControl);
        // Controls that report DLGC_HASSETSEL, such as edit boxes, get their whole text selected
        // (0 to -1), so typing replaces the rejected entry.
        if (::SendMessageW(m_hWndLastControl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    // Unwinds through the DoDataExchange override: the DDX_ calls after the failing one do not
    // run, while members already read keep their new values.
    throw CDataExchangeFailure{};
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CDataExchangeFailure&) {
        // Other exception types are not caught here and pass on to the caller.
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // An attached control is skipped before PrepareCtrl, so a later exchange neither subclasses it
    // again nor changes the control that Fail would focus.
    if (rControl.m_hWnd == nullptr) {
        HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
        if (hWndCtrl != nullptr)
            rControl.SubclassWindow(hWndCtrl);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    // A control that does not exist is no failure: the value stays as it was and the exchange goes
    // on.
    if (hWndCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(hWndCtrl)->GetWindowText(value);
    else
        ::SetWindowTextW(hWndCtrl, value);
}

namespace
{
// Reads a whole number from the control; a text that is not one fails the exchange.
template <class T>
void ExchangeNumber(CDataExchange* pDX, int nIDC, T& value, bool bSigned)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // Room for the longest 64-bit decimal: "-9223372036854775808" is 20 characters plus the
        // terminator.
        wchar_t szText[32];
        if (bSigned)
            swprintf(szText, 32, L"%lld", static_cast<long long>(value));
        else
            swprintf(szText, 32, L"%llu", static_cast<unsigned long long>(value));
        ::SetWindowTextW(hWndCtrl, szText);
        return;
    }
    CString text;
    CWnd::FromHandle(hWndCtrl)->GetWindowText(text);
    text.Trim();
    const wchar_t* p = text;
    wchar_t* pEnd = nullptr;
    // The wcsto functions set errno on overflow but do not reset it, so an old ERANGE would reject
    // a good number.
    errno = 0;
    long long n = 0;
    bool bOk = !text.IsEmpty();
    // wcstoull accepts a minus sign and wraps the value, so for unsigned types a leading '-' is
    // refused before parsing.
    if (bOk && bSigned)
        n = wcstoll(p, &pEnd, 10);
    else if (bOk)
        n = (*p == L'-') ? (bOk = false, 0) : static_cast<long long>(wcstoull(p, &pEnd, 10));
    // The whole text must be used up: "12a" stops at 'a' and is refused. Blanks at the ends were
    // trimmed before.
    if (bOk && (pEnd == nullptr || *pEnd != L'\0' || errno == ERANGE))
        bOk = false;
    // The number was parsed with 64 bits and must fit T. For UINT, 5000000000 is above 4294967295
    // and fails; 18446744073709551615 became -1 in the cast to long long and fails against the
    // minimum of 0.
    if (bOk && (n < static_cast<long long>(std::numeric_limits<T>::min()) ||
                (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(std::numeric_limits<T>::max()))))
        bOk = false;
    // The message box comes before Fail, so the focus is set after the box has closed. Fail does
    // not return, so value is left unchanged.
    if (!bOk) {
        AfxMessageBox(bSigned ? L"Please enter an integer." : L"Please enter a positive integer.",
                      MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    value = static_cast<T>(n);
}
}  // namespace

// The last argument must match the signedness of the type: it picks the print format, the parser
// and the message.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeNumber(pDX, nIDC, value, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeNumber(pDX, nIDC, value, false); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeNumber(pDX, nIDC, value, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { ExchangeNumber(pDX, nIDC, value, false); }

// When filling the control, a value outside 0 to 2 shows as unchecked: both -1 and 7 send 0.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return;
    // Set first, so a group with no checked button leaves -1.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // The group: this radio button and the radio buttons after it up to the next WS_GROUP.
    int iButton = 0;
    // The test comes at the end because the first button normally carries WS_GROUP itself and
    // would stop the loop at once. Other controls in the group are passed over without taking an
    // index: with radio, label, radio the second radio button is 1.
    do {
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = iButton;
            } else {
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            iButton++;
        }
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl != nullptr && !(::GetWindowLongPtrW(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

// No selection is -1 in both directions: CB_GETCURSEL returns it and CB_SETCURSEL clears the
// selection with it.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (hWndCtrl == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// --- dialog -------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)), m_pParentWnd(pParentWnd)
{
    m_nIDHelp = nIDTemplate;
}

// The name is kept as a pointer, not copied, so the string must live until the dialog is created.
CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(HWND hWndParent)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hInst, m_lpszTemplateName, MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    if (hResource == nullptr)
        return FALSE;
    HGLOBAL hTemplate = ::LoadResource(hInst, hResource);
    auto* lpTemplate = static_cast<LPCDLGTEMPLATEW>(::LockResource(hTemplate));
    if (lpTemplate == nullptr)
        return FALSE;
    // Comes before creation, since a template that names an unregistered control class normally
    // makes the call below fail.
    AfxInitCommonControls();
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpTemplate, hWndParent, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    if (hWnd == nullptr)
        return FALSE;
    // m_hWnd is not assigned here; it has to be set while the hook is in place. The comparison
    // makes sure this object got this very window.
    return m_hWnd == hWnd;
}

INT_PTR CDialog::DoModal()
{
    HWND hWndParent = CWnd::GetSafeOwner_(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr);
    BOOL bEnableParent = FALSE;
    // An owner that was disabled already is left out, so it is not enabled by this dialog at the
    // end.
    if (hWndParent != nullptr && hWndParent != ::GetDesktopWindow() && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    // -1 means "not ended yet" and is also the result when creation fails. It and m_bModal are set
    // before creation because OnInitDialog runs inside it and may call EndDialog.
    m_nModalResult = -1;
    m_bModal = TRUE;
    if (CreateFromTemplate(hWndParent)) {
        if (m_nModalResult == -1)  // OnInitDialog may have ended it already
            RunModalLoop();
    }
    // The owner is enabled before the dialog disappears; otherwise Windows could activate another
    // application's window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (m_hWnd != nullptr) {
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(hWndParent);
        DestroyWindow();
    }
    m_bModal = FALSE;
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return Create(MAKEINTRESOURCEW(nIDTemplate), pParentWnd);
}

BOOL CDialog::Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
{
    m_lpszTemplateName = lpszTemplateName;
    if (IS_INTRESOURCE(lpszTemplateName))
        m_nIDHelp = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    // A null argument keeps the parent given to the constructor.
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    HWND hWndParent = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    if (hWndParent == nullptr)
        hWndParent = CWnd::GetSafeOwner_(nullptr);
    m_bModal = FALSE;
    return CreateFromTemplate(hWndParent);
}

void CDialog::EndDialog(int nResult)
{
    if (m_bModal) {
        // The window still exists when this returns; DoModal destroys it after the loop. The
        // stored result also lets DoModal skip the loop when the call comes from OnInitDialog.
        m_nModalResult = nResult;
        EndModalLoop(nResult);
    } else {
        ::EndDialog(m_hWnd, nResult);
    }
}

BOOL CDialog::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG) {
        // The dialog's own set-up: fonts and controls are in place, the members go in.
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

// An override that leaves out this call must fill the controls itself.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;  // the dialog manager puts the focus on the first control
}

void CDialog::OnOK()
{
    // On failure the dialog stays open, with the rejected control focused by Fail.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

// Does not read the controls, so what was typed never reaches the members.
void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // The 1 says that wParam is a window handle; with 0 it would mean next or previous, as in
    // NextDlgCtrl and PrevDlgCtrl.
    SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1L);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // TRUE means the message is used up and must not be dispatched again, so the base class gets
    // the first look at it.
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Keyboard navigation (Tab, arrows, Enter, Esc) of the dialog's controls.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::IsDialogMessageW(m_hWnd, pMsg);
    return FALSE;
}

HBRUSH CDialog::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}

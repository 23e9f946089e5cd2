/*
 * Wraps the common controls' property sheet so that the sheet and its pages are framework windows.
 * AddPage links a page to its sheet; DoModal copies the pages' records, opens the sheet, disables
 * the owner and loops until ContinueModal finds no current page. Meanwhile the sheet's
 * notifications reach CPropertyPage::OnNotify, which calls the page's virtual functions, turns
 * their answers into the sheet's codes and sets m_nModalResult, the value DoModal returns. The
 * sheet keeps plain pointers and deletes no page, so the page objects must stay alive while they
 * are listed.
 */
#include "classlib/AfxPropSheet.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// --- page ---------------------------------------------------------------------------------------
CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    m_psp.dwSize = sizeof(m_psp);
    m_psp.dwFlags = PSP_DEFAULT;
    m_psp.pszTemplate = MAKEINTRESOURCEW(nIDTemplate);
    m_psp.pfnDlgProc = AfxDlgProc;
    // Leads from the record, which the page's dialog procedure receives with WM_INITDIALOG, back
    // to this object.
    m_psp.lParam = reinterpret_cast<LPARAM>(this);
    // Without PSP_USETITLE the tab takes the caption of the dialog template. The record holds a
    // pointer into m_strCaption, so that string must stay unchanged while the record is in use.
    if (nIDCaption != 0 && m_strCaption.LoadString(AfxGetResourceHandle(), nIDCaption)) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
}

CPropertyPage::~CPropertyPage() = default;

BOOL CPropertyPage::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CDialog::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows OnInitDialog, which filled the controls already.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive()
{
    // A FALSE from UpdateData keeps the user on this page, because OnNotify turns it into a
    // refusal.
    return UpdateData(TRUE);
}

LRESULT CPropertyPage::OnWizardNext() { return 0; }
LRESULT CPropertyPage::OnWizardBack() { return 0; }
BOOL CPropertyPage::OnWizardFinish() { return TRUE; }
BOOL CPropertyPage::OnApply() { return TRUE; }
void CPropertyPage::OnReset() {}
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// The sheet's buttons end a page, not the page's own OK and Cancel.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() {}

void CPropertyPage::SetModified(BOOL bChanged)
{
    // Without an open sheet there is no Apply button to switch, so the call does nothing.
    if (m_pSheet != nullptr && m_pSheet->m_hWnd != nullptr)
        m_pSheet->SendMessage(bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd));
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    // The sheet's notifications to its page.
    if (m_pSheet != nullptr && pNMHDR->hwndFrom == m_pSheet->m_hWnd) {
        LRESULT lResult = 0;
        bool bHandled = true;
        switch (pNMHDR->code) {
        case PSN_SETACTIVE:
            // What the user types from now on is not stored yet.
            m_bLeft = FALSE;
            // -1 refuses the activation, and the sheet then tries a neighbouring page.
            lResult = OnSetActive() ? 0 : -1;
            break;
        case PSN_KILLACTIVE:
            // Remembered for PSN_WIZFINISH: when the sheet sends PSN_KILLACTIVE first, the
            // controls are not stored a second time.
            m_bLeft = OnKillActive();
            // The sheet's answer is the reverse of OnKillActive's: TRUE keeps the page active.
            lResult = m_bLeft ? FALSE : TRUE;
            break;
        case PSN_WIZNEXT:
            lResult = OnWizardNext();
            break;
        case PSN_WIZBACK:
            lResult = OnWizardBack();
            break;
        case PSN_WIZFINISH:
            // Some sheets (Wine's) finish without telling the page it is left: its controls
            // are stored here then, and a refusal keeps the wizard open.
            if (!m_bLeft && !OnKillActive()) {
                lResult = TRUE;
                break;
            }
            // Cleared even if the finish is refused below: the user can then edit again, and the
            // next attempt has to store the controls anew.
            m_bLeft = FALSE;
            if (OnWizardFinish()) {
                m_pSheet->m_nModalResult = ID_WIZFINISH;
                lResult = FALSE;
            } else {
                lResult = TRUE;  // the wizard stays
            }
            break;
        case PSN_APPLY:
            if (OnApply()) {
                // A PSN_APPLY that follows a successful finish must not turn ID_WIZFINISH into
                // IDOK.
                if (m_pSheet->m_nModalResult != ID_WIZFINISH)
                    m_pSheet->m_nModalResult = IDOK;
                lResult = PSNRET_NOERROR;
            } else {
                // Refuses the changes and leaves the sheet open on the page it shows.
                lResult = PSNRET_INVALID_NOCHANGEPAGE;
            }
            break;
        case PSN_RESET:
            OnReset();
            break;
        case PSN_QUERYCANCEL:
            // Reversed as well: TRUE tells the sheet not to cancel.
            lResult = OnQueryCancel() ? FALSE : TRUE;
            break;
        // Other codes go to CDialog below, and DWLP_MSGRESULT is left alone.
        default:
            bHandled = false;
            break;
        }
        if (bHandled) {
            // Dialog answers travel in DWLP_MSGRESULT as well as in the return value.
            ::SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, lResult);
            *pResult = lResult;
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// --- sheet --------------------------------------------------------------------------------------
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption.LoadString(AfxGetResourceHandle(), nIDCaption);
    CommonConstruct(pParentWnd, iSelectPage);
}

CPropertySheet::CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
{
    m_strCaption = pszCaption != nullptr ? pszCaption : L"";
    CommonConstruct(pParentWnd, iSelectPage);
}

// PSH_PROPSHEETPAGE says that the header points to an array of page records, not page handles;
// DoModal supplies that array.
void CPropertySheet::CommonConstruct(CWnd* pParentWnd, UINT iSelectPage)
{
    m_pParentWnd = pParentWnd;
    m_psh.dwSize = sizeof(m_psh);
    m_psh.dwFlags = PSH_PROPSHEETPAGE;
    m_psh.nStartPage = iSelectPage;
}

CPropertySheet::~CPropertySheet()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

// Before the sheet opens the page is just listed, and DoModal builds its record. With an open
// sheet the page is also added there, from a copy whose hInstance is the resource module current
// at this moment.
void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
    if (m_hWnd != nullptr) {
        PROPSHEETPAGEW psp = pPage->m_psp;
        psp.hInstance = AfxGetResourceHandle();
        if (HPROPSHEETPAGE hPage = ::CreatePropertySheetPageW(&psp))
            SendMessage(PSM_ADDPAGE, 0, reinterpret_cast<LPARAM>(hPage));
    }
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    if (it == m_pages.end())
        return;
    // Sent before the erase, while the position in m_pages still is the page's index in the sheet.
    if (m_hWnd != nullptr)
        SendMessage(PSM_REMOVEPAGE, static_cast<WPARAM>(it - m_pages.begin()));
    m_pages.erase(it);
    pPage->m_pSheet = nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hPage = reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND));
    for (CPropertyPage* pPage : m_pages) {
        // A page that has not been shown yet has a null m_hWnd, so a null answer from the sheet
        // must not match it.
        if (pPage->m_hWnd == hPage && hPage != nullptr)
            return pPage;
    }
    return nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    CPropertyPage* pPage = GetActivePage();
    // Without an active page this is the requested start page, which DoModal has not checked
    // against the page count yet.
    return pPage != nullptr ? GetPageIndex(pPage) : static_cast<int>(m_psh.nStartPage);
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    // Before the sheet opens any index is accepted; DoModal replaces one that is out of range with
    // 0.
    if (m_hWnd == nullptr) {
        m_psh.nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    return static_cast<BOOL>(SendMessage(PSM_SETCURSEL, static_cast<WPARAM>(nPage)));
}

void CPropertySheet::SetTitle(LPCWSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    if (m_hWnd != nullptr)
        SendMessage(PSM_SETTITLEW, nStyle, reinterpret_cast<LPARAM>(lpszText));
}

INT_PTR CPropertySheet::DoModal()
{
    AfxInitCommonControls();
    // The pages' templates come from the resource module current now.
    m_pageRecords.clear();
    for (CPropertyPage* pPage : m_pages) {
        pPage->m_pSheet = this;
        // Each run creates the page windows anew, so OnInitDialog fills the controls again before
        // the first activation.
        pPage->m_bFirstSetActive = TRUE;
        // The module goes into a copy, so m_psp keeps what the page's owner set.
        PROPSHEETPAGEW psp = pPage->m_psp;
        psp.hInstance = AfxGetResourceHandle();
        m_pageRecords.push_back(psp);
    }
    HWND hWndParent = CWnd::GetSafeOwner_(m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr);
    PROPSHEETHEADERW psh = m_psh;
    // PSH_MODELESS makes PropertySheetW return the sheet's window at once and leaves the message
    // loop to RunModalLoop.
    psh.dwFlags |= PSH_PROPSHEETPAGE | PSH_MODELESS;
    psh.dwFlags &= ~static_cast<DWORD>(PSH_USEHICON);
    psh.hwndParent = hWndParent;
    psh.hInstance = AfxGetResourceHandle();
    psh.pszCaption = m_strCaption;
    psh.nPages = static_cast<UINT>(m_pageRecords.size());
    psh.ppsp = m_pageRecords.data();
    // With three pages, a start page of 5 opens page 0.
    if (psh.nStartPage >= psh.nPages)
        psh.nStartPage = 0;

    BOOL bEnableParent = FALSE;
    // An owner that was disabled already, by an outer modal window for instance, must stay
    // disabled afterwards.
    if (hWndParent != nullptr && ::IsWindowEnabled(hWndParent)) {
        ::EnableWindow(hWndParent, FALSE);
        bEnableParent = TRUE;
    }
    // The result if the sheet ends without a finish or an apply.
    m_nModalResult = IDCANCEL;
    AfxHookWindowCreate(this);
    HWND hWnd = reinterpret_cast<HWND>(::PropertySheetW(&psh));
    AfxUnhookWindowCreate();
    // The sheet counts as open only if the creation hook has attached its window to this object;
    // otherwise the result is -1.
    if (hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1) && m_hWnd == hWnd)
        RunModalLoop();
    else
        m_nModalResult = -1;
    // The owner is enabled before the sheet is destroyed, because Windows would otherwise pass
    // activation to some other window.
    if (bEnableParent)
        ::EnableWindow(hWndParent, TRUE);
    if (m_hWnd != nullptr) {
        if (hWndParent != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(hWndParent);
        DestroyWindow();
    }
    return m_nModalResult;
}

BOOL CPropertySheet::ContinueModal()
{
    if (!CWnd::ContinueModal())
        return FALSE;
    // A modeless sheet has no current page any more once Finish or Cancel ended it.
    return m_hWnd != nullptr && ::SendMessageW(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0) != 0;
}

BOOL CPropertySheet::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_INITDIALOG) {
        // The sheet builds its pages and buttons first; then the owner's set-up.
        Default();
        *pResult = OnInitDialog();
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CPropertySheet::OnInitDialog()
{
    return TRUE;
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (CWnd::PreTranslateMessage(pMsg))
        return TRUE;
    // Keyboard navigation of the sheet and its page; the sheet knows its pages.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return static_cast<BOOL>(SendMessage(PSM_ISDIALOGMESSAGE, 0, reinterpret_cast<LPARAM>(pMsg)));
    return FALSE;
}

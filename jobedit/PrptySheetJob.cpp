/*
 * Builds the wizard from its five page members, gives them one caption and one white brush, and
 * offers the static helpers through which the pages reach the run state, the document and the jobs
 * list. The pages and m_job are members of the sheet, so a page can read the others' controls as
 * long as the sheet lives. The helpers look everything up anew at each call and keep no state.
 */
#include "jobedit/PrptySheetJob.h"

#include "classlib/AfxMsgMap.h"
#include "common/ResStrings.h"
#include "common/VastrelAppBase.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/JobsListView.h"
#include "mainwnd/MainFrame.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CPrptySheetJob, CPropertySheet)

BEGIN_MESSAGE_MAP(CPrptySheetJob, CPropertySheet)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CPrptySheetJob::CPrptySheetJob(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    AddPages();
    m_brBackground.CreateSolidBrush(RGB(255, 255, 255));
}

CPrptySheetJob::~CPrptySheetJob() = default;

void CPrptySheetJob::AddPages()
{
    AddPage(&m_pgName);
    AddPage(&m_pgLeftFolder);
    AddPage(&m_pgRightFolder);
    AddPage(&m_pgMethod);
    AddPage(&m_pgOptions);
    // The wizard flag has to be in the header before the sheet is shown.
    m_psh.dwFlags |= PSH_WIZARD;
    // A wizard's title bar shows the title of its current page: every page carries the sheet's
    // caption, so the wizard keeps it from page to page.
    for (CPropertyPage* pPage : m_pages)
    {
        pPage->m_psp.dwFlags |= PSP_USETITLE;
        // Only the pointer is stored, so m_strCaption must stay unchanged while the pages use it.
        pPage->m_psp.pszTitle = m_strCaption;
    }
}

BOOL CPrptySheetJob::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    m_wndImage.Create(L"WizardImage", WS_CHILD | WS_VISIBLE | SS_BITMAP, CRect(0, 0, 150, 50), this, 0xFFFF);
    if (HMODULE hLibrary = GetResourceLibrary())
    {
        m_bmpImage.DeleteObject();
        // Attaching makes m_bmpImage the bitmap's owner, so it is freed with the sheet.
        m_bmpImage.Attach(::LoadBitmapW(hLibrary, MAKEINTRESOURCEW(IDB_WIZARD_IMAGE)));
        m_wndImage.SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_bmpImage)));
    }
    return bResult;
}

HBRUSH CPrptySheetJob::OnCtlColor(CDC*, CWnd*, UINT)
{
    return m_brBackground;
}

LONG CPrptySheetJob::GetMode()
{
    CVastrelAppBase* pApp = GetVastrelApp();
    return pApp != nullptr ? pApp->m_nAppState.load() : static_cast<LONG>(asIdle);
}

void CPrptySheetJob::PostWizardButtons(CWnd* pPage, DWORD dwFlags)
{
    // Posted, not sent, so that the sheet sets the buttons after the page's activation has
    // finished.
    if (CWnd* pSheet = pPage->GetParent())
        pSheet->PostMessage(PSM_SETWIZBUTTONS, 0, static_cast<LPARAM>(dwFlags));
}

CVastrelDoc* CPrptySheetJob::GetJobsDocument()
{
    // Any other frame window is asked for its active document instead, which counts only if it is
    // a CVastrelDoc.
    if (auto* pMainFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        return pMainFrame->GetVastrelDoc();
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    return pFrame != nullptr ? dynamic_cast<CVastrelDoc*>(pFrame->GetActiveDocument()) : nullptr;
}

CJobsListView* CPrptySheetJob::GetJobsListView()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return nullptr;
    // The list is the top-left pane of this group's splitter; a pane of another class gives null.
    CSplitterWnd* pSplitter = pFrame->GetGroupSplitter(CMainFrame::kJobsListGroup);
    if (pSplitter == nullptr || pSplitter->m_hWnd == nullptr)
        return nullptr;
    return dynamic_cast<CJobsListView*>(pSplitter->GetPane(0, 0));
}

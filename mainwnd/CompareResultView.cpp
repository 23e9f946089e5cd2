#include "mainwnd/CompareResultView.h"

#include "engine/CompareRow.h"
#include "engine/EngineMessages.h"

IMPLEMENT_DYNCREATE(CCompareResultView, CFormView)

BEGIN_MESSAGE_MAP(CCompareResultView, CFormView)
    ON_MESSAGE(UM_COMPARE_STARTED, &CCompareResultView::OnCompareStarted)
    ON_MESSAGE(UM_SCAN_PROGRESS, &CCompareResultView::OnScanProgress)
    ON_MESSAGE(UM_COMPARE_FINISHED, &CCompareResultView::OnCompareFinished)
    ON_MESSAGE(UM_SYNC_PROGRESS, &CCompareResultView::OnSyncProgress)
    ON_MESSAGE(UM_SYNC_FINISHED, &CCompareResultView::OnSyncFinished)
    ON_NOTIFY(LVN_GETDISPINFOW, IDC_COMPARE_RESULT_LIST, &CCompareResultView::OnGetDispInfo)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_COMPARE_RESULT_LIST, &CCompareResultView::OnCustomDraw)
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CString GetCellTipText(UINT_PTR, NMHDR*, LRESULT*) { return CString(); }

CCompareResultView::CCompareResultView() : CFormView(IDD) {}
CCompareResultView::~CCompareResultView() = default;

int CCompareResultView::GetStateImage(const CCompareRow&) { return -1; }
CString CCompareResultView::FormatFileSize(int64_t) { return CString(); }
CString CCompareResultView::GetCellText(const CCompareRow&, int) { return CString(); }

void CCompareResultView::DoDataExchange(CDataExchange* pDX) { CFormView::DoDataExchange(pDX); }
void CCompareResultView::OnInitialUpdate() { CFormView::OnInitialUpdate(); }
void CCompareResultView::OnUpdate(CView*, LPARAM, CObject*) {}

LRESULT CCompareResultView::OnCompareStarted(WPARAM, LPARAM) { return 0; }
LRESULT CCompareResultView::OnScanProgress(WPARAM, LPARAM) { return 0; }
LRESULT CCompareResultView::OnCompareFinished(WPARAM, LPARAM) { return 0; }
LRESULT CCompareResultView::OnSyncProgress(WPARAM, LPARAM lParam)
{
    delete reinterpret_cast<SYNC_PROGRESS_INFO*>(lParam);
    return 0;
}
LRESULT CCompareResultView::OnSyncFinished(WPARAM, LPARAM) { return 0; }

void CCompareResultView::OnGetDispInfo(NMHDR*, LRESULT* pResult) { *pResult = 0; }
void CCompareResultView::OnCustomDraw(NMHDR*, LRESULT* pResult) { *pResult = CDRF_DODEFAULT; }
void CCompareResultView::OnSize(UINT nType, int cx, int cy) { CFormView::OnSize(nType, cx, cy); }
void CCompareResultView::OnDestroy() { CFormView::OnDestroy(); }

void CCompareResultView::InitResultList() {}
void CCompareResultView::SaveColumnWidths() {}
void CCompareResultView::SetCounter(int, int) {}
void CCompareResultView::StepProgressBar() {}
void CCompareResultView::DrainSyncProgress() {}

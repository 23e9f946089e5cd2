#include "mainwnd/JobsListView.h"

#include <commctrl.h>

#include <algorithm>

#include "classlib/AfxApp.h"
#include "classlib/AfxDC.h"
#include "classlib/AfxGdi.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "jobs/JobStore.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/MainFrame.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CJobsListView, CListView)

BEGIN_MESSAGE_MAP(CJobsListView, CListView)
    ON_NOTIFY_REFLECT(LVN_ITEMACTIVATE, &CJobsListView::OnItemActivate)
    ON_NOTIFY_REFLECT(NM_CLICK, &CJobsListView::OnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CJobsListView::OnDblClick)
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CJobsListView::OnItemChanged)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CJobsListView::OnCustomDraw)
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const wchar_t* const CJobsListView::kWidthEntries[4] = {L"JobNameWdth", L"NxtRunWdth", L"LstRunWdth",
                                                         L"StatsWdth"};

namespace {
constexpr int kColumns = 4;
// Each value serves as the list's column number, as the index into kWidthEntries and as the offset
// from IDS_JOBS_COLUMN_NAME, so the three orders have to change together.
enum { colName, colNextRun, colLastRun, colStatus };

// Gives -1 both when there is no application object and when no width is stored; OnInitialUpdate
// then works the width out itself.
int ReadWidth(const CString& section, int column)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    return static_cast<int>(pApp->GetProfileInt(section, CJobsListView::kWidthEntries[column], -1));
}
}  // namespace

CJobsListView::CJobsListView() : m_clrEven(RGB(237, 240, 244)), m_clrOdd(RGB(255, 255, 255)) {}

CJobsListView::~CJobsListView() = default;

// Null when there is no document or it is of another class, so the callers here test the result
// before they use it.
CVastrelDoc* CJobsListView::GetDocument() const
{
    CDocument* pDoc = CListView::GetDocument();
    return pDoc != nullptr && pDoc->IsKindOf(RUNTIME_CLASS(CVastrelDoc)) ? static_cast<CVastrelDoc*>(pDoc) : nullptr;
}

// One number of the file version goes into the name: 7 gives the section "7.0".
CString CJobsListView::GetWidthSection() { return FormatFileVersion(L"%d.0"); }

void CJobsListView::OnInitialUpdate()
{
    CVastrelDoc* pDoc = GetDocument();
    if (pDoc != nullptr)
        pDoc->m_pJobsListView = this;

    CListCtrl& list = GetListCtrl();
    // LVS_SINGLESEL matches the single row number the document holds. LVS_SORTASCENDING makes the
    // list choose the place of an inserted row, which InsertJobRow relies on. LVS_SHOWSELALWAYS
    // keeps the selected row marked while the focus is elsewhere.
    ModifyStyle(0, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SORTASCENDING);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);

    // A second first update (a new document in the same window) keeps the columns it has.
    CHeaderCtrl* pHeader = list.GetHeaderCtrl();
    if (pHeader == nullptr || pHeader->GetItemCount() == 0) {
        const CString section = GetWidthSection();
        int widths[kColumns] = {};
        for (int column = 0; column < kColumns; ++column)
            widths[column] = ReadWidth(section, column);
        {
            CResourceHandleGuard resources(GetResourceLibrary());
            CClientDC dc(this);
            // The current time stands in as a sample date, so the width fits a date text before
            // any job has been read.
            if (widths[colLastRun] == -1)
                widths[colLastRun] = GetDateTextWidth(&dc, COleDateTime::GetCurrentTime());
            if (widths[colNextRun] == -1)
                widths[colNextRun] = GetDateTextWidth(&dc, COleDateTime::GetCurrentTime());
            if (widths[colStatus] == -1)
                widths[colStatus] = GetMaxResStringWidth(&dc, IDS_JOB_STATUS_NEVER_RUN, IDS_JOB_STATUS_UNATTENDED_FAILURES);
        }
        if (widths[colName] == -1) {
            CRect client;
            GetClientRect(&client);
            // The rest of the pane after all three other columns, so that the last one is not
            // cut off behind a scroll bar on the first start.
            widths[colName] = client.Width() - widths[colStatus] - widths[colLastRun] - widths[colNextRun];
            // Other columns wider than the pane leave a negative rest: 300 - 150 - 130 - 130 =
            // -110, and the name column gets 20 instead.
            if (widths[colName] < 0)
                widths[colName] = 20;
        }
        for (int column = 0; column < kColumns; ++column)
            list.InsertColumn(column, LoadResString(IDS_JOBS_COLUMN_NAME + column), LVCFMT_LEFT, widths[column]);
    }

    RefillJobs();
    CListView::OnInitialUpdate();
}

// The stored row is reset before the new rows go in. At -1 it is also left alone by InsertJobRow,
// which would otherwise move it along with rows that no longer exist.
void CJobsListView::RefillJobs()
{
    CVastrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    // The jobs that could not be read have been shown and left out.
    LoadAllJobs(pDoc->m_arrJobs);
    GetListCtrl().DeleteAllItems();
    pDoc->m_nSelectedItem = -1;
    for (CSettings& job : pDoc->m_arrJobs)
        AddJobRow(job);
}

// Both callers hold a CResourceHandleGuard for the resource library while these strings are
// loaded. The name in column 0 is left to them, since it decides the row's place.
void CJobsListView::SetJobTexts(CSettings& job, int row)
{
    CListCtrl& list = GetListCtrl();
    list.SetItemText(row, colNextRun, job.GetNextRunText(LoadResString(IDS_JOBS_NOT_SCHEDULED)));
    list.SetItemText(row, colLastRun, job.GetLastRunText(LoadResString(IDS_JOBS_NEVER_RUN)));
    list.SetItemText(row, colStatus, LoadResString(static_cast<UINT>(CSettings::GetStatusTextId(job.m_nStatus, false))));
}

void CJobsListView::AddJobRow(CSettings& job) { InsertJobRow(job); }

int CJobsListView::InsertJobRow(CSettings& job)
{
    CResourceHandleGuard resources(GetResourceLibrary());
    CListCtrl& list = GetListCtrl();
    int row = list.InsertItem(list.GetItemCount(), job.m_strName);
    if (row < 0)
        return -1;
    SetJobTexts(job, row);
    RepaintFromRow(row);
    // The rows from the new one on move down by one; the document's selected row goes with its
    // job, so that it still names the row the list shows selected.
    CVastrelDoc* pDoc = GetDocument();
    if (pDoc != nullptr && pDoc->m_nSelectedItem >= 0 && row <= pDoc->m_nSelectedItem)
        ++pDoc->m_nSelectedItem;
    return row;
}

void CJobsListView::DeleteJobRow(int nItem)
{
    CListCtrl& list = GetListCtrl();
    if (nItem < 0 || nItem >= list.GetItemCount())
        return;
    // The rows below the deleted one move up by one.
    if (CVastrelDoc* pDoc = GetDocument(); pDoc != nullptr) {
        if (nItem == pDoc->m_nSelectedItem)
            pDoc->m_nSelectedItem = -1;
        else if (nItem < pDoc->m_nSelectedItem)
            --pDoc->m_nSelectedItem;
    }
    list.DeleteItem(nItem);
    RepaintFromRow(nItem);
}

void CJobsListView::RepaintFromRow(int nItem)
{
    CListCtrl& list = GetListCtrl();
    CRect client;
    list.GetClientRect(&client);
    // From the row down; past the last row (the last one removed), from the end of the rows.
    CRect row;
    if (list.GetItemRect(nItem, &row, LVIR_BOUNDS))
        client.top = std::max(client.top, row.top);
    else if (nItem > 0 && list.GetItemRect(nItem - 1, &row, LVIR_BOUNDS))
        client.top = std::max(client.top, row.bottom);
    list.InvalidateRect(&client, TRUE);
}

void CJobsListView::UpdateJobRow(CSettings& job, int nItem)
{
    CListCtrl& list = GetListCtrl();
    if (nItem < 0 || nItem >= list.GetItemCount())
        return;
    CResourceHandleGuard resources(GetResourceLibrary());
    // Compare tells upper from lower case, so a name that differs in case alone also takes the
    // longer way and is inserted again.
    if (list.GetItemText(nItem, colName).Compare(job.m_strName) == 0) {
        list.SetItemText(nItem, colName, job.m_strName);
        SetJobTexts(job, nItem);
        return;
    }
    // The list places a row by its name only when the row is inserted, not when its name
    // changes: a renamed job's row is put in again, so that the rows stay in name order.
    CVastrelDoc* pDoc = GetDocument();
    // Has to be noted now: DeleteJobRow sets the stored row to -1 when it deletes the selected
    // one.
    const bool selected = pDoc != nullptr && pDoc->m_nSelectedItem == nItem;
    DeleteJobRow(nItem);
    const int row = InsertJobRow(job);
    if (!selected || row < 0)
        return;
    // The document first, so that the list's change of selection is no change for it.
    pDoc->m_nSelectedItem = row;
    // This sends OnItemChanged a selected row equal to the stored one, which it ignores. Otherwise
    // the views would be updated again from inside OnUpdate's loop.
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CJobsListView::OnUpdate(CView*, LPARAM, CObject*)
{
    CVastrelDoc* pDoc = GetDocument();
    if (pDoc != nullptr) {
        // Walks the jobs, not the rows, and looks the row up anew for each one, because
        // UpdateJobRow may just have moved rows. A job without a row is passed over.
        for (size_t i = 0; i < pDoc->m_arrJobs.size(); ++i) {
            int row = pDoc->FindJobItem(static_cast<int>(i));
            if (row >= 0)
                UpdateJobRow(pDoc->m_arrJobs[i], row);
        }
    }
    // FALSE asks for a repaint without erasing first, which spares the list a refill of its
    // stripes and the flicker that goes with it.
    Invalidate(FALSE);
}

void CJobsListView::SaveColumnWidths()
{
    CWinApp* pApp = AfxGetApp();
    CHeaderCtrl* pHeader = GetListCtrl().GetHeaderCtrl();
    // A list that never got its columns has no widths worth keeping.
    if (pApp == nullptr || pHeader == nullptr || pHeader->GetItemCount() < kColumns)
        return;
    const CString section = GetWidthSection();
    for (int column = 0; column < kColumns; ++column)
        pApp->WriteProfileInt(section, kWidthEntries[column], GetListCtrl().GetColumnWidth(column));
}

// The widths are read from the list and its header, so they are saved before the base class goes
// on with the destruction. The document's pointer is cleared only if it still names this view;
// another view may have taken its place.
void CJobsListView::OnDestroy()
{
    SaveColumnWidths();
    CVastrelDoc* pDoc = GetDocument();
    if (pDoc != nullptr && pDoc->m_pJobsListView == this)
        pDoc->m_pJobsListView = nullptr;
    CListView::OnDestroy();
}

// The row is stored before the update because the views read it while they update. The null sender
// means that no view is left out.
void CJobsListView::SelectDocumentItem(int row)
{
    CVastrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    pDoc->m_nSelectedItem = row;
    pDoc->UpdateAllViews(nullptr, 0, nullptr);
}

void CJobsListView::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pInfo = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    CVastrelDoc* pDoc = GetDocument();
    // Moving the selection brings one notice for the row that loses it and one for the row that
    // gains it. Only the gain counts, so the document does not pass through a state without a
    // selection.
    if (pDoc == nullptr || pInfo->uChanged == 0 || (pInfo->uNewState & LVIS_SELECTED) == 0)
        return;
    if (pInfo->iItem != pDoc->m_nSelectedItem)
        SelectDocumentItem(pInfo->iItem);
}

void CJobsListView::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pInfo = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    CVastrelDoc* pDoc = GetDocument();
    if (pDoc == nullptr)
        return;
    if (pInfo->iItem < 0) {
        // A click beside the rows never leaves the list without its selection.
        if (pDoc->m_nSelectedItem >= 0)
            GetListCtrl().SetItemState(pDoc->m_nSelectedItem, LVIS_SELECTED, LVIS_SELECTED);
    } else if (pInfo->iItem != pDoc->m_nSelectedItem) {
        // A row the list has already reported through OnItemChanged is stored by now, so the views
        // are not updated twice for one click.
        SelectDocumentItem(pInfo->iItem);
    }
}

// A double click beside the rows drops the document's selection, which a single click there keeps.
void CJobsListView::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* pInfo = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    CVastrelDoc* pDoc = GetDocument();
    if (pDoc != nullptr && pInfo->iItem < 0 && pDoc->m_nSelectedItem >= 0)
        SelectDocumentItem(-1);
}

// The list sends this for a double click on a row and for the Enter key; OnJobEdit finds the job
// through the document's stored row.
void CJobsListView::OnItemActivate(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); pFrame != nullptr)
        pFrame->OnJobEdit();
}

// The list reports the later drawing stages only when asked: the answer to the first stage asks
// for the rows, the answer for a row asks for its columns, and there the colour is set. dwItemSpec
// is the row number, so the parity agrees with OnEraseBkgnd.
void CJobsListView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        pDraw->clrTextBk = (pDraw->nmcd.dwItemSpec % 2 == 0) ? m_clrEven : m_clrOdd;
        break;
    default:
        break;
    }
}

BOOL CJobsListView::OnEraseBkgnd(CDC* pDC)
{
    CListCtrl& list = GetListCtrl();
    CBrush brushEven(m_clrEven);
    CBrush brushOdd(m_clrOdd);
    CRect client;
    list.GetClientRect(&client);
    CRect header(0, 0, 0, 0);
    if (CHeaderCtrl* pHeader = list.GetHeaderCtrl(); pHeader != nullptr && pHeader->GetSafeHwnd() != nullptr)
        pHeader->GetClientRect(&header);

    // This fill is all an empty list gets, since GetItemRect then fails for the top row.
    pDC->FillRect(&client, &brushEven);

    const int top = list.GetTopIndex();
    CRect row;
    if (list.GetItemRect(top, &row, LVIR_BOUNDS)) {
        const int count = list.GetItemCount();
        // GetCountPerPage counts whole rows only. With top row 10 and 20 rows a page the loop runs
        // to 31, which covers a row cut off at the lower edge.
        const int last = top + list.GetCountPerPage() + 1;
        for (int i = top; i <= last; ++i) {
            if (i != top) {
                CRect next;
                // Below the last row the stripes go on, one row height apart.
                if (i < count && list.GetItemRect(i, &next, LVIR_BOUNDS))
                    row = next;
                else
                    row.OffsetRect(0, row.Height());
            }
            CBrush* pBrush = (i % 2 == 0) ? &brushEven : &brushOdd;
            pDC->FillRect(&row, pBrush);
            // The strip between the last column and the pane's right edge. Its top is kept below
            // the header so that the stripe does not run over it; with columns wider than the pane
            // it is empty.
            CRect band(row.right, std::max(row.top, header.bottom), client.right, row.bottom);
            if (!band.IsRectEmpty())
                pDC->FillRect(&band, pBrush);
        }
    }
    // The background is painted: the list must not fill it again with its own colour.
    return TRUE;
}

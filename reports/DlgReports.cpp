/*
 * Lists the log files of one job and opens or deletes them on command. Each row carries a pointer
 * to its entry in m_arrLogs, and sorting, opening and deleting go through that pointer, so the
 * vector must not be changed while rows exist. View and Delete act on the selected row: activating
 * a row enables their buttons, and a click beside the rows or an emptied list disables them.
 */
#include "reports/DlgReports.h"

#include "classlib/AfxMessageBox.h"
#include "common/ErrorInfo.h"
#include "common/PathHelpers.h"
#include "common/VastrelAppBase.h"
#include "controls/ShellOpen.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CDlgReports, CDialog)

BEGIN_MESSAGE_MAP(CDlgReports, CDialog)
    ON_BN_CLICKED(IDC_REPORTS_VIEW, &CDlgReports::OnView)
    ON_BN_CLICKED(IDC_REPORTS_DELETE, &CDlgReports::OnDelete)
    ON_BN_CLICKED(IDC_REPORTS_DELETE_ALL, &CDlgReports::OnDeleteAll)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_REPORTS_LIST, &CDlgReports::OnColumnClick)
    ON_NOTIFY(LVN_ITEMACTIVATE, IDC_REPORTS_LIST, &CDlgReports::OnItemActivate)
    ON_NOTIFY(NM_DBLCLK, IDC_REPORTS_LIST, &CDlgReports::OnListDblClick)
    ON_NOTIFY(NM_CLICK, IDC_REPORTS_LIST, &CDlgReports::OnListClick)
END_MESSAGE_MAP()

CDlgReports::CDlgReports(const CSettings* pSelectedJob) : CDialog(IDD_REPORTS)
{
    if (pSelectedJob != nullptr) {
        m_job = *pSelectedJob;
        m_bHasJob = true;
    }
}

CDlgReports::~CDlgReports() = default;

void CDlgReports::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_REPORTS_LIST, m_listReports);
    DDX_Control(pDX, IDC_REPORTS_VIEW, m_btnView);
    DDX_Control(pDX, IDC_REPORTS_DELETE, m_btnDelete);
    DDX_Control(pDX, IDC_REPORTS_DELETE_ALL, m_btnDeleteAll);
}

BOOL CDlgReports::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the list and the buttons to their
    // controls; everything below needs them attached.
    CDialog::OnInitDialog();
    // With this style a single click on a row sends LVN_ITEMACTIVATE, which is what enables View
    // and Delete.
    m_listReports.SetExtendedStyle(m_listReports.GetExtendedStyle() | LVS_EX_ONECLICKACTIVATE);
    CRect client;
    m_listReports.GetClientRect(&client);
    m_listReports.InsertColumn(0, GetVastrelApp()->GetResString(IDS_REPORTS_COLUMN_RUN), LVCFMT_LEFT, client.Width());
    if (!m_bHasJob)
        return FALSE;

    // The title control's own text serves as the format string: the job's name is put into it and
    // the result is written back to the same control.
    wchar_t format[260] = {};
    ::GetDlgItemTextW(m_hWnd, IDC_REPORTS_TITLE, format, 260);
    CString title;
    title.Format(format, static_cast<LPCWSTR>(m_job.m_strName));
    SetDlgItemText(IDC_REPORTS_TITLE, title);

    FillReportList();
    if (m_listReports.GetItemCount() > 0)
        m_btnDeleteAll.EnableWindow(TRUE);
    return TRUE;
}

void CDlgReports::FillReportList()
{
    // A job without a "Logs" folder simply has no entries.
    m_job.GetLogFiles(m_arrLogs);
    // The entry is taken by reference because the row keeps its address; the address of a loop
    // copy would dangle after each pass.
    for (const CLogFileEntry& entry : m_arrLogs) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = m_listReports.GetItemCount();
        item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(entry.m_strRunTime));
        item.lParam = reinterpret_cast<LPARAM>(&entry);
        m_listReports.InsertItem(&item);
    }
    m_listReports.SortItems(&CDlgReports::CompareReportTimes, reinterpret_cast<DWORD_PTR>(this));
}

// A static callback has no object of its own, so the sort direction is read from the dialog passed
// as the third argument. Times are compared only when both are valid.
int CALLBACK CDlgReports::CompareReportTimes(LPARAM item1, LPARAM item2, LPARAM dialog)
{
    const auto* a = reinterpret_cast<const CLogFileEntry*>(item1);
    const auto* b = reinterpret_cast<const CLogFileEntry*>(item2);
    const auto* self = reinterpret_cast<const CDlgReports*>(dialog);
    if (a->m_dtRun.GetStatus() != COleDateTime::valid || b->m_dtRun.GetStatus() != COleDateTime::valid)
        return 0;
    if (self->m_bAscending)
        return a->m_dtRun.m_dt > b->m_dtRun.m_dt ? 1 : 0;
    return a->m_dtRun.m_dt < b->m_dtRun.m_dt ? 1 : 0;
}

void CDlgReports::OnColumnClick(NMHDR*, LRESULT* pResult)
{
    // The flag must change before the sort, because the callback reads it during the sort.
    m_bAscending = !m_bAscending;
    m_listReports.SortItems(&CDlgReports::CompareReportTimes, reinterpret_cast<DWORD_PTR>(this));
    *pResult = 0;
}

void CDlgReports::OnView()
{
    // Without a selected row this gives -1 and nothing is opened, whether the button or a double
    // click led here.
    const int nItem = m_listReports.GetNextItem(-1, LVNI_SELECTED);
    if (nItem < 0)
        return;
    const auto* entry = reinterpret_cast<const CLogFileEntry*>(m_listReports.GetItemData(nItem));
    OpenInShell(entry->m_strFilePath, SW_SHOW);
}

void CDlgReports::OnListDblClick(NMHDR*, LRESULT* pResult)
{
    OnView();
    *pResult = 0;
}

void CDlgReports::OnItemActivate(NMHDR*, LRESULT* pResult)
{
    m_btnView.EnableWindow(TRUE);
    m_btnDelete.EnableWindow(TRUE);
    *pResult = 0;
}

void CDlgReports::OnListClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    // A click on an item activates it; only a click beside the items changes the buttons.
    if (reinterpret_cast<NMITEMACTIVATE*>(pNMHDR)->iItem < 0) {
        m_btnView.EnableWindow(FALSE);
        m_btnDelete.EnableWindow(FALSE);
    }
    *pResult = 0;
}

bool CDlgReports::DeleteReport(int nItem)
{
    // Only the file is deleted here. The callers remove the row after a true answer, so a report
    // that could not be deleted stays listed.
    const auto* entry = reinterpret_cast<const CLogFileEntry*>(m_listReports.GetItemData(nItem));
    DWORD dwError = 0;
    if (DeleteFileOrFolder(entry->m_strFilePath, false, &dwError, false))
        return true;
    CErrorInfo error;
    error.Set(IDS_ERR_DELETE_REPORT, entry->m_strFilePath.str(), dwError);
    AfxMessageBox(error.m_szMessage, MB_OK);
    return false;
}

void CDlgReports::OnDelete()
{
    const int nItem = m_listReports.GetNextItem(-1, LVNI_SELECTED);
    if (nItem < 0 || !DeleteReport(nItem))
        return;
    m_listReports.DeleteItem(nItem);
    const int nCount = m_listReports.GetItemCount();
    if (nCount > 0) {
        // The selection goes to the row that moved up into the gap, or to the new last row.
        // Deleting row 2 of rows 0 to 2 leaves a count of 2, so row 1 is selected; deleting row 0
        // selects the new row 0.
        const int nNext = nItem < nCount ? nItem : nCount - 1;
        m_listReports.SetItemState(nNext, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    } else {
        m_btnView.EnableWindow(FALSE);
        m_btnDelete.EnableWindow(FALSE);
    }
}

void CDlgReports::OnDeleteAll()
{
    // Row 0 is taken each time because removing it moves the others up. The first failure ends the
    // loop, with that row and those below it still listed and the buttons left as they were.
    while (m_listReports.GetItemCount() > 0) {
        if (!DeleteReport(0))
            return;
        m_listReports.DeleteItem(0);
    }
    m_btnDeleteAll.EnableWindow(FALSE);
    m_btnView.EnableWindow(FALSE);
    m_btnDelete.EnableWindow(FALSE);
}

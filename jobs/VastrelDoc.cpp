#include "jobs/VastrelDoc.h"

#include <cwctype>

#include "jobs/JobStore.h"
#include "mainwnd/JobsListView.h"
#include "mainwnd/MainFrame.h"

IMPLEMENT_DYNCREATE(CVastrelDoc, CDocument)

CVastrelDoc::CVastrelDoc() = default;

CVastrelDoc::~CVastrelDoc() = default;

CJobsListView* CVastrelDoc::GetJobsList() const
{
    if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()); pFrame != nullptr) {
        auto* pView = dynamic_cast<CJobsListView*>(pFrame->GetGroupPaneView(CMainFrame::kJobsListGroup, 0, 0));
        if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
            return pView;
    }
    // Without the main window (or before it has its views) the list that recorded itself.
    if (m_pJobsListView != nullptr && m_pJobsListView->GetSafeHwnd() != nullptr)
        return m_pJobsListView;
    return nullptr;
}

int CVastrelDoc::FindJobByName(const CString& name) const
{
    for (size_t i = 0; i < m_arrJobs.size(); ++i) {
        if (m_arrJobs[i].m_strName.CompareNoCase(name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int CVastrelDoc::GetSelectedJobIndex()
{
    CJobsListView* pView = GetJobsList();
    if (pView == nullptr)
        return -1;
    CListCtrl& list = pView->GetListCtrl();
    int row = list.GetNextItem(-1, LVNI_SELECTED);
    // Without a selected row there is nothing to match, not even a job without a name.
    if (row < 0)
        return -1;
    CString text = list.GetItemText(row, 0);
    for (size_t i = 0; i < m_arrJobs.size(); ++i) {
        if (m_arrJobs[i].m_strName.Compare(text) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int CVastrelDoc::FindJobItem(int jobIndex)
{
    CJobsListView* pView = GetJobsList();
    if (pView == nullptr || jobIndex < 0 || jobIndex >= static_cast<int>(m_arrJobs.size()))
        return -1;
    CListCtrl& list = pView->GetListCtrl();
    const CString& name = m_arrJobs[static_cast<size_t>(jobIndex)].m_strName;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemText(row, 0).Compare(name) == 0)
            return row;
    }
    return -1;
}

CErrorInfo CVastrelDoc::OnJobNotify(const JOB_NOTIFY& notice, CSettings& job)
{
    // The record may come from another process: never read past its fields.
    CString name1(std::wstring(notice.szName, wcsnlen(notice.szName, std::size(notice.szName))));
    CString name2(std::wstring(notice.szName2, wcsnlen(notice.szName2, std::size(notice.szName2))));
    const wint_t code = std::towupper(static_cast<wint_t>(static_cast<wchar_t>(notice.nCode)));

    switch (code) {
    case L'D': {
        int index = FindJobByName(name1);
        if (index < 0)
            break;
        job = m_arrJobs[static_cast<size_t>(index)];
        // A job without a row moves no selection: only a row that goes away shifts the rows
        // below it up by one.
        if (CJobsListView* pView = GetJobsList())
            pView->DeleteJobRow(FindJobItem(index));
        m_arrJobs.erase(m_arrJobs.begin() + index);
        // The summary must not go on showing a job that is gone.
        UpdateAllViews(nullptr, 0, nullptr);
        break;
    }
    case L'I': {
        CSettings loaded;
        CErrorInfo result = LoadJobByName(name1, loaded);
        if (!result.Succeeded())
            return result;
        m_arrJobs.push_back(loaded);
        if (CJobsListView* pView = GetJobsList())
            pView->AddJobRow(m_arrJobs.back());
        job = loaded;
        return CErrorInfo();
    }
    case L'U': {
        name2.Trim();
        if (name2.IsEmpty())
            name2 = name1;
        int index = FindJobByName(name2);
        if (index < 0)
            break;
        CSettings loaded;
        CErrorInfo result = LoadJobByName(name1, loaded);
        if (!result.Succeeded())
            return result;
        // The row still shows the name the job had here; the views' rewrite finds rows by the
        // job's new name, so a renamed job's row is rewritten (and put in its new place by
        // name) first.
        const int row = FindJobItem(index);
        job = loaded;
        m_arrJobs[static_cast<size_t>(index)] = loaded;
        if (CJobsListView* pView = GetJobsList(); pView != nullptr && row >= 0)
            pView->UpdateJobRow(m_arrJobs[static_cast<size_t>(index)], row);
        UpdateAllViews(nullptr, 0, nullptr);
        return result;
    }
    default:
        break;
    }
    return CErrorInfo();
}

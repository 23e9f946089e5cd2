#pragma once
// CVastrelDoc: the program's one document. It holds the jobs in the order their folders were
// found (new jobs appended), the jobs list that shows them, and the jobs list's selected row.
// A row of the list and a position in m_arrJobs are different things: the list sorts its rows
// by name, so the two are matched by the job's name, the text of the row's first column.
#include <vector>

#include "classlib/AfxDocView.h"
#include "common/ErrorInfo.h"
#include "jobs/JobNotify.h"
#include "jobs/Settings.h"

class CJobsListView;

class CVastrelDoc : public CDocument {
    DECLARE_DYNCREATE(CVastrelDoc)
public:
    CVastrelDoc();
    ~CVastrelDoc() override;

    // Position in m_arrJobs of the job shown in the list's selected row; -1 when no row is
    // selected or no job has the row's name.
    int GetSelectedJobIndex();
    // The list row that shows the job at jobIndex of m_arrJobs (its name, case-sensitive); -1
    // when there is none.
    int FindJobItem(int jobIndex);
    // Applies another instance's (or the schedule dialogs' own) job notice: 'D' removes the
    // job and its row, 'I' loads and appends it, 'U' reloads it in place (found by its former
    // name when the notice carries one); lower case acts alike, anything else is ignored. The
    // job concerned is copied into 'job'. A job that cannot be loaded changes nothing and its
    // load's record is returned.
    CErrorInfo OnJobNotify(const JOB_NOTIFY& notice, CSettings& job);

    std::vector<CSettings> m_arrJobs;
    CJobsListView* m_pJobsListView = nullptr;  // set by the list when it is first shown
    int m_nSelectedItem = -1;                  // the list's selected row, -1 for none

private:
    // The jobs list the document's lookups read: the main window's, else the one recorded.
    CJobsListView* GetJobsList() const;
    // First job whose name equals 'name' under CompareNoCase; -1 when none does.
    int FindJobByName(const CString& name) const;
};

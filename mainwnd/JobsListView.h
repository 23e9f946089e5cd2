#pragma once
// CJobsListView: the left pane of the jobs view group. One row per job of the document, four
// columns (name, next run, last run, status), rows striped in two colours and sorted by name.
// It fills the document's jobs when it is first shown, keeps the document's selected row in
// step with its own selection and keeps its column widths in the registry.
#include "classlib/AfxDocView.h"
#include "jobs/Settings.h"

class CVastrelDoc;

class CJobsListView : public CListView {
    DECLARE_DYNCREATE(CJobsListView)
public:
    CJobsListView();
    ~CJobsListView() override;

    CVastrelDoc* GetDocument() const;

    void OnInitialUpdate() override;
    // Adds a row for the job; the list puts it in its place by name.
    void AddJobRow(CSettings& job);
    // Rewrites the four texts of row nItem from the job; a row whose name changes moves to its
    // place by the new name, and a selected row stays selected there.
    void UpdateJobRow(CSettings& job, int nItem);
    // Deletes a row; the document's selected row goes with its job (-1 when it was this row).
    void DeleteJobRow(int nItem);
    // Loads every job of the data folder into the document and rebuilds the rows.
    void RefillJobs();
    // Writes the four column widths into the registry.
    void SaveColumnWidths();

    // Registry values of the column widths, in column order, and their section.
    static const wchar_t* const kWidthEntries[4];
    static CString GetWidthSection();

    COLORREF m_clrEven;  // rows 0, 2, 4, ... and the empty list
    COLORREF m_clrOdd;   // rows 1, 3, 5, ...

protected:
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    afx_msg void OnItemActivate(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();

private:
    // Makes 'row' the document's selected row and updates all its views.
    void SelectDocumentItem(int row);
    // Sets columns 1 to 3 of 'row' from the job.
    void SetJobTexts(CSettings& job, int row);
    // AddJobRow's work: the row the list placed the job in, -1 when it could not be added.
    int InsertJobRow(CSettings& job);
    // The list repaints only the rows it moves; the stripes below the rows and beside the
    // columns, painted with the background, change with the number of rows too.
    void RepaintFromRow(int nItem);

    DECLARE_MESSAGE_MAP()
};

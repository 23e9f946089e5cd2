#pragma once
// CPrptySheetJob: the job wizard that creates a new job or edits the selected one, five pages
// in a row: the name, the left folder, the right folder, the method and the options with
// Finish. Everything the user enters goes into m_job; only Finish stores it. The wizard tells
// a new job from an edit by the application's run state (1 new, 2 edit).
#include "classlib/AfxControls.h"
#include "classlib/AfxGdi.h"
#include "classlib/AfxPropSheet.h"
#include "jobedit/PrPgJobMethod.h"
#include "jobedit/PrPgJobName.h"
#include "jobedit/PrPgJobOptions.h"
#include "jobedit/PrPgLeftFolder.h"
#include "jobedit/PrPgRightFolder.h"
#include "jobs/Settings.h"

class CJobsListView;
class CVastrelDoc;

class CPrptySheetJob : public CPropertySheet
{
    DECLARE_DYNAMIC(CPrptySheetJob)

public:
    // The main frame passes the caption string 155, no parent and the first page 0.
    CPrptySheetJob(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPrptySheetJob() override;

    BOOL OnInitDialog() override;

    // The wizard's mode, the application's run state: 1 a new job, 2 an edit.
    static LONG GetMode();
    // Posts the wizard buttons of the page that becomes active to its sheet.
    static void PostWizardButtons(CWnd* pPage, DWORD dwFlags);
    // The main window's document with the jobs, and its jobs list; null without them.
    static CVastrelDoc* GetJobsDocument();
    static CJobsListView* GetJobsListView();

    CPrPgJobName m_pgName;
    CPrPgLeftFolder m_pgLeftFolder;
    CPrPgRightFolder m_pgRightFolder;
    CPrPgJobMethod m_pgMethod;
    CPrPgJobOptions m_pgOptions;
    // The job being created (a default record) or edited (a copy of the selected job).
    CSettings m_job;
    // White, for the sheet, its pages and their controls.
    CBrush m_brBackground;
    // The picture at the sheet's top-left corner.
    CStatic m_wndImage;

private:
    // The corner picture's bitmap: a picture control does not free the bitmap it is given.
    CBitmap m_bmpImage;


protected:
    void AddPages();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    DECLARE_MESSAGE_MAP()
};

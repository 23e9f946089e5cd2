#pragma once
// CMainFrame: the program's one main window. Its client area shows one view group at a time
// ("JobsList": the jobs list and the job summary side by side in a static splitter;
// "CompareResult": the compare result view alone). It carries the toolbar, the status bar with
// the progress bar of a synchronisation, and the commands of the menu and the toolbar: editing,
// deleting, scheduling a job, its reports, and starting, stopping and leaving a compare or a
// synchronisation. Code elsewhere reaches it as AfxGetMainWnd().
#include <windows.h>

#include <memory>
#include <vector>

#include "classlib/AfxBars.h"
#include "classlib/AfxControls.h"
#include "classlib/AfxDateTime.h"
#include "classlib/AfxFrame.h"
#include "classlib/AfxGdi.h"
#include "classlib/AfxSplitter.h"
#include "classlib/AfxString.h"
#include "jobs/Settings.h"

class CView;
class CWinApp;
class CWinThread;
class CMultiViewSDTempate;
class CVastrelDoc;
class CCompareResultView;
class CJobsListView;

// One static splitter of the frame: the rows and columns it is created with.
struct SPLITTER_SLOT {
    int nRows = 0;
    int nCols = 0;
    std::unique_ptr<CSplitterWnd> pSplitter = std::make_unique<CSplitterWnd>();
};

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame();
    ~CMainFrame() override;

    // The names of the two view groups.
    static constexpr const wchar_t* kJobsListGroup = L"JobsList";
    static constexpr const wchar_t* kCompareResultGroup = L"CompareResult";
    // The least width of each pane of the jobs list's splitter: room for the summary's title,
    // and both fit side by side in the smallest client area the window can be dragged to.
    static constexpr int kMinPaneWidth = 180;

    // The registered messages of the running instances: named "<major version>_<guid>".
    static constexpr const wchar_t* kJobNotifyGuid = L"{6047CCB1-E4E7-11d1-9B7E-00AA003D8695}";
    static constexpr const wchar_t* kActivateGuid = L"{941F081E-BC73-4a94-A40F-E0F627373DDC}";

    // Gives the application the main window's three document templates, in their order: the
    // jobs list and the job summary side by side, and the compare result view alone.
    static void RegisterDocTemplates(CWinApp& app);

    // ---- view groups (names compared case-insensitively)
    // Shows the views of the group and hides all others; exactly the shown group's windows
    // carry AFX_IDW_PANE_FIRST. The caller lays the frame out again.
    void SwitchViewGroup(LPCWSTR lpszGroup);
    // The group's view that fills the client area alone; null when there is none.
    CView* GetGroupView(LPCWSTR lpszGroup);
    // The group's view in splitter pane (row, col); null when there is none. Reads only the
    // application's templates.
    CView* GetGroupPaneView(LPCWSTR lpszGroup, int nRow, int nCol);
    // The splitter of the group's first template in a splitter; null when the group has none.
    CSplitterWnd* GetGroupSplitter(LPCWSTR lpszGroup);
    // The compare result view, the stand-alone view of group "CompareResult"; null without one.
    CCompareResultView* GetCompareResultView();
    // The jobs list, pane (0, 0) of group "JobsList"; null without one.
    CJobsListView* GetJobsListView();

    // Puts m_wndProgress into status-bar pane nPane, at most nMaxWidth wide (-1: the pane's
    // width); the control's creation result.
    BOOL ShowStatusProgress(int nPane, int nMaxWidth, UINT nControlId);

    // ---- window settings in the registry
    // Applies the stored splitter columns and placement; FALSE when a placement value is
    // missing (the caller then shows the window maximised).
    BOOL RestoreWindowPlacement();
    void SaveWindowPlacement();
    // The registry section of the window settings: "<major version>.0".
    static CString GetSettingsSection();

    // ---- the selection
    // A copy of the job whose name is the text of the jobs list's selected row. Called only
    // while the document has a selected item.
    CSettings GetSelectedJob();
    // The one document; null before the views exist.
    CVastrelDoc* GetVastrelDoc();

    // ---- commands
    afx_msg void OnJobNew();
    afx_msg void OnJobEdit();
    afx_msg void OnJobDelete();
    afx_msg void OnJobSchedule();
    afx_msg void OnViewReports();
    afx_msg void OnCompare();
    afx_msg void OnSync();
    afx_msg void OnStop();
    afx_msg void OnMainWindow();
    afx_msg void OnHomePage();
    afx_msg void OnCheckForUpdates();
    afx_msg void OnTechnicalSupport();

    // Whether command nID is usable in run state nAppState with or without a selected job;
    // the one rule behind every update handler of the frame.
    static bool IsCommandEnabled(UINT nID, LONG nAppState, bool bHasSelection);

    // The age of compare results that ended at dtEnd, seen at dtNow: whole minutes and whole
    // hours, each truncated toward zero after moving the span half a second away from zero.
    static void GetResultsAge(const COleDateTime& dtEnd, const COleDateTime& dtNow, LONGLONG& nMinutes,
                              LONGLONG& nHours);
    // The age as the synchronisation question shows it: "<h> hours <m> minutes", the hours
    // only when there is at least one.
    static CString FormatResultsAge(LONGLONG nMinutes, LONGLONG nHours);

    // ---- messages of other running instances
    afx_msg LRESULT OnJobNotifyMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnActivateInstance(WPARAM wParam, LPARAM lParam);

    // ---- members
    int m_cxProgressPane = 0;
    CProgressCtrl m_wndProgress;
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CImageList m_imlToolBar;
    CImageList m_imlToolBarHot;
    std::vector<SPLITTER_SLOT> m_arrSplitters;

    // Every pure magenta pixel of a 24-bit DIB section becomes the button-face colour.
    static void ReplaceBitmapMagenta(HBITMAP hBitmap);

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnClose();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);

    afx_msg void OnUpdateCommand(CCmdUI* pCmdUI);

    // The document has a selected item.
    bool HasSelectedJob();
    // The view that takes the keyboard: the active view while it is shown, else the first
    // shown view (the jobs list when the jobs are shown); null when none is shown.
    CView* GetKeyboardView();
    // The toolbar's images, chosen by the Windows version.
    void LoadToolBarImages();
    // Clears the run flags when a run goes on (the frame closes or the session ends).
    void StopRunAtClose();
    // Keeps a handle of the worker just started, so that the frame's end can wait for it.
    void KeepWorker(CWinThread* pThread);
    // Waits a bounded time for the last worker to end: a run stopped by closing the window
    // would otherwise go on while the program ends around it.
    void AwaitWorkerEnd();

    HANDLE m_hWorker = nullptr;  // a duplicate of the last worker's handle

    DECLARE_MESSAGE_MAP()
};

#include "mainwnd/MainFrame.h"

#include "classlib/AfxApp.h"
#include "classlib/AfxDocView.h"
#include "mainwnd/MultiViewSDTempate.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_ENDSESSION()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

void CMainFrame::SwitchViewGroup(LPCWSTR) {}
CView* CMainFrame::GetGroupView(LPCWSTR) { return nullptr; }
CView* CMainFrame::GetGroupPaneView(LPCWSTR, int, int) { return nullptr; }
CSplitterWnd* CMainFrame::GetGroupSplitter(LPCWSTR) { return nullptr; }
BOOL CMainFrame::ShowStatusProgress(int, int, UINT) { return FALSE; }
BOOL CMainFrame::RestoreWindowPlacement() { return FALSE; }
void CMainFrame::SaveWindowPlacement() {}
CString CMainFrame::GetSettingsSection() { return CString(); }
CSettings CMainFrame::GetSelectedJob() { return CSettings(); }
CVastrelDoc* CMainFrame::GetVastrelDoc() { return nullptr; }
void CMainFrame::OnJobNew() {}
void CMainFrame::OnJobEdit() {}
void CMainFrame::OnJobDelete() {}
void CMainFrame::OnJobSchedule() {}
void CMainFrame::OnViewReports() {}
void CMainFrame::OnCompare() {}
void CMainFrame::OnSync() {}
void CMainFrame::OnStop() {}
void CMainFrame::OnMainWindow() {}
void CMainFrame::OnHomePage() {}
void CMainFrame::OnCheckForUpdates() {}
void CMainFrame::OnTechnicalSupport() {}
bool CMainFrame::IsCommandEnabled(UINT, LONG, bool) { return false; }
void CMainFrame::GetResultsAge(const COleDateTime&, const COleDateTime&, LONGLONG& nMinutes, LONGLONG& nHours)
{
    nMinutes = nHours = 0;
}
CString CMainFrame::FormatResultsAge(LONGLONG, LONGLONG) { return CString(); }
LRESULT CMainFrame::OnJobNotifyMessage(WPARAM, LPARAM) { return 0; }
LRESULT CMainFrame::OnActivateInstance(WPARAM, LPARAM) { return 0; }
void CMainFrame::ReplaceBitmapMagenta(HBITMAP) {}
BOOL CMainFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return TRUE; }
int CMainFrame::OnCreate(LPCREATESTRUCT lpcs) { return CFrameWnd::OnCreate(lpcs); }
void CMainFrame::OnClose() { CFrameWnd::OnClose(); }
void CMainFrame::OnEndSession(BOOL) {}
void CMainFrame::OnGetMinMaxInfo(MINMAXINFO*) {}
void CMainFrame::OnSize(UINT nType, int cx, int cy) { CFrameWnd::OnSize(nType, cx, cy); }
void CMainFrame::OnUpdateCommand(CCmdUI*) {}
CView* CMainFrame::GetCompareResultView() { return nullptr; }
void CMainFrame::StopRunAtClose() {}

#include "mainwnd/CompareResultView.h"

#include <algorithm>
#include <cwchar>
#include <tuple>
#include <utility>

#include "classlib/AfxApp.h"
#include "classlib/AfxDC.h"
#include "classlib/AfxDialog.h"
#include "classlib/AfxMessageBox.h"
#include "common/ProgramFile.h"
#include "common/ResStrings.h"
#include "common/ResourceHandleGuard.h"
#include "common/VastrelAppBase.h"
#include "controls/ShellOpen.h"
#include "engine/CompareRow.h"
#include "engine/EngineMessages.h"
#include "engine/SyncEngine.h"
#include "jobs/VastrelDoc.h"
#include "mainwnd/MainFrame.h"
#include "reports/JobRunBriefDlg.h"

namespace {

// The state pictures in the order of the image list.
constexpr UINT kStateBitmaps[CCompareResultView::kStateImageCount] = {
    IDB_STATE_FOLDER_SAME,      IDB_STATE_FOLDER_LEFT_ONLY, IDB_STATE_FOLDER_RIGHT_ONLY,
    IDB_STATE_LEFT_NEWER,       IDB_STATE_FILE_LEFT_ONLY,   IDB_STATE_RIGHT_NEWER,
    IDB_STATE_FILE_RIGHT_ONLY,  IDB_STATE_SIZES_DIFFER,     IDB_STATE_FILE_SAME,
};

// The registry names of the column widths, in column order.
constexpr const wchar_t* kWidthNames[CCompareResultView::kColumnCount] = {
    L"CmprLFileNameWdth", L"CmprLTMWdth", L"CmprLFileSizeWdth", L"CmprSignWdth",
    L"CmprRFileNameWdth", L"CmprRTMWdth", L"CmprRFileSizeWdth",
};

// The heading string of each column.
constexpr UINT kHeadingIds[CCompareResultView::kColumnCount] = {
    IDS_COMPARE_COLUMN_NAME, IDS_COMPARE_COLUMN_TIME, IDS_COMPARE_COLUMN_SIZE, IDS_COMPARE_COLUMN_SIGN,
    IDS_COMPARE_COLUMN_NAME, IDS_COMPARE_COLUMN_TIME, IDS_COMPARE_COLUMN_SIZE,
};

constexpr int kDefaultSignWidth = 70;
constexpr int kNarrowNameWidth = 100;

// A text of the resource library through the application's cache when there is one.
CString ResText(UINT id)
{
    if (CVastrelAppBase* pApp = GetVastrelApp())
        return pApp->GetResString(id);
    return LoadResString(id);
}

const CCompareRow* EngineRow(INT_PTR nItem)
{
    if (nItem < 0 || static_cast<size_t>(nItem) >= g_SyncEngine.m_arrRows.size())
        return nullptr;
    return g_SyncEngine.m_arrRows[static_cast<size_t>(nItem)].get();
}

CMainFrame* MainFrame() { return dynamic_cast<CMainFrame*>(AfxGetMainWnd()); }

// The part of a relative path after its last backslash.
CString LastName(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind(L'\\');
    return nSlash < 0 ? strPath : strPath.Mid(nSlash + 1);
}

CString FormatTime(const COleDateTime& dt) { return dt.Format(0, LANG_USER_DEFAULT); }

// Removes every message of one kind queued for hWnd and hands each to handle.
template <class Handle>
void TakeQueuedMessages(HWND hWnd, UINT message, Handle handle)
{
    MSG msg;
    while (::PeekMessageW(&msg, hWnd, message, message, PM_REMOVE))
        handle(msg);
}

}  // namespace

CString GetCellTipText(UINT_PTR nToolId, NMHDR*, LRESULT*)
{
    if (nToolId == 0 || ListCtrlTooltipColumn(nToolId) != CCompareResultView::colSign)
        return CString();
    const CCompareRow* pRow = EngineRow(ListCtrlTooltipRow(nToolId));
    if (pRow == nullptr)
        return CString();
    const CString strFormat = ResText(IDS_COMPARE_ACTION_TIP);
    const CString strAction = ResText(IDS_SYNC_ACTION_FIRST + static_cast<UINT>(pRow->m_nAction));
    CString strTip;
    strTip.Format(strFormat.GetString(), strAction);
    return strTip;
}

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

CCompareResultView::CCompareResultView() : CFormView(IDD) {}

CCompareResultView::~CCompareResultView() = default;

// ---- rows as the list shows them -------------------------------------------------------------

int CCompareResultView::GetStateImage(const CCompareRow& row)
{
    if (row.m_bFolder) {
        switch (row.m_nState) {
        case csSame: return 0;
        case csLeftOnly: return 1;
        case csRightOnly: return 2;
        default: return -1;
        }
    }
    switch (row.m_nState) {
    case csLeftNewer: return 3;
    case csLeftOnly: return 4;
    case csRightNewer: return 5;
    case csRightOnly: return 6;
    case csLeftLarger:
    case csRightLarger: return 7;
    case csSame: return 8;
    default: return -1;
    }
}

CString CCompareResultView::FormatFileSize(int64_t nSize)
{
    constexpr int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    wchar_t szText[64];
    if (nSize < KB)
        swprintf(szText, std::size(szText), L"%u B", static_cast<unsigned>(nSize));
    else if (nSize < MB)
        swprintf(szText, std::size(szText), L"%.2f KB", static_cast<double>(nSize) / static_cast<double>(KB));
    else if (nSize < GB)
        swprintf(szText, std::size(szText), L"%.2f MB", static_cast<double>(nSize) / static_cast<double>(MB));
    else
        swprintf(szText, std::size(szText), L"%.2f GB", static_cast<double>(nSize) / static_cast<double>(GB));
    // The separator is a full stop whatever locale the run-time library was given.
    for (wchar_t& c : szText)
        if (c == L',')
            c = L'.';
    return CString(szText);
}

CString CCompareResultView::GetCellText(const CCompareRow& row, int nColumn)
{
    const bool bLeft = nColumn <= colLeftSize;
    const CCompareSide& side = bLeft ? row.m_left : row.m_right;
    const int nMissingState = bLeft ? csRightOnly : csLeftOnly;
    if (nColumn == colSign || row.m_nState == nMissingState)
        return CString();
    switch (nColumn) {
    case colLeftName:
    case colRightName:
        return row.m_bFolder ? side.m_strPath : CString(L"  ") + LastName(side.m_strPath);
    case colLeftTime:
    case colRightTime:
        return row.m_bFolder ? CString() : FormatTime(side.m_dtLastWrite);
    case colLeftSize:
    case colRightSize:
        return row.m_bFolder ? CString() : FormatFileSize(side.m_nSize);
    default:
        return CString();
    }
}

// ---- set-up ------------------------------------------------------------------------------------

void CCompareResultView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COMPARE_RESULT_LIST, m_listResult);
    DDX_Control(pDX, IDC_COMPARE_LEFT_PICTURE, m_bmpLeft);
    DDX_Control(pDX, IDC_COMPARE_RIGHT_PICTURE, m_bmpRight);
    DDX_Control(pDX, IDC_COMPARE_LEFT_GROUP, m_grpLeft);
    DDX_Control(pDX, IDC_COMPARE_RIGHT_GROUP, m_grpRight);
}

void CCompareResultView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_listResult.SetTooltipTextCallback(&GetCellTipText);
    ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    if (m_imlStates.GetSafeHandle() == nullptr)
        InitResultList();
    if (m_editLeftPath.m_hWnd == nullptr)
        m_editLeftPath.SubclassDlgItem(IDC_COMPARE_LEFT_PATH, this);
    if (m_editRightPath.m_hWnd == nullptr)
        m_editRightPath.SubclassDlgItem(IDC_COMPARE_RIGHT_PATH, this);
}

void CCompareResultView::OnUpdate(CView*, LPARAM, CObject*) {}

void CCompareResultView::InitResultList()
{
    CWnd::ModifyStyle(m_listResult.m_hWnd, LVS_TYPEMASK, LVS_REPORT, 0);
    m_listResult.SetExtendedStyle(m_listResult.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_SUBITEMIMAGES |
                                  LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);

    {
        CResourceHandleGuard library(GetResourceLibrary());
        m_imlStates.Create(kStateImageWidth, kStateImageHeight, ILC_COLOR24, kStateImageCount, 1);
        for (UINT nBitmap : kStateBitmaps) {
            CBitmap bitmap;
            bitmap.LoadBitmap(nBitmap);
            ImageList_AddMasked(m_imlStates, bitmap, RGB(0, 0, 0));
        }
    }

    const CString strSection = FormatFileVersion(L"%d.0");
    CWinApp* pApp = AfxGetApp();
    auto stored = [&](int nColumn) {
        return pApp != nullptr ? static_cast<int>(pApp->GetProfileInt(strSection, kWidthNames[nColumn], -1)) : -1;
    };
    int widths[kColumnCount];
    for (int nColumn = 0; nColumn < kColumnCount; nColumn++)
        widths[nColumn] = stored(nColumn);

    if (widths[colLeftTime] == -1 || widths[colRightTime] == -1 || widths[colLeftSize] == -1 ||
        widths[colRightSize] == -1) {
        // Measured as the list's context comes, without its font selected.
        CClientDC dc(&m_listResult);
        const int nTimeWidth = GetDateTextWidth(&dc, COleDateTime(2000, 12, 31, 12, 59, 59));
        SIZE size{};
        ::GetTextExtentPoint32W(dc.m_hDC, L"123456780", 9, &size);
        for (int nColumn : {colLeftTime, colRightTime})
            if (widths[nColumn] == -1)
                widths[nColumn] = nTimeWidth;
        for (int nColumn : {colLeftSize, colRightSize})
            if (widths[nColumn] == -1)
                widths[nColumn] = size.cx;
    }
    if (widths[colSign] == -1)
        widths[colSign] = kDefaultSignWidth;

    CRect rcFrame;
    if (CWnd* pFrame = AfxGetMainWnd(); pFrame != nullptr && pFrame->m_hWnd != nullptr)
        pFrame->GetClientRect(&rcFrame);
    else if (CWnd* pParent = GetParent(); pParent != nullptr)
        pParent->GetClientRect(&rcFrame);
    const int nHalf = rcFrame.Width() / 2;
    for (auto [nName, nTime, nSize] : {std::tuple{colLeftName, colLeftTime, colLeftSize},
                                       std::tuple{colRightName, colRightTime, colRightSize}}) {
        if (widths[nName] != -1)
            continue;
        const int nWidth = nHalf - widths[colSign] / 2 - widths[nSize] - widths[nTime];
        widths[nName] = nWidth < 0 ? kNarrowNameWidth : nWidth;
    }

    for (int nColumn = 0; nColumn < kColumnCount; nColumn++)
        m_listResult.InsertColumn(nColumn, ResText(kHeadingIds[nColumn]), LVCFMT_LEFT, widths[nColumn], nColumn);
}

void CCompareResultView::SaveColumnWidths()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr || m_listResult.m_hWnd == nullptr)
        return;
    const CString strSection = FormatFileVersion(L"%d.0");
    for (int nColumn = 0; nColumn < kColumnCount; nColumn++)
        pApp->WriteProfileInt(strSection, kWidthNames[nColumn], m_listResult.GetColumnWidth(nColumn));
}

// ---- the list ------------------------------------------------------------------------------------

void CCompareResultView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* pInfo = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR);
    LVITEMW& item = pInfo->item;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    const CCompareRow* pRow = EngineRow(item.iItem);
    const CString strText = pRow != nullptr ? GetCellText(*pRow, item.iSubItem) : CString();
    ::lstrcpynW(item.pszText, strText, item.cchTextMax);
}

void CCompareResultView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    switch (pDraw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        break;
    default:
        *pResult = CDRF_DODEFAULT;
        return;
    }
    *pResult = CDRF_DODEFAULT;
    const int nItem = static_cast<int>(pDraw->nmcd.dwItemSpec);
    const CCompareRow* pRow = EngineRow(nItem);
    if (pRow == nullptr)
        return;
    if (pDraw->iSubItem == colSign) {
        // The picture alone: no text and no selection colour in this cell.
        CRect rcCell;
        m_listResult.GetSubItemRect(nItem, colSign, LVIR_BOUNDS, rcCell);
        if (const int nImage = GetStateImage(*pRow); nImage >= 0)
            ImageList_Draw(m_imlStates, nImage, pDraw->nmcd.hdc, rcCell.left, rcCell.top, ILD_TRANSPARENT);
        *pResult = CDRF_SKIPDEFAULT;
        return;
    }
    if (!pRow->m_bFolder)
        return;
    if (m_fontBold.m_hObject == nullptr) {
        LOGFONTW lf{};
        HFONT hListFont = reinterpret_cast<HFONT>(m_listResult.SendMessage(WM_GETFONT));
        ::GetObjectW(hListFont != nullptr ? hListFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)),
                     sizeof(lf), &lf);
        // The form's template leaves its font's weight open (0), which draws as normal: raised
        // from that 0 the folder rows would come out light instead of bold.
        lf.lfWeight = (lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight) + 300;
        m_fontBold.CreateFontIndirect(&lf);
    }
    ::SelectObject(pDraw->nmcd.hdc, m_fontBold);
    pDraw->clrTextBk = kFolderRowBackground;
    *pResult = CDRF_NEWFONT;
}

// ---- layout ----------------------------------------------------------------------------------------

void CCompareResultView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
    CWnd* pLeftGroup = GetDlgItem(IDC_COMPARE_LEFT_GROUP);
    if (pLeftGroup == nullptr)
        return;
    auto clientRect = [this](int nID) {
        CRect rc;
        if (CWnd* pControl = GetDlgItem(nID)) {
            pControl->GetWindowRect(&rc);
            ScreenToClient(&rc);
        }
        return rc;
    };
    if (!m_bLayoutCaptured) {
        // The band is measured on the form as its template lays it out: the frame makes the
        // view at no size at all and sizes it later, so the first client area says nothing.
        CRect rcForm(0, 0, kFormWidthDlu, kFormHeightDlu);
        ::MapDialogRect(m_hWnd, &rcForm);
        m_rcLeftGroup = clientRect(IDC_COMPARE_LEFT_GROUP);
        m_cyBand = rcForm.Height() - m_rcLeftGroup.top;
        m_rcLeftPicture = clientRect(IDC_COMPARE_LEFT_PICTURE);
        m_rcLeftPath = clientRect(IDC_COMPARE_LEFT_PATH);
        m_rcLeftFoldersLabel = clientRect(IDC_COMPARE_LEFT_FOLDERS_LABEL);
        m_rcLeftFolders = clientRect(IDC_COMPARE_LEFT_FOLDERS);
        m_rcLeftFilesLabel = clientRect(IDC_COMPARE_LEFT_FILES_LABEL);
        m_rcLeftFiles = clientRect(IDC_COMPARE_LEFT_FILES);
        // The fixed distance fits the narrow dialog units of a small system font; with a wider
        // font (or more pixels per inch) the left group grows past it and the right group would
        // cover its edge. The right side then keeps the distance its template gives it.
        m_cxRightShift = std::max<int>(kRightSideShift, clientRect(IDC_COMPARE_RIGHT_GROUP).left - m_rcLeftGroup.left);
        m_bLayoutCaptured = true;
    }

    const int nTop = cy - m_cyBand;
    const struct {
        int nLeftID;
        int nRightID;
        const CRect* pCaptured;
    } band[] = {
        {IDC_COMPARE_LEFT_GROUP, IDC_COMPARE_RIGHT_GROUP, &m_rcLeftGroup},
        {IDC_COMPARE_LEFT_PICTURE, IDC_COMPARE_RIGHT_PICTURE, &m_rcLeftPicture},
        {IDC_COMPARE_LEFT_PATH, IDC_COMPARE_RIGHT_PATH, &m_rcLeftPath},
        {IDC_COMPARE_LEFT_FOLDERS_LABEL, IDC_COMPARE_RIGHT_FOLDERS_LABEL, &m_rcLeftFoldersLabel},
        {IDC_COMPARE_LEFT_FOLDERS, IDC_COMPARE_RIGHT_FOLDERS, &m_rcLeftFolders},
        {IDC_COMPARE_LEFT_FILES_LABEL, IDC_COMPARE_RIGHT_FILES_LABEL, &m_rcLeftFilesLabel},
        {IDC_COMPARE_LEFT_FILES, IDC_COMPARE_RIGHT_FILES, &m_rcLeftFiles},
    };
    for (const auto& control : band) {
        const CRect& rc = *control.pCaptured;
        const int y = nTop + (rc.top - m_rcLeftGroup.top);
        for (auto [nID, x] : {std::pair{control.nLeftID, rc.left}, std::pair{control.nRightID, rc.left + m_cxRightShift}})
            if (CWnd* pControl = GetDlgItem(nID))
                pControl->MoveWindow(x, y, rc.Width(), rc.Height(), TRUE);
    }
    // A view lower than the band leaves no room for the list rather than a negative height.
    if (CWnd* pList = GetDlgItem(IDC_COMPARE_RESULT_LIST))
        pList->MoveWindow(0, 0, cx, std::max(0, nTop - 5), TRUE);
    Invalidate();
}

void CCompareResultView::OnDestroy()
{
    CFormView::OnDestroy();
    SaveColumnWidths();
}

// ---- the workers' messages -------------------------------------------------------------------------

void CCompareResultView::SetCounter(int nID, int nValue)
{
    wchar_t szNumber[16];
    swprintf(szNumber, std::size(szNumber), L"%d", nValue);
    SetDlgItemText(nID, szNumber);
}

LRESULT CCompareResultView::OnCompareStarted(WPARAM, LPARAM)
{
    for (int nID : {IDC_COMPARE_LEFT_FOLDERS, IDC_COMPARE_LEFT_FILES, IDC_COMPARE_RIGHT_FOLDERS, IDC_COMPARE_RIGHT_FILES})
        SetCounter(nID, 0);
    return 0;
}

LRESULT CCompareResultView::OnScanProgress(WPARAM, LPARAM lParam)
{
    if (lParam == 0) {
        SetCounter(IDC_COMPARE_LEFT_FOLDERS, g_SyncEngine.m_nLeftFolders.load());
        SetCounter(IDC_COMPARE_LEFT_FILES, g_SyncEngine.m_nLeftFiles.load());
    } else if (lParam == 1) {
        SetCounter(IDC_COMPARE_RIGHT_FOLDERS, g_SyncEngine.m_nRightFolders.load());
        SetCounter(IDC_COMPARE_RIGHT_FILES, g_SyncEngine.m_nRightFiles.load());
    }
    return 0;
}

LRESULT CCompareResultView::OnCompareFinished(WPARAM, LPARAM)
{
    // The compare posted its start before it sent this message, and a thread is given sent
    // messages before posted ones: a quick compare's start may still be queued. Handled after
    // this, it would put the counters back to 0 under the results, so it is taken out here.
    TakeQueuedMessages(m_hWnd, UM_COMPARE_STARTED, [](const MSG&) {});
    // The final counts, also when some progress of the scan never got through.
    OnScanProgress(0, 0);
    OnScanProgress(0, 1);

    CVastrelAppBase* pApp = GetVastrelApp();
    // The root records tell a failed root check; the job's status may still be the failure of
    // an earlier unattended run whose folders can be listed now.
    const bool bLeftFailed = !g_SyncEngine.m_errLeftRoot.Succeeded();
    const bool bRightFailed = !g_SyncEngine.m_errRightRoot.Succeeded();
    if (bLeftFailed || bRightFailed) {
        CString strMessage;
        {
            CResourceHandleGuard library(GetResourceLibrary());
            strMessage = LoadResString(IDS_COMPARE_ROOT_FAILED) + L"\n";
            if (g_SyncEngine.m_errLeftRoot.m_nMessageId == IDS_ERR_FOLDERS_NESTED) {
                // A nested pair is refused as a pair: its one reason, as the wizard gives it.
                strMessage += g_SyncEngine.m_errLeftRoot.m_szMessage;
            } else {
                int nLine = 0;
                if (bLeftFailed) {
                    strMessage.AppendFormat(L"%d- ", ++nLine);
                    strMessage.AppendFormat(LoadResString(IDS_COMPARE_LEFT_ROOT_FAILED).GetString(),
                                            g_SyncEngine.m_job.m_strLeftFolder);
                    strMessage += L"\n";
                }
                if (bRightFailed) {
                    strMessage.AppendFormat(L"%d- ", ++nLine);
                    strMessage.AppendFormat(LoadResString(IDS_COMPARE_RIGHT_ROOT_FAILED).GetString(),
                                            g_SyncEngine.m_job.m_strRightFolder);
                }
            }
        }
        m_listResult.SetItemCount(0);
        if (pApp != nullptr)
            pApp->g_bSyncAfterCompare = FALSE;
        AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
        return 0;
    }

    const int nRows = static_cast<int>(g_SyncEngine.m_arrRows.size());
    m_listResult.SetItemCount(nRows);
    if (nRows > 0)
        m_listResult.RedrawItems(0, std::min(m_listResult.GetCountPerPage() - 1, nRows - 1));
    // Cleared before the command, which may ask for a compare of its own again.
    const bool bSyncAfterCompare = pApp != nullptr && pApp->g_bSyncAfterCompare.exchange(FALSE);
    if (bSyncAfterCompare)
        if (CMainFrame* pFrame = MainFrame())
            pFrame->OnSync();
    return 0;
}

void CCompareResultView::StepProgressBar()
{
    CMainFrame* pFrame = MainFrame();
    // After the end of a synchronisation the bar is gone; nothing is advanced then.
    if (pFrame != nullptr && ::IsWindow(pFrame->m_wndProgress.m_hWnd))
        pFrame->m_wndProgress.OffsetPos(1);
}

LRESULT CCompareResultView::OnSyncProgress(WPARAM, LPARAM lParam)
{
    StepProgressBar();
    delete reinterpret_cast<SYNC_PROGRESS_INFO*>(lParam);
    return 0;
}

void CCompareResultView::DrainSyncProgress()
{
    TakeQueuedMessages(m_hWnd, UM_SYNC_PROGRESS, [this](const MSG& msg) { OnSyncProgress(msg.wParam, msg.lParam); });
}

LRESULT CCompareResultView::OnSyncFinished(WPARAM, LPARAM)
{
    // Every row's progress was posted before this message was sent; those still queued are
    // counted now, while the bar is there, so that none arrives after it is gone.
    DrainSyncProgress();

    const bool bPowerAction = g_SyncEngine.m_job.HasPowerAction();
    const int nPowerAction = g_SyncEngine.m_job.m_nPowerAction;
    if (!bPowerAction) {
        CJobRunBriefDlg dlg;
        if (dlg.DoModal() == IDOK && dlg.m_bShowReport) {
            const std::wstring strLog = g_SyncEngine.GetLogFilePath();
            OpenInShell(strLog.c_str(), SW_SHOW);  // a log that cannot be opened shows nothing
        }
    }

    CMainFrame* pFrame = MainFrame();
    CVastrelDoc* pDoc = dynamic_cast<CVastrelDoc*>(GetDocument());
    if (pDoc == nullptr && pFrame != nullptr)
        pDoc = pFrame->GetVastrelDoc();
    if (pDoc != nullptr) {
        const int nJob = pDoc->GetSelectedJobIndex();
        if (nJob >= 0 && static_cast<size_t>(nJob) < pDoc->m_arrJobs.size())
            pDoc->m_arrJobs[static_cast<size_t>(nJob)] = g_SyncEngine.m_job;
        pDoc->UpdateAllViews(nullptr);
    }

    if (pFrame != nullptr) {
        if (::IsWindow(pFrame->m_wndProgress.m_hWnd))
            pFrame->m_wndProgress.DestroyWindow();
        pFrame->OnMainWindow();
    }

    if (bPowerAction) {
        if (CVastrelAppBase* pApp = GetVastrelApp())
            pApp->SetExitAction(nPowerAction);
        if (pFrame != nullptr)
            pFrame->SendMessage(WM_CLOSE);
    }
    return 0;
}

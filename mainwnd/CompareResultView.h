#pragma once
// CCompareResultView: the form that makes up the view group "CompareResult". While a compare
// runs it shows how many folders and files each side's scan has kept; once the compare has
// finished, one list row per row of the engine with the row's compare state as a picture in the
// middle column and the planned action as that cell's tooltip. It is the window every
// interactive run reports to: it turns the workers' messages into the counters, the progress
// step of a synchronisation, the warning about an unreachable root folder, the run summary
// and the return to the jobs list.
#include <windows.h>

#include <cstdint>

#include "classlib/AfxControls.h"
#include "classlib/AfxDocView.h"
#include "classlib/AfxGdi.h"
#include "classlib/AfxString.h"
#include "controls/ListCtrlTooltip.h"
#include "controls/PathEdit.h"
#include "controls/TransparentBitmap.h"
#include "res/resource.h"

class CCompareRow;

// The tip of a result-list cell: the planned action of the row for the sign column, empty for
// every other cell. Reads the engine's rows only.
CString GetCellTipText(UINT_PTR nToolId, NMHDR* pNMHDR, LRESULT* pResult);

class CCompareResultView : public CFormView
{
    DECLARE_DYNCREATE(CCompareResultView)

public:
    enum { IDD = IDD_COMPARE_RESULT_FORM };

    // The columns of the result list.
    enum Column {
        colLeftName,
        colLeftTime,
        colLeftSize,
        colSign,
        colRightName,
        colRightTime,
        colRightSize,
        kColumnCount
    };

    // The number of state pictures, and the size of each.
    static constexpr int kStateImageCount = 9;
    static constexpr int kStateImageWidth = 70;
    static constexpr int kStateImageHeight = 16;
    // The background of a folder row's text cells.
    static constexpr COLORREF kFolderRowBackground = RGB(225, 225, 230);
    // The form's client area in its template, in dialog units.
    static constexpr int kFormWidthDlu = 460;
    static constexpr int kFormHeightDlu = 249;
    // How far the right-hand controls stand from their left-hand partners, in pixels, at the
    // least; further when the form's font makes the left group wider than that.
    static constexpr int kRightSideShift = 280;

    CCompareResultView();
    ~CCompareResultView() override;

    // The picture of a row's state in the state image list; -1 for none.
    static int GetStateImage(const CCompareRow& row);
    // A size as the list shows it: bytes, KB, MB or GB with two decimals after a full stop.
    static CString FormatFileSize(int64_t nSize);
    // The text of a cell of the row (the sign column has none).
    static CString GetCellText(const CCompareRow& row, int nColumn);

    CListCtrlTooltip& GetResultList() { return m_listResult; }
    CPathEdit& GetLeftPathEdit() { return m_editLeftPath; }
    CPathEdit& GetRightPathEdit() { return m_editRightPath; }
    CImageList& GetStateImageList() { return m_imlStates; }

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // ---- the workers' messages; each answers 0
    afx_msg LRESULT OnCompareStarted(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnScanProgress(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCompareFinished(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSyncProgress(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSyncFinished(WPARAM wParam, LPARAM lParam);

    // The list's controls, attached to the form's controls when the view is first updated.
    CListCtrlTooltip m_listResult;
    CPathEdit m_editLeftPath;
    CPathEdit m_editRightPath;
    CTransparentBitmap m_bmpLeft;
    CTransparentBitmap m_bmpRight;
    CStatic m_grpLeft;
    CStatic m_grpRight;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    // Styles, state pictures and columns of the result list; once.
    void InitResultList();
    // Writes the current column widths to the window settings.
    void SaveColumnWidths();
    // Writes a number into counter nID.
    void SetCounter(int nID, int nValue);
    // Advances the frame's progress bar by one position, when it is there.
    static void StepProgressBar();
    // Handles the sync progress messages still queued for this window.
    void DrainSyncProgress();

    CImageList m_imlStates;
    CFont m_fontBold;  // folder rows; made from the list's font on first use

    // The layout of the band below the list, captured on the first resize.
    bool m_bLayoutCaptured = false;
    int m_cyBand = 0;
    CRect m_rcLeftGroup;
    CRect m_rcLeftPicture;
    CRect m_rcLeftPath;
    CRect m_rcLeftFoldersLabel;
    CRect m_rcLeftFolders;
    CRect m_rcLeftFilesLabel;
    CRect m_rcLeftFiles;
    int m_cxRightShift = kRightSideShift;

    DECLARE_MESSAGE_MAP()
};

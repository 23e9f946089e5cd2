#pragma once
// CJobSummaryView: the right pane of the "JobsList" group. It paints, on its tiled background
// picture, a read-only summary of the job selected in the jobs list: its name, last edit,
// status, schedule state, method, folders, options and filters. It has no controls and takes
// no input; every update of the document redraws it.
//
// Painting goes in two steps so that both can be checked on their own: ComposeLines turns a
// job (or none) into the summary's lines (kind, texts, colour), and PaintLines lays them out
// top to bottom in the view's fonts, wrapping long texts, and draws them; it can report every
// piece of text it drew with its rectangle, font and colour.
#include <windows.h>

#include <vector>

#include "classlib/AfxDC.h"
#include "classlib/AfxDocView.h"
#include "classlib/AfxGdi.h"
#include "classlib/AfxString.h"

class CSettings;

class CJobSummaryView : public CView
{
    DECLARE_DYNCREATE(CJobSummaryView)

public:
    CJobSummaryView();
    ~CJobSummaryView() override;

    // The kinds of line of the summary.
    enum LineKind {
        lkNoJob,       // the text shown while no job is selected
        lkLabelValue,  // a bold blue label and its value on the same line
        lkHeading,     // a bold blue heading
        lkBlank,       // one empty line of the label font
        lkValueLine,   // a value on its own line, indented further
        lkBullet,      // " * " and a value, indented further
    };

    // One line of the summary below the title.
    struct SUMMARY_LINE {
        LineKind nKind;
        CString strLabel;  // the label of a label-and-value line, else empty
        CString strText;   // the value, heading or bullet text
        COLORREF crText;   // colour of the value, heading or bullet text
    };

    // The fonts the summary is drawn in.
    enum FontKind { fkTitle, fkLabel, fkValue };

    // One text as PaintLines drew it.
    struct DRAWN_TEXT {
        CString strText;
        CRect rcText;      // the rectangle the text was drawn in
        FontKind nFont;
        COLORREF crText;
        UINT nFormat;      // the DrawText flags
    };

    static constexpr COLORREF kTitleColour = RGB(0, 0, 220);
    static constexpr COLORREF kLabelColour = RGB(0, 0, 255);
    static constexpr COLORREF kValueColour = RGB(20, 20, 20);
    static constexpr COLORREF kFailedColour = RGB(255, 0, 0);
    static constexpr const wchar_t* kFontFace = L"Times New Roman";
    static constexpr const wchar_t* kBulletPrefix = L" * ";

    // The lines that describe pJob; for no job, the single no-job line.
    static std::vector<SUMMARY_LINE> ComposeLines(const CSettings* pJob);

    // Draws the title and the lines on pDC for a client area cxClient wide, in a transparent
    // background mode; every text drawn is appended to pDrawn when it is given.
    static void PaintLines(CDC* pDC, int cxClient, const std::vector<SUMMARY_LINE>& lines,
                           std::vector<DRAWN_TEXT>* pDrawn = nullptr);

    // The lines for the document's selected job, or the no-job line when none is selected: what
    // OnDraw paints.
    std::vector<SUMMARY_LINE> ComposeShownLines();

    // The pixel width of two blanks in the label font, measured once per process on the first
    // drawing; 0 before it.
    static int GetIndentUnit();

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // The background bitmap, held by the memory device context from the first update on.
    CDC m_dcMem;
    int m_cxBitmap = 0;
    int m_cyBitmap = 0;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    // Tiles the background picture over the client area of pDC.
    void PaintBackground(CDC* pDC);

    // A copy of the job selected in the jobs list into job; false when none is selected.
    bool GetSelectedJob(CSettings& job);

    CBitmap m_bmpBackground;
    HGDIOBJ m_hOldBitmap = nullptr;  // what m_dcMem held before the background

    DECLARE_MESSAGE_MAP()
};

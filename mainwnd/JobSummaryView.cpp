// The job summary view: a read-only description of the selected job, painted with plain GDI.
#include "mainwnd/JobSummaryView.h"

#include <algorithm>

#include "classlib/AfxResource.h"
#include "common/ResStrings.h"
#include "common/ValueSets.h"
#include "common/VastrelAppBase.h"
#include "jobs/Settings.h"
#include "jobs/VastrelDoc.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CJobSummaryView, CView)

BEGIN_MESSAGE_MAP(CJobSummaryView, CView)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

// Shared by every summary view of the process; measured on the first drawing.
int g_nIndentUnit = 0;

CString ResText(UINT id)
{
    CVastrelAppBase* app = GetVastrelApp();
    return app ? app->GetResString(id) : LoadResString(id);
}

// The text, or the stand-in when it is empty.
CString OrDefault(const CString& text, const CString& standIn)
{
    return text.IsEmpty() ? standIn : text;
}

bool IsFailedStatus(int status)
{
    return status == lrsRootFolderFailed || status == lrsSynchronizedWithFailures ||
           status == lrsSynchronizedUnattendedWithFailures;
}

// One drawing: the device context, its fonts and measures, and the running line rectangle.
class CSummaryPainter
{
public:
    CSummaryPainter(CDC* pDC, int cxClient, std::vector<CJobSummaryView::DRAWN_TEXT>* pDrawn)
        : m_pDC(pDC), m_cxClient(cxClient), m_pDrawn(pDrawn)
    {
        m_nLogPixelsY = pDC->GetDeviceCaps(LOGPIXELSY);
        m_lh = m_nLogPixelsY * 10 / 72;
    }

    void Paint(const std::vector<CJobSummaryView::SUMMARY_LINE>& lines)
    {
        m_pDC->SetBkMode(TRANSPARENT);
        PaintTitle();

        CFont fontLabel;
        CFont fontValue;
        MakeFont(fontLabel, 10, FW_BOLD, FALSE);
        MakeFont(fontValue, 10, FW_NORMAL, FALSE);
        m_pFontLabel = &fontLabel;
        m_pFontValue = &fontValue;

        CFont* pOldFont = m_pDC->SelectObject(&fontLabel);
        if (g_nIndentUnit == 0)
            g_nIndentUnit = m_pDC->GetTextExtent(L"  ").cx;
        m_nIndent = g_nIndentUnit;
        m_pDC->SelectObject(pOldFont);

        m_rcLine.SetRect(0, 3 * m_lh, m_cxClient - m_nIndent, 4 * m_lh);
        for (const auto& line : lines)
            PaintLine(line);

        // Neither font stays selected when they go at the end of this scope.
        m_pFontLabel = nullptr;
        m_pFontValue = nullptr;
    }

private:
    using DRAWN_TEXT = CJobSummaryView::DRAWN_TEXT;

    void MakeFont(CFont& font, int nPoints, int nWeight, BOOL bItalic)
    {
        font.CreateFont(-(m_nLogPixelsY * nPoints / 72), 0, 0, 0, nWeight, static_cast<BYTE>(bItalic),
                        FALSE, FALSE, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS, CLIP_CHARACTER_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH, CJobSummaryView::kFontFace);
    }

    CFont* FontOf(CJobSummaryView::FontKind nFont)
    {
        return nFont == CJobSummaryView::fkLabel ? m_pFontLabel : m_pFontValue;
    }

    // Draws text in rc with the current font and colour, and notes it.
    void Draw(const CString& text, CRect& rc, UINT nFormat, CJobSummaryView::FontKind nFont, COLORREF cr)
    {
        m_pDC->DrawText(text, rc, nFormat);
        if (m_pDrawn != nullptr)
            m_pDrawn->push_back(DRAWN_TEXT{text, rc, nFont, cr, nFormat});
    }

    // Measures text wrapped inside rc, which then bounds the wrapped text, and draws it there.
    // Names, folders and masks are shown as written: an "&" in them is no access key.
    void DrawWrapped(const CString& text, CRect& rc, CJobSummaryView::FontKind nFont, COLORREF cr)
    {
        m_pDC->DrawText(text, rc, DT_CALCRECT | DT_WORDBREAK | DT_NOCLIP | DT_EXTERNALLEADING | DT_NOPREFIX);
        Draw(text, rc, DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX, nFont, cr);
    }

    void PaintTitle()
    {
        const int cyTitle = m_nLogPixelsY * 14 / 72;
        CFont fontTitle;
        MakeFont(fontTitle, 14, FW_BOLD, TRUE);
        m_pDC->SetTextColor(CJobSummaryView::kTitleColour);
        CFont* pOldFont = m_pDC->SelectObject(&fontTitle);
        CRect rc(6, 5, 6 + m_cxClient, 5 + cyTitle + 5);
        Draw(ResText(IDS_SUMMARY_TITLE), rc, 0, CJobSummaryView::fkTitle, CJobSummaryView::kTitleColour);
        m_pDC->SelectObject(pOldFont);
    }

    void PaintLine(const CJobSummaryView::SUMMARY_LINE& line)
    {
        switch (line.nKind) {
        case CJobSummaryView::lkNoJob: {
            m_pDC->SetTextColor(line.crText);
            CFont* pOldFont = m_pDC->SelectObject(m_pFontValue);
            CRect rc = m_rcLine;
            Draw(line.strText, rc, 0, CJobSummaryView::fkValue, line.crText);
            m_pDC->SelectObject(pOldFont);
            break;
        }
        case CJobSummaryView::lkLabelValue:
            DrawLabelValue(line.strLabel, line.strText, CJobSummaryView::kLabelColour, line.crText, 2);
            break;
        case CJobSummaryView::lkHeading:
            DrawBulletLine(CJobSummaryView::fkLabel, line.crText, line.strText, 2, CString());
            break;
        case CJobSummaryView::lkBlank:
            DrawBulletLine(CJobSummaryView::fkLabel, line.crText, CString(L" "), 2, CString());
            break;
        case CJobSummaryView::lkValueLine:
            DrawBulletLine(CJobSummaryView::fkValue, line.crText, line.strText, 4, CString());
            break;
        case CJobSummaryView::lkBullet:
            DrawBulletLine(CJobSummaryView::fkValue, line.crText, line.strText, 4,
                           CString(CJobSummaryView::kBulletPrefix));
            break;
        }
    }

    // A line in one font, indented, after an optional prefix; wraps inside the running
    // rectangle, and the next line starts below its last text line.
    void DrawBulletLine(CJobSummaryView::FontKind nFont, COLORREF cr, const CString& text, int nIndent,
                        const CString& prefix)
    {
        const int left = m_rcLine.left;
        const int right = m_rcLine.right;
        m_pDC->SetTextColor(cr);
        CFont* pOldFont = m_pDC->SelectObject(FontOf(nFont));
        m_rcLine.left += nIndent * m_nIndent;
        if (!prefix.IsEmpty()) {
            CRect rcPrefix = m_rcLine;
            Draw(prefix, rcPrefix, DT_WORDBREAK, nFont, cr);
            m_rcLine.left += m_pDC->GetTextExtent(prefix).cx;
        }
        CRect rcText = m_rcLine;
        DrawWrapped(text, rcText, nFont, cr);
        m_pDC->SelectObject(pOldFont);
        NextLine(left, right, rcText.bottom);
    }

    // A label and its value on one line; the value starts right after the label and may wrap
    // up to the client's right edge.
    void DrawLabelValue(const CString& label, const CString& value, COLORREF crLabel, COLORREF crValue,
                        int nIndent)
    {
        const int left = m_rcLine.left;
        const int right = m_rcLine.right;
        m_pDC->SetTextColor(crLabel);
        CFont* pOldFont = m_pDC->SelectObject(m_pFontLabel);
        m_rcLine.left += nIndent * m_nIndent;
        CRect rcLabel = m_rcLine;
        DrawWrapped(label, rcLabel, CJobSummaryView::fkLabel, crLabel);
        const int cxLabel = m_pDC->GetTextExtent(label).cx;

        m_pDC->SetTextColor(crValue);
        m_pDC->SelectObject(m_pFontValue);
        CRect rcValue = m_rcLine;
        rcValue.left += cxLabel;
        rcValue.right = m_cxClient;
        DrawWrapped(value, rcValue, CJobSummaryView::fkValue, crValue);
        m_pDC->SelectObject(pOldFont);
        // Below whichever of the two ends lower, so that an empty value or a label wrapped in a
        // narrow pane is not written over by the next line.
        NextLine(left, right, std::max(rcLabel.bottom, rcValue.bottom));
    }

    void NextLine(int left, int right, int top)
    {
        m_rcLine.SetRect(left, top, right, top + m_lh);
    }

    CDC* m_pDC;
    int m_cxClient;
    std::vector<DRAWN_TEXT>* m_pDrawn;
    int m_nLogPixelsY = 96;
    int m_lh = 13;
    int m_nIndent = 0;
    CFont* m_pFontLabel = nullptr;
    CFont* m_pFontValue = nullptr;
    CRect m_rcLine;
};

}  // namespace

CJobSummaryView::CJobSummaryView() = default;

CJobSummaryView::~CJobSummaryView()
{
    // The bitmap goes before the memory context; it cannot be deleted while selected.
    if (m_hOldBitmap != nullptr && m_dcMem.GetSafeHdc() != nullptr)
        m_dcMem.SelectObject(m_hOldBitmap);
}

int CJobSummaryView::GetIndentUnit()
{
    return g_nIndentUnit;
}

std::vector<CJobSummaryView::SUMMARY_LINE> CJobSummaryView::ComposeLines(const CSettings* pJob)
{
    std::vector<SUMMARY_LINE> lines;
    if (pJob == nullptr) {
        lines.push_back({lkNoJob, CString(), ResText(IDS_SUMMARY_NO_JOB), kTitleColour});
        return lines;
    }
    const CSettings& job = *pJob;
    const CString yes = ResText(IDS_YES);
    const CString no = ResText(IDS_NO);
    const CString notSet = ResText(IDS_NOT_SET);
    auto labelValue = [&](UINT labelId, const CString& value, COLORREF cr = kValueColour) {
        lines.push_back({lkLabelValue, ResText(labelId), value, cr});
    };
    auto heading = [&](UINT id) { lines.push_back({lkHeading, CString(), ResText(id), kLabelColour}); };
    auto blank = [&]() { lines.push_back({lkBlank, CString(), CString(L" "), kLabelColour}); };
    auto valueLine = [&](const CString& text) { lines.push_back({lkValueLine, CString(), text, kValueColour}); };
    auto bullet = [&](const CString& text) { lines.push_back({lkBullet, CString(), text, kValueColour}); };
    auto filter = [&](UINT id, const CString& text, const CString& standIn) {
        bullet(ResText(id) + OrDefault(text, standIn));
    };

    labelValue(IDS_SUMMARY_NAME, job.m_strName);
    labelValue(IDS_SUMMARY_LAST_EDIT, job.GetModifiedText(notSet));
    labelValue(IDS_SUMMARY_STATUS, ResText(CSettings::GetStatusTextId(job.m_nStatus, false)),
               IsFailedStatus(job.m_nStatus) ? kFailedColour : kValueColour);
    labelValue(IDS_SUMMARY_SCHEDULED, job.m_arrSchedules.empty() ? no : yes);
    blank();
    labelValue(IDS_SUMMARY_METHOD, job.GetSyncMethodKindText());
    if (const CString detail = job.GetSyncMethodText(); !detail.IsEmpty())
        bullet(detail);
    bullet(job.GetSubFoldersText());
    blank();
    heading(IDS_SUMMARY_LEFT_FOLDER);
    valueLine(job.m_strLeftFolder);
    heading(IDS_SUMMARY_RIGHT_FOLDER);
    valueLine(job.m_strRightFolder);
    blank();
    heading(IDS_SUMMARY_OPTIONS);
    bullet(job.GetRecycleBinText());
    bullet(job.GetLogLevelText());
    if (const CString power = job.GetPowerActionText(); !power.IsEmpty())
        bullet(power);
    blank();
    heading(IDS_SUMMARY_FILTERS);
    filter(IDS_SUMMARY_INCLUDE_FILES, job.m_strIncludeFiles, CString(L"*.*"));
    filter(IDS_SUMMARY_INCLUDE_FOLDERS, job.m_strIncludeFolders, CString(L"*.*"));
    filter(IDS_SUMMARY_EXCLUDE_FILES, job.m_strExcludeFiles, notSet);
    filter(IDS_SUMMARY_EXCLUDE_FOLDERS, job.m_strExcludeFolders, notSet);
    filter(IDS_SUMMARY_DATE_FILTER, job.GetDateFilterText(), notSet);
    filter(IDS_SUMMARY_SIZE_FILTER, job.GetSizeFilterText(), notSet);
    return lines;
}

void CJobSummaryView::PaintLines(CDC* pDC, int cxClient, const std::vector<SUMMARY_LINE>& lines,
                                 std::vector<DRAWN_TEXT>* pDrawn)
{
    CSummaryPainter painter(pDC, cxClient, pDrawn);
    painter.Paint(lines);
}

void CJobSummaryView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (m_dcMem.GetSafeHdc() != nullptr)
        return;
    CClientDC dc(this);
    m_dcMem.CreateCompatibleDC(&dc);
    // A picture of the program itself, also while the resource library is the current module.
    m_bmpBackground.Attach(::LoadBitmapW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDB_SUMMARY_BACKGROUND)));
    BITMAP bm{};
    if (m_bmpBackground.GetSafeHandle() != nullptr && m_bmpBackground.GetBitmap(&bm) != 0) {
        m_hOldBitmap = m_dcMem.SelectObject(m_bmpBackground.GetSafeHandle());
        m_cxBitmap = bm.bmWidth;
        m_cyBitmap = bm.bmHeight;
    }
}

void CJobSummaryView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CJobSummaryView::PaintBackground(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(rcClient);
    // Without the picture the copies would never advance.
    if (m_cxBitmap <= 10 || m_dcMem.GetSafeHdc() == nullptr)
        return;
    for (int x = 0; x < m_cxBitmap + rcClient.Width(); x += m_cxBitmap - 10) {
        pDC->BitBlt(x, 0, m_cxBitmap, rcClient.Height(), &m_dcMem, 0, 0, SRCCOPY);
        // Below a picture shorter than the view its last row goes on, so that no part of the
        // view is left unpainted.
        if (rcClient.Height() > m_cyBitmap)
            pDC->StretchBlt(x, m_cyBitmap, m_cxBitmap, rcClient.Height() - m_cyBitmap, &m_dcMem, 0, m_cyBitmap - 1,
                            m_cxBitmap, 1, SRCCOPY);
    }
}

BOOL CJobSummaryView::OnEraseBkgnd(CDC* pDC)
{
    PaintBackground(pDC);
    return TRUE;
}

bool CJobSummaryView::GetSelectedJob(CSettings& job)
{
    CDocument* pDocument = GetDocument();
    if (pDocument == nullptr || !pDocument->IsKindOf(RUNTIME_CLASS(CVastrelDoc)))
        return false;
    auto* pDoc = static_cast<CVastrelDoc*>(pDocument);
    if (pDoc->m_nSelectedItem < 0)
        return false;
    // A selected row whose job the document does not hold shows as no selection.
    const int nJob = pDoc->GetSelectedJobIndex();
    if (nJob < 0 || nJob >= static_cast<int>(pDoc->m_arrJobs.size()))
        return false;
    job = pDoc->m_arrJobs[nJob];
    return true;
}

std::vector<CJobSummaryView::SUMMARY_LINE> CJobSummaryView::ComposeShownLines()
{
    CSettings job;
    const bool bJob = GetSelectedJob(job);
    return ComposeLines(bJob ? &job : nullptr);
}

void CJobSummaryView::OnDraw(CDC* pDC)
{
    PaintBackground(pDC);
    pDC->SetBkMode(TRANSPARENT);
    CRect rcClient;
    GetClientRect(rcClient);
    PaintLines(pDC, rcClient.Width(), ComposeShownLines());
}

/*
 * Ties documents, views and frames together and brings them up through a document template.
 * OpenDocumentFile makes or reuses the document, CreateNewFrame passes a CCreateContext to the
 * frame, and a view created with that context joins the document in OnCreate. The document's view
 * list and the view's document pointer are changed together, so either side can be destroyed
 * first. A command the view does not handle goes on to the document and then to its template.
 * Closing a document destroys the frames of its views until the list is empty.
 */
#include "classlib/AfxDocView.h"

#include <algorithm>

#include "classlib/AfxApp.h"
#include "classlib/AfxDialog.h"

// --- document -----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::~CDocument()
{
    // Views that outlive their document must not call back into it.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    // The template drops its pointer to this document, so it cannot hand out a deleted one.
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::AddView(CView* pView)
{
    // Adding a view twice changes nothing; a second entry would be updated twice and would survive
    // one RemoveView.
    if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end()) {
        m_viewList.push_back(pView);
        pView->m_pDocument = this;
    }
}

void CDocument::RemoveView(CView* pView)
{
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    // A view that is not listed keeps its document pointer, as it may belong to another document.
    if (it != m_viewList.end()) {
        m_viewList.erase(it);
        pView->m_pDocument = nullptr;
    }
}

POSITION CDocument::GetFirstViewPosition() const
{
    // A position is the view's index plus one, which leaves null free to mean the end.
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    // With two views the start position 1 gives index 0 and moves on to 2; that gives index 1 and
    // moves on to null. Callers stop at null and do not pass it in.
    auto nIndex = static_cast<size_t>(reinterpret_cast<INT_PTR>(rPosition)) - 1;
    CView* pView = nIndex < m_viewList.size() ? m_viewList[nIndex] : nullptr;
    rPosition = nIndex + 1 < m_viewList.size() ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(nIndex + 2)) : nullptr;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    // A copy: a view's update may add or remove views.
    std::vector<CView*> views = m_viewList;
    for (CView* pView : views) {
        // A null pSender matches no view, so all of them are updated.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::SetTitle(LPCWSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCWSTR lpszPathName, BOOL)
{
    // Stored before SetTitle, so a frame that refreshes its title already finds the new path.
    m_strPathName = lpszPathName;
    // The title is what follows the last backslash: "C:\data\a.txt" gives "a.txt". A name without
    // one is used whole.
    const wchar_t* pszName = wcsrchr(lpszPathName, L'\\');
    SetTitle(pszName != nullptr ? pszName + 1 : lpszPathName);
}

void CDocument::UpdateFrameCounts()
{
    for (CView* pView : m_viewList) {
        // A view may be listed before it has a window or after it has lost it; it then has no
        // frame to refresh.
        if (pView->m_hWnd != nullptr) {
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->OnUpdateFrameTitle(TRUE);
        }
    }
}

BOOL CDocument::OnNewDocument()
{
    // The flag is reset after DeleteContents, so an override that marks the document modified
    // while clearing it does not leave a new document modified.
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Loads nothing: it clears the document and leaves reading the file to an override. The path is
// set by OpenDocumentFile after success.
BOOL CDocument::OnOpenDocument(LPCWSTR)
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Runs for new, open and close, even on a document just made, so an override must cope with one
// that is already empty.
void CDocument::DeleteContents() {}

// TRUE means "go on". An override that returns FALSE keeps the frame open through CanCloseFrame
// and stops OpenDocumentFile from reusing the document.
BOOL CDocument::SaveModified()
{
    return TRUE;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

void CDocument::OnCloseDocument()
{
    // Closing the document destroys the frames of its views (and so the views).
    BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;  // not while the views go
    // The front is read again on each pass because destroying one frame can remove several views.
    // The loop ends because a pass either loses its front view or removes it below.
    while (!m_viewList.empty()) {
        // Destroying the window normally deletes the view, so afterwards the pointer is just
        // compared. If it is still listed the view is alive, since its destructor would have
        // removed it.
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->m_hWnd != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr)
            pFrame->DestroyWindow();
        else if (pView->m_hWnd != nullptr)
            pView->DestroyWindow();
        // A view that is still listed (not a window any more) is let go here.
        if (!m_viewList.empty() && m_viewList.front() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // Must be the last step, as no member may be touched afterwards. With the flag off, the
    // emptied document stays alive for its owner.
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come before the template's, so a document can override a command
    // that the template also handles.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- view ---------------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    AFX_MSG_ENTRY(WM_MOUSEACTIVATE,
                  *c.pResult = T->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),
                                                  LOWORD(c.lParam), HIWORD(c.lParam)); return TRUE;)
    ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView()
{
    // Without this the document would go on updating a deleted view. The pointer is null when the
    // document went first.
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCTW& cs)
{
    // A class chosen by a derived view is kept. The redraw styles repaint the whole view when its
    // size changes, and COLOR_WINDOW + 1 is the Windows way to pass a system colour as a brush.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    // The frame's client edge frames the view already.
    cs.style &= ~WS_BORDER;
    return TRUE;
}

BOOL CView::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                   CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // WM_CREATE arrives inside CreateEx, so OnCreate can read the context here. It belongs to the
    // caller and is not kept past this call.
    m_pPendingContext = pContext;
    BOOL bCreated = CWnd::CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
    m_pPendingContext = nullptr;
    return bCreated;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    // -1 stops the creation of the window, before the document has learned of the view.
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    CCreateContext* pContext = m_pPendingContext;
    // Without a context or document the view still works but stays unattached, and GetDocument
    // gives null.
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // The frame must let go of the view now, since PostNcDestroy deletes it soon after.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame != nullptr && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

// So a view must be made with new, and no code may use it once its window has been destroyed.
void CView::PostNcDestroy()
{
    // Views are made on the heap from their run-time class records.
    delete this;
}

void CView::OnPaint()
{
    // The paint DC lives until the end of the handler; its destructor ends the painting after
    // OnDraw has returned.
    CPaintDC dc(this);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd*, UINT, UINT)
{
    // The default handling answers first; when it says not to activate, the frame's active view
    // stays as it is.
    int nResult = static_cast<int>(Default());
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    if (CFrameWnd* pFrame = GetParentFrame())
        pFrame->SetActiveView(this);
    return nResult;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

// The first showing counts as an update without sender or hint, so a view that overrides just
// OnUpdate is filled here too.
void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

// Repaints the whole view whatever the hint; an override can use the hint to repaint less.
void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    if (bActivate && pActivateView == this && m_hWnd != nullptr && IsWindowVisible()) {
        CFrameWnd* pFrame = GetParentFrame();
        // The focus is taken just when the frame is the active window, so activating a view in a
        // background frame does not pull the focus away.
        if (pFrame != nullptr && ::GetActiveWindow() == pFrame->m_hWnd)
            SetFocus();
    }
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- list view ----------------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CListView, CView)

BEGIN_MESSAGE_MAP(CListView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CListView::PreCreateWindow(CREATESTRUCTW& cs)
{
    AfxInitCommonControls();
    // Set before the base call, which fills in its own class when none is given.
    cs.lpszClass = WC_LISTVIEWW;
    return CView::PreCreateWindow(cs);
}

// Empty, but needed: OnDraw is pure in CView, and the class could not be created by its run-time
// record without a body.
void CListView::OnDraw(CDC*) {}

void CListView::OnPaint()
{
    // CView::OnPaint would open a paint DC, mark the area as painted and call the empty OnDraw,
    // leaving the list blank.
    Default();  // the list paints itself
}

// --- form view ----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CFormView, CView)

BEGIN_MESSAGE_MAP(CFormView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CFormView::Create(LPCWSTR, LPCWSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hResource = ::FindResourceW(hInst, MAKEINTRESOURCEW(m_nIDTemplate), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
    auto* lpTemplate = hResource != nullptr
                           ? static_cast<LPCDLGTEMPLATEW>(::LockResource(::LoadResource(hInst, hResource)))
                           : nullptr;
    if (lpTemplate == nullptr) {
        // No window was made, so no destroy message will free the view; it is freed by hand, and
        // the caller must not use it after FALSE.
        PostNcDestroy();
        return FALSE;
    }
    AfxInitCommonControls();
    // Same hand-over as in CView::Create: OnCreate reads the context while the dialog is being
    // created.
    m_pPendingContext = pContext;
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamW(hInst, lpTemplate, pParentWnd->m_hWnd, AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    m_pPendingContext = nullptr;
    if (hWnd == nullptr || m_hWnd != hWnd)
        return FALSE;
    // The template is a child dialog; the view takes the place and id the frame gives it.
    SetDlgCtrlID(static_cast<int>(nID));
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    // WS_VISIBLE is the one part of dwStyle used here; the other styles come from the template.
    if (dwStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

void CFormView::OnDraw(CDC*) {}

void CFormView::OnPaint()
{
    Default();  // the dialog manager paints the form
}

void CFormView::OnInitialUpdate()
{
    // The controls are filled before the base class calls OnUpdate, so an override of OnUpdate
    // finds them ready.
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* pMsg)
{
    if (CView::PreTranslateMessage(pMsg))
        return TRUE;
    // Tab and arrows move between the form's controls; Enter and Esc stay with them. The frame's
    // keys come first, since the dialog manager takes every key it is given for the form.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam != VK_RETURN &&
        pMsg->wParam != VK_ESCAPE) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != nullptr && pFrame->PreTranslateMessage(pMsg))
            return TRUE;
        return ::IsDialogMessageW(m_hWnd, pMsg);
    }
    // Enter and Esc end up here with the mouse messages. IsDialogMessageW would have turned them
    // into IDOK and IDCANCEL commands.
    return FALSE;
}

// --- templates ----------------------------------------------------------------------------------
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // Called from the constructor, so this is CDocTemplate's own version even when a derived class
    // overrides it.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate()
{
    // Loads while the string is empty, so a repeated call does not replace a loaded one.
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings.LoadString(AfxGetResourceHandle(), m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    // With "App\nDoc\nNew" and docName (1), one pass puts nStart at 4, the next separator is at 7,
    // and the field is "Doc". Index 3 runs out of separators and gives FALSE. A field that is
    // present but empty gives TRUE with an empty string.
    for (int i = 0; i < static_cast<int>(index); i++) {
        int nNext = m_strDocStrings.Find(L'\n', nStart);
        if (nNext < 0)
            return FALSE;
        nStart = nNext + 1;
    }
    int nEnd = m_strDocStrings.Find(L'\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == nullptr)
        return nullptr;
    auto* pDocument = dynamic_cast<CDocument*>(m_pDocClass->CreateObject());
    // A virtual call, through which the single-document template also records the document as the
    // open one.
    if (pDocument != nullptr)
        AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // Lives on the stack for the length of LoadFrame, so a view must take what it needs while it
    // is being created.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    auto* pFrame = m_pFrameClass != nullptr ? dynamic_cast<CFrameWnd*>(m_pFrameClass->CreateObject()) : nullptr;
    if (pFrame == nullptr)
        return nullptr;
    // A frame that fails to be created has freed itself (PostNcDestroy).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        // The position moves on before the document is closed, as closing may delete it.
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document is not deleted with its template; clearing its pointer keeps its destructor
    // from calling a template that is gone.
    if (m_pOnlyDoc != nullptr)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Removing some other document leaves the open one recorded.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // Here the position is the document pointer itself, not an index as in CDocument.
    return m_pOnlyDoc != nullptr ? reinterpret_cast<POSITION>(m_pOnlyDoc) : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = reinterpret_cast<CDocument*>(rPos);
    // There is at most one document, so the walk ends after the first step.
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strTitle;
    // A missing field and an empty one both fall back to the fixed title.
    if (!GetDocString(strTitle, docName) || strTitle.IsEmpty())
        strTitle = L"Untitled";
    pDocument->SetTitle(strTitle);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    CWinApp* pApp = AfxGetApp();
    if (m_pOnlyDoc != nullptr) {
        // One document at a time: the open one is reused in its frame.
        pDocument = m_pOnlyDoc;
        // A FALSE answer leaves the open document and its frame untouched.
        if (!pDocument->SaveModified())
            return nullptr;
        // Stays null when the main window is missing or no frame; a new frame is then made for the
        // reused document below.
        pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    } else {
        pDocument = CreateNewDocument();
        bCreated = TRUE;
    }
    if (pDocument == nullptr)
        return nullptr;
    if (pFrame == nullptr) {
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE;  // a failed frame must not take the document with it
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr) {
            // Deleting also clears m_pOnlyDoc through RemoveDocument. A reused document is kept.
            if (bCreated)
                delete pDocument;
            return nullptr;
        }
    }
    if (lpszPathName == nullptr) {
        // The title is set first, so OnNewDocument can still replace it.
        SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument()) {
            // The frame is destroyed just when the document was made in this call; a reused
            // document keeps its window after a failure.
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated)
                pFrame->DestroyWindow();
            return nullptr;
        }
        // Reached after a successful load, so a failed one does not give the document the new path
        // and title.
        pDocument->SetPathName(lpszPathName);
    }
    // Done before the initial update, so code that runs in it finds the main window set. An
    // existing main window is not replaced.
    if (bCreated && pApp != nullptr && pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

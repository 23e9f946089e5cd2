// Documents, views and the single-document template that makes the three from run-time class
// records: a document holds the data, its views show it, the template creates document, frame
// and view together and keeps the one open document.
#pragma once

#include <vector>

#include "classlib/AfxControls.h"
#include "classlib/AfxFrame.h"

class CDocTemplate;

// Holds pointers to its views but does not own them. It must be made with new as long as
// m_bAutoDelete is TRUE, because OnCloseDocument then deletes it.
class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument() = default;
    ~CDocument() override;

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    // Walk with GetNextView until the position is null. Positions are indexes, so adding or
    // removing views during the walk shifts them; UpdateAllViews works on a copy for that reason.
    POSITION GetFirstViewPosition() const;
    CView* GetNextView(POSITION& rPosition) const;
    // OnUpdate of every view but pSender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCWSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Also replaces the title with the file name, so a title of its own must be set afterwards.
    virtual void SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU = TRUE);
    virtual BOOL IsModified() { return m_bModified; }
    // The flag is just stored: the base SaveModified does not look at it, so asking about unsaved
    // data needs an override.
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // FALSE from this or OnOpenDocument makes OpenDocumentFile return null.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCWSTR lpszPathName);
    // The document may be deleted when this returns.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // The views' frames show the title again.
    void UpdateFrameCounts();

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // OpenDocumentFile and OnCloseDocument switch this off for a while and put the old value back,
    // so a lasting change must be made outside them.
    BOOL m_bAutoDelete = TRUE;  // the document deletes itself when it is closed

protected:
    // In the order of adding, without duplicates. A view takes itself out in its destructor.
    std::vector<CView*> m_viewList;
    // Set by AddDocument; null for a document without a template or one whose template has gone.
    CDocTemplate* m_pDocTemplate = nullptr;
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

    // The templates write m_pDocTemplate directly.
    friend class CDocTemplate;
    friend class CSingleDocTemplate;
};

// Deletes itself after its window is destroyed. It gets its document during creation, so
// GetDocument is of no use in a constructor.
class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)

public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

    // Called by OnPaint with the paint DC. Views whose window paints itself leave it empty and
    // handle WM_PAINT on their own.
    virtual void OnDraw(CDC* pDC) = 0;
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    CView() = default;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnInitialUpdateMessage(WPARAM, LPARAM);

    // Written by CDocument as a friend, together with its view list; setting it elsewhere would
    // break the match between the two.
    CDocument* m_pDocument = nullptr;
    CCreateContext* m_pPendingContext = nullptr;  // the context until WM_CREATE takes it

    friend class CDocument;

    DECLARE_MESSAGE_MAP()
};

// A view that is a list control.
class CListView : public CView
{
    // Unlike CView and CFormView, this class can be created directly from its run-time record and
    // so be named as a template's view class.
    DECLARE_DYNCREATE(CListView)

public:
    CListCtrl& GetListCtrl() const
    {
        // The control is this very window; CListCtrl adds no data of its own.
        return *reinterpret_cast<CListCtrl*>(const_cast<CListView*>(this));
    }
    void OnDraw(CDC* pDC) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};

class CDataExchange;

// A view made from a child dialog template of the current resource module.
class CFormView : public CView
{
    DECLARE_DYNAMIC(CFormView)

public:
    // Class name and window name are ignored; both come from the dialog template.
    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // A derived class passes its template id here; the resource itself is not looked up until
    // Create.
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}
    afx_msg void OnPaint();
    UINT m_nIDTemplate;

    DECLARE_MESSAGE_MAP()
};

// Holds the creation steps and leaves the record of open documents to derived classes, which
// CloseAllDocuments walks through GetFirstDocPosition and GetNextDoc.
class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)

public:
    // The values are field positions in the template's string, so their order must not change:
    // docName is 1, the field after the first "\n".
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    ~CDocTemplate() override;

    // The "\n"-separated field of the template's string.
    virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
    virtual void LoadTemplate();

    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual POSITION GetFirstDocPosition() const = 0;
    // Must move rPos on before returning, since the caller may delete the document before asking
    // for the next.
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    void CloseAllDocuments(BOOL bEndSession);

    // One id serves for both the document string and the resources that LoadFrame loads.
    UINT m_nIDResource;
    // A null document or frame class makes the matching create method return null.
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
};

// Keeps at most one document on record; opening another file reuses that document object instead
// of making a second.
class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)

public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    void SetDefaultTitle(CDocument* pDocument) override;

protected:
    // Not owned. Null means none is open, and OpenDocumentFile then makes a new one;
    // RemoveDocument clears it when the document is deleted.
    CDocument* m_pOnlyDoc = nullptr;
};

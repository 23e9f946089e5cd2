#pragma once
// CMultiViewSDTempate: a single-document template that also tells where its view goes in the
// main frame: the view group it belongs to, and either a pane of one of the frame's static
// splitters or the whole client area. The frame creates every template's view at start-up and
// shows one group at a time.
#include "classlib/AfxDocView.h"
#include "classlib/AfxString.h"

class CView;

// Place of a view in its splitter: the pane, and its share of the frame's client size at
// creation.
struct VIEW_PANE_INFO {
    int nRow = -1;
    int nCol = -1;
    double dWidthFraction = -1.0;
    double dHeightFraction = -1.0;
};

class CMultiViewSDTempate : public CSingleDocTemplate
{
    DECLARE_DYNAMIC(CMultiViewSDTempate)

public:
    // nSplitter -1: the view fills the client area alone and pane is not used.
    CMultiViewSDTempate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                        CRuntimeClass* pViewClass, LPCWSTR lpszGroup, int nSplitter, const VIEW_PANE_INFO& pane);
    ~CMultiViewSDTempate() override;

    // True when the template's view belongs to group lpszGroup (compared case-insensitively).
    bool IsInGroup(LPCWSTR lpszGroup) const;

    CString m_strGroup;
    CView* m_pView = nullptr;  // set when the frame has created the view
    int m_nSplitter = -1;
    VIEW_PANE_INFO m_pane;
};

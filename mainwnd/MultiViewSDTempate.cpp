/*
 * Keeps, next to an ordinary document template, the group, splitter and pane of its view, so that
 * a caller can pick the templates of one group by name. A null name matches no template.
 */
#include "mainwnd/MultiViewSDTempate.h"

IMPLEMENT_DYNAMIC(CMultiViewSDTempate, CSingleDocTemplate)

CMultiViewSDTempate::CMultiViewSDTempate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                         CRuntimeClass* pViewClass, LPCWSTR lpszGroup, int nSplitter,
                                         const VIEW_PANE_INFO& pane)
    : CSingleDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass),
      m_strGroup(lpszGroup),
      m_nSplitter(nSplitter),
      m_pane(pane)
{
}

CMultiViewSDTempate::~CMultiViewSDTempate() = default;

bool CMultiViewSDTempate::IsInGroup(LPCWSTR lpszGroup) const
{
    return lpszGroup != nullptr && m_strGroup.CompareNoCase(lpszGroup) == 0;
}

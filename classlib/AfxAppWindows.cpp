// The window half of the application object: document templates, the shell command, the
// application's commands and its idle work.
#include "classlib/AfxApp.h"
#include "classlib/AfxDocView.h"

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(0xE141 /* ID_APP_EXIT */, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

void CWinApp::TemplateDeleter::operator()(CDocTemplate* pTemplate) const
{
    delete pTemplate;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    pTemplate->LoadTemplate();
    m_templateList.emplace_back(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_templateList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    auto nIndex = static_cast<size_t>(reinterpret_cast<INT_PTR>(pos)) - 1;
    CDocTemplate* pTemplate = nIndex < m_templateList.size() ? m_templateList[nIndex].get() : nullptr;
    pos = nIndex + 1 < m_templateList.size() ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(nIndex + 2)) : nullptr;
    return pTemplate;
}

void CWinApp::OnFileNew()
{
    // The template for new documents: the first whose string names new documents (only one
    // is offered, so nobody is asked which kind).
    for (auto& pTemplate : m_templateList) {
        CString strNewName;
        if (pTemplate->GetDocString(strNewName, CDocTemplate::fileNewName) && !strNewName.IsEmpty()) {
            pTemplate->OpenDocumentFile(nullptr);
            return;
        }
    }
    if (!m_templateList.empty())
        m_templateList.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    // Choosing a file is the program's business; with no template for files there is nothing
    // to open.
}

CDocument* CWinApp::OpenDocumentFile(LPCWSTR lpszFileName)
{
    return m_templateList.empty() ? nullptr : m_templateList.front()->OpenDocumentFile(lpszFileName);
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        if (!OnCmdMsg(0xE100 /* ID_FILE_NEW */, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        if (m_pMainWnd == nullptr)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr)
            bResult = FALSE;
        break;
    case CCommandLineInfo::FileNothing:
        break;
    default:
        bResult = FALSE;  // printing, DDE and registration are not offered
        break;
    }
    return bResult;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (auto& pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(bEndSession);
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

CWnd* AfxGetMainWnd()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr)
        return pThread->GetMainWnd();
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr ? pApp->m_pMainWnd : nullptr;
}

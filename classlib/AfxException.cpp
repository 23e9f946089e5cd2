/*
 * Gives exceptions their default reporting: ReportError asks the virtual GetErrorMessage for a
 * text, and since the base version answers FALSE, a class without its own text falls back to
 * messageId or a general sentence.
 */
#include "classlib/AfxException.h"

#include "classlib/AfxMessageBox.h"

IMPLEMENT_DYNAMIC(CException, CObject)

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

BOOL CException::GetErrorMessage(LPWSTR error, UINT maxError, PUINT helpContext) const
{
    if (helpContext)
        *helpContext = 0;
    if (error && maxError > 0)
        *error = L'\0';
    return FALSE;
}

int CException::ReportError(UINT type, UINT messageId) const
{
    wchar_t text[512];
    if (GetErrorMessage(text, 512))
        return AfxMessageBox(text, type);
    if (messageId)
        return AfxMessageBox(messageId, type);
    return AfxMessageBox(L"No error message is available.", type);
}

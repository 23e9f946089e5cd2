/*
 * Wraps a text in HTML that shows it red; the text itself is inserted unchanged.
 */
#include "reports/ReportFormats.h"

CString RedText(const CString& text)
{
    CString red;
    red.Format(L"<font color=\"red\">%s</font>", text);
    return red;
}

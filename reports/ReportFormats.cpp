#include "reports/ReportFormats.h"

CString RedText(const CString& text)
{
    CString red;
    red.Format(L"<font color=\"red\">%s</font>", text);
    return red;
}

CString HtmlText(const CString& text)
{
    CString html;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (const wchar_t c = text[i]) {
        case L'&': html += L"&amp;"; break;
        case L'<': html += L"&lt;"; break;
        case L'>': html += L"&gt;"; break;
        case L'"': html += L"&quot;"; break;
        case L'\'': html += L"&#39;"; break;
        default: html += c; break;
        }
    }
    return html;
}

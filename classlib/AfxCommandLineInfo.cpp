/*
 * Turns command-line arguments, fed one by one in order to ParseParam, into a shell command, mode
 * flags and file or printer names. ParseLast settles the result at the final argument, so a caller
 * must mark that one.
 */
#include "classlib/AfxCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const wchar_t* param, BOOL flag, BOOL last)
{
    if (flag)
        ParseParamFlag(param);
    else
        ParseParamNotFlag(param);
    ParseLast(last);
}

void CCommandLineInfo::ParseParamFlag(const wchar_t* param)
{
    // A later command flag replaces an earlier one; unknown flags are ignored.
    CString p(param);
    if (p.CompareNoCase(L"pt") == 0) {
        m_nShellCommand = FilePrintTo;
    } else if (p.CompareNoCase(L"p") == 0) {
        m_nShellCommand = FilePrint;
    } else if (p.CompareNoCase(L"Register") == 0 || p.CompareNoCase(L"Regserver") == 0) {
        m_nShellCommand = AppRegister;
    } else if (p.CompareNoCase(L"RegisterPerUser") == 0 || p.CompareNoCase(L"RegserverPerUser") == 0) {
        m_nShellCommand = AppRegister;
        m_bRegisterPerUser = TRUE;
    } else if (p.CompareNoCase(L"Unregister") == 0 || p.CompareNoCase(L"Unregserver") == 0) {
        m_nShellCommand = AppUnregister;
    } else if (p.CompareNoCase(L"UnregisterPerUser") == 0 || p.CompareNoCase(L"UnregserverPerUser") == 0) {
        m_nShellCommand = AppUnregister;
        m_bRegisterPerUser = TRUE;
    } else if (p.CompareNoCase(L"dde") == 0) {
        m_nShellCommand = FileDDE;
    } else if (p.CompareNoCase(L"Embedding") == 0) {
        m_bRunEmbedded = TRUE;
        m_bShowSplash = FALSE;
    } else if (p.CompareNoCase(L"Automation") == 0) {
        m_bRunAutomated = TRUE;
        m_bShowSplash = FALSE;
    }
}

// Names fill by position: after "pt", the arguments a, b, c, d become file, printer, driver and
// port. Without "pt" before them, bare arguments after the file name are dropped.
void CCommandLineInfo::ParseParamNotFlag(const wchar_t* param)
{
    if (m_strFileName.IsEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPrinterName.IsEmpty())
        m_strPrinterName = param;
    else if (m_nShellCommand == FilePrintTo && m_strDriverName.IsEmpty())
        m_strDriverName = param;
    else if (m_nShellCommand == FilePrintTo && m_strPortName.IsEmpty())
        m_strPortName = param;
}

void CCommandLineInfo::ParseLast(BOOL last)
{
    if (!last)
        return;
    // An explicit command such as FilePrint is kept; the file name changes just the default.
    if (m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
    // This overwrites whatever was set earlier.
    m_bShowSplash = !m_bRunEmbedded && !m_bRunAutomated;
}

#pragma once
// CCommandLineInfo: what the application's command line asks for. CWinApp::ParseCommandLine
// calls ParseParam for every argument in order; one leading "-" or "/" is taken off an
// argument and the argument is then passed as a flag.
#include "classlib/AfxObject.h"
#include "classlib/AfxString.h"

class CCommandLineInfo : public CObject {
public:
    enum {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    };

    CCommandLineInfo() = default;
    ~CCommandLineInfo() override = default;

    // The default: flags go to ParseParamFlag, other arguments to ParseParamNotFlag, then
    // ParseLast with 'last'.
    virtual void ParseParam(const wchar_t* param, BOOL flag, BOOL last);

    BOOL m_bShowSplash = TRUE;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;
    BOOL m_bRegisterPerUser = FALSE;
    int m_nShellCommand = FileNew;
    // The first bare argument: the document to open.
    CString m_strFileName;
    // Further bare arguments after the flag "pt".
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    // "p" print, "pt" print to, "dde", "Register"/"Regserver", "Unregister"/"Unregserver",
    // "Embedding", "Automation" (compared case-insensitively); other flags mean nothing here.
    void ParseParamFlag(const wchar_t* param);
    void ParseParamNotFlag(const wchar_t* param);
    // After the last argument: a file name turns "new document" into "open that file".
    void ParseLast(BOOL last);
};

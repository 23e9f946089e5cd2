#pragma once
// Opening a document or web address with the shell, with the registered web browser as the
// fallback when the shell cannot open it.
#include <windows.h>

#include "classlib/AfxString.h"

// Opens target with the verb "open"; the shell's result, or WinExec's when the fallback ran.
// Greater than 32 means success.
int OpenInShell(LPCWSTR target, int nShowCmd);

// The command line the fallback starts: the registered open command cut at its first "%1"
// (quotes included when it stands in quotes; the whole command when there is none), then a
// blank and the target in double quotes.
CString MakeBrowserCommandLine(const CString& strCommand, LPCWSTR target);

#pragma once
// What the wizard's two folder pages share: their browse button, the folder browser that
// starts at the folder typed, the trimmed text of an edit, and whether one folder lies inside
// the other.
#include <windows.h>
#include <shlobj.h>

#include <functional>

#include "classlib/AfxControls.h"
#include "classlib/AfxString.h"
#include "classlib/AfxPropSheet.h"
#include "controls/ImageButton.h"
#include "jobs/Settings.h"

// The shell's folder browser. A test puts its own in (an empty function puts the shell's back)
// and gets the earlier one back, so that no browser ever waits for a person in a test.
using FolderBrowser = std::function<PIDLIST_ABSOLUTE(BROWSEINFOW* pInfo)>;
FolderBrowser SetFolderBrowser(FolderBrowser browser);

// What a folder page does when it opens: its browse button gets the folder picture and the
// raised look, and an edit shows the job's folder (jobFolder of the wizard's job).
void SetUpFolderPage(CPropertyPage* pPage, CImageButton& button, CEdit& edit, CString CSettings::*jobFolder);

// The first steps of Next on a folder page: the page's controls stored, the focus in the
// folder edit, an empty folder refused with its message. The folder without blanks around it;
// empty when it was refused.
CString FolderOnNext(CPropertyPage* pPage, CEdit& edit);

// Lets the user pick a folder, starting at the edit's text; a picked folder replaces the text
// of the edit and the remembered start. titleId is the browser's title text.
void BrowseForFolder(CWnd* pPage, CEdit& edit, CString& remembered, UINT titleId);

// The window's text without white space at either end.
CString TrimmedText(const CWnd& wnd);

// True when either folder lies inside the other, as the shell sees them; false also when the
// shell cannot make sense of either path (a folder that does not exist yet).
bool FoldersNested(const CString& left, const CString& right);

#pragma once
// What the wizard's two folder pages share: their browse button, the folder browser that
// starts at the folder typed, the trimmed text of an edit, and whether one folder lies inside
// the other.
#include <windows.h>
#include <shlobj.h>

#include <functional>

#include "classlib/AfxControls.h"
#include "classlib/AfxString.h"
#include "controls/ImageButton.h"

// The shell's folder browser. A test puts its own in (an empty function puts the shell's back)
// and gets the earlier one back, so that no browser ever waits for a person in a test.
using FolderBrowser = std::function<PIDLIST_ABSOLUTE(BROWSEINFOW* pInfo)>;
FolderBrowser SetFolderBrowser(FolderBrowser browser);

// Gives the page's browse button its folder picture and the raised look.
void SetUpBrowseButton(CImageButton& button, CWnd* pPage, UINT nButtonId);

// Lets the user pick a folder, starting at the edit's text; a picked folder replaces the text
// of the edit and the remembered start. titleId is the browser's title text.
void BrowseForFolder(CWnd* pPage, CEdit& edit, CString& remembered, UINT titleId);

// The window's text without white space at either end.
CString TrimmedText(const CWnd& wnd);

// True when either folder lies inside the other, as the shell sees them; false also when the
// shell cannot make sense of either path (a folder that does not exist yet).
bool FoldersNested(const CString& left, const CString& right);

/*
 * Opens the shell's folder dialog on the text of an edit, puts the picked path back, and finds out
 * whether two paths are nested by comparing the shell's identifier lists. The dialog is called
 * through one replaceable function held in a static; while that is empty, the shell's own is used.
 * Identifier lists received on the way are owned here and go back through FreeIdList.
 */
#include "jobedit/PrPgFolderBrowse.h"

#include <string>

#include "common/ErrorInfo.h"
#include "common/ResStrings.h"
#include "common/ValueSets.h"
#include "jobedit/PrptySheetJob.h"
#include "res/resource.h"

namespace
{
FolderBrowser& Browser()
{
    static FolderBrowser browser;
    return browser;
}

// The shell's allocator made the identifier lists the shell hands out.
void FreeIdList(LPITEMIDLIST pidl)
{
    if (pidl == nullptr)
        return;
    IMalloc* pMalloc = nullptr;
    if (SUCCEEDED(SHGetMalloc(&pMalloc)) && pMalloc != nullptr)
    {
        pMalloc->Free(pidl);
        pMalloc->Release();
    }
}

// The browser opens on the remembered folder; a text the shell cannot find opens it where it
// would open anyway.
int CALLBACK BrowseCallback(HWND hWnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED)
    {
        // lpData is the address of the remembered folder that BrowseForFolder put into lParam. The
        // copy lives until SendMessageW returns, which is long enough because the call is
        // synchronous; TRUE says that a path is passed and not an identifier list.
        const std::wstring start = reinterpret_cast<const CString*>(lpData)->str();
        ::SendMessageW(hWnd, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
    }
    return 0;
}

LPITEMIDLIST ParseFolder(IShellFolder* pDesktop, const CString& path)
{
    // ParseDisplayName takes a writable buffer, so it gets a copy of its own.
    std::wstring text = path.str();
    LPITEMIDLIST pidl = nullptr;
    if (FAILED(pDesktop->ParseDisplayName(nullptr, nullptr, text.data(), nullptr, &pidl, nullptr)))
        return nullptr;
    return pidl;
}
}  // namespace

FolderBrowser SetFolderBrowser(FolderBrowser browser)
{
    // A function that was moved from has no defined content, so the slot is assigned anew at once.
    FolderBrowser previous = std::move(Browser());
    Browser() = std::move(browser);
    return previous;
}

void SetUpFolderPage(CPropertyPage* pPage, CImageButton& button, CEdit& edit, CString CSettings::*jobFolder)
{
    button.SubclassDlgItem(IDC_WIZARD_BROWSE, pPage);
    button.SetImages(IDB_BROWSE_FOLDER, RGB(255, 0, 255));
    button.SetFlatLook(FALSE, TRUE);
    auto* pSheet = dynamic_cast<CPrptySheetJob*>(pPage->GetParent());
    if (CPrptySheetJob::GetMode() == asJobDialog && pSheet != nullptr)
        edit.SetWindowText(pSheet->m_job.*jobFolder);
}

CString FolderOnNext(CPropertyPage* pPage, CEdit& edit)
{
    pPage->UpdateData(TRUE);
    // The focus moves before the check, so that after a refusal the user is already in the edit.
    edit.SetFocus();
    const CString folder = TrimmedText(edit);
    if (folder.IsEmpty())
        MessageBoxById(IDS_ERR_FOLDER_EMPTY);
    return folder;
}

void BrowseForFolder(CWnd* pPage, CEdit& edit, CString& remembered, UINT titleId)
{
    edit.SetFocus();
    // The typed text replaces the remembered folder even when the user then cancels.
    edit.GetWindowText(remembered);

    const CString title = LoadResString(titleId);
    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = pPage->m_hWnd;
    info.pszDisplayName = displayName;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = BrowseCallback;
    info.lParam = reinterpret_cast<LPARAM>(&remembered);

    PIDLIST_ABSOLUTE pidl = Browser() ? Browser()(&info) : ::SHBrowseForFolderW(&info);
    if (pidl == nullptr)
        return;
    wchar_t path[MAX_PATH] = {};
    if (::SHGetPathFromIDListW(pidl, path))
    {
        remembered = path;
        edit.SetWindowText(path);
    }
    FreeIdList(pidl);
}

CString TrimmedText(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    text.Trim();
    return text;
}

bool FoldersNested(const CString& left, const CString& right)
{
    IShellFolder* pDesktop = nullptr;
    if (FAILED(::SHGetDesktopFolder(&pDesktop)) || pDesktop == nullptr)
        return false;
    LPITEMIDLIST pidlLeft = ParseFolder(pDesktop, left);
    LPITEMIDLIST pidlRight = ParseFolder(pDesktop, right);
    bool nested = false;
    // FALSE accepts any depth, not just a direct child. With C:\Data on the left and
    // C:\Data\Photos\2020 on the right the second call answers true; swapped, the first does.
    if (pidlLeft != nullptr && pidlRight != nullptr)
        nested = ::ILIsParent(pidlRight, pidlLeft, FALSE) || ::ILIsParent(pidlLeft, pidlRight, FALSE);
    FreeIdList(pidlLeft);
    FreeIdList(pidlRight);
    pDesktop->Release();
    return nested;
}

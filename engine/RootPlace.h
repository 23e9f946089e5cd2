#pragma once
// Where a root folder of a job really lies, to tell an item below it that lies where its path
// says from one that is, or is reached through, a link, a junction or another reparse point.
// The listing cannot always tell: under Wine a symbolic link to a file lists as a plain file,
// and anything done to it happens to its target, which may lie outside both folders. So the
// item itself is opened without following a reparse point, and the path the system resolves it
// to must be the root's own resolved path followed by the item's relative path. The root is
// resolved once, so that a root the user reached through a link still works.
#include <windows.h>

#include <string>

#include "classlib/AfxString.h"

class CRootPlace {
public:
    // Resolves the root folder (a job's root as written: plain or extended-length, with or
    // without a trailing "\"). A root that cannot be resolved makes every item check fail.
    void Resolve(const CString& root);

    // 0 when the item at the root followed by 'relative' ("\a\b.txt") is a plain file or folder
    // that lies there; ERROR_CANT_ACCESS_FILE when it is a link or another reparse point, or
    // lies elsewhere; else the error that kept it from being checked. 'listed' are the item's
    // attributes as a listing just gave them, which tell a reparse point wherever the file
    // system reports one; without them they are read from the item.
    DWORD CheckItem(const std::wstring& relative, DWORD listed = INVALID_FILE_ATTRIBUTES) const;
    // The same for an item the caller opened itself (without following a reparse point) and
    // holds open, so that what it does next is done to the item that was checked; only where it
    // lies is compared.
    DWORD CheckOpenItem(HANDLE h, const std::wstring& relative) const;
    // 0 when no folder from the one below the root down to 'relative' ("\a\b") is a link or
    // another reparse point, which is where anything made in it would land otherwise; else
    // ERROR_CANT_ACCESS_FILE, or the error that kept a folder from being checked. The folders'
    // own attributes tell it (a link to a folder has the reparse point attribute under Wine as on
    // Windows), so nothing is opened. A folder that is not there gives 0: what is made in it
    // fails with its own error.
    DWORD CheckFolders(const std::wstring& relative) const;
    // The item's path below the root, extended-length, as the checks open it.
    std::wstring PathOf(const std::wstring& relative) const { return m_strRoot + relative; }

private:
    std::wstring m_strRoot;        // extended-length, no trailing "\"
    std::wstring m_strFinal;       // as the system resolves it, no trailing "\"; may be empty
    std::wstring m_strObjectName;  // the same in the system's own form, which long paths need
    DWORD m_dwError = ERROR_INVALID_FUNCTION;  // why the root could not be resolved; 0 once it is
};

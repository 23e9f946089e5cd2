#pragma once
// Copying a file so that the target's name never holds a part of it: the data goes to a
// temporary name in the target's folder, which is then moved onto the target's name in one
// step. A copy cut off half-way (a full disk, a source that cannot be read to its end, a
// killed process) leaves the target's name with the old file, or with nothing.
#include <windows.h>

#include <string>

#include "engine/RootPlace.h"

// Copies 'source' to 'target' as CopyFileW does (the target takes the source's attributes and
// last-write time).
// - overwrite false: the copy fails with ERROR_FILE_EXISTS when a file of the target's name
//   exists, also one that appears while the data is copied; that file is left alone.
// - overwrite true: an existing target is replaced. 'targetAttributes' are its attributes as
//   listed; when they hold read-only or hidden, those two are cleared just before the move (and
//   put back should the move fail), so that a read-only or hidden target can be replaced.
// On failure returns false with the Win32 error in 'error'; no temporary file remains.
bool SafeCopyFile(const std::wstring& source, const std::wstring& target, bool overwrite, DWORD targetAttributes,
                  DWORD& error);

// The copy of the data to the temporary name: CopyFileW, unless a test has put in one that fails
// part-way, as a full disk would.
using PFN_SAFE_COPY_DATA = BOOL(WINAPI*)(LPCWSTR source, LPCWSTR target, BOOL failIfExists);
extern PFN_SAFE_COPY_DATA g_pfnSafeCopyData;

// The first characters of every temporary name SafeCopyFile uses.
constexpr const wchar_t* kSafeCopyTempPrefix = L"~quoril-";

// True when the bare file name has exactly the form of SafeCopyFile's temporary names; the id
// of the process that made it goes into *process when given.
bool IsSafeCopyTempName(const wchar_t* name, DWORD* process = nullptr);

// Deletes a temporary file of SafeCopyFile's that no copy will finish: the process
// that made it has ended, or is this one, which copies nothing while it calls this. A file that
// is open elsewhere, or that is a link (which under Wine opens as its target), is left alone.
// True when it is gone.
// 'relative' is its path below the root that 'root' resolved ("\a\~quoril-...tmp").
bool RemoveStaleSafeCopyTemp(const CRootPlace& root, const std::wstring& relative);

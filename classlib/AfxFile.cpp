/*
 * Wraps a Win32 file handle and turns failed calls into exceptions thrown as heap objects. Open
 * reports failure by its return value; the other operations hand GetLastError to ThrowOsError,
 * which looks up a cause in a table, and GetErrorMessage later uses that cause as the index of a
 * sentence. The value hFileNull marks an object without an open file, and both Close and Abort
 * return to that state, so one object can be opened again.
 */
#include "classlib/AfxFile.h"

#include <iterator>
#include <memory>

namespace {

struct OsErrorCause {
    LONG error;
    int cause;
};

// Several system codes share one cause, so a cause cannot be turned back into a code; the
// exception keeps the exact code in m_lOsError. A code that is not listed here becomes
// genericException.
const OsErrorCause kOsErrorCauses[] = {
    {NO_ERROR, CFileException::none},
    {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
    {ERROR_PATH_NOT_FOUND, CFileException::badPath},
    {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
    {ERROR_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_INVALID_HANDLE, CFileException::invalidFile},
    {ERROR_BAD_FORMAT, CFileException::invalidFile},
    {ERROR_INVALID_ACCESS, CFileException::accessDenied},
    {ERROR_INVALID_DRIVE, CFileException::badPath},
    {ERROR_CURRENT_DIRECTORY, CFileException::removeCurrentDir},
    {ERROR_NOT_SAME_DEVICE, CFileException::badPath},
    {ERROR_NO_MORE_FILES, CFileException::fileNotFound},
    {ERROR_WRITE_PROTECT, CFileException::accessDenied},
    {ERROR_BAD_UNIT, CFileException::hardIO},
    {ERROR_NOT_READY, CFileException::hardIO},
    {ERROR_CRC, CFileException::hardIO},
    {ERROR_SEEK, CFileException::badSeek},
    {ERROR_SECTOR_NOT_FOUND, CFileException::badSeek},
    {ERROR_WRITE_FAULT, CFileException::hardIO},
    {ERROR_READ_FAULT, CFileException::hardIO},
    {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
    {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
    {ERROR_WRONG_DISK, CFileException::badPath},
    {ERROR_SHARING_BUFFER_EXCEEDED, CFileException::tooManyOpenFiles},
    {ERROR_HANDLE_EOF, CFileException::endOfFile},
    {ERROR_HANDLE_DISK_FULL, CFileException::diskFull},
    {ERROR_BAD_NETPATH, CFileException::badPath},
    {ERROR_NETWORK_ACCESS_DENIED, CFileException::accessDenied},
    {ERROR_BAD_NET_NAME, CFileException::badPath},
    {ERROR_FILE_EXISTS, CFileException::accessDenied},
    {ERROR_CANNOT_MAKE, CFileException::accessDenied},
    {ERROR_DRIVE_LOCKED, CFileException::lockViolation},
    {ERROR_DISK_FULL, CFileException::diskFull},
    {ERROR_INVALID_NAME, CFileException::badPath},
    {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
    {ERROR_SEEK_ON_DEVICE, CFileException::badSeek},
    {ERROR_DIR_NOT_EMPTY, CFileException::removeCurrentDir},
    {ERROR_BAD_PATHNAME, CFileException::badPath},
    {ERROR_LOCK_FAILED, CFileException::lockViolation},
    {ERROR_BUSY, CFileException::accessDenied},
    {ERROR_ALREADY_EXISTS, CFileException::accessDenied},
    {ERROR_FILENAME_EXCED_RANGE, CFileException::badPath},
    {ERROR_DIRECTORY, CFileException::badPath},
    {ERROR_OPERATION_ABORTED, CFileException::hardIO},
};

// One sentence per cause; %s is the file's name.
const wchar_t* const kCauseTexts[] = {
    L"No error occurred while accessing %s.",
    L"An unknown error occurred while accessing %s.",
    L"%s was not found.",
    L"%s contains an invalid path.",
    L"%s could not be opened because too many files are open.",
    L"Access to %s was denied.",
    L"An invalid file handle was associated with %s.",
    L"%s could not be removed because it is the current folder.",
    L"%s could not be created because the folder is full.",
    L"Seeking failed on %s.",
    L"A hardware I/O error was reported while accessing %s.",
    L"A sharing violation occurred while accessing %s.",
    L"A locking violation occurred while accessing %s.",
    L"The disk was full while accessing %s.",
    L"An attempt was made to access %s past its end.",
};

// Makes the path absolute, so that the stored name still points to the same file after the current
// directory changes. When the system cannot resolve it, the path is returned as it came.
CString FullPath(LPCWSTR path)
{
    // An extended-length path is taken as given: the system does not normalise it either.
    if (wcsncmp(path, L"\\\\?\\", 4) == 0)
        return CString(path);
    // With no buffer the call returns the size needed including the NUL, but with a buffer it
    // returns the length without it: for C:\a.txt first 9, then 8.
    DWORD size = ::GetFullPathNameW(path, 0, nullptr, nullptr);
    if (size == 0)
        return CString(path);
    std::wstring full(size, L'\0');
    size = ::GetFullPathNameW(path, size, full.data(), nullptr);
    // A result that is not below the buffer size means the path no longer fits, for instance
    // because another thread changed the current directory between the two calls.
    if (size == 0 || size >= full.size())
        return CString(path);
    // Drops the place that was reserved for the NUL, which would otherwise count as a character of
    // the string.
    full.resize(size);
    return CString(std::move(full));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CFileException

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

int CFileException::OsErrorToException(LONG lOsError)
{
    for (const OsErrorCause& entry : kOsErrorCauses) {
        if (entry.error == lOsError)
            return entry.cause;
    }
    return genericException;
}

// The code must be fetched right after the failing call, because a later system call can replace
// the thread's last error.
void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName)
{
    if (lOsError != NO_ERROR)
        AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    // The cause is an index into kCauseTexts, so the texts must keep the order of the enum in
    // CFileException. m_cause is public and can hold anything: with 15 texts, -1 or 15 would fall
    // outside and is reported as genericException.
    const int cause = m_cause >= 0 && m_cause < static_cast<int>(std::size(kCauseTexts)) ? m_cause : genericException;
    CString text;
    text.Format(kCauseTexts[cause], m_strFileName.IsEmpty() ? L"an unnamed file" : m_strFileName.GetString());
    // Copies at most nMaxError - 1 characters and then the NUL, so a long path shortens the
    // sentence rather than overrunning the buffer.
    lstrcpynW(lpszError, text.GetString(), static_cast<int>(nMaxError));
    return TRUE;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

// ---------------------------------------------------------------------------------------------
// CFile

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// No name is known for a handle that was opened elsewhere, so errors on such a file speak of "an
// unnamed file".
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(TRUE) {}

// Open cannot reach an override in a derived class from here, since virtual calls in a constructor
// stop at CFile. The unique_ptr frees the unused exception on success; on failure release() hands
// it to the catcher.
CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags) : CFile()
{
    auto error = std::make_unique<CFileException>();
    if (!Open(lpszFileName, nOpenFlags, error.get()))
        throw error.release();
}

// Uses Abort rather than Close, because Close can throw and an exception leaving a destructor ends
// the program.
CFile::~CFile()
{
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_hFile != hFileNull)
        Abort();
    m_strFileName = FullPath(lpszFileName != nullptr ? lpszFileName : L"");

    DWORD access = 0;
    // The access modes are values, not separate bits: modeRead is 0 and cannot be tested with &.
    // The unnamed value 3 is opened for reading and writing.
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    default: access = GENERIC_READ | GENERIC_WRITE; break;
    }
    DWORD share = 0;
    // The share modes are values too: shareDenyRead (0x30) contains the bits of shareExclusive and
    // shareDenyWrite. Windows wants what others may do, the reverse of what is denied, so
    // shareDenyWrite grants FILE_SHARE_READ.
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;  // shareExclusive, shareCompat
    }
    SECURITY_ATTRIBUTES security{sizeof(security), nullptr, (nOpenFlags & modeNoInherit) == 0};
    DWORD disposition = OPEN_EXISTING;
    // modeCreate alone empties an existing file, while modeCreate | modeNoTruncate (0x3000) keeps
    // its contents. Without modeCreate the file must exist, and modeNoTruncate has no effect.
    if (nOpenFlags & modeCreate)
        disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    DWORD attributes = FILE_ATTRIBUTE_NORMAL;
    // Unbuffered access obliges the caller to use offsets, sizes and buffer addresses that fit the
    // volume's sector size.
    if (nOpenFlags & osNoBuffer)
        attributes |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        attributes |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        attributes |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        attributes |= FILE_FLAG_SEQUENTIAL_SCAN;

    HANDLE file = ::CreateFileW(lpszFileName, access, share, &security, disposition, attributes, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // Read before anything else, as the assignments below could change the last error.
        const LONG error = static_cast<LONG>(::GetLastError());
        if (pError != nullptr) {
            pError->m_lOsError = error;
            pError->m_cause = CFileException::OsErrorToException(error);
            pError->m_strFileName = lpszFileName;
        }
        m_strFileName.Empty();
        return FALSE;
    }
    m_hFile = file;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

// Reaching the end is not an error: ReadFile then succeeds with zero bytes and the method returns
// 0, which is how a reading loop knows to stop.
UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    DWORD read = 0;
    if (!::ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    DWORD written = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    // A short write without an error means the volume is full.
    if (written != nCount)
        AfxThrowFileException(CFileException::diskFull, ERROR_DISK_FULL, m_strFileName);
}

void CFile::Flush()
{
    if (m_hFile == hFileNull)
        return;
    if (!::FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

// The object is reset before any exception leaves, so after a failed close it counts as closed and
// the destructor does not close the handle again. Closing an object without a file does nothing.
void CFile::Close()
{
    BOOL closed = TRUE;
    if (m_hFile != hFileNull)
        closed = ::CloseHandle(m_hFile);
    const LONG error = closed ? NO_ERROR : static_cast<LONG>(::GetLastError());
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // The name is copied because the member is emptied before the exception that mentions it is
    // made.
    const CString name = m_strFileName;
    m_strFileName.Empty();
    if (!closed)
        CFileException::ThrowOsError(error, name);
}

void CFile::Abort()
{
    if (m_hFile != hFileNull)
        ::CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

// Returns the new position from the start of the file: Seek(-10, end) in a file of 100 bytes gives
// 90. An nFrom other than current or end counts from the beginning.
ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    const DWORD method = nFrom == end ? FILE_END : nFrom == current ? FILE_CURRENT : FILE_BEGIN;
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(m_hFile, distance, &position, method))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    // A move by zero from the current place reports the position without changing it.
    LARGE_INTEGER zero{};
    LARGE_INTEGER position{};
    if (!::SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(m_hFile, &size))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends the file at the file pointer, so the pointer must be moved
    // first. It stays at the new end; a caller that needs its old position has to save it and seek
    // back.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile))
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

CString CFile::GetFileName() const
{
    int last = -1;
    for (int i = 0; i < m_strFileName.GetLength(); ++i) {
        const wchar_t c = m_strFileName[i];
        if (c == L'\\' || c == L'/' || c == L':')
            last = i;
    }
    return m_strFileName.Mid(last + 1);
}

CString CFile::GetFileTitle() const
{
    const CString name = GetFileName();
    // Only the last extension goes: a.tar.gz becomes a.tar, and a name whose only dot comes first,
    // such as .cfg, gives an empty title.
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

#pragma once
// CFile: a Win32 file handle with the class library's open modes; CFileException: the failure
// of a file operation, thrown as a heap object (throw new CFileException) and caught as
// CFileException*, which the catcher frees with Delete().
#include <windows.h>

#include "classlib/AfxException.h"
#include "classlib/AfxString.h"

class CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);

    int m_cause;
    LONG m_lOsError;  // the system's error code, -1 when there is none
    CString m_strFileName;

    // The cause that stands for a system error code (genericException for codes without one).
    static int OsErrorToException(LONG lOsError);
    // Throws a new CFileException for a system error code (nothing for NO_ERROR).
    static void ThrowOsError(LONG lOsError, LPCWSTR lpszFileName = nullptr);

    // A sentence naming the file and what went wrong with it.
    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

// Throws a new CFileException with the given cause.
[[noreturn]] void AfxThrowFileException(int cause, LONG lOsError = -1, LPCWSTR lpszFileName = nullptr);

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,  // taken as shareExclusive
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,  // no meaning for a binary file class; accepted and ignored
        typeBinary = 0x8000,
        osNoBuffer = 0x10000,
        osWriteThrough = 0x20000,
        osRandomAccess = 0x40000,
        osSequentialScan = 0x80000,
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

    static const HANDLE hFileNull;

    CFile();
    // Takes over an open handle; the file object closes it.
    explicit CFile(HANDLE hFile);
    // Opens the file; throws a CFileException* when it cannot.
    CFile(LPCWSTR lpszFileName, UINT nOpenFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    // Closes the file without reporting errors.
    ~CFile() override;

    // FALSE when the file cannot be opened; the reason goes into *pError when one is given.
    virtual BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

    // Each of these throws a CFileException* on failure.
    virtual UINT Read(void* lpBuf, UINT nCount);  // fewer bytes than asked only at the end of the file
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Flush();  // the system's buffers to disk
    virtual void Close();
    virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG dwNewLen);

    // Closes the file, ignoring every failure.
    virtual void Abort();

    // The full path of the open file, its last part (name and extension), and the name without
    // extension.
    virtual CString GetFilePath() const { return m_strFileName; }
    virtual CString GetFileName() const;
    virtual CString GetFileTitle() const;

    operator HANDLE() const { return m_hFile; }

    HANDLE m_hFile;

protected:
    CString m_strFileName;
    BOOL m_bCloseOnDelete;
};

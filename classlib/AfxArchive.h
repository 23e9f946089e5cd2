#pragma once
// CArchive: a buffered stream of little-endian values on a CFile, for storing or for loading.
// CArchiveException: a malformed or short stream, thrown as a heap object (throw new
// CArchiveException) and caught as CArchiveException*, freed with Delete(). Failures of the
// file itself arrive as CFileException*.
#include <windows.h>

#include <vector>

#include "classlib/AfxDateTime.h"
#include "classlib/AfxException.h"
#include "classlib/AfxFile.h"
#include "classlib/AfxString.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        genericException,  // also: a text length the stream format does not allow
        readOnly,          // storing into a loading archive
        endOfFile,         // fewer bytes left than a value needs
        writeOnly,         // loading from a storing archive
        badIndex,
        badClass,
        badSchema,
        bufferFull
    };

    explicit CArchiveException(int cause = none, LPCWSTR lpszArchiveName = nullptr);

    int m_cause;
    CString m_strFileName;

    BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

// Throws a new CArchiveException with the given cause.
[[noreturn]] void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName = nullptr);

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // The file must stay open while the archive uses it; the archive never closes it. lpBuf, when
    // given, is the caller's buffer of nBufSize bytes.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // An archive that was not closed is closed here: a storing one writes what it holds unless
    // bNoFlushOnDelete was given. Failures are swallowed; call Close to see them.
    ~CArchive();

    bool IsLoading() const { return (m_nMode & load) != 0; }
    bool IsStoring() const { return (m_nMode & load) == 0; }
    CFile* GetFile() const { return m_pFile; }

    // Writes out a storing archive's buffer, or gives a loading archive's unread bytes back to
    // the file, and detaches from the file. File failures arrive as CFileException*.
    void Close();
    // As Close, but still attached.
    void Flush();
    // Detaches from the file without writing anything and without throwing.
    void Abort();

    // Raw bytes. Read returns how many it could read (fewer at the end of the file).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Values, little-endian. A value that the stream holds only in part throws
    // CArchiveException::endOfFile. bool is one byte: written 0 or 1, read true when not 0.
    // A text literal is stored as a text (and not as the bool its pointer would convert to).
    CArchive& operator<<(const wchar_t* text);
    CArchive& operator<<(bool b);
    CArchive& operator<<(char ch);
    CArchive& operator<<(BYTE by);
    CArchive& operator<<(short w);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(wchar_t ch);
    CArchive& operator<<(int i);
    CArchive& operator<<(UINT u);
    CArchive& operator<<(LONG l);
    CArchive& operator<<(DWORD dw);
    CArchive& operator<<(LONGLONG ll);
    CArchive& operator<<(ULONGLONG ull);
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);

    CArchive& operator>>(bool& b);
    CArchive& operator>>(char& ch);
    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(short& w);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(wchar_t& ch);
    CArchive& operator>>(int& i);
    CArchive& operator>>(UINT& u);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(LONGLONG& ll);
    CArchive& operator>>(ULONGLONG& ull);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);

    // The full path of the file the archive works on, for messages.
    CString m_strFileName;

private:
    friend CArchive& operator<<(CArchive& ar, const CString& text);
    friend CArchive& operator>>(CArchive& ar, CString& text);
    void StoreText(const CString& text);
    void LoadText(CString& text);
    template <typename T>
    CArchive& Store(T value);
    template <typename T>
    CArchive& Load(T& value);
    void ReadExactly(void* lpBuf, UINT nCount);
    void FillBuffer();
    void FlushBuffer();

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_ownBuffer;
    BYTE* m_buffer;
    UINT m_bufferSize;
    UINT m_current = 0;  // next byte to read or write
    UINT m_end = 0;      // loading: end of the valid bytes
};

// Texts in the class library's archive string format. Written always in the UTF-16 form: the
// marker FF FE FF, the length in code units (one byte below 255, else FF and 16 bits below
// 0xFFFE, else FF FF FF and 32 bits below 0xFFFFFFFF, else FF FF FF FF FF FF FF and 64 bits),
// then the code units. Read in that form or in the 8-bit form (the same length forms without
// the marker, the bytes in the ANSI code page); the text read ends at its first NUL. A 64-bit
// length above 0x7FFFFFFF throws CArchiveException::genericException, a length past the end of
// the file CArchiveException::endOfFile.
CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
// A date is its status as a 32-bit integer, then its value as a double: 12 bytes.
CArchive& operator<<(CArchive& ar, const COleDateTime& date);
CArchive& operator>>(CArchive& ar, COleDateTime& date);

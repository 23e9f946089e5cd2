/*
 * Moves values, raw bytes and texts between memory and a CFile through one buffer, in the single
 * direction chosen at construction. Stored values go through Write into the buffer and on to the
 * file when it fills or is flushed; loaded values come back through ReadExactly and Read, which
 * refill the buffer on demand. Both directions share m_current: it counts the bytes waiting to be
 * written, or marks the next unread byte before m_end. Texts and dates are built from the same
 * value operators, so their bytes must be read in exactly the order they were written. Call Close
 * before the archive is destroyed to learn of a failed last write.
 */
#include "classlib/AfxArchive.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Indexed by the cause, so the order must match the enum of CArchiveException, and each text needs
// exactly one %s for the file name.
const wchar_t* const kArchiveCauseTexts[] = {
    L"No error occurred while reading or writing %s.",
    L"An unexpected error occurred while reading or writing %s.",
    L"An attempt was made to write to %s while it was being read.",
    L"An attempt was made to read %s past its end.",
    L"An attempt was made to read from %s while it was being written.",
    L"%s holds data in an unexpected format.",
    L"%s holds an unexpected object.",
    L"%s holds data of an unsupported version.",
    L"The buffer used for %s is full.",
};

// Texts are read in pieces so that a length field pointing past the end of a short file fails
// on the missing bytes rather than on an allocation of the whole claimed length.
constexpr UINT kReadChunk = 64 * 1024;

}  // namespace

// ---------------------------------------------------------------------------------------------
// CArchiveException

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != nullptr)
        *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0)
        return FALSE;
    const int count = static_cast<int>(std::size(kArchiveCauseTexts));
    // A cause outside the table falls back to the general text: with 9 texts, cause 12 is reported
    // as genericException.
    const int cause = m_cause >= 0 && m_cause < count ? m_cause : genericException;
    CString text;
    text.Format(kArchiveCauseTexts[cause], m_strFileName.IsEmpty() ? L"an unnamed file" : m_strFileName.GetString());
    // Copies at most nMaxError - 1 characters and ends them with a NUL; a message cut short still
    // counts as success.
    lstrcpynW(lpszError, text.GetString(), static_cast<int>(nMaxError));
    return TRUE;
}

void AfxThrowArchiveException(int cause, LPCWSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

// ---------------------------------------------------------------------------------------------
// CArchive

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_buffer(static_cast<BYTE*>(lpBuf))
{
    m_bufferSize = nBufSize < 16 ? 16u : static_cast<UINT>(nBufSize);
    if (m_buffer == nullptr) {
        // The vector is not resized after this, so the raw pointer taken from it stays valid for
        // the archive's life.
        m_ownBuffer.resize(m_bufferSize);
        m_buffer = m_ownBuffer.data();
    }
    // Kept as a copy because Abort clears m_pFile, and errors raised after that still name the
    // file.
    if (m_pFile != nullptr)
        m_strFileName = m_pFile->GetFilePath();
}

CArchive::~CArchive()
{
    if (m_pFile == nullptr)
        return;
    // Only a storing archive can skip the flush; a loading one still goes through Close and hands
    // its unread bytes back.
    if (IsStoring() && (m_nMode & bNoFlushOnDelete) != 0) {
        Abort();
        return;
    }
    // An exception leaving a destructor would end the program, so failures stop here, and the
    // framework's heap-allocated ones are freed.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
}

void CArchive::Close()
{
    try {
        Flush();
    } catch (...) {
        // Detaches even when the flush failed, so the destructor finds no file and does not touch
        // it again; the caller still gets the exception.
        Abort();
        throw;
    }
    Abort();
}

void CArchive::Flush()
{
    if (m_pFile == nullptr)
        return;
    if (IsStoring()) {
        FlushBuffer();
    } else if (m_current < m_end) {
        // Give the unread bytes back so that the file's position is where reading stopped.
        m_pFile->Seek(-static_cast<LONGLONG>(m_end - m_current), CFile::current);
        // Marks the buffer empty so that the next Read fills it from the restored position. With
        // 4096 bytes buffered and 100 taken, the file has moved back by 3996.
        m_current = m_end = 0;
    }
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_current = m_end = 0;
}

void CArchive::FlushBuffer()
{
    if (m_current == 0)
        return;
    const UINT count = m_current;
    // Emptied before the write: if the write throws, a later flush does not send the same bytes a
    // second time.
    m_current = 0;
    m_pFile->Write(m_buffer, count);
}

void CArchive::FillBuffer()
{
    // Cleared first so that a failing read leaves an empty buffer and no stale bytes. Afterwards
    // m_end is 0 only when the file had nothing more to give.
    m_current = 0;
    m_end = 0;
    m_end = m_pFile->Read(m_buffer, m_bufferSize);
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (!IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    const BYTE* source = static_cast<const BYTE*>(lpBuf);
    while (nMax > 0) {
        // With nothing pending, a block of at least a buffer's size goes straight to the file
        // without breaking the byte order. With a 4096-byte buffer holding 10 bytes, a write of
        // 10000 first copies 4086, flushes, then writes the remaining 5914 directly.
        if (m_current == 0 && nMax >= m_bufferSize) {
            m_pFile->Write(source, nMax);
            return;
        }
        const UINT part = std::min(nMax, m_bufferSize - m_current);
        std::memcpy(m_buffer + m_current, source, part);
        m_current += part;
        source += part;
        nMax -= part;
        // Flushing as soon as the buffer is full leaves room for at least one byte on the next
        // pass, so the loop always advances.
        if (m_current == m_bufferSize)
            FlushBuffer();
    }
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (!IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (m_pFile == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
    BYTE* target = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        if (m_current == m_end) {
            // The buffer is used up and the rest would fill it, so it is read directly into the
            // target. This is one attempt: a short count ends the call and is returned as it is.
            if (nMax - done >= m_bufferSize) {
                const UINT read = m_pFile->Read(target + done, nMax - done);
                done += read;
                break;
            }
            FillBuffer();
            if (m_end == 0)
                break;
        }
        const UINT part = std::min(nMax - done, m_end - m_current);
        std::memcpy(target + done, m_buffer + m_current, part);
        m_current += part;
        done += part;
    }
    return done;
}

// Turns the short count that Read merely reports into an endOfFile exception, for values that are
// useless in part.
void CArchive::ReadExactly(void* lpBuf, UINT nCount)
{
    if (Read(lpBuf, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

// The type T alone decides how many bytes go to the stream, so changing an operator's type changes
// the file format.
template <typename T>
CArchive& CArchive::Store(T value)
{
    // The target is little-endian, as the stream is.
    Write(&value, sizeof(value));
    return *this;
}

template <typename T>
CArchive& CArchive::Load(T& value)
{
    // Read into a local first, so the caller's variable keeps its old value when the stream is too
    // short.
    T read;
    ReadExactly(&read, sizeof(read));
    value = read;
    return *this;
}

CArchive& CArchive::operator<<(const wchar_t* text)
{
    StoreText(CString(text));
    return *this;
}

// BYTE is named explicitly because the conditional yields an int, which would be stored as four
// bytes.
CArchive& CArchive::operator<<(bool b) { return Store<BYTE>(b ? 1 : 0); }
CArchive& CArchive::operator<<(char ch) { return Store(ch); }
CArchive& CArchive::operator<<(BYTE by) { return Store(by); }
CArchive& CArchive::operator<<(short w) { return Store(w); }
CArchive& CArchive::operator<<(WORD w) { return Store(w); }
CArchive& CArchive::operator<<(wchar_t ch) { return Store(ch); }
CArchive& CArchive::operator<<(int i) { return Store(i); }
CArchive& CArchive::operator<<(UINT u) { return Store(u); }
CArchive& CArchive::operator<<(LONG l) { return Store(l); }
CArchive& CArchive::operator<<(DWORD dw) { return Store(dw); }
CArchive& CArchive::operator<<(LONGLONG ll) { return Store(ll); }
CArchive& CArchive::operator<<(ULONGLONG ull) { return Store(ull); }
CArchive& CArchive::operator<<(float f) { return Store(f); }
CArchive& CArchive::operator<<(double d) { return Store(d); }

CArchive& CArchive::operator>>(bool& b)
{
    // Loaded as a byte because a bool may not hold a bit pattern other than true or false.
    BYTE by = 0;
    Load(by);
    b = by != 0;
    return *this;
}
CArchive& CArchive::operator>>(char& ch) { return Load(ch); }
CArchive& CArchive::operator>>(BYTE& by) { return Load(by); }
CArchive& CArchive::operator>>(short& w) { return Load(w); }
CArchive& CArchive::operator>>(WORD& w) { return Load(w); }
CArchive& CArchive::operator>>(wchar_t& ch) { return Load(ch); }
CArchive& CArchive::operator>>(int& i) { return Load(i); }
CArchive& CArchive::operator>>(UINT& u) { return Load(u); }
CArchive& CArchive::operator>>(LONG& l) { return Load(l); }
CArchive& CArchive::operator>>(DWORD& dw) { return Load(dw); }
CArchive& CArchive::operator>>(LONGLONG& ll) { return Load(ll); }
CArchive& CArchive::operator>>(ULONGLONG& ull) { return Load(ull); }
CArchive& CArchive::operator>>(float& f) { return Load(f); }
CArchive& CArchive::operator>>(double& d) { return Load(d); }

void CArchive::StoreText(const CString& text)
{
    // Counted in UTF-16 code units, not bytes. A text of 3 units is stored as FF FE FF 03 and 6
    // bytes; one of 300 units starts FF FE FF FF 2C 01.
    const ULONGLONG length = static_cast<ULONGLONG>(text.GetLength());
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else {
        *this << static_cast<BYTE>(0xFF);
        // 0xFFFE itself moves on to the 32-bit form, because as a 16-bit value it is the marker of
        // UTF-16 texts.
        if (length < 0xFFFE) {
            *this << static_cast<WORD>(length);
        } else {
            *this << static_cast<WORD>(0xFFFF);
            if (length < 0xFFFFFFFF) {
                *this << static_cast<DWORD>(length);
            } else {
                *this << static_cast<DWORD>(0xFFFFFFFF) << length;
            }
        }
    }
    Write(text.GetString(), static_cast<UINT>(length * sizeof(wchar_t)));
}

void CArchive::LoadText(CString& text)
{
    bool wide = false;
    ULONGLONG length = 0;
    BYTE byteLength = 0;
    *this >> byteLength;
    if (byteLength < 0xFF) {
        length = byteLength;
    } else {
        WORD wordLength = 0;
        *this >> wordLength;
        // This value is the marker and not a length: the length fields start over after it, and
        // the units are two bytes wide.
        if (wordLength == 0xFFFE) {
            wide = true;
            *this >> byteLength;
            if (byteLength < 0xFF)
                length = byteLength;
            else
                *this >> wordLength;
        }
        // True for an 8-bit text, whose wordLength is already its length, and for a UTF-16 text
        // whose wordLength was just read anew. A short UTF-16 text must skip this, since its
        // wordLength still holds the marker.
        if (!wide || byteLength == 0xFF) {
            if (wordLength < 0xFFFF) {
                length = wordLength;
            } else {
                DWORD dwordLength = 0;
                *this >> dwordLength;
                if (dwordLength < 0xFFFFFFFF) {
                    length = dwordLength;
                } else {
                    *this >> length;
                    if (length > 0x7FFFFFFF)
                        AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
                }
            }
        }
    }

    const ULONGLONG unit = wide ? sizeof(wchar_t) : 1;
    if (length > 0x7FFFFFFF) {
        // A 32-bit length that no text can have: the file is short of it, or it is malformed.
        const ULONGLONG left = m_pFile->GetLength() - m_pFile->GetPosition() + (m_end - m_current);
        // The bytes left include those still buffered, as the file's position is already past
        // them. A UTF-16 length of 0x80000000 needs 0x100000000 bytes, so a smaller remainder is
        // reported as endOfFile.
        AfxThrowArchiveException(left < length * unit ? CArchiveException::endOfFile
                                                      : CArchiveException::genericException,
                                 m_strFileName);
    }

    std::vector<BYTE> bytes;
    for (ULONGLONG done = 0, total = length * unit; done < total;) {
        const UINT part = static_cast<UINT>(std::min<ULONGLONG>(kReadChunk, total - done));
        // Grows by one piece at a time, after the previous one has arrived: 150000 bytes are read
        // as 65536, 65536 and 18928.
        bytes.resize(static_cast<size_t>(done + part));
        ReadExactly(bytes.data() + done, part);
        done += part;
    }

    std::wstring value;
    if (wide) {
        value.resize(bytes.size() / sizeof(wchar_t));
        if (!value.empty())
            std::memcpy(value.data(), bytes.data(), bytes.size());
    } else if (!bytes.empty()) {
        const char* source = reinterpret_cast<const char*>(bytes.data());
        const int count = static_cast<int>(bytes.size());
        // The first call only measures, since one character may take several bytes in the ANSI
        // code page. A result of 0 leaves the text empty.
        const int wideCount = ::MultiByteToWideChar(CP_ACP, 0, source, count, nullptr, 0);
        value.resize(static_cast<size_t>(wideCount));
        if (wideCount > 0)
            ::MultiByteToWideChar(CP_ACP, 0, source, count, value.data(), wideCount);
    }
    // The cut comes after all the stored units were consumed, so the stream already stands at the
    // next value.
    const size_t nul = value.find(L'\0');
    if (nul != std::wstring::npos)
        value.resize(nul);
    // Assigned last, so a text that fails to load leaves the caller's string unchanged.
    text = CString(std::move(value));
}

CArchive& operator<<(CArchive& ar, const CString& text)
{
    ar.StoreText(text);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& text)
{
    ar.LoadText(text);
    return ar;
}

CArchive& operator<<(CArchive& ar, const COleDateTime& date)
{
    // The cast picks the 32-bit overload, which fixes the status at four bytes whatever the enum's
    // own size.
    return ar << static_cast<LONG>(date.m_status) << date.m_dt;
}

CArchive& operator>>(CArchive& ar, COleDateTime& date)
{
    LONG status = 0;
    ar >> status;
    date.m_status = static_cast<COleDateTime::DateTimeStatus>(status);
    return ar >> date.m_dt;
}

/*
 * Builds, copies, moves and frees one log entry, which owns two heap strings, its message and its
 * path. A copy duplicates both strings and a move takes them over, so no two entries share a
 * buffer and each destructor frees only its own.
 */
#include "engine/SyncLogEntry.h"

#include <cstring>
#include <string>
#include <utility>

#include "common/ErrorInfo.h"

namespace {

// Null stays null. Otherwise the caller owns the result and must release it with delete[]. The
// terminator is counted, so "abc" takes 4 elements.
wchar_t* Duplicate(const wchar_t* text)
{
    if (!text)
        return nullptr;
    const size_t n = wcslen(text) + 1;
    wchar_t* copy = new wchar_t[n];
    std::memcpy(copy, text, n * sizeof(wchar_t));
    return copy;
}

}  // namespace

CSyncLogEntry::CSyncLogEntry(bool failed, int kind, DWORD error, const wchar_t* path, const wchar_t* message)
    : m_bFailed(failed ? 1 : 0),
      m_nKind(kind),
      m_dwError(error),
      m_pszMessage(nullptr),
      m_pszPath(Duplicate(path)),
      m_dtTime(COleDateTime::GetCurrentTime())
{
    // A given message wins, even an empty one. Without one, a failed entry takes the text for its
    // error code, and a successful entry keeps null.
    if (message)
        m_pszMessage = Duplicate(message);
    else if (failed)
        m_pszMessage = Duplicate(GetSystemErrorText(error).c_str());
}

CSyncLogEntry::CSyncLogEntry(const CSyncLogEntry& other)
    : m_bFailed(other.m_bFailed),
      m_nKind(other.m_nKind),
      m_dwError(other.m_dwError),
      m_pszMessage(Duplicate(other.m_pszMessage)),
      m_pszPath(Duplicate(other.m_pszPath)),
      m_dtTime(other.m_dtTime)
{
}

// Being noexcept lets std::vector move entries when it grows, instead of duplicating their
// strings.
CSyncLogEntry::CSyncLogEntry(CSyncLogEntry&& other) noexcept
    : m_bFailed(other.m_bFailed),
      m_nKind(other.m_nKind),
      m_dwError(other.m_dwError),
      m_pszMessage(std::exchange(other.m_pszMessage, nullptr)),
      m_pszPath(std::exchange(other.m_pszPath, nullptr)),
      m_dtTime(other.m_dtTime)
{
}

CSyncLogEntry& CSyncLogEntry::operator=(const CSyncLogEntry& other)
{
    if (this != &other) {
        // Both duplicates are made before Free, so if an allocation throws, the entry still holds
        // its old strings.
        wchar_t* message = Duplicate(other.m_pszMessage);
        wchar_t* path = Duplicate(other.m_pszPath);
        Free();
        m_bFailed = other.m_bFailed;
        m_nKind = other.m_nKind;
        m_dwError = other.m_dwError;
        m_pszMessage = message;
        m_pszPath = path;
        m_dtTime = other.m_dtTime;
    }
    return *this;
}

CSyncLogEntry& CSyncLogEntry::operator=(CSyncLogEntry&& other) noexcept
{
    // On self-move, Free would delete the very strings about to be taken over.
    if (this != &other) {
        Free();
        m_bFailed = other.m_bFailed;
        m_nKind = other.m_nKind;
        m_dwError = other.m_dwError;
        m_pszMessage = std::exchange(other.m_pszMessage, nullptr);
        m_pszPath = std::exchange(other.m_pszPath, nullptr);
        m_dtTime = other.m_dtTime;
    }
    return *this;
}

CSyncLogEntry::~CSyncLogEntry() { Free(); }

void CSyncLogEntry::Free()
{
    delete[] m_pszMessage;
    delete[] m_pszPath;
    // Null pointers make a second Free harmless.
    m_pszMessage = nullptr;
    m_pszPath = nullptr;
}

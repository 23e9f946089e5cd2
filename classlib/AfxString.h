#pragma once
// CString: a UTF-16 string with the class library's interface, kept in a std::wstring.
//
// Format and AppendFormat take printf-style formats with the Windows wide-character meaning:
// "%s" and "%c" are wide text in a wide format, "%S"/"%hs"/"%hc" narrow (ANSI code page),
// "%ld" is 32 bits, "%I64d" and "%lld" are 64 bits. Arguments that are CString or
// std::wstring are passed as their text, so s.Format(L"%s", other) works as written.
#include <windows.h>
#include <oleauto.h>

#include <concepts>
#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // A null pointer gives the empty string; a MAKEINTRESOURCE value loads that string from
    // the current resource module.
    CString(const wchar_t* text);
    CString(const wchar_t* text, int length);
    // Narrow text in the ANSI code page.
    CString(const char* text);
    CString(const char* text, int length);
    CString(const std::wstring& text) : m_str(text) {}
    CString(std::wstring&& text) noexcept : m_str(std::move(text)) {}
    explicit CString(std::wstring_view text) : m_str(text) {}
    explicit CString(wchar_t ch, int repeat = 1);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const wchar_t* text);
    CString& operator=(const char* text);
    CString& operator=(const std::wstring& text);
    CString& operator=(wchar_t ch);

    // ---- size and characters
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    wchar_t GetAt(int index) const { return m_str.at(static_cast<size_t>(index)); }
    void SetAt(int index, wchar_t ch) { m_str.at(static_cast<size_t>(index)) = ch; }
    // One template for every integer type, so an index of any type never competes with the
    // built-in subscript of the LPCWSTR conversion.
    template <std::integral I>
    wchar_t operator[](I index) const { return m_str.at(static_cast<size_t>(index)); }

    // ---- access to the text
    operator const wchar_t*() const { return m_str.c_str(); }
    const wchar_t* GetString() const { return m_str.c_str(); }
    const std::wstring& str() const { return m_str; }
    std::wstring& str() { return m_str; }

    // ---- comparison: exact by code unit; the case-insensitive forms fold only A to Z, as the
    // run-time library does in its default "C" locale. Results are -1, 0 or 1.
    int Compare(const wchar_t* other) const;
    int CompareNoCase(const wchar_t* other) const;

    // ---- concatenation
    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(const std::wstring& text);
    CString& operator+=(wchar_t ch);
    void Append(const wchar_t* text);
    void Append(const wchar_t* text, int length);
    void AppendChar(wchar_t ch) { m_str.push_back(ch); }

    // ---- parts: out-of-range counts and positions are clamped, never an error
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const wchar_t* set) const;
    CString SpanExcluding(const wchar_t* set) const;
    // Next token after position 'start' delimited by any of 'delimiters'; 'start' becomes -1
    // and the result empty when no token is left.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    // ---- searching: positions from 0, -1 when not found
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* set) const;

    // ---- changing
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* set);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* set);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* set);

    // ---- formatting
    template <typename... Args>
    void Format(const wchar_t* format, const Args&... args)
    {
        // Built apart, so that this string's own text may be one of the arguments.
        CString result;
        AppendFormatArgs(&result, format, PassArg(args)...);
        m_str.swap(result.m_str);
    }
    template <typename... Args>
    void AppendFormat(const wchar_t* format, const Args&... args)
    {
        AppendFormatArgs(this, format, PassArg(args)...);
    }
    // The format is the string 'formatId' of the current resource module.
    template <typename... Args>
    void Format(UINT formatId, const Args&... args)
    {
        CString format;
        format.LoadString(formatId);
        Format(format.GetString(), args...);
    }
    template <typename... Args>
    void AppendFormat(UINT formatId, const Args&... args)
    {
        CString format;
        format.LoadString(formatId);
        AppendFormat(format.GetString(), args...);
    }
    void FormatV(const wchar_t* format, va_list args);
    void AppendFormatV(const wchar_t* format, va_list args);

    // ---- resources: true when the string exists (and is not empty); the text is unchanged
    // when it does not.
    BOOL LoadString(HINSTANCE module, UINT id);
    BOOL LoadString(UINT id);

    // ---- direct buffer access: the buffer holds at least minLength characters and a NUL
    // after them; ReleaseBuffer(-1) takes the length up to the first NUL.
    wchar_t* GetBuffer(int minLength = -1);
    wchar_t* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // A new BSTR with this text; the caller frees it with SysFreeString.
    BSTR AllocSysString() const;

private:
    static void AppendFormatArgs(CString* target, const wchar_t* format, ...);
    static const wchar_t* PassArg(const CString& s) { return s.GetString(); }
    static const wchar_t* PassArg(const std::wstring& s) { return s.c_str(); }
    template <typename T>
    static const T& PassArg(const T& v)
    {
        static_assert(std::is_trivially_copyable_v<std::decay_t<T>>,
                      "only plain values, text pointers, CString and std::wstring can be formatted");
        return v;
    }

    std::wstring m_str;
};

// ---- comparison operators (exact)
bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const wchar_t* b);
bool operator==(const wchar_t* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const wchar_t* b);
bool operator!=(const wchar_t* a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, const wchar_t* b);
bool operator<(const wchar_t* a, const CString& b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

// ---- concatenation operators
CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const wchar_t* b);
CString operator+(const wchar_t* a, const CString& b);
CString operator+(const CString& a, wchar_t b);
CString operator+(wchar_t a, const CString& b);

/*
 * Implements a wide string over std::wstring that takes null text as empty, limits positions to
 * the string and converts narrow text with the system's ANSI code page. Formatting goes through
 * FormatInto, which reads a printf-style format and fetches the arguments itself, then hands text
 * to Pad and numbers to AppendNumber. LoadString reads string tables, and the constructor from
 * wide text uses it too when it is given a resource id. Code that writes through GetBuffer must
 * call ReleaseBuffer afterwards, which sets the length to the text really written.
 */
#include "classlib/AfxString.h"

#include <oleauto.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <cwctype>

#include "classlib/AfxResource.h"

namespace {

// length counts bytes, not characters. The first call measures and the second converts; a failed
// conversion measures 0 and gives an empty string.
std::wstring Widen(const char* text, int length)
{
    if (!text || length <= 0)
        return {};
    int n = MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text, length, out.data(), n);
    return out;
}

// Only the 26 ASCII letters change, so the result does not depend on the locale and an accented
// letter stays as it is.
wchar_t FoldUpper(wchar_t c) { return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c; }
wchar_t FoldLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// wcscmp promises no more than the sign of its result; this makes it exactly -1, 0 or 1.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

const wchar_t* OrEmpty(const wchar_t* s) { return s ? s : L""; }

// ---- the printf-style formatter
//
// Each conversion is read here and its argument fetched with the Windows meaning of the
// length prefixes (long is 32 bits; I64, ll, I, z and t are 64 bits on this platform).
// Text and characters are written here; numbers go through the C99 snprintf of the run-time
// with a rebuilt, unambiguous conversion, so the result never depends on which printf
// family (the system's or the C99 one) the wide functions map to.

struct Field {
    // One parsed conversion. A width or precision of -1 means that none was given, which differs
    // from 0: "%.0f" asks for no decimals, while "%f" uses the default of six.
    bool left = false;      // '-'
    std::string flags;      // '+', ' ', '#', '0' as given (without '-')
    int width = -1;
    int precision = -1;
    enum Size { Default, Char, Short, Long, LongLong, Wide, Narrow } size = Default;
};

// Fills with spaces up to the width and never cuts. "ab" in a width of 5 gets three spaces in
// front, or behind with '-'. The '0' flag has no effect on text.
void Pad(std::wstring& out, const wchar_t* text, size_t length, const Field& field)
{
    size_t width = field.width > 0 ? static_cast<size_t>(field.width) : 0;
    size_t fill = width > length ? width - length : 0;
    if (!field.left)
        out.append(fill, L' ');
    out.append(text, length);
    if (field.left)
        out.append(fill, L' ');
}

// Rebuilds a narrow format from the parsed field: "%-8.3I64d" becomes "%-8.3lld". The one argument
// after conversion must have exactly the type that conversion names, since nothing checks it.
void AppendNumber(std::wstring& out, const Field& field, const char* conversion, ...)
{
    std::string f = "%";
    if (field.left)
        f += '-';
    f += field.flags;
    if (field.width >= 0)
        f += std::to_string(field.width);
    if (field.precision >= 0)
        f += "." + std::to_string(field.precision);
    f += conversion;

    char small[128];
    va_list args;
    va_start(args, conversion);
    va_list again;
    // The first vsnprintf uses args up, so a second pass for long output needs its own copy.
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, f.c_str(), args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    std::string text;
    // n leaves out the terminating null, so 127 characters still fit into the buffer and 128 do
    // not.
    if (static_cast<size_t>(n) < sizeof small) {
        text.assign(small, static_cast<size_t>(n));
    } else {
        // One place more for the null that vsnprintf writes; it is cut off again afterwards.
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), f.c_str(), again);
        text.resize(static_cast<size_t>(n));
    }
    va_end(again);
    // Numbers are plain ASCII.
    for (char c : text)
        out.push_back(static_cast<unsigned char>(c));
}

// Appends the formatted text to out; a null format appends nothing. The arguments are taken in the
// order '*' width, '*' precision, value. Each conversion must take exactly what the caller passed,
// or all later ones read the wrong argument.
void FormatInto(std::wstring& out, const wchar_t* format, va_list args)
{
    if (!format)
        return;
    const wchar_t* p = format;
    while (*p) {
        if (*p != L'%') {
            out.push_back(*p++);
            continue;
        }
        // Kept so that an incomplete or unknown conversion can be copied as written.
        const wchar_t* start = p++;
        if (*p == L'%') {
            out.push_back(L'%');
            ++p;
            continue;
        }
        Field field;
        // A leading zero is taken here as a flag, so "%08d" gives the flag '0' and the width 8.
        for (;; ++p) {
            if (*p == L'-')
                field.left = true;
            else if (*p == L'+' || *p == L' ' || *p == L'#' || *p == L'0')
                field.flags += static_cast<char>(*p);
            else
                break;
        }
        if (*p == L'*') {
            field.width = va_arg(args, int);
            // A negative '*' width means left-aligned: -5 acts like "%-5".
            if (field.width < 0) {
                field.left = true;
                field.width = -field.width;
            }
            ++p;
        } else {
            while (*p >= L'0' && *p <= L'9') {
                // The first digit replaces the -1; "12" goes from -1 to 1 to 12.
                field.width = (field.width < 0 ? 0 : field.width * 10) + (*p - L'0');
                ++p;
            }
        }
        if (*p == L'.') {
            ++p;
            // A point without digits means precision 0.
            field.precision = 0;
            if (*p == L'*') {
                field.precision = va_arg(args, int);
                // A negative '*' precision counts as not given.
                if (field.precision < 0)
                    field.precision = -1;
                ++p;
            } else {
                while (*p >= L'0' && *p <= L'9') {
                    field.precision = field.precision * 10 + (*p - L'0');
                    ++p;
                }
            }
        }
        // Length prefixes.
        if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4') {
            // The longer prefixes are tested before the shorter ones they begin with: I64 and I32
            // before I, ll before l, hh before h. Otherwise the rest of the prefix would be taken
            // for the conversion.
            field.size = Field::LongLong;
            p += 3;
        } else if (p[0] == L'I' && p[1] == L'3' && p[2] == L'2') {
            // Long has no case of its own in the integer conversions below; their default reads 32
            // bits, which is right for it.
            field.size = Field::Long;
            p += 3;
        } else if (p[0] == L'I') {
            field.size = Field::LongLong;  // pointer-sized
            ++p;
        } else if (p[0] == L'l' && p[1] == L'l') {
            field.size = Field::LongLong;
            p += 2;
        } else if (p[0] == L'h' && p[1] == L'h') {
            field.size = Field::Char;
            p += 2;
        } else if (p[0] == L'h') {
            field.size = Field::Short;
            ++p;
        } else if (p[0] == L'l') {
            field.size = Field::Long;
            ++p;
        } else if (p[0] == L'w') {
            field.size = Field::Wide;
            ++p;
        } else if (p[0] == L'z' || p[0] == L'j' || p[0] == L't') {
            field.size = Field::LongLong;
            ++p;
        } else if (p[0] == L'L') {
            ++p;  // long double is double on Windows
        }

        wchar_t conv = *p;
        if (!conv) {
            // Everything from the '%' on is copied, so "100%" keeps its sign and an unfinished
            // "%5" stays "%5".
            out.append(start);  // a lone '%' at the end stays as it is
            break;
        }
        ++p;
        switch (conv) {
        case L'd':
        case L'i': {
            long long v;
            switch (field.size) {
            case Field::LongLong: v = va_arg(args, long long); break;
            // Small types are passed as int, so the value is cut here: 70000 with "%hd" prints
            // 4464, and 200 with "%hhd" prints -56.
            case Field::Short: v = static_cast<short>(va_arg(args, int)); break;
            case Field::Char: v = static_cast<signed char>(va_arg(args, int)); break;
            default: v = va_arg(args, int); break;
            }
            AppendNumber(out, field, "lld", v);
            break;
        }
        case L'u':
        case L'x':
        case L'X':
        case L'o': {
            unsigned long long v;
            switch (field.size) {
            case Field::LongLong: v = va_arg(args, unsigned long long); break;
            case Field::Short: v = static_cast<unsigned short>(va_arg(args, unsigned int)); break;
            case Field::Char: v = static_cast<unsigned char>(va_arg(args, unsigned int)); break;
            // Read as 32 bits and widened without a sign, so -1 with "%x" prints ffffffff and not
            // sixteen digits.
            default: v = va_arg(args, unsigned int); break;
            }
            const char* c = conv == L'u' ? "llu" : conv == L'x' ? "llx" : conv == L'X' ? "llX" : "llo";
            AppendNumber(out, field, c, v);
            break;
        }
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A': {
            // A float argument arrives as double too, so no length prefix matters here.
            double v = va_arg(args, double);
            char c[2] = {static_cast<char>(conv), 0};
            AppendNumber(out, field, c, v);
            break;
        }
        case L'p': {
            void* v = va_arg(args, void*);
            // Windows writes a pointer as 16 upper-case hexadecimal digits.
            std::wstring digits;
            // The digits are made with a fixed field of their own; the caller's width and '-'
            // apply afterwards in Pad. The address 0x1A2B gives 0000000000001A2B.
            AppendNumber(digits, Field{false, "0", 16, -1, Field::Default}, "llX",
                         static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(v)));
            Pad(out, digits.c_str(), digits.size(), field);
            break;
        }
        case L'c':
        case L'C': {
            int v = va_arg(args, int);
            // In a wide format %c takes a wide character and %C a narrow one. A prefix overrides
            // this: h makes either narrow, l or w makes %C wide.
            bool narrow = field.size == Field::Short || field.size == Field::Char ||
                          (conv == L'C' && field.size != Field::Long && field.size != Field::Wide);
            wchar_t ch;
            if (narrow) {
                char b = static_cast<char>(v);
                std::wstring w = Widen(&b, 1);
                // A byte that converts to nothing still takes up one character.
                ch = w.empty() ? L'?' : w[0];
            } else {
                ch = static_cast<wchar_t>(v);
            }
            Pad(out, &ch, 1, field);
            break;
        }
        case L's':
        case L'S': {
            // The same choice as for characters: %s is wide, %S and %hs are narrow, %ls and %ws
            // are wide.
            bool narrow = field.size == Field::Short || field.size == Field::Char ||
                          (conv == L'S' && field.size != Field::Long && field.size != Field::Wide);
            // Declared outside the branch because text points into it until Pad has copied it.
            std::wstring narrowText;
            const wchar_t* text;
            if (narrow) {
                const char* s = va_arg(args, const char*);
                if (s) {
                    // With a precision no byte beyond it is read, so the text then needs no
                    // terminating null.
                    size_t len = field.precision >= 0 ? strnlen(s, static_cast<size_t>(field.precision)) : strlen(s);
                    narrowText = Widen(s, static_cast<int>(len));
                    text = narrowText.c_str();
                } else {
                    text = L"(null)";
                }
            } else {
                text = va_arg(args, const wchar_t*);
                if (!text)
                    text = L"(null)";
            }
            size_t len = field.precision >= 0 ? wcsnlen(text, static_cast<size_t>(field.precision)) : wcslen(text);
            Pad(out, text, len, field);
            break;
        }
        case L'n':
            // Writing through an argument is refused, as the run-time does by default.
            (void)va_arg(args, void*);
            // The pointer was fetched all the same, so that the arguments after it stay in step.
            break;
        default:
            // Not a conversion: the text stays as written.
            out.append(start, static_cast<size_t>(p - start));
            break;
        }
    }
}

}  // namespace

// ---- construction and assignment

CString::CString(const wchar_t* text)
{
    // A non-null pointer value below 65536 is a resource id made with MAKEINTRESOURCE, not an
    // address. If that string cannot be loaded, the new string stays empty.
    if (text && IS_INTRESOURCE(text))
        LoadString(static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
    else if (text)
        m_str = text;
}

CString::CString(const wchar_t* text, int length)
{
    if (text && length > 0)
        m_str.assign(text, static_cast<size_t>(length));
}

CString::CString(const char* text)
{
    if (text)
        m_str = Widen(text, static_cast<int>(strlen(text)));
}

CString::CString(const char* text, int length) : m_str(Widen(text, length)) {}

CString::CString(wchar_t ch, int repeat)
{
    if (repeat > 0)
        m_str.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const wchar_t* text)
{
    // Unlike the constructor, assignment does not take resource ids; a non-null pointer is read as
    // text.
    m_str = OrEmpty(text);
    return *this;
}

CString& CString::operator=(const char* text)
{
    m_str = text ? Widen(text, static_cast<int>(strlen(text))) : std::wstring();
    return *this;
}

CString& CString::operator=(const std::wstring& text)
{
    m_str = text;
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

// ---- comparison

int CString::Compare(const wchar_t* other) const
{
    // Stops at the first null character on either side.
    return Sign(wcscmp(m_str.c_str(), OrEmpty(other)));
}

// Folds ASCII letters to lower case, which also decides the order against the characters between
// 'Z' and 'a': '_' (95) comes before "A", which counts as 97.
int CString::CompareNoCase(const wchar_t* other) const
{
    const wchar_t* a = m_str.c_str();
    const wchar_t* b = OrEmpty(other);
    for (;; ++a, ++b) {
        wchar_t ca = FoldLower(*a), cb = FoldLower(*b);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (!ca)
            return 0;
    }
}

// Compares the whole lengths, including null characters inside the strings; the operators that go
// through Compare stop at the first null.
bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
bool operator==(const CString& a, const wchar_t* b) { return a.Compare(b) == 0; }
bool operator==(const wchar_t* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const wchar_t* b) { return !(a == b); }
bool operator!=(const wchar_t* a, const CString& b) { return !(a == b); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, const wchar_t* b) { return a.Compare(b) < 0; }
// The operands are swapped, so the sign is tested the other way round.
bool operator<(const wchar_t* a, const CString& b) { return b.Compare(a) > 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// ---- concatenation

CString& CString::operator+=(const CString& text)
{
    m_str += text.m_str;
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    m_str += OrEmpty(text);
    return *this;
}

CString& CString::operator+=(const std::wstring& text)
{
    m_str += text;
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    m_str.push_back(ch);
    return *this;
}

void CString::Append(const wchar_t* text) { m_str += OrEmpty(text); }

void CString::Append(const wchar_t* text, int length)
{
    if (text && length > 0)
        m_str.append(text, static_cast<size_t>(length));
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
CString operator+(const CString& a, const wchar_t* b) { return CString(a.str() + OrEmpty(b)); }
CString operator+(const wchar_t* a, const CString& b) { return CString(OrEmpty(a) + b.str()); }
CString operator+(const CString& a, wchar_t b) { return CString(a.str() + b); }
CString operator+(wchar_t a, const CString& b) { return CString(a + b.str()); }

// ---- parts

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

// Out-of-range values are cut, not refused. In "hello", Mid(3, 10) gives "lo" and Mid(-1, 2) gives
// "he": a negative start becomes 0 and does not shorten count.
CString CString::Mid(int first, int count) const
{
    int len = GetLength();
    first = std::clamp(first, 0, len);
    // Needs the limited first: len - first is then at least 0, as clamp requires.
    count = std::clamp(count, 0, len - first);
    return CString(m_str.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const
{
    // Limited before the subtraction, so the start cannot become negative.
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

CString CString::SpanIncluding(const wchar_t* set) const
{
    // The leading run of characters from set. An empty set gives an empty string here and the
    // whole string, up to a null character, in SpanExcluding.
    return Left(static_cast<int>(wcsspn(m_str.c_str(), OrEmpty(set))));
}

CString CString::SpanExcluding(const wchar_t* set) const
{
    return Left(static_cast<int>(wcscspn(m_str.c_str(), OrEmpty(set))));
}

// Returns the next token and moves start behind it; a start of -1 means that there was none left.
// "a,,b" with "," gives "a" and start 2, then "b" and start 4, then an empty string and -1. Runs
// of delimiters count as one, so no empty token comes out.
CString CString::Tokenize(const wchar_t* delimiters, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    std::wstring_view set(OrEmpty(delimiters));
    size_t from = m_str.find_first_not_of(set, static_cast<size_t>(start));
    if (from == std::wstring::npos) {
        start = -1;
        return CString();
    }
    size_t to = m_str.find_first_of(set, from);
    if (to == std::wstring::npos)
        to = m_str.size();
    // A token at the very end leaves start at the length, not at -1, so the caller does not
    // mistake it for the end of the search.
    start = static_cast<int>(to == m_str.size() ? to : to + 1);
    return CString(m_str.substr(from, to - from));
}

// ---- searching

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = m_str.find(ch, static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    // A start equal to the length is allowed here, unlike in the search for a character: empty
    // text is found there.
    if (start < 0 || start > GetLength())
        return -1;
    size_t at = m_str.find(OrEmpty(sub), static_cast<size_t>(start));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = m_str.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const wchar_t* set) const
{
    size_t at = m_str.find_first_of(OrEmpty(set));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

// ---- changing

int CString::Replace(wchar_t oldCh, wchar_t newCh)
{
    int count = 0;
    // Nothing would change, but the matches are still counted for the result.
    if (oldCh == newCh)
        return static_cast<int>(std::count(m_str.begin(), m_str.end(), oldCh));
    for (wchar_t& c : m_str) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    std::wstring_view from(OrEmpty(oldText));
    std::wstring_view to(OrEmpty(newText));
    // Empty text would match at every position without moving forward, and the loop would not end.
    if (from.empty())
        return 0;
    int count = 0;
    // Built apart from m_str, so inserted text is not searched again: replacing "a" with "aa" in
    // "aaa" gives six letters. It also lets either argument point into this string, which stays
    // unchanged until the swap.
    std::wstring result;
    size_t pos = 0;
    for (;;) {
        size_t at = m_str.find(from, pos);
        if (at == std::wstring::npos)
            break;
        result.append(m_str, pos, at - pos);
        result.append(to);
        // Matches do not overlap: "aaa" with "aa" replaced by "b" becomes "ba".
        pos = at + from.size();
        ++count;
    }
    if (count) {
        result.append(m_str, pos, std::wstring::npos);
        m_str.swap(result);
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    size_t before = m_str.size();
    std::erase(m_str, ch);
    return static_cast<int>(before - m_str.size());
}

int CString::Insert(int index, wchar_t ch)
{
    // An index past either end inserts at that end.
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<size_t>(index), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text)
{
    index = std::clamp(index, 0, GetLength());
    m_str.insert(static_cast<size_t>(index), OrEmpty(text));
    return GetLength();
}

int CString::Delete(int index, int count)
{
    int len = GetLength();
    if (index < 0)
        index = 0;
    // A count that reaches past the end removes the rest; a count of 0 or less, or an index at or
    // past the end, removes nothing.
    if (count > 0 && index < len)
        m_str.erase(static_cast<size_t>(index), static_cast<size_t>(std::min(count, len - index)));
    return GetLength();
}

CString& CString::MakeUpper()
{
    for (wchar_t& c : m_str)
        c = FoldUpper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (wchar_t& c : m_str)
        c = FoldLower(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    return *this;
}

namespace {

// Finds the end of the run first and erases once, so the remaining text is moved a single time.
template <typename Pred>
void TrimLeftIf(std::wstring& s, Pred drop)
{
    size_t i = 0;
    while (i < s.size() && drop(s[i]))
        ++i;
    s.erase(0, i);
}

template <typename Pred>
void TrimRightIf(std::wstring& s, Pred drop)
{
    size_t n = s.size();
    while (n > 0 && drop(s[n - 1]))
        --n;
    s.resize(n);
}

// iswspace follows the C locale, unlike the letter folding above, which is fixed to ASCII.
bool IsSpace(wchar_t c) { return iswspace(c) != 0; }

}  // namespace

CString& CString::TrimLeft()
{
    TrimLeftIf(m_str, IsSpace);
    return *this;
}

CString& CString::TrimLeft(wchar_t ch)
{
    TrimLeftIf(m_str, [ch](wchar_t c) { return c == ch; });
    return *this;
}

CString& CString::TrimLeft(const wchar_t* set)
{
    std::wstring_view s(OrEmpty(set));
    // An empty or null set contains nothing, so nothing is trimmed.
    TrimLeftIf(m_str, [s](wchar_t c) { return s.find(c) != std::wstring_view::npos; });
    return *this;
}

CString& CString::TrimRight()
{
    TrimRightIf(m_str, IsSpace);
    return *this;
}

CString& CString::TrimRight(wchar_t ch)
{
    TrimRightIf(m_str, [ch](wchar_t c) { return c == ch; });
    return *this;
}

CString& CString::TrimRight(const wchar_t* set)
{
    std::wstring_view s(OrEmpty(set));
    TrimRightIf(m_str, [s](wchar_t c) { return s.find(c) != std::wstring_view::npos; });
    return *this;
}

// The right end goes first, so that erasing at the front has less text to move.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(wchar_t ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(const wchar_t* set) { return TrimRight(set).TrimLeft(set); }

// ---- formatting

void CString::AppendFormatArgs(CString* target, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatInto(target->m_str, format, args);
    va_end(args);
}

void CString::FormatV(const wchar_t* format, va_list args)
{
    // Formatting into a separate string lets the arguments, or the format, point into this
    // string's own text; it is replaced only when the result is complete.
    std::wstring result;
    FormatInto(result, format, args);
    m_str.swap(result);
}

void CString::AppendFormatV(const wchar_t* format, va_list args) { FormatInto(m_str, format, args); }

// ---- resources

BOOL CString::LoadString(HINSTANCE module, UINT id)
{
    // String tables hold blocks of sixteen counted strings; block n holds ids 16(n-1) to 16n-1.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW((id >> 4) + 1), MAKEINTRESOURCEW(6) /* RT_STRING */);
    if (!found)
        return FALSE;
    HGLOBAL loaded = LoadResource(module, found);
    const WORD* p = loaded ? static_cast<const WORD*>(LockResource(loaded)) : nullptr;
    if (!p)
        return FALSE;
    // The end of the block, in 16-bit units; no count word is read at or beyond it.
    const WORD* end = p + SizeofResource(module, found) / sizeof(WORD);
    for (UINT i = 0; i < (id & 15); ++i) {
        if (p >= end)
            return FALSE;
        // Each entry is a count word followed by that many characters without a terminating null;
        // an unused id takes just a zero count.
        p += 1 + *p;
    }
    // An empty entry counts as missing. On every failure the string keeps its old text.
    if (p >= end || *p == 0 || p + 1 + *p > end)
        return FALSE;
    m_str.assign(reinterpret_cast<const wchar_t*>(p + 1), *p);
    return TRUE;
}

BOOL CString::LoadString(UINT id) { return LoadString(AfxGetResourceHandle(), id); }

// ---- buffer access

wchar_t* CString::GetBuffer(int minLength)
{
    // Grows the string but never shortens it, and GetLength reports the larger size until
    // ReleaseBuffer is called. The pointer holds until the string is next changed.
    if (minLength > GetLength())
        m_str.resize(static_cast<size_t>(minLength), L'\0');
    return m_str.data();
}

wchar_t* CString::GetBufferSetLength(int length)
{
    m_str.resize(static_cast<size_t>(std::max(length, 0)), L'\0');
    return m_str.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // A negative length means up to the first null character, or the whole buffer if there is
    // none. A given length is held to the buffer's size, so this call cannot lengthen the string.
    if (newLength < 0)
        newLength = static_cast<int>(wcsnlen(m_str.c_str(), m_str.size()));
    m_str.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

BSTR CString::AllocSysString() const
{
    // The length is passed along, so null characters inside the text survive. The caller frees the
    // result with SysFreeString.
    return SysAllocStringLen(m_str.c_str(), static_cast<UINT>(m_str.size()));
}

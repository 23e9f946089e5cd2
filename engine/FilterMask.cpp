/*
 * Turns filter text into mask lists, matches names against wildcards and converts size bounds to
 * bytes. Parsing cuts the text at separators, trims each piece and marks those with wildcards.
 * Both public matchers run the same template, differing only in whether characters are folded
 * before they are compared.
 */
#include "engine/FilterMask.h"

#include <climits>

#include "engine/NameOrder.h"

namespace {

bool HasWildcard(std::wstring_view s) { return s.find_first_of(L"*?") != std::wstring_view::npos; }

std::wstring_view Trim(std::wstring_view s)
{
    const wchar_t* blanks = L" \t\r";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::wstring_view::npos)
        return {};
    const size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

struct SameChar {
    wchar_t operator()(wchar_t ch) const { return ch; }
};
struct FoldChar {
    wchar_t operator()(wchar_t ch) const { return FoldNoCase(ch); }
};

// Matching with the characters passed through 'fold' as they are read: the same result as
// matching folded copies of both strings, without making the copies.
template <typename Fold>
bool MatchWith(const wchar_t* mask, const wchar_t* name, Fold fold)
{
    // Up to the first star, mask and name must agree one for one. If name is left over afterwards,
    // the mask stands on a star, so restartMask is set before the mismatch branch below can use
    // it.
    while (*name && *mask != L'*') {
        if (*mask != L'?' && fold(*mask) != fold(*name))
            return false;
        ++mask;
        ++name;
    }
    // The most recent '*': where the mask restarts, and where the name restarts next.
    const wchar_t* restartMask = nullptr;
    const wchar_t* nextName = nullptr;
    while (*name) {
        if (*mask == L'*') {
            // A star at the end of the mask accepts whatever is left of the name.
            if (!*++mask)
                return true;
            restartMask = mask;
            nextName = name + 1;
        } else if (*mask == L'?' || (*mask && fold(*mask) == fold(*name))) {
            ++mask;
            ++name;
        } else {
            // The star takes one more character and the rest is tried again. For "*ab" and "aab",
            // b fails against the second a, the name restarts there, and "ab" then matches.
            mask = restartMask;
            name = nextName++;
        }
    }
    // The name is used up, so only stars may remain: "a*" matches "a", but "a?" does not.
    while (*mask == L'*')
        ++mask;
    return !*mask;
}

}  // namespace

void ParseFilterMasks(std::vector<CFilterMask>& list, std::wstring_view text, bool clear)
{
    if (clear)
        list.clear();
    if (text.empty())
        return;
    size_t pos = 0;
    for (;;) {
        const size_t sep = text.find_first_of(L";,", pos);
        const bool last = sep == std::wstring_view::npos;
        std::wstring_view piece = text.substr(pos, last ? std::wstring_view::npos : sep - pos);
        // An empty piece before a separator is skipped; the piece after the last one is not.
        if (last || !piece.empty()) {
            piece = Trim(piece);
            if (!HasWildcard(piece)) {
                list.emplace_back(false, std::wstring(piece));
            } else if (piece == L"*.*") {
                // This also drops masks gathered earlier and ignores the rest: "*.txt;*.*;a" gives
                // an empty list.
                list.clear();
                return;
            } else {
                list.emplace_back(true, std::wstring(piece));
            }
        }
        if (last)
            return;
        pos = sep + 1;
    }
}

bool WildcardMatch(const wchar_t* mask, const wchar_t* name) { return MatchWith(mask, name, SameChar{}); }

bool WildcardMatchNoCase(const wchar_t* mask, const wchar_t* name) { return MatchWith(mask, name, FoldChar{}); }

int64_t SizeTextToBytes(const wchar_t* text, int unit)
{
    static const int64_t factors[] = {1, 1024, 1048576, 1073741824};
    if (unit < 0 || unit > 3 || !text)
        return 0;
    const wchar_t* p = text;
    while (*p == L' ' || *p == L'\t' || *p == L'\n' || *p == L'\r' || *p == L'\v' || *p == L'\f')
        ++p;
    bool negative = false;
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    int64_t value = 0;
    // Reading stops at the first character that is not a digit, so "1.5" with unit 1 gives 1024.
    for (; *p >= L'0' && *p <= L'9'; ++p) {
        value = value * 10 + (*p - L'0');
        // Capping after every digit keeps the next multiplication far from overflow. The cap is
        // 2147483648, one above INT_MAX, because the negative end needs that magnitude; a positive
        // value is lowered to 2147483647 afterwards.
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            value = static_cast<int64_t>(INT_MAX) + 1;  // held there; the end of the range follows
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        value = INT_MAX;
    return value * factors[unit];
}

#pragma once
// The include and exclude masks of a job: parsing a mask text into a list, the wildcard
// matchers, and the conversion of a size bound's text and unit into bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CFilterMask {
public:
    CFilterMask() = default;
    CFilterMask(bool wildcard, std::wstring mask) : m_bWildcard(wildcard), m_strMask(std::move(mask)) {}

    bool operator==(const CFilterMask&) const = default;

    bool m_bWildcard = false;  // the mask holds "*" or "?"
    std::wstring m_strMask;    // without surrounding blanks, tabs and carriage returns
};

// Fills 'list' from a mask text: masks separated by ";" or ",", blanks around each removed.
// A mask "*.*" anywhere means "every name": the list becomes empty. 'clear' empties the list
// first (every caller sets it).
void ParseFilterMasks(std::vector<CFilterMask>& list, std::wstring_view text, bool clear);

// "*" matches any run of characters (also none), "?" exactly one; case-sensitive.
bool WildcardMatch(const wchar_t* mask, const wchar_t* name);
// The same with a to z folded to upper case on both sides (nothing else is folded).
bool WildcardMatchNoCase(const wchar_t* mask, const wchar_t* name);

// The leading decimal integer of 'text' (blanks and an optional sign before it; no digits
// gives 0) times the factor of the SIZE_UNIT: 1, 1024, 1048576 or 1073741824; any other unit
// gives 0. A number beyond the signed 32-bit range is held at that range's end.
int64_t SizeTextToBytes(const wchar_t* text, int unit);

#pragma once
// The engine's one case-insensitive ordering of names. Only the ASCII letters a to z are
// folded (to A to Z); every other 16-bit code unit is compared by its value, so the ordering
// never depends on the user's locale and 'é' and 'É' stay different names.
#include <string>
#include <string_view>

inline wchar_t FoldNoCase(wchar_t ch)
{
    return (ch >= L'a' && ch <= L'z') ? static_cast<wchar_t>(ch - (L'a' - L'A')) : ch;
}

// -1 when a comes first, 1 when b comes first, 0 when they are the same name. At the first
// differing folded code unit the smaller unsigned value comes first; otherwise the shorter
// name does.
int CompareNoCase(std::wstring_view a, std::wstring_view b);

// The ordering of the scanned trees' name maps.
struct CNoCaseLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const { return CompareNoCase(a, b) < 0; }
};

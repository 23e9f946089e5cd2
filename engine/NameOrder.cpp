#include "engine/NameOrder.h"

#include <algorithm>

int CompareNoCase(std::wstring_view a, std::wstring_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        // wchar_t is an unsigned 16-bit type on Windows: the comparison is by code-unit value.
        const wchar_t fa = FoldNoCase(a[i]);
        const wchar_t fb = FoldNoCase(b[i]);
        if (fa != fb)
            return fa < fb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

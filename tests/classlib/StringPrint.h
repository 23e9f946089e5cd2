#pragma once
// Lets GoogleTest show a CString as its text in failure messages.
#include <ostream>
#include <string>

#include "classlib/AfxString.h"

inline void PrintTo(const CString& s, std::ostream* os)
{
    std::string utf8(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, s.GetString(), s.GetLength(), nullptr, 0,
                                                             nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, s.GetString(), s.GetLength(), utf8.data(), static_cast<int>(utf8.size()), nullptr,
                        nullptr);
    *os << '"' << utf8 << '"';
}

/*
 * Converts between bytes and readable hex text, puts exact bytes into a file, and gives each test
 * a folder of its own to hold such files. The tests write their expected bytes as hex, turn them
 * into data with Hex, and compare results through ToHex so that failures can be read.
 */
#pragma once
// Small helpers of the file and archive tests: files with exact bytes, and bytes written as hex.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/FileTree.h"
#include "tests/support/TestFolders.h"

namespace bytefile {

// "FF FE 0a" -> the three bytes.
inline std::string Hex(const char* text)
{
    std::string bytes;
    // Holds the high digit until its partner arrives, with -1 for none. Characters that aren't hex
    // digits are skipped, and a last digit without a partner adds nothing.
    int digit = -1;
    for (const char* c = text; *c != 0; ++c) {
        int value = -1;
        if (*c >= '0' && *c <= '9')
            value = *c - '0';
        else if (*c >= 'a' && *c <= 'f')
            value = *c - 'a' + 10;
        else if (*c >= 'A' && *c <= 'F')
            value = *c - 'A' + 10;
        if (value < 0)
            continue;
        if (digit < 0) {
            digit = value;
        } else {
            bytes += static_cast<char>(digit * 16 + value);
            digit = -1;
        }
    }
    return bytes;
}

inline std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // The loop variable must be unsigned: as a signed char, 0xFF would be negative and b >> 4 no
    // valid index.
    for (unsigned char b : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

inline void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // ASSERT_ macros return from the function they stand in, which is why this one returns void.
    ASSERT_NE(h, INVALID_HANDLE_VALUE) << "cannot create the test file";
    DWORD written = 0;
    if (!bytes.empty())
        WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Closed before the count is checked, since a failing ASSERT_ would leave with the handle
    // open.
    CloseHandle(h);
    ASSERT_EQ(written, bytes.size());
}

// A fresh scratch folder for one test, removed at its end.
class ScratchFolder {
public:
    explicit ScratchFolder(const wchar_t* hint) : m_path(testsupport::NewScratchFolder(hint)) {}
    ~ScratchFolder() { testsupport::RemoveTree(m_path); }
    // A copy would remove the same folder a second time.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::wstring Path(const wchar_t* name) const { return m_path + L"\\" + name; }
    const std::wstring& Root() const { return m_path; }

private:
    std::wstring m_path;
};

}  // namespace bytefile

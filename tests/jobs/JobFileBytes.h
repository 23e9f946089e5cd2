#pragma once
// Job files built byte by byte, independently of the code that writes them, and the values a
// record must hold after reading one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "jobs/Settings.h"

namespace jobfile {

inline void Int32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void Int16(std::string& out, uint16_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
inline void Int64(std::string& out, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
inline void Byte(std::string& out, uint8_t v) { out.push_back(static_cast<char>(v)); }
inline void Date(std::string& out, int32_t status, double value)
{
    Int32(out, static_cast<uint32_t>(status));
    uint64_t bits = 0;
    std::memcpy(&bits, &value, 8);
    Int64(out, bits);
}
inline void Units(std::string& out, const std::wstring& text)
{
    for (wchar_t c : text)
        Int16(out, static_cast<uint16_t>(c));
}
// A text as the program writes it: FF FE FF, the shortest length form, the UTF-16 units.
inline std::string Text(const std::wstring& text)
{
    std::string out;
    Byte(out, 0xFF);
    Int16(out, 0xFFFE);
    size_t n = text.size();
    if (n < 0xFF) {
        Byte(out, static_cast<uint8_t>(n));
    } else if (n < 0xFFFE) {
        Byte(out, 0xFF);
        Int16(out, static_cast<uint16_t>(n));
    } else {
        Byte(out, 0xFF);
        Int16(out, 0xFFFF);
        Int32(out, static_cast<uint32_t>(n));
    }
    Units(out, text);
    return out;
}

struct DateValue {
    int32_t status = 0;
    double value = 0.0;
};

// The 29 stored values of a job file.
struct Fields {
    uint32_t version = 0x40000000;
    std::wstring name;
    DateValue created, modified, lastRun;
    std::wstring left, right;
    int32_t status = 0;
    uint8_t subFolders = 0;
    int32_t method = 0;
    uint8_t reserved1 = 0, recycleBin = 0, reserved2 = 0;
    std::wstring includeFiles, excludeFiles, includeFolders, excludeFolders;
    uint8_t dateFilter = 0, sizeFilter = 0;
    int32_t dateMode = 0, sizeMode = 0;
    DateValue date1{0, 45000.5}, date2{0, 45001.25};
    std::wstring size1, size2;
    int32_t sizeUnit1 = 0, sizeUnit2 = 0, powerAction = 0, logLevel = 0;
    // The left folder's bytes as they stand in the file, in place of Text(left).
    std::optional<std::string> leftRaw;
};

// The file of these values; 'oldFormat' leaves out the format word, the power action and the
// log level, as the previous version wrote its files.
inline std::string Encode(const Fields& f, bool oldFormat = false)
{
    std::string out;
    if (!oldFormat)
        Int32(out, f.version);
    out += Text(f.name);
    Date(out, f.created.status, f.created.value);
    Date(out, f.modified.status, f.modified.value);
    Date(out, f.lastRun.status, f.lastRun.value);
    out += f.leftRaw ? *f.leftRaw : Text(f.left);
    out += Text(f.right);
    Int32(out, static_cast<uint32_t>(f.status));
    Byte(out, f.subFolders);
    Int32(out, static_cast<uint32_t>(f.method));
    Byte(out, f.reserved1);
    Byte(out, f.recycleBin);
    Byte(out, f.reserved2);
    out += Text(f.includeFiles) + Text(f.excludeFiles) + Text(f.includeFolders) + Text(f.excludeFolders);
    Byte(out, f.dateFilter);
    Byte(out, f.sizeFilter);
    Int32(out, static_cast<uint32_t>(f.dateMode));
    Int32(out, static_cast<uint32_t>(f.sizeMode));
    Date(out, f.date1.status, f.date1.value);
    Date(out, f.date2.status, f.date2.value);
    out += Text(f.size1) + Text(f.size2);
    Int32(out, static_cast<uint32_t>(f.sizeUnit1));
    Int32(out, static_cast<uint32_t>(f.sizeUnit2));
    if (!oldFormat) {
        Int32(out, static_cast<uint32_t>(f.powerAction));
        Int32(out, static_cast<uint32_t>(f.logLevel));
    }
    return out;
}

// The values of a record, as a file would hold them (bools as the record holds them: 0 or 1).
inline Fields FieldsOf(const CSettings& s)
{
    Fields f;
    f.version = static_cast<uint32_t>(s.m_nVersion);
    f.name = s.m_strName.str();
    f.created = {static_cast<int32_t>(s.m_dtCreated.m_status), s.m_dtCreated.m_dt};
    f.modified = {static_cast<int32_t>(s.m_dtModified.m_status), s.m_dtModified.m_dt};
    f.lastRun = {static_cast<int32_t>(s.m_dtLastRun.m_status), s.m_dtLastRun.m_dt};
    f.left = s.m_strLeftFolder.str();
    f.right = s.m_strRightFolder.str();
    f.status = s.m_nStatus;
    f.subFolders = s.m_bSubFolders;
    f.method = s.m_nMethod;
    f.reserved1 = s.m_bReserved1;
    f.recycleBin = s.m_bRecycleBin;
    f.reserved2 = s.m_bReserved2;
    f.includeFiles = s.m_strIncludeFiles.str();
    f.excludeFiles = s.m_strExcludeFiles.str();
    f.includeFolders = s.m_strIncludeFolders.str();
    f.excludeFolders = s.m_strExcludeFolders.str();
    f.dateFilter = s.m_bDateFilter;
    f.sizeFilter = s.m_bSizeFilter;
    f.dateMode = s.m_nDateMode;
    f.sizeMode = s.m_nSizeMode;
    f.date1 = {static_cast<int32_t>(s.m_dtDate1.m_status), s.m_dtDate1.m_dt};
    f.date2 = {static_cast<int32_t>(s.m_dtDate2.m_status), s.m_dtDate2.m_dt};
    f.size1 = s.m_strSize1.str();
    f.size2 = s.m_strSize2.str();
    f.sizeUnit1 = s.m_nSizeUnit1;
    f.sizeUnit2 = s.m_nSizeUnit2;
    f.powerAction = s.m_nPowerAction;
    f.logLevel = s.m_nLogLevel;
    return f;
}

// Compared through their encoding: equal files mean equal values, and a difference shows as
// the first byte that differs.
inline void ExpectSameValues(const CSettings& s, const Fields& expected)
{
    Fields got = FieldsOf(s);
    Fields want = expected;
    want.leftRaw.reset();
    EXPECT_EQ(Encode(got), Encode(want));
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.version, want.version);
}

}  // namespace jobfile
